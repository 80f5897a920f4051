// Boundary segments of the flat area, face by face: the flat runs of the
// grid-border sides and the inner piece of every crossed face.
#include "KQglbFltWrk.h"

namespace {
// Collects the boundary of the flat area as unlinked segments, going through the faces one by one.
// A face gives up to four: one for each side on the grid border and one inner piece where the
// boundary crosses it. Within a face the pieces fit end to end, because the side runs stop and
// restart at the same two crossing points that the inner piece joins. Each piece goes through
// KQglbPutFFcSg, and a failure gives up the whole table.
const RsTrcDsc kDsc = {FLT_TRC_MAKFFCSG, "KQglbMakFFcSg"};

void glbSnap(int32_t numSg, const bdSgDt* sg) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("### bdSgDtSP Table snap ###");
    for (int32_t i = 0; i < numSg; ++i)
        kq::dbgLine("%6d:fno=%6d S:pno=%6d pos=%2d fg=%d E:pno=%6d pos=%2d fg=%d", i + 1,
                    sg[i].fno, sg[i].spno, sg[i].spos, sg[i].sorgfg, sg[i].epno, sg[i].epos,
                    sg[i].eorgfg);
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbMakFFcSg(int32_t facnum, facInf* facInfSP, int32_t* fvtx,
                                           int32_t* numSgP, bdSgDt** bdSgDtP) {
    kq::Frame f(kDsc);
    *numSgP = 0;
    *bdSgDtP = nullptr;
    int32_t alc = 0;
    // Leaves the caller with a null table and count 0, so there is nothing to release after an
    // error.
    auto failed = [&](int32_t sts) {
        RsMemFree(*bdSgDtP);
        *bdSgDtP = nullptr;
        *numSgP = 0;
        return f.ret(sts);
    };
    auto table = [&]() {
        return failed(kq::fail(MAKFFCSG_TABLE, "\n### %s ERROR(%d): facInfSP TABLE Error \n",
                               kDsc.name, MAKFFCSG_TABLE));
    };
    // A failed put is reported here with its own code, while the caller of this function gets
    // MAKFFCSG_PUT.
    auto put = [&](int32_t fno, int32_t* seg) {
        const int32_t s = KQglbPutFFcSg(fno, FSE_OTHER, 0, seg, &alc, numSgP, bdSgDtP);
        if (s < 0)
            kq::fail(MAKFFCSG_PUT, "\n### %s ERROR(%d): KQglbPutFFcSg Error (%d)\n", kDsc.name,
                     MAKFFCSG_PUT, s);
        return s;
    };
    for (int32_t i = 1; i <= facnum; ++i) {
        const facInf& a = facInfSP[i - 1];
        if (kq::dbgOn()) {
            kq::dbgLine("[%6d] vpno/flg %6d(%d),%6d(%d),%6d(%d)", i, a.vpnoA[0], fvtx[a.vpnoA[0] - 1],
                        a.vpnoA[1], fvtx[a.vpnoA[1] - 1], a.vpnoA[2], fvtx[a.vpnoA[2] - 1]);
            kq::dbgLine("         sdflg %d %d %d (in:%d)", a.sdflg[0], a.sdflg[1], a.sdflg[2],
                        a.inBdflg);
            kq::dbgLine("         inBdDt(S:%6d:%d / E:%6d:%d)", a.inBdDt[0].pno, a.inBdDt[0].sd,
                        a.inBdDt[1].pno, a.inBdDt[1].sd);
        }
        // Flat runs of the grid-border sides
        for (int32_t k = 1; k <= 3; ++k) {
            if (a.sdflg[k - 1] != 1) continue;
            // Corner k starts side k and corner kn ends it; side 3 runs from corner 3 back to
            // corner 1.
            const int32_t kn = k % 3 + 1;
            const bool af = fvtx[a.vpnoA[k - 1] - 1] == FVTX_FLAT;
            const bool bf = fvtx[a.vpnoA[kn - 1] - 1] == FVTX_FLAT;
            int32_t seg[6];
            if (af) {
                // Position codes are negative for a corner and positive for a side. The last value
                // is 1 when the number is a vertex and 0 when it is a side point.
                seg[0] = a.vpnoA[k - 1], seg[1] = -k, seg[2] = 1;
                if (bf) {
                    seg[3] = a.vpnoA[kn - 1], seg[4] = -kn, seg[5] = 1;
                } else {
                    // The side leaves the flat area part way, so the face must be crossed and its
                    // leaving point must lie on this side. With k = 2 and only its first corner
                    // flat, the segment runs from corner 2 (position -2, flag 1) to inBdDt[0]
                    // (position 2, flag 0).
                    if (a.inBdflg != 1 || a.inBdDt[0].sd != k) return table();
                    seg[3] = a.inBdDt[0].pno, seg[4] = k, seg[5] = 0;
                }
            } else if (bf) {
                // The mirror case: the run begins at the entering point, inBdDt[1], and goes on to
                // the flat corner.
                if (a.inBdflg != 1 || a.inBdDt[1].sd != k) return table();
                seg[0] = a.inBdDt[1].pno, seg[1] = k, seg[2] = 0;
                seg[3] = a.vpnoA[kn - 1], seg[4] = -kn, seg[5] = 1;
            } else {
                // A border side needs at least one flat corner; otherwise the flags contradict
                // each other.
                return table();
            }
            kq::dbgLine("[%6d:%2d] segS S:%6d/%2d(%d) E:%6d/%2d(%d)", i, k, seg[0], seg[1], seg[2],
                        seg[3], seg[4], seg[5]);
            if (int32_t s = put(i, seg); s < 0) return failed(MAKFFCSG_PUT);
        }
        // The inner piece, from where the boundary leaves the flat area to where it enters
        if (a.inBdflg == 1) {
            if (a.inBdDt[0].sd < 1 || a.inBdDt[1].sd < 1) return table();
            int32_t seg[6] = {a.inBdDt[0].pno, a.inBdDt[0].sd, 0, a.inBdDt[1].pno, a.inBdDt[1].sd, 0};
            kq::dbgLine("[%6d:in] segS S:%6d/%2d(%d) E:%6d/%2d(%d)", i, seg[0], seg[1], seg[2],
                        seg[3], seg[4], seg[5]);
            if (int32_t s = put(i, seg); s < 0) return failed(MAKFFCSG_PUT);
        }
    }
    glbSnap(*numSgP, *bdSgDtP);
    return f.ret(MAKFFCSG_OK);
}
