// Box-overlap test of boundaries and loops.
#include "KQglbEdgInt.h"

int32_t glbChkBoxOvl(const double a[6], const double b[6], double margin) {
    for (int k = 0; k < 3; ++k) {
        if (b[2 * k + 1] < a[2 * k] - margin || a[2 * k + 1] + margin < b[2 * k]) return 1;
    }
    return 2;
}
