# WebAssembly (wasm32-wasi) with clang's default features, Debian's clang (14
# on Debian 12, 19 on Debian 13) and wasi-libc, run under Node.js's WASI by
# tools/wasi-run.mjs. Neither clang 14 nor 19 enables the non-trapping
# conversions by default (the flag below keeps it so for a clang that does),
# so LLVM guards i64.trunc_f64_s with a range check
# (cmake/arith/wasm-guarded.cmake, which says too why the NaN lines are the
# engine's host's). The expected report is an x86-64 host's.
#
# wasi-libc's printf is musl's (src/stdio/vfprintf.c): the same spellings of
# nan, inf, %a, %.17g, %016llx and %lld as musl on x86-64, so the report is
# x86_64-linux-gnu's byte for byte on an x86-64 host. Its stdio writes to
# WASI's fd_write, whose errors (ENOSPC, EPIPE) come back as musl's errno.
#
# WebAssembly has no floating-point exception flags or traps, and wasi-libc's
# fenv.h defines no exception to enable (bits/fenv.h: FE_ALL_EXCEPT 0, no
# FE_INVALID, FE_TONEAREST alone): there are no events to record. The
# program is one .wasm module with no loader, no package of Debian's and no
# locale files; its only imports are WASI's functions.
set(FLTOINT_SYSTEM wasi)
set(FLTOINT_C_LIBRARY wasi-libc)
set(FLTOINT_COMPILER_TRIPLE wasm32-wasi)
set(FLTOINT_ABI_FLAGS -mno-nontrapping-fptoint)
set(FLTOINT_EMULATOR node)
# clang and its linker, llvm-objdump (llvm: GNU objdump reads no
# WebAssembly), wasi-libc with libc++'s headers for WASI (the probe needs
# only header parts of them) and compiler-rt's builtins for wasm32, which
# clang links by default; each a metapackage of the release's own clang
# (libc++-14-dev-wasm32 on Debian 12, libc++-19-dev-wasm32 on 13).
set(FLTOINT_CROSS_PACKAGES clang lld llvm wasi-libc libc++-dev-wasm32 libclang-rt-dev-wasm32 nodejs)
set(FLTOINT_ARITHMETIC wasm-guarded)
# A Debian release whose clang is not known to keep this lowering is not named.
set(FLTOINT_RELEASES bookworm trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
