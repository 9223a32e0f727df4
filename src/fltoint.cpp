// fltoint: shows how this processor and its C library convert special
// doubles (NaN, infinities, DBL_MAX, their sign-reversed forms, both zeros)
// to signed 64-bit integers.
//
// Every operand lives in volatile storage, so each division and conversion
// runs on this machine when the program runs, never in the compiler.

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#if defined(__linux__)
#include <unistd.h>
#endif

// Division by zero is undefined in ISO C++. It is defined here because where
// is_iec559 holds, GCC and Clang follow IEC 60559 for double: 0/0 is NaN and
// 1/0 infinity. The assertion keeps the probe off any other kind of double.
static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE 754 binary64");

#if defined(__FAST_MATH__) || __FINITE_MATH_ONLY__
#error "fast-math lets the compiler assume away NaN and infinity; the report would be fiction"
#endif

// The processor's truncating conversion, exactly as GCC reaches it for a cast
// to long long there. A plain cast is no use: for NaN and out-of-range values
// it is undefined in C++, and optimisers exploit that. Where the processor's
// result only lands in a floating-point register, the asm hands it back as a
// double and std::bit_cast recovers the integer's bits.
#if defined(__x86_64__)
#include <emmintrin.h>
// CVTTSD2SI with a 64-bit destination: NaN and out-of-range values give the
// integer indefinite value, 0x8000000000000000.
static inline long long truncate_to_int64(double x)
{
    return _mm_cvttsd_si64(_mm_set_sd(x));
}
#elif defined(__i386__)
// x87 FISTP to a 64-bit integer with the rounding control set to chop, then
// restored: the integer indefinite value, as on x86-64.
static inline long long truncate_to_int64(double x)
{
    unsigned short control;
    __asm__("fnstcw %0" : "=m"(control));
    unsigned short chop = control | 0x0C00;
    long long r;
    __asm__("fldcw %2\n\tfistpll %0\n\tfldcw %3" : "=m"(r) : "t"(x), "m"(chop), "m"(control) : "st");
    return r;
}
#elif defined(__aarch64__)
// FCVTZS saturates and turns NaN into 0. The scalar ACLE intrinsic is a plain
// cast in GCC's header, so the instruction is written out.
static inline long long truncate_to_int64(double x)
{
    long long r;
    __asm__("fcvtzs %x0, %d1" : "=r"(r) : "w"(x));
    return r;
}
#elif defined(__riscv) && __riscv_xlen == 64 && defined(__riscv_d)
// FCVT.L.D with a static round-toward-zero mode: saturates, and NaN of either
// sign gives the largest integer. There is no scalar intrinsic for it.
static inline long long truncate_to_int64(double x)
{
    long long r;
    __asm__("fcvt.l.d %0, %1, rtz" : "=r"(r) : "f"(x));
    return r;
}
#elif defined(__mips__) && defined(__mips_hard_float) && __mips_fpr == 64
// TRUNC.L.D, which needs 64-bit floating-point registers: every 64-bit ABI,
// and o32 where its FPRs are 64 bits wide (FP64, as on Release 6). What it
// gives for invalid cases follows the NaN encoding: with the legacy one every
// invalid case gives the largest integer; with the 2008 one (__mips_nan2008)
// NaN gives 0 and the rest saturate by sign.
static inline long long truncate_to_int64(double x)
{
    double r;
    __asm__("trunc.l.d %0, %1" : "=f"(r) : "f"(x));
    return std::bit_cast<long long>(r);
}
#elif defined(__powerpc64__)
// FCTIDZ: saturates, and NaN gives the most negative integer.
static inline long long truncate_to_int64(double x)
{
    double r;
    __asm__("fctidz %0, %1" : "=d"(r) : "d"(x));
    return std::bit_cast<long long>(r);
}
#elif defined(__s390x__)
// CGDBR with modifier 5, round toward zero: saturates, and NaN gives the most
// negative integer.
static inline long long truncate_to_int64(double x)
{
    long long r;
    __asm__("cgdbr %0, 5, %1" : "=d"(r) : "f"(x) : "cc");
    return r;
}
#elif defined(__sparc__) && defined(__sparc_v9__)
// FdTOx, a V9 instruction, so also in 32-bit V8+ code: saturates by the
// operand's sign, a NaN's included.
static inline long long truncate_to_int64(double x)
{
    double r;
    __asm__("fdtox %1, %0" : "=e"(r) : "e"(x));
    return std::bit_cast<long long>(r);
}
#elif defined(__alpha__)
// CVTTQ/SVC with its trap barrier, so that the kernel can complete it: NaN
// and infinity give 0, finite values the low 64 bits of the exact integer.
static inline long long truncate_to_int64(double x)
{
    double r;
    __asm__("cvttq/svc %1, %0\n\ttrapb" : "=&f"(r) : "f"(x));
    return std::bit_cast<long long>(r);
}
#elif defined(__hppa__)
// FCNV,DBL,DW with truncation (FCNVFXT): saturates by the operand's sign, a
// NaN's included.
static inline long long truncate_to_int64(double x)
{
    double r;
    __asm__("fcnvfxt,dbl,dbl %1, %0" : "=f"(r) : "f"(x));
    return std::bit_cast<long long>(r);
}
#elif defined(__loongarch__) && __loongarch_frlen == 64
// FTINTRZ.L.D, which needs 64-bit floating-point registers: saturates, and
// NaN of either sign gives 0.
static inline long long truncate_to_int64(double x)
{
    double r;
    __asm__("ftintrz.l.d %0, %1" : "=f"(r) : "f"(x));
    return std::bit_cast<long long>(r);
}
#elif defined(__arm__) && defined(__ARM_EABI__)
// From here on the processor has no 64-bit conversion: the compiler's runtime
// routine is the platform's conversion, called by name as the compiler would
// call it. A call is defined behaviour whatever the routine returns.
//
// The run-time ABI's routine, which takes its argument in core registers even
// under the hard-float calling convention.
extern "C" __attribute__((pcs("aapcs"))) long long __aeabi_d2lz(double);
static inline long long truncate_to_int64(double x)
{
    return __aeabi_d2lz(x);
}
#elif defined(__riscv)
// RISC-V without FCVT.L.D (RV32, or no D extension): libgcc's __fixdfdi,
// which GCC calls for the cast there; soft-fp's without an FPU, the generic
// one on FCVT.WU.D with D on RV32.
extern "C" long long __fixdfdi(double);
static inline long long truncate_to_int64(double x)
{
    return __fixdfdi(x);
}
#elif (defined(__mips__) && __mips_fpr != 64) || (defined(__powerpc__) && !defined(__powerpc64__)) || \
    defined(__m68k__) || (defined(__sh__) && defined(__SH_FPU_DOUBLE__))
