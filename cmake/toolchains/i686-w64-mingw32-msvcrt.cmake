# Windows on i686 with the system's msvcrt.dll writing the report: the x87
# arithmetic of i686-w64-mingw32 (cmake/arith/x87.cmake) and the C library of
# x86_64-w64-mingw32-msvcrt, reached from C++ as that file says. x87's 0/0 is
# the real indefinite, 0xFFF8000000000000 once stored, which msvcrt.dll
# spells -1.#IND, and its reversal 1.#QNAN; FISTP gives the integer
# indefinite wherever CVTTSD2SI does: x86_64-w64-mingw32-msvcrt's 25 lines, CR
# LF and all. wine's 32-bit msvcrt.dll is built from the same printf.h.
set(FLTOINT_SYSTEM windows)
set(FLTOINT_C_LIBRARY msvcrt)
set(FLTOINT_EMULATOR wine)
set(FLTOINT_COMPILER_TRIPLE i686-w64-mingw32)
set(FLTOINT_ABI_FLAGS -D__USE_MINGW_ANSI_STDIO=0 -include stdio.h)
set(FLTOINT_ARITHMETIC x87)
set(FLTOINT_CLANG OFF)
set(FLTOINT_CROSS_PACKAGES g++-mingw-w64-i686-win32 wine wine32:i386)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
