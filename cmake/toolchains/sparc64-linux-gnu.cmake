# SPARC V9, 64-bit. An invalid operation without NaN operands gives the
# quiet NaN with sign clear and every fraction bit set, 0x7FFFFFFFFFFFFFFF
# (SPARC Architecture Manual V9, B.2.1 "Untrapped Result"). FdTOx gives, with
# the invalid trap masked, 2^63-1 when the operand's sign bit is clear and
# -2^63 when it is set, a NaN's sign included (V9 manual, B.5 "Integer
# Overflow Definition"); the Linux kernel's completion of the instruction
# does the same (arch/sparc/math-emu, FP_TO_INT_D of include/math-emu).
set(FLTOINT_DEBIAN_ARCH sparc64)
set(FLTOINT_EMULATOR qemu-sparc64)
set(FLTOINT_GLIBC GLIBC_2.2)
set(FLTOINT_ARITHMETIC sparc-v9)
set(FLTOINT_NATIVE_FLAG_gcc -mcpu=native)
set(FLTOINT_NATIVE_FLAG_clang -mcpu=native)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
