# Windows on x86-64, built by Debian's mingw-w64 (GCC's win32 thread model,
# which needs no winpthread DLL) and run under wine. The arithmetic is
# x86_64-linux-gnu's (cmake/arith/x86-64-sse.cmake): CVTTSD2SI and its integer
# indefinite, the default NaN 0xFFF8000000000000.
#
# The report's text is mingw-w64's own printf, which C++ gets, and which
# prints a NaN without its sign: nan on lines 3 and 12 (its part,
# cmake/libc/mingw-w64.cmake, says why). %a of DBL_MAX is
# 0x1.fffffffffffffp+1023, %.17g 1.7976931348623157e+308; %lld and %016llx
# are its own and right. Debian 12's mingw-w64 10.0.0 already has that
# __pformat_xdouble (its libmingwex.a's debug information names it, with its
# re-denormalising block), as has Debian 13's 12.0.0.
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
# clang builds it too (--target=x86_64-w64-mingw32), with lld and Debian's
# mingw-w64 headers, C++ headers and libraries (cmake/systems/windows.cmake).
set(FLTOINT_CROSS_PACKAGES g++-mingw-w64-x86-64-win32 wine wine64)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
