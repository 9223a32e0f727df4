# WebAssembly with the non-trapping float-to-int conversions
# (-mnontrapping-fptoint). LLVM lowers fptosi to i64.trunc_sat_f64_s alone
# (WebAssemblyInstrConv.td: the fp_to_sint pattern of I64_TRUNC_S_SAT_F64,
# under HasNontrappingFPToInt), which saturates: NaN of either sign gives 0,
# +Inf and DBL_MAX 0x7fffffffffffffff, -Inf and -DBL_MAX 0x8000000000000000
# (WebAssembly's numerics, trunc_sat_s), as AArch64's FCVTZS does. The
# division, and so the NaN and what gives its sign, is wasm-guarded.cmake's:
# f64.div, whose NaN the engine's host processor makes.
set(FLTOINT_CONVERSION i64.trunc_sat_f64_s)
set(FLTOINT_DIVISION f64.div)
set(FLTOINT_DEFAULT_NAN 0xFFF8000000000000)
set(FLTOINT_NAN_SIGN_FROM "WebAssembly leaves its sign to the engine, which gives its host processor's: an x86-64 host \
sets it, an AArch64 host clears it")
set(FLTOINT_DONE_BY "i64.trunc_sat_f64_s, NaN's sign the engine's host's")
