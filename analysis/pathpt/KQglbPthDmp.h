// Trace dump of a path point list: the count under its label, then each
// point's 1-based number and its coordinates in the given line format.
#ifndef KQGLB_ANA_PTHDMP_H
#define KQGLB_ANA_PTHDMP_H

#include "KQglbAna.h"
#include "KQglbTrc.h"

namespace kq {

inline void pthDump(const char* cntLabel, const char* datFmt, int32_t n, const pthPnt* p) {
    if (!dbgOn()) return;
    dumpI(cntLabel, n);
    for (int32_t i = 0; p && i < n; ++i) {
        dbgLine("%d", i + 1);
        dbgLine(datFmt, p[i].pntA[0], p[i].pntA[1], p[i].pntA[2]);
    }
}

}  // namespace kq

#endif
