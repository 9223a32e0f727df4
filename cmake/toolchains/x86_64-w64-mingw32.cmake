# Windows on x86-64, built by Debian's mingw-w64 (GCC's win32 thread model,
# which needs no winpthread DLL) and run under wine. The arithmetic is
# x86_64-linux-gnu's (cmake/arith/x86-64-sse.cmake): CVTTSD2SI and its integer
# indefinite, the default NaN 0xFFF8000000000000.
#
# The report's text is mingw-w64's own printf (mingw_pformat.c in
# libmingwex), which C++ gets: libstdc++'s os_defines.h defines
# __USE_MINGW_ANSI_STDIO to 1 whatever the command line says. It prints a
# NaN without its sign, for %a (__pformat_xdouble: "NaN", emitted unsigned)
# and for %.17g (__pformat_cvt: "always treating NaN as unsigned"), in the
# case of the conversion: nan on lines 3 and 12. Infinity is inf after the
# sign; %a normalises a double's leading digit to 1 and drops trailing zeros
# (0x1.fffffffffffffp+1023, 0x0p+0 and -0x0p+0 for the zeros); %.17g gives
# 1.7976931348623157e+308 and -0; %lld and %016llx are its own and right.
# Debian 12's mingw-w64 10.0.0 already has that __pformat_xdouble (its
# libmingwex.a's debug information names it, with its re-denormalising
# block), as has Debian 13's 12.0.0.
#
# Standard output is msvcrt.dll's FILE in text mode: every "\n" goes out as
# CR LF, so each line of the report ends so. BUFSIZ is 512 there, below the
# report's size, so the report is no single write. There is no ELF, loader
# search path, Debian package or locale file: the probe is a PE executable
# that imports msvcrt.dll and KERNEL32.dll (the start-up code's), nothing of
# libgcc, libstdc++ or winpthread.
set(FLTOINT_SYSTEM windows)
set(FLTOINT_C_LIBRARY mingw-w64)
set(FLTOINT_EMULATOR wine)
set(FLTOINT_ARITHMETIC x86-64-sse)
set(FLTOINT_CLANG OFF)
set(FLTOINT_CROSS_PACKAGES g++-mingw-w64-x86-64-win32 wine wine64)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
