# Cortex-M3 (ARMv7-M, no FPU) on qemu's MPS2 AN385 board, with newlib
# (Debian's libnewlib-arm-none-eabi 3.3.0). Every operation on a double is a
# libgcc routine of the run-time ABI, built for Thumb-2
# (cmake/arith/arm-eabi-soft.cmake): NaN of either sign gives 0, +Inf and
# DBL_MAX -1, -Inf and -DBL_MAX 1, as on armel.
#
# The report's text is newlib-nano's printf (nano-vfprintf.c,
# nano-vfprintf_i.c and nano-vfprintf_float.c, newlib 3.3.0), the one
# libc_nano.a holds, with its float printing asked for (-u _printf_float):
# Debian builds it with _NANO_FORMATTED_IO and without _WANT_IO_LONG_LONG or
# _WANT_IO_C99_FORMATS (the installed nano/newlib.h). It takes one length
# modifier, h, l or L: in %016llx the first l is the modifier and the
# second the conversion, which it does not know and so "prints ?" (the
# default case): the letter l, zero-padded to the width, reading no
# argument, then x as plain text; so 0x000000000000000lx, and %lld gives
# ld. %a is not among its floating-point conversions (efgEFG) and prints a,
# reading no argument. %.17g goes to _printf_float, linked here: NaN as nan
# with a '-' taken from the sign bit (signbit), infinity as inf after the
# sign, and numbers through __cvt, which tests the sign bit, so -0.0 is -0;
# DBL_MAX has 17 significant digits and e+308: newlib's value lines. The
# conversions run as with newlib, but the report shows none of their
# results. A failed write comes back as with newlib.
# Debian 13's newlib 4.5.0 has the same code and configuration (its
# nano/newlib.h).
set(FLTOINT_C_LIBRARY newlib-nano)
set(FLTOINT_SYSTEM none)
set(FLTOINT_COMPILER_TRIPLE arm-none-eabi)
set(FLTOINT_CROSS_PACKAGES gcc-arm-none-eabi libstdc++-arm-none-eabi-dev libnewlib-arm-none-eabi qemu-system-arm)
set(FLTOINT_BOARD mps2-an385)
set(FLTOINT_ABI_FLAGS -mcpu=cortex-m3 -mthumb -mfloat-abi=soft --specs=nano.specs)
set(FLTOINT_BOARD_LINK -Wl,--undefined=_printf_float -Wl,--start-group -lc_nano -lrdimon_nano -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC arm-eabi-soft)
# clang's arm-none-eabi finds neither newlib's specs nor GCC's multilibs.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
