// Trace dump of a polyline or a section while debugging.
#include "KQglbBdInt.h"

// Does nothing unless tracing is on, and returns 0 on each path, so callers need not test it. A
// ltype other than BD_LIN_PLY is read as a section, so the type must match the pointer.
extern "C" int32_t KQglbBdPlySnp(const char* title, int32_t ltype, void* line) {
    if (!kq::dbgOn()) return 0;
    if (title) kq::dbgLine("%s", title);
    if (!line) return 0;
    if (ltype == BD_LIN_PLY) {
        const auto* ply = static_cast<const plylinSP*>(line);
        kq::dbgLine("npnt = %d", ply->npnt);
        // Follows the links rather than npnt, so a chain that disagrees with its count shows up in
        // the trace.
        for (const plyPnt* p = ply->spntSP; p; p = p->next) {
            kq::dbgLine("C %20.16f %20.16f %20.16f", p->pntA[0], p->pntA[1], p->pntA[2]);
            kq::dbgLine("# %20.16f cretyp:%d outflg:%d addpos:%d", p->prm, p->cretyp, p->outflg,
                        p->addpos);
        }
    } else {
        const auto* s = static_cast<const ItpLin*>(line);
        kq::dbgLine("npnt = %d", s->npnt);
        for (const itpPnt* p = s->spntSP; p; p = p->next)
            kq::dbgLine("T %20.16f %20.16f %20.16f", p->pntA[0], p->pntA[1], p->pntA[2]);
    }
    return 0;
}
