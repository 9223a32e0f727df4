# Cortex-M3 (ARMv7-M, no FPU) on qemu's MPS2 AN385 board, with newlib
# (Debian's libnewlib-arm-none-eabi 3.3.0). Every operation on a double is a
# libgcc routine of the run-time ABI, built for Thumb-2
# (cmake/arith/arm-eabi-soft.cmake): NaN of either sign gives 0, +Inf and
# DBL_MAX -1, -Inf and -DBL_MAX 1, as on armel.
#
# The report's text is newlib-nano's printf (its part,
# cmake/libc/newlib-nano.cmake, says how it spells each value and each
# integer), with its float printing asked for (-u _printf_float):
# nano-vfprintf_float.c's _printf_float, linked here, writes NaN as nan with
# a '-' taken from the sign bit (signbit), infinity as inf after the sign,
# and numbers through __cvt, which tests the sign bit, so -0.0 is -0;
# DBL_MAX has 17 significant digits and e+308: newlib's value lines. The
# conversions run as with newlib, but the report shows none of their
# results. A failed write comes back as with newlib.
set(FLTOINT_C_LIBRARY newlib-nano)
# With _printf_float linked in, %.17g writes what newlib-nano's part leaves
# empty: newlib's spellings, as above.
set(FLTOINT_PRINTF_NAN "a = nan" "a = -nan")
set(FLTOINT_PRINTF_INF "a = inf" "a = -inf")
set(FLTOINT_PRINTF_ZERO "a = 0" "a = -0")
set(FLTOINT_OVERRIDES PRINTF_NAN PRINTF_INF PRINTF_ZERO)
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
