# WebAssembly (wasm32-wasi) with the non-trapping float-to-int conversions
# (-mnontrapping-fptoint), otherwise as wasm32-wasi.cmake, which says how the
# probe is built and run and why the report's text is musl's. Its conversions
# differ (cmake/arith/wasm-saturating.cmake: i64.trunc_sat_f64_s saturates),
# so its report is its own.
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
