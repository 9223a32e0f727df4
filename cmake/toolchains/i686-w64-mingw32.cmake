# Windows on i686, built by Debian's mingw-w64 (win32 thread model) and run
# under wine's 32-bit part (wine32, of the i386 architecture). The arithmetic
# is i686-linux-gnu's (cmake/arith/x87.cmake): FISTP with the rounding control
# set to chop, the integer indefinite and the default NaN 0xFFF8000000000000.
# The text is mingw-w64's printf, as on x86-64 (x86_64-w64-mingw32.cmake says
# why C++ gets it and how it spells each value), its lines ending CR LF: the
# same report.
set(FLTOINT_SYSTEM windows)
set(FLTOINT_C_LIBRARY mingw-w64)
set(FLTOINT_EMULATOR wine)
set(FLTOINT_ARITHMETIC x87)
set(FLTOINT_CLANG OFF)
set(FLTOINT_CROSS_PACKAGES g++-mingw-w64-i686-win32 wine wine32:i386)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
