// Boundary points and sorted passage records of the boundary insertion.
#include <algorithm>
#include <cstring>

#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77804, "KQglbETrFcSrt"};

// Keeps the raw records that name a face of the grid, marking those faces
// crossed; the count kept.
int32_t glbKeepTrc(mshRec* msh, const fcTrcLst* lst, mdlTrc* out) {
    const int64_t facnum = 2LL * msh->unum * msh->vnum;
    int32_t n = 0;
    for (int32_t i = 0; i < lst->trcnum; ++i) {
        const mdlTrc& r = lst->ftrcSP[i];
        if (r.fno < 1 || r.fno > facnum) continue;
        out[n].fno = r.fno;
        out[n].rsv = 0;
        out[n].spno = r.spno;
        out[n].epno = r.epno;
        ++n;
        if (msh->facflgSP) msh->facflgSP[r.fno - 1] = FAC_CROSSED;
    }
    return n;
}

// Ascending (fno, spno, epno). The records carry nothing but their keys,
// so any ordering of equal keys gives the same array.
void glbSortTrc(mdlTrc* a, int32_t n) {
    std::sort(a, a + n, [](const mdlTrc& x, const mdlTrc& y) {
        if (x.fno != y.fno) return x.fno < y.fno;
        if (x.spno != y.spno) return x.spno < y.spno;
        return x.epno < y.epno;
    });
}

void glbFillBpt(const etmpPnt& p, bool ofs, mdlBpt* b) {
    std::memset(b, 0, sizeof *b);
    b->bndid = p.bndid;
    b->vtxid = p.vtxid;
    b->seflg = p.seflg;
    b->orgflg = p.orgflg;
    b->outflg = p.outflg;
    b->seno = p.seno;
    b->bptno = p.bptno;
    kq::gau::copy3(p.pntA, b->pntA);
    if (ofs) kq::gau::copy3(p.nrmA, b->nrmA);
    b->prm = p.prm;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbETrFcSrt(RsPool* pool, mshRec* msh, etmpPly* ply3, fcTrcLst* lst,
                                           int32_t OfsDir, double OfsVal, int32_t* bptnum,
                                           mdlBpt** bptA, int32_t* trcnum, mdlTrc** trcA) {
    kq::Frame f(kDsc);
    if (bptnum) *bptnum = 0;
    if (bptA) *bptA = nullptr;
    if (trcnum) *trcnum = 0;
    if (trcA) *trcA = nullptr;
    if (!pool || !msh || !ply3 || !lst || !bptnum || !bptA || !trcnum || !trcA)
        return f.ret(ETRFCSRT_NOMEM);
    kq::dumpI("ofsdir=", OfsDir);
    kq::dumpD("ofs=", OfsVal, "%8.6f");
    kq::dumpI("npnt=", ply3->pntnum);
    kq::dumpI("ninfo=", lst->trcnum);

    // Blocks for the points and for every raw record.
    const size_t np = static_cast<size_t>(std::max(ply3->pntnum, 0));
    const size_t nt = static_cast<size_t>(std::max(lst->trcnum, 0));
    auto* bpt = static_cast<mdlBpt*>(RsPoolAlloc(pool, sizeof(mdlBpt) * np));
    auto* trc = bpt ? static_cast<mdlTrc*>(RsPoolAlloc(pool, sizeof(mdlTrc) * nt)) : nullptr;
    if (!bpt || !trc) {
        RsPoolFree(bpt);
        return f.ret(ETRFCSRT_NOMEM);
    }

    // Passage records of the grid's faces, sorted.
    const int32_t kept = glbKeepTrc(msh, lst, trc);
    glbSortTrc(trc, kept);

    // Boundary points with their offset directions.
    for (int32_t k = 0; k < ply3->pntnum; ++k) {
        etmpPnt& p = ply3->tpntSP[k];
        if (OfsDir != 0 && KQglbEPlyNrm(msh, OfsDir, OfsVal, &p) != EPLYNRM_OK) {
            RsPoolFree(bpt);
            RsPoolFree(trc);
            return f.ret(ETRFCSRT_NRM);
        }
        glbFillBpt(p, OfsDir != 0, &bpt[k]);
    }

    *bptnum = ply3->pntnum;
    *bptA = bpt;
    *trcnum = kept;
    *trcA = trc;
    kq::dumpI("trcnum=", kept);
    kq::dumpI("bptnum=", ply3->pntnum);
    return f.ret(ETRFCSRT_OK);
}