// libgcc's generic routine, built on the processor's 32-bit conversions:
// o32 MIPS with 32-bit or mode-neutral FPRs, 32-bit PowerPC, 68k, SH-4 with
// its double-precision FPU.
extern "C" long long __fixdfdi(double);
static inline long long truncate_to_int64(double x)
{
    return __fixdfdi(x);
}
#elif defined(__wasm__) && defined(__wasm_nontrapping_fptoint__)
// WebAssembly's conversions are the compiler's choice, not a processor's.
// With the non-trapping conversions LLVM lowers the cast to
// i64.trunc_sat_f64_s: saturates, and NaN of either sign gives 0.
static inline long long truncate_to_int64(double x)
{
    return __builtin_wasm_trunc_saturate_s_i64_f64(x);
}
#elif defined(__wasm__)
// Without them LLVM guards i64.trunc_f64_s, which traps on NaN and on values
// out of range, with a range check on |x| < 2^63 and the substitute
// INT64_MIN otherwise: written out here as LLVM emits it.
static inline long long truncate_to_int64(double x)
{
    if (!(__builtin_fabs(x) < 0x1p63)) {
        return std::numeric_limits<long long>::min();
    }
    return __builtin_wasm_trunc_s_i64_f64(x);
}
#else
#error "no truncating double-to-int64 conversion is known for this processor"
#endif

// The write error's text, a piece at a time. On Linux the probe links the C
// library dynamically, and naming the stderr object from it would be a data
// relocation (a copy of the pointer, or a GOT entry) that the loader resolves
// at every start, for a message that only a failure prints; descriptor 2
// needs none. Elsewhere the stream costs the start nothing: the C library is
// linked in (boards, WebAssembly), or stderr is a call of the function that
// stdout needs as well (Windows).
#if defined(__linux__)
static inline void put_error(const char* text)
{
    // A failure of this write has nowhere left to be told.
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
}
#else
static inline void put_error(const char* text)
{
    std::fputs(text, stderr);
}
#endif

