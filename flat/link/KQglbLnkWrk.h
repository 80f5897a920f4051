// Helpers shared by the linking stages: positions of contact points on a
// line, release of the work tables, the outline table's shrink and dumps.
#ifndef KQGLB_FLAT_LNKWRK_H
#define KQGLB_FLAT_LNKWRK_H

#include <cstdint>

#include "KQglbFltWrk.h"

namespace kq::flt {

// A position on a line: vertex number with par 0, or segment and par.
struct Pos {
    int32_t seg;
    double par;
};

// The half of contact point tp that lies on line ln (half 1 when its lnNo
// is ln, else half 2).
inline const tPtHalf& half(const tPt& tp, int32_t ln) { return tp.h[0].lnNo == ln ? tp.h[0] : tp.h[1]; }
inline Pos pos(const tPt& tp, int32_t ln) {
    const tPtHalf& h = half(tp, ln);
    return {h.seg, h.par};
}
// a before b: by seg, then par.
inline bool before(Pos a, Pos b) { return a.seg < b.seg || (a.seg == b.seg && a.par < b.par); }

// Releases each manager's range array and the table; sets it to none.
template <class M>
void dropMgrs(M** mgr, int32_t n) {
    if (!*mgr) return;
    for (int32_t i = 0; i < n; ++i) RsMemFree((*mgr)[i].rngSP);
    RsMemFree(*mgr);
    *mgr = nullptr;
}

// Releases every outline's points and the table: count 0, none.
inline void dropOutlines(int32_t* num, lnInf** tbl) {
    if (*tbl)
        for (int32_t i = 0; i < *num; ++i) RsMemFree((*tbl)[i].pntSP);
    RsMemFree(*tbl);
    *tbl = nullptr;
    *num = 0;
}

// Shrinks a table to its count when the capacity is larger (a count of 0
// keeps the table as it is). False when the area cannot be had.
template <class T>
bool shrink(T** tbl, int32_t alc, int32_t num) {
    if (!*tbl || num >= alc || num <= 0) return true;
    void* p = RsMemRealloc(*tbl, sizeof(T) * size_t(num));
    if (!p) return false;
    *tbl = static_cast<T*>(p);
    return true;
}

// An outline that vanished: its points released, none, count 0; the
// trace says which step emptied it.
inline void vanish(lnInf& o, const char* who) {
    RsMemFree(o.pntSP);
    o.pntSP = nullptr;
    o.numPnt = 0;
    dbgLine("%s:Tenretsu Shoumetsu", who);
}

// Copies line i (0-based) whole (x, y, z) into a new outline and enters
// it, tracing it under the step's name `who`. 0, -1 (with its message)
// when a point could not be stored, -2 when the entry failed (the outline
// being built is released either way).
int32_t copyLine(const srfLn* lines, int32_t i, int32_t* alcnum, int32_t* num, lnInf** tbl,
                 const char* who);

// Trace dumps.
void snapTPts(const tPt* tbl, int32_t from, int32_t num);
void snapOutlines(const lnInf* tbl, int32_t from, int32_t num, bool points);
template <class M>
void snapMgrs(const M* mgr, int32_t n) {
    if (!dbgOn() || !mgr) return;
    for (int32_t i = 0; i < n; ++i) {
        dbgLine("%3d:flag=%2d,numRng=%3d", i + 1, mgr[i].flag, mgr[i].numRng);
        for (int32_t k = 0; mgr[i].rngSP && k < mgr[i].numRng; ++k)
            dbgLine("    %3d:sTpNo=%3d,eTpNo=%3d,flag=%d", k + 1, mgr[i].rngSP[k].sTpNo,
                    mgr[i].rngSP[k].eTpNo, mgr[i].rngSP[k].flag);
    }
}

}  // namespace kq::flt

#endif
