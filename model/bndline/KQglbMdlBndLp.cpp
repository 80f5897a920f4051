// The loop list of a face: its trimming loops as boundary lines, one per
// model edge, in loop order and direction.
#include <cstring>

#include "KQglbBnd.h"
#include "KQglbBndSjis.h"
#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"
#include "vadir.h"

namespace {
const RsTrcDsc kDsc = {75641, "KQglbMdlBndLp"};
const uint32_t kOwn = kDsc.trcno;

// Releases a list in the order its holder does: each line's points, each
// loop's lines, the loops, the list.
void glbFreeList(plopSP* lst) {
    if (!lst) return;
    for (int32_t l = 0; lst->lopSP && l < lst->nlop; ++l) {
        lopLn& lp = lst->lopSP[l];
        for (int32_t b = 0; lp.bndSP && b < lp.nbnd; ++b) RsMemFree(lp.bndSP[b].pntSP);
        RsMemFree(lp.bndSP);
    }
    RsMemFree(lst->lopSP);
    RsMemFree(lst);
}

struct ListOwner {
    plopSP* lst = nullptr;
    ListOwner() = default;
    ListOwner(const ListOwner&) = delete;
    ListOwner& operator=(const ListOwner&) = delete;
    ~ListOwner() { glbFreeList(lst); }
};

// Database lists, released on every return.
struct DbList {
    int32_t* ids = nullptr;
    DbList() = default;
    DbList(const DbList&) = delete;
    DbList& operator=(const DbList&) = delete;
    ~DbList() { VAdirWkFree02(ids); }
};

void glbUvBox(lopLn& lp, const double* uv) {
    for (int k = 0; k < 2; ++k) {
        if (uv[k] < lp.uvmin[k]) lp.uvmin[k] = uv[k];
        if (uv[k] > lp.uvmax[k]) lp.uvmax[k] = uv[k];
    }
}

void glbInitLoop(lopLn& lp) {
    kq::bnd::boxInit(lp.boxA);
    double b[6];
    kq::bnd::boxInit(b);
    lp.uvmin[0] = b[0];
    lp.uvmin[1] = b[1];
    lp.uvmax[0] = b[3];
    lp.uvmax[1] = b[4];
}

// A stored polyline copied into the slot, its points in a new area.
int32_t glbStored(bndlinSP* ply, bndlinSP* slot) {
    if (ply->npnt < 1) {
        VAdirWkFree02(ply);
        return MDLBNDLP_DB;
    }
    auto arr = kq::rsAlloc<bndlinPnt>(kOwn, static_cast<size_t>(ply->npnt) + 1);
    if (!arr) {
        VAdirWkFree02(ply);
        return MDLBNDLP_NOMEM;
    }
    std::memcpy(arr.get(), ply->pntSP, sizeof(bndlinPnt) * static_cast<size_t>(ply->npnt));
    std::memset(arr.get() + ply->npnt, 0, sizeof(bndlinPnt));
    kq::bnd::relink(arr.get(), ply->npnt);
    *slot = *ply;
    slot->pntSP = arr.release();
    VAdirWkFree02(ply);
    return MDLBNDLP_OK;
}

// The lines of one loop.
int32_t glbLoop(kq::bnd::SrfShare& share, int32_t lopid, lopLn& lp, int32_t ofsdir,
                double ofsval, double chktol, double dsttol, double* tolA) {
    DbList edg, second, dir;
    int32_t ne = 0;
    if (VAdirInqElpEg(lopid, &ne, &edg.ids, &second.ids, &dir.ids) != 0) return MDLBNDLP_DB;
    glbInitLoop(lp);
    lp.bndSP = kq::rsAlloc<bndlinSP>(kOwn, static_cast<size_t>(ne), true).release();
    if (!lp.bndSP) return MDLBNDLP_NOMEM;
    lp.nbnd = 0;
    const double* last = nullptr;
    for (int32_t e = 0; e < ne; ++e) {
        int32_t eid = edg.ids[e];
        kq::dumpI(kq::bndsjis::kBndId, eid);
        bndlinSP* slot = &lp.bndSP[lp.nbnd];

        // The stored polyline, or the line made from the curve.
        bndlinSP* ply = nullptr;
        int32_t r = VAdirGetPly(eid, &ply);
        if (r < 0) return MDLBNDLP_DB;
        if (r == VADIR_NOTHING) {
            r = kq::bnd::mdlBndLn(share, eid, ofsdir, ofsval, chktol, dsttol, tolA, slot);
            if (r < 0) return MDLBNDLP_LINE;
            if (r == MDLBNDLN_DEGEN) continue;
        } else {
            if (!ply) return MDLBNDLP_DB;
            r = glbStored(ply, slot);
            if (r != MDLBNDLP_OK) return r;
        }
        ++lp.nbnd;

        // A loop that runs the edge backwards gets it reversed.
        if (dir.ids[e] == 2) {
            if (KQglbMdlBndRv(slot, tolA) != 0) return MDLBNDLP_REVERSE;
            std::swap(slot->svtxid, slot->evtxid);
            std::swap(slot->lsfid, slot->rsfid);
            slot->rvflg = 1;
        }

        // Boxes.
        kq::bnd::boxUnion(lp.boxA, slot->boxA);
        for (int32_t i = 0; i < slot->npnt; ++i) glbUvBox(lp, slot->pntSP[i].lsprm);
        if (slot->npnt >= 2) last = slot->pntSP[slot->npnt - 1].lsprm;
        kq::dumpD(kq::bndsjis::kStart, slot->pntSP[0].pntA, 3, 3);
        kq::dumpD(kq::bndsjis::kEnd, slot->pntSP[slot->npnt - 1].pntA, 3, 3);
    }

    // The loop closes in the left face's parameters; with no line of two
    // points there is nothing to close it with.
    if (lp.nbnd > 0 && last) {
        double uv[2] = {last[0], last[1]};
        std::memcpy(lp.bndSP[0].pntSP[0].lsprm, uv, sizeof uv);
    }
    return MDLBNDLP_OK;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbMdlBndLp(int32_t srfid, int32_t ofsdir, double ofsval,
                                           double chktol, double dsttol, double* tolA,
                                           plopSP** plopP) {
    kq::Frame frame(kDsc);
    *plopP = nullptr;
    kq::dumpI("srfid", srfid);
    kq::dumpD("chktol", chktol);
    kq::dumpD("dsttol", dsttol);
    kq::dumpD("tolA", tolA, 2, 2);

    // The face's loops.
    DbList lops;
    int32_t nlop = 0;
    if (VAdirInqFacLp(srfid, &nlop, &lops.ids) != 0) return frame.ret(MDLBNDLP_DB);

    // The list and its loops.
    ListOwner own;
    own.lst = kq::rsAlloc<plopSP>(kOwn, 1, true).release();
    if (!own.lst) return frame.ret(MDLBNDLP_NOMEM);
    plopSP* lst = own.lst;
    kq::bnd::boxInit(lst->boxA);
    lst->uvmin[0] = lst->uvmin[1] = lst->boxA[0];
    lst->uvmax[0] = lst->uvmax[1] = lst->boxA[3];
    lst->lopSP = kq::rsAlloc<lopLn>(kOwn, static_cast<size_t>(nlop > 0 ? nlop : 0), true).release();
    if (!lst->lopSP) return frame.ret(MDLBNDLP_NOMEM);
    lst->nlop = nlop;

    // Each loop in database order, the faces beside its edges converted
    // once for all of them.
    kq::bnd::SrfShare share(kOwn);
    for (int32_t l = 0; l < nlop; ++l) {
        lopLn& lp = lst->lopSP[l];
        int32_t st = glbLoop(share, lops.ids[l], lp, ofsdir, ofsval, chktol, dsttol, tolA);
        if (st != MDLBNDLP_OK) return frame.ret(st);
        kq::bnd::boxUnion(lst->boxA, lp.boxA);
        if (l == 0) {
            std::memcpy(lst->uvmin, lp.uvmin, sizeof lst->uvmin);
            std::memcpy(lst->uvmax, lp.uvmax, sizeof lst->uvmax);
        }
    }

    // Hand the list over.
    *plopP = own.lst;
    own.lst = nullptr;
    return frame.ret(MDLBNDLP_OK);
}
