# WebAssembly (wasm32-wasi) with clang's default features, Debian's clang
# (14 on Debian 12, 19 on Debian 13) and wasi-libc, run under Node.js's WASI
# by tools/wasi-run.mjs. There is no processor's conversion to ask for: the
# cast is the compiler's. LLVM's WebAssembly back end, without the
# non-trapping conversions (neither clang 14 nor 19 enables them by default;
# the flag below keeps it so for a clang that does), lowers fptosi to
# i64.trunc_f64_s behind a range check (WebAssemblyISelLowering.cpp,
# LowerFPToInt): |x| < 2^63 (f64.abs, f64.lt against 0x1p63), else the
# substitute INT64_MIN. The bare instruction traps on NaN and on values out
# of range (WebAssembly's numerics, trunc_s), so the check decides every
# invalid case: NaN of either sign, both infinities and
# +-DBL_MAX give 0x8000000000000000, as x86-64's CVTTSD2SI does.
#
# The division is f64.div, whose NaN result WebAssembly leaves to the
# engine (its numerics, NaN propagation): a canonical NaN,
# 0x7FF8000000000000, of either sign. V8 divides with the host processor's
# instruction and does not canonicalise the result (its x64 code generator
# emits DIVSD for kSSEFloat64Div, its arm64 one FDIV), so it passes the
# host's default NaN on: on an x86-64 host 0/0 is 0xFFF8000000000000 (DIVSD's
# default NaN, sign set), on AArch64 0x7FF8000000000000 (FDIV's, sign
# clear). The expected report and the default NaN here are an x86-64 host's;
# the tests take the running host's sign for both NaN lines, and
# fltoint-check, given a report from the other kind of host, names the NaN
# lines as nan-sign, whose words are true of the engine's host processor,
# and says that the host gives the sign (FLTOINT_NAN_SIGN_FROM).
# f64.copysign and f64.abs touch the sign bit alone (fcopysign, fabs), so
# the (-NaN) line is the first NaN's sign reversed on every host.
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
set(FLTOINT_LIBC wasi_snapshot_preview1)
set(FLTOINT_LIBC_PACKAGE wasi-libc)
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
