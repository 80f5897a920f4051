// Polyline 1 of the older passage tree: a loop's boundary points in (u, v).
#include <algorithm>
#include <climits>
#include <cstdint>

#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77737, "KQglbNTmpPly"};

// Growth of polyline 1's array, in points.
constexpr int32_t kGrow = 100;

struct Box {
    double lo[2], hi[2];
};

void glbClamp(const Box& b, const double* uv, double* out) {
    for (int k = 0; k < 2; ++k) out[k] = std::min(std::max(uv[k], b.lo[k]), b.hi[k]);
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbNTmpPly(RsPool* pool, int32_t srfid, mshRec* mesh, lopLn* loop,
                                          int32_t lpidx, double* tolA, double* ptolA,
                                          ntmpPly* out) {
    (void)tolA;
    kq::Frame f(kDsc);
    if (!pool || !mesh || !loop || !ptolA || !out || !mesh->uprmSP || !mesh->vprmSP ||
        mesh->unum < 1 || mesh->vnum < 1 || (loop->nbnd > 0 && !loop->bndSP))
        return f.ret(NTMPPLY_NOMEM);

    // The record and the clamp box of the grid.
    out->lpno = lpidx;
    out->bndnum = loop->nbnd;
    out->pntnum = 0;
    const Box box = {{mesh->uprmSP[0], mesh->vprmSP[0]},
                     {mesh->uprmSP[mesh->unum], mesh->vprmSP[mesh->vnum]}};
    const double minGap2 = ptolA[0] * ptolA[1];

    // The array grows in steps of 100 points; when it must grow, it grows
    // at once by as many steps as the loop's points need, so that a long
    // loop is not copied over and over.
    int64_t total = 0;
    for (int32_t j = 0; j < loop->nbnd; ++j) total += loop->bndSP[j].npnt > 0 ? loop->bndSP[j].npnt : 0;
    const int32_t need = int32_t(std::min<int64_t>(((total + kGrow - 1) / kGrow) * kGrow, INT32_MAX / 2));

    // The lines' points in order; each line's last point but the loop's
    // last is the next line's first.
    int32_t num = 1;
    double prm = 0.0;
    for (int32_t j = 0; j < loop->nbnd; ++j) {
        const bndlinSP& ln = loop->bndSP[j];
        if (ln.npnt > 0 && !ln.pntSP) continue;
        const bool right = ln.rsfid == srfid;
        for (int32_t k = 0; k < ln.npnt; ++k) {
            const bndlinPnt& bp = ln.pntSP[k];
            const double* uv = right ? bp.rsprm : bp.lsprm;
            if (out->pntnum > 0) {
                const ntmpPnt& last = out->tpntSP[out->pntnum - 1];
                if (kq::ntr::dist2(uv, last.uvA) < minGap2) continue;
            }
            kq::dbgLine("flg : %d  uv : %f %f", bp.lnrmflg, bp.lsprm[0], bp.lsprm[1]);
            const int32_t grow = std::max(kGrow, need - (out->tpntSP ? out->pntmax : 0));
            if (kq::ntr::growPool(pool, out->tpntSP, out->pntmax, out->pntnum, grow) < 0)
                return f.ret(NTMPPLY_NOMEM);
            const bool lineEnd = k == ln.npnt - 1;
            const bool loopEnd = lineEnd && j == loop->nbnd - 1;
            if (lineEnd && !loopEnd) continue;

            ntmpPnt& p = out->tpntSP[out->pntnum];
            p = ntmpPnt{};
            p.pntno = num;
            p.bndno = j + 1;
            p.prm = prm;
            glbClamp(box, uv, p.uvA);
            if (loopEnd) {
                p.bndid = 0;
                p.vtxid = ln.evtxid;
            } else {
                p.bndid = ln.bndid;
                p.vtxid = k == 0 ? ln.svtxid : 0;
            }
            out->pntnum++;
            num++;
            prm += 1.0;
        }
    }

    KQglbNTPlySnp(kq::txt::kTxtPly1, out);
    KQglbNWPlySnp(kq::txt::kTxtPly1, out);
    return f.ret(NTMPPLY_OK);
}
