# WebAssembly (wasm32-wasi) with the non-trapping float-to-int conversions
# (-mnontrapping-fptoint), otherwise as wasm32-wasi.cmake, which says how the
# probe is built and run, why the NaN lines are the engine's host's (and the
# check says so: FLTOINT_NAN_SIGN_FROM, taken from there) and why the
# report's text is musl's. Its conversions differ, so its report is its own,
# and so are the facts of its arithmetic. With the feature LLVM lowers
# fptosi to i64.trunc_sat_f64_s alone (WebAssemblyInstrConv.td: the
# fp_to_sint pattern of I64_TRUNC_S_SAT_F64, under HasNontrappingFPToInt),
# which saturates: NaN of either sign gives 0, +Inf and DBL_MAX
# 0x7fffffffffffffff, -Inf and -DBL_MAX 0x8000000000000000 (WebAssembly's
# numerics, trunc_sat_s), as AArch64's FCVTZS does.
set(FLTOINT_VARIANT_OF wasm32-wasi)
set(FLTOINT_VARIANT "non-trapping float-to-int conversions")
set(FLTOINT_SYSTEM wasi)
set(FLTOINT_C_LIBRARY wasi-libc)
set(FLTOINT_COMPILER_TRIPLE wasm32-wasi)
set(FLTOINT_ABI_FLAGS -mnontrapping-fptoint)
set(FLTOINT_EMULATOR node)
set(FLTOINT_CROSS_PACKAGES clang lld llvm wasi-libc libc++-dev-wasm32 libclang-rt-dev-wasm32 nodejs)
set(FLTOINT_ARITHMETIC wasm-saturating)
set(FLTOINT_RELEASES bookworm trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
