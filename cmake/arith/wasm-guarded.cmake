# WebAssembly with LLVM's default features. There is no processor's
# conversion to ask for: the cast is the compiler's. LLVM's WebAssembly back
# end, without the non-trapping conversions, lowers fptosi to i64.trunc_f64_s
# behind a range check (WebAssemblyISelLowering.cpp, LowerFPToInt): |x| <
# 2^63 (f64.abs, f64.lt against 0x1p63), else the substitute INT64_MIN. The
# bare instruction traps on NaN and on values out of range (WebAssembly's
# numerics, trunc_s), so the check decides every invalid case: NaN of either
# sign, both infinities and +-DBL_MAX give 0x8000000000000000, as x86-64's
# CVTTSD2SI does.
#
# The division is f64.div, whose NaN result WebAssembly leaves to the
# engine (its numerics, NaN propagation): a canonical NaN,
# 0x7FF8000000000000, of either sign. V8 divides with the host processor's
# instruction and does not canonicalise the result (its x64 code generator
# emits DIVSD for kSSEFloat64Div, its arm64 one FDIV), so it passes the
# host's default NaN on: on an x86-64 host 0/0 is 0xFFF8000000000000 (DIVSD's
# default NaN, sign set), on AArch64 0x7FF8000000000000 (FDIV's, sign
# clear). The default NaN here is an x86-64 host's; the tests take the
# running host's sign for both NaN lines, and fltoint-check, given a report
# from the other kind of host, names the NaN lines as nan-sign, whose words
# are true of the engine's host processor, and says that the host gives the
# sign. f64.copysign and f64.abs touch the sign bit alone (fcopysign, fabs),
# so the (-NaN) line is the first NaN's sign reversed on every host.
set(FLTOINT_CONVERSION i64.trunc_f64_s)
set(FLTOINT_DIVISION f64.div)
set(FLTOINT_DEFAULT_NAN 0xFFF8000000000000)
set(FLTOINT_NAN_SIGN_FROM "WebAssembly leaves its sign to the engine, which gives its host processor's: an x86-64 host \
sets it, an AArch64 host clears it")
set(FLTOINT_DONE_BY "i64.trunc_f64_s, behind LLVM's range check, NaN's sign the engine's host's")
