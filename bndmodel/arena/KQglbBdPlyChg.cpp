// The boundary line as a polyline of own points at station parameters
// 0, 1, 2, ...: points within 0.0001 of the last kept one are dropped,
// the line's end point always survives.
#include "KQglbBdInt.h"
#include "KQglbMem.h"

namespace {
const RsTrcDsc kDsc = {kq::bd::kOwnPlyChg, "KQglbBdPlyChg"};
constexpr double kNear = 0.0001;
}

// Works in two passes: the first flags the points to drop, the second copies the survivors into an
// arena array of exactly that length, linked in line order. The source line stays unchanged. Fewer
// than two survivors give BDPLYCHG_FEW before the arena is asked for anything.
extern "C" int32_t KQglbBdPlyChg(memctr* ctr, bndlinSP* line, plylinSP** out) {
    kq::Frame frm(kDsc);
    if (out) *out = nullptr;
    if (!line || !out || line->npnt < 1 || !line->pntSP) return frm.ret(BDPLYCHG_FEW);
    const int32_t n = line->npnt;
    const bndlinPnt* pt = line->pntSP;
    kq::dbgLine("bndid = %d npnt = %d", line->bndid, n);
    for (int32_t i = 0; i < n; ++i)
        kq::dbgLine("\t(%3d)pntA = %f %f %f", i, pt[i].pntA[0], pt[i].pntA[1], pt[i].pntA[2]);
    // The first pass writes only ones, so the flags have to start at zero.
    auto drop = kq::rsAlloc<uint8_t>(kq::bd::kOwnPlyChg, size_t(n), true);
    if (!drop) return frm.ret(BDPLYCHG_NOMEM);
    // Drop flags against a moving reference point.
    int32_t ref = 0, dropped = 0;
    for (int32_t i = 1; i < n; ++i) {
        if (kq::bd::dist(pt[i].pntA, pt[ref].pntA) < kNear) {
            // The end point may not go, so the reference gives way to it: with x at 0, 1 and
            // 1.00005 the point at 1 is dropped, and 0 and 1.00005 remain.
            if (i == n - 1) {
                if (!drop.get()[ref]) drop.get()[ref] = 1, ++dropped;
            } else {
                drop.get()[i] = 1, ++dropped;
            }
        } else {
            ref = i;
        }
    }
    const int32_t m = n - dropped;
    if (m < 2) return frm.ret(BDPLYCHG_FEW);
    void* hm = nullptr;
    void* pm = nullptr;
    if (KQglbBdMemCtr(ctr, BD_MEM_GET, sizeof(plylinSP), &hm) != 0) return frm.ret(BDPLYCHG_NOMEM);
    // The array has to fit one arena block; a larger request is refused there and ends as
    // BDPLYCHG_NOMEM.
    if (KQglbBdMemCtr(ctr, BD_MEM_GET, uint32_t(m) * sizeof(plyPnt), &pm) != 0)
        return frm.ret(BDPLYCHG_NOMEM);
    auto* ply = static_cast<plylinSP*>(hm);
    auto* pa = static_cast<plyPnt*>(pm);
    int32_t k = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (drop.get()[i]) continue;
        plyPnt& p = pa[k];
        p.cretyp = BD_OWN;
        p.addpos = 0;
        p.angFlg = 0;
        // Counts kept points, not source indices: dropping source point 1 of four leaves
        // parameters 0, 1, 2.
        p.prm = k;
        p.outflg = pt[i].outflg;
        kq::bd::copy3(pt[i].pntA, p.pntA);
        p.prev = k > 0 ? &pa[k - 1] : nullptr;
        p.next = k + 1 < m ? &pa[k + 1] : nullptr;
        ++k;
    }
    ply->npnt = m;
    ply->hriflg = 0;
    ply->chkflg = 0;
    ply->spntSP = &pa[0];
    ply->epntSP = &pa[m - 1];
    KQglbBdPlySnp("##### plylinSPP_OUT [KQglbBdPlyChg] #####", BD_LIN_PLY, ply);
    *out = ply;
    return frm.ret(BDPLYCHG_OK);
}
