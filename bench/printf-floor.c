/* The instruction floor for the probe: the calls its report needs and
 * nothing else. The same puts and sixteen printf calls with the same formats
 * and arguments, the values made at run time the same way (from volatile
 * divisions, the sign-reversed NaN by copysign or a mask), the same buffer
 * for standard output; only the conversions are read from a table made from
 * the expected report (results.inc, by bench/run.sh), not done. */
#include <float.h>
#include <stdio.h>
#include <string.h>

static volatile const unsigned long long results[8] = {
#include "results.inc"
};

int main(void)
{
    volatile double numerator;
    volatile double denominator;
    volatile double value;
    volatile long long converted;
    static char report_buffer[BUFSIZ];
    setvbuf(stdout, report_buffer, _IOFBF, sizeof report_buffer);

    puts("Test of selected floating-point conversions to integers:");

    numerator = 0.0;
    denominator = 0.0;
    value = numerator / denominator;
    converted = (long long)results[0];
    printf("%sNaN        = %a = %.17g\n", "\n", value, value);
    printf("%sNaN        = 0x%016llx = \t%lld\n", "(long long int)", (unsigned long long)converted, converted);

    numerator = 1.0;
    denominator = 0.0;
    value = numerator / denominator;
    converted = (long long)results[1];
    printf("%sInf        = %a = %.17g\n", "\n", value, value);
    printf("%sInf        = 0x%016llx = \t%lld\n", "(long long int)", (unsigned long long)converted, converted);

    value = DBL_MAX;
    converted = (long long)results[2];
    printf("%sDBL_MAX    = %a = %.17g\n", "\n", value, value);
    printf("%sDBL_MAX    = 0x%016llx = \t%lld\n", "(long long int)", (unsigned long long)converted, converted);

    numerator = 0.0;
    denominator = 0.0;
    value = numerator / denominator;
    if (__builtin_copysign(1.0, value) > 0.0) {
        value = __builtin_copysign(value, -1.0);
    } else {
        double v = value;
        unsigned long long bits;
        memcpy(&bits, &v, sizeof bits);
        bits &= 0x7FFFFFFFFFFFFFFFULL;
        memcpy(&v, &bits, sizeof v);
        value = v;
    }
    converted = (long long)results[3];
    printf("%s(-NaN)     = %a = %.17g\n", "\n", value, value);
    printf("%s(-NaN)     = 0x%016llx = \t%lld\n", "(long long int)", (unsigned long long)converted, converted);

    numerator = 1.0;
    denominator = 0.0;
    value = -numerator / denominator;
    converted = (long long)results[4];
    printf("%s(-Inf)     = %a = %.17g\n", "\n", value, value);
    printf("%s(-Inf)     = 0x%016llx = \t%lld\n", "(long long int)", (unsigned long long)converted, converted);

    value = -DBL_MAX;
    converted = (long long)results[5];
    printf("%s(-DBL_MAX) = %a = %.17g\n", "\n", value, value);
    printf("%s(-DBL_MAX) = 0x%016llx = \t%lld\n", "(long long int)", (unsigned long long)converted, converted);

    value = +0.0;
    converted = (long long)results[6];
    printf("%s(+0)       = %a = %.17g\n", "\n", value, value);
    printf("%s(+0)       = 0x%016llx = \t%lld\n", "(long long int)", (unsigned long long)converted, converted);

    value = -0.0;
    converted = (long long)results[7];
    printf("%s(-0)       = %a = %.17g\n", "\n", value, value);
    printf("%s(-0)       = 0x%016llx = \t%lld\n", "(long long int)", (unsigned long long)converted, converted);

    if (fflush(stdout) != 0 || ferror(stdout)) {
        perror("fltoint: write error");
        return 1;
    }
    return 0;
}
