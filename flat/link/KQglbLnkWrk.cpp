// Shared helpers of the linking stages: copying a line whole into an
// outline and the trace dumps of contact points and outlines.
#include "KQglbLnkWrk.h"

namespace kq::flt {

// Copies one line into a new outline of its own, and prints contact points and outlines for the
// trace. The copy is built point by point in a local outline, which KQglbEntFLn then moves into
// the table, so the input line keeps its points. Both dumps cover the entries from index from up
// to, but not including, num, and print nothing unless tracing is on.
int32_t copyLine(const srfLn* lines, int32_t i, int32_t* alcnum, int32_t* num, lnInf** tbl,
                 const char* who) {
    const srfLn& l = lines[i];
    lnInf o{};
    int32_t alc = 0;
    for (int32_t k = 0; k < l.numPnt; ++k) {
        double p[3] = {l.pntSP[k].x, l.pntSP[k].y, l.pntSP[k].z};
        if (KQglbPutFLnPt(p, &alc, &o) < 0) {
            RsMemFree(o.pntSP);
            return fail(-1, "\n### %s ERROR(%d): KQglbPutFLnPt Error (%d)\n", who, -1, FLTPUT_NOMEM);
        }
    }
    if (KQglbEntFLn(&o, alcnum, num, tbl) < 0) {
        // KQglbEntFLn clears the source pointer only on success, so after a failure the array
        // still belongs to this function.
        RsMemFree(o.pntSP);
        return fail(-2, "\n### %s ERROR(%d): KQglbEntFLn Error (%d)\n", who, -2, FLTPUT_NOMEM);
    }
    // The count already includes the new entry, so it serves as the outline's number counted from
    // 1.
    dbgLine("%3d:[%3d] Putln  numPnt=%5d", i + 1, *num, l.numPnt);
    return 0;
}

void snapTPts(const tPt* tbl, int32_t from, int32_t num) {
    if (!dbgOn()) return;
    for (int32_t i = from; i < num; ++i) {
        const tPt& t = tbl[i];
        dbgLine("%3d:(1)lnNo=%3d seg=%5d par=%10.8f P:%10.4f,%10.4f,%10.4f %d", i + 1, t.h[0].lnNo,
                t.h[0].seg, t.h[0].par, t.h[0].pnt.x, t.h[0].pnt.y, t.h[0].pnt.z, t.h[0].pnt.flag);
        dbgLine("    (2)lnNo=%3d seg=%5d par=%10.8f P:%10.4f,%10.4f,%10.4f %p", t.h[1].lnNo,
                t.h[1].seg, t.h[1].par, t.h[1].pnt.x, t.h[1].pnt.y, t.h[1].pnt.z,
                static_cast<const void*>(&t.h[1].pnt));
        dbgLine("    grpNo=%3d", t.grpNo);
    }
}

void snapOutlines(const lnInf* tbl, int32_t from, int32_t num, bool points) {
    if (!dbgOn() || !tbl) return;
    for (int32_t i = from; i < num; ++i) {
        dbgLine("%3d:numPnt=%5d", i + 1, tbl[i].numPnt);
        if (!points) continue;
        // Coordinates are packed in threes: the point with k = 2 starts at pntSP[6].
        for (int32_t k = 0; tbl[i].pntSP && k < tbl[i].numPnt; ++k)
            dbgLine("    P(%5d) %12.6f,%12.6f,%12.6f", k + 1, tbl[i].pntSP[3 * k],
                    tbl[i].pntSP[3 * k + 1], tbl[i].pntSP[3 * k + 2]);
        dumpD("minA", tbl[i].minA, 3, 3);
        dumpD("maxA", tbl[i].maxA, 3, 3);
    }
}

}  // namespace kq::flt