int main()
{
    volatile double numerator;
    volatile double denominator;
    volatile double value;
    volatile long long converted;

    // The whole report leaves in one write, wherever it goes, and stdio
    // needs no heap, no fstat and no terminal check to set itself up.
    static char report_buffer[BUFSIZ];
    std::setvbuf(stdout, report_buffer, _IOFBF, sizeof report_buffer);

    std::puts("Test of selected floating-point conversions to integers:");

    numerator = 0.0;
    denominator = 0.0;
    value = numerator / denominator;
    converted = truncate_to_int64(value);
    std::printf("%sNaN        = %a = %.17g\n", "\n", value, value);
    std::printf("%sNaN        = 0x%016llx = \t%lld\n", "(long long int)",
                static_cast<unsigned long long>(converted), converted);

    numerator = 1.0;
    denominator = 0.0;
    value = numerator / denominator;
    converted = truncate_to_int64(value);
    std::printf("%sInf        = %a = %.17g\n", "\n", value, value);
    std::printf("%sInf        = 0x%016llx = \t%lld\n", "(long long int)",
                static_cast<unsigned long long>(converted), converted);

    value = DBL_MAX;
    converted = truncate_to_int64(value);
    std::printf("%sDBL_MAX    = %a = %.17g\n", "\n", value, value);
    std::printf("%sDBL_MAX    = 0x%016llx = \t%lld\n", "(long long int)",
                static_cast<unsigned long long>(converted), converted);

    // A fresh default NaN with its sign reversed and every other bit kept.
    // Not by negation: IEEE 754-1985 let negation be an arithmetic operation,
    // and on some FPUs it is one (MIPS before Release 6 in its legacy mode:
    // NEG.D signals invalid on a NaN and may hand back the default NaN);
    // copysign and a mask touch the sign bit alone everywhere.
    numerator = 0.0;
    denominator = 0.0;
    value = numerator / denominator;
    if (std::copysign(1.0, value) > 0.0) {
        value = std::copysign(value, -1.0);
    } else {
        value = std::bit_cast<double>(std::bit_cast<unsigned long long>(double{value}) &
                                      0x7FFFFFFFFFFFFFFFULL);
    }
    converted = truncate_to_int64(value);
    std::printf("%s(-NaN)     = %a = %.17g\n", "\n", value, value);
    std::printf("%s(-NaN)     = 0x%016llx = \t%lld\n", "(long long int)",
                static_cast<unsigned long long>(converted), converted);

    numerator = 1.0;
    denominator = 0.0;
    value = -numerator / denominator;
    converted = truncate_to_int64(value);
    std::printf("%s(-Inf)     = %a = %.17g\n", "\n", value, value);
    std::printf("%s(-Inf)     = 0x%016llx = \t%lld\n", "(long long int)",
                static_cast<unsigned long long>(converted), converted);

    value = -DBL_MAX;
    converted = truncate_to_int64(value);
    std::printf("%s(-DBL_MAX) = %a = %.17g\n", "\n", value, value);
    std::printf("%s(-DBL_MAX) = 0x%016llx = \t%lld\n", "(long long int)",
                static_cast<unsigned long long>(converted), converted);

    value = +0.0;
    converted = truncate_to_int64(value);
    std::printf("%s(+0)       = %a = %.17g\n", "\n", value, value);
    std::printf("%s(+0)       = 0x%016llx = \t%lld\n", "(long long int)",
                static_cast<unsigned long long>(converted), converted);

    value = -0.0;
    converted = truncate_to_int64(value);
    std::printf("%s(-0)       = %a = %.17g\n", "\n", value, value);
    std::printf("%s(-0)       = 0x%016llx = \t%lld\n", "(long long int)",
                static_cast<unsigned long long>(converted), converted);

    // A report cut short by a full disk or a closed pipe must not pass for a
    // whole one. Where SIGPIPE keeps its default action, it ends us first.
    // errno is zero at start-up, so a failure that left it so came with no
    // reason: perror would call it "Success" (newlib's semihosting console on
    // a full disk fails so). One call either way: a branch around the call
    // lets GCC duplicate the cases before it into both arms (m68k at -O3).
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        int failure = errno;
        put_error("fltoint: write error: ");
        put_error(failure != 0 ? std::strerror(failure) : "the C library gave no reason");
        put_error("\n");
        return 1;
    }
    return 0;
}
