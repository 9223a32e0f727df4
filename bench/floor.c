/* The floor for the probe: the same report, already formatted, in one write. */
#include <unistd.h>

static const char report[] = {
#include "report.inc"
};

int main(void)
{
    return write(1, report, sizeof report) == (ssize_t)sizeof report ? 0 : 1;
}
