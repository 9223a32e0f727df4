# newlib-nano, the printf and stdio of libc_nano.a in Debian's
# libnewlib-<triple> packages (nano-vfprintf.c, nano-vfprintf_i.c and
# nano-vfprintf_float.c), which --specs=nano.specs links: Debian builds it
# with _NANO_FORMATTED_IO and without _WANT_IO_LONG_LONG or
# _WANT_IO_C99_FORMATS (the installed nano/newlib.h, the same in newlib
# 3.3.0 and 4.5.0).
#
# It takes one length modifier, h, l or L: in %016llx the first l is the
# modifier and the second the conversion, which it does not know and so
# "prints ?" (the default case): the letter l, zero-padded to the width,
# reading no argument, then x as plain text; so 0x000000000000000lx, and
# %lld gives ld, for every integer. %a is not among its floating-point
# conversions (efgEFG) and prints a. %.17g is one, but its routine,
# _printf_float, is a weak reference that stays null unless the program
# asks for it (-u _printf_float, nano-vfprintf_float.c): the double is read
# and nothing is written, so a value line ends in the " = " before its empty
# column; with it, %.17g is newlib's (newlib.cmake). _printf_i, its integer
# printing, is its printf's symbol, which the program holds.
set(FLTOINT_GLIBC "")
set(FLTOINT_GLIBC_LATER "")
set(FLTOINT_PRINTF_NAN_SIGN ON)
set(FLTOINT_PRINTF_NAN "a = " "a = ")
set(FLTOINT_PRINTF_INF "a = " "a = ")
set(FLTOINT_PRINTF_ZERO "a = " "a = ")
set(FLTOINT_PRINTF_LINKED _printf_i)
set(FLTOINT_PRINTF_WHOSE "newlib-nano's")
set(FLTOINT_SPECIAL_WORDS "the letter a in the %a column, and nothing in the %.17g column unless its float printing is \
linked in (-u _printf_float), then as newlib's")
set(FLTOINT_NUMBER_WORDS "the letter a for %a, and nothing for %.17g without its float printing (-u _printf_float)")
set(FLTOINT_INTEGER_WORDS "0x000000000000000lx and ld for every integer, having no long long, so its report shows no \
conversion's result")
