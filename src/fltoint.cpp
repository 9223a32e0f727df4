// fltoint: shows how this processor and its C library convert special
// doubles (NaN, infinities, DBL_MAX, their sign-reversed forms, both zeros)
// to signed 64-bit integers.
//
// Every operand lives in volatile storage, so each division and conversion
// runs on this machine when the program runs, never in the compiler.
// Dividing by zero is defined here: both supported compilers follow IEEE 754
// for double, and the divisor is unknown to them anyway.

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>

#if defined(__FAST_MATH__) || __FINITE_MATH_ONLY__
#error "fast-math lets the compiler assume away NaN and infinity; the report would be fiction"
#endif

// The processor's own truncating conversion. A plain cast is no use: for NaN
// and out-of-range values it is undefined in C++, and optimisers exploit that.
#if defined(__x86_64__)
#include <emmintrin.h>
// CVTTSD2SI with a 64-bit destination: NaN and out-of-range values give the
// integer indefinite value, 0x8000000000000000.
static inline long long truncate_to_int64(double x)
{
    return _mm_cvttsd_si64(_mm_set_sd(x));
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
#else
#error "no truncating double-to-int64 conversion is known for this processor"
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
    // Negation is avoided: where it is done as 0 - x, a NaN keeps its sign.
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
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::perror("fltoint: write error");
        return 1;
    }
    return 0;
}
