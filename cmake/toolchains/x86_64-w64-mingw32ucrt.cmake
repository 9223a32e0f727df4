# x86_64-w64-mingw32 built against the Universal C Runtime (Debian 13's
# g++-mingw-w64-ucrt64; Debian 12 has no such toolchain, so its suite runs on
# Debian 13 only), whose printf writes the report, reached from C++ as
# x86_64-w64-mingw32-msvcrt.cmake says (C++ alone would get mingw-w64's printf
# again). The arithmetic is x86_64-linux-gnu's (cmake/arith/x86-64-sse.cmake).
#
# Its spellings are the UCRT's, inf, nan and nan(ind) (its part,
# cmake/libc/ucrt.cmake, says where they come from, and which DLLs the probe
# imports); %.17g gives 1.7976931348623157e+308 and -0. Under wine
# (10.0 on Debian 13) ucrtbase.dll is wine's own code, and departs from this
# report in none of its lines.
set(FLTOINT_SYSTEM windows)
set(FLTOINT_C_LIBRARY ucrt)
set(FLTOINT_EMULATOR wine)
set(FLTOINT_ABI_FLAGS -D__USE_MINGW_ANSI_STDIO=0 -include stdio.h)
set(FLTOINT_ARITHMETIC x86-64-sse)
set(FLTOINT_CLANG OFF)
set(FLTOINT_CROSS_PACKAGES g++-mingw-w64-ucrt64 wine wine64)
set(FLTOINT_RELEASES trixie forky)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
