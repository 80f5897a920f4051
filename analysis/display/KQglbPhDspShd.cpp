// A model's grid and boundary loops drawn as temporary entities.
#include "KQglbAna.h"
#include "KQglbDspDrw.h"
#include "KQglbTrc.h"
#include "KQglbUtlSjis.h"
#include "ov.h"

namespace {
const RsTrcDsc kDsc = {77099, "KQglbPhDspShd"};
// Tolerance pair of the line constructions: 0.01 and 0.015 degrees.
constexpr double kTolPair[2] = {0.01, 0.0002617993877991494};

void glbDspLin(const double* sp, const double* ep, bool trc, const double tol[2], int32_t col) {
    if (trc)
        for (int k = 0; k < 3; ++k) kq::dbgLine("spntA[%d] = %f, epntA[%d] = %f ", k, sp[k], k, ep[k]);
    int32_t drw = -1;
    const int32_t rtnv = kq::drwLine(sp, ep, tol, col, &drw);
    if (trc) {
        kq::dumpI("rtnv of FkLinCrvCre", rtnv);
        if (rtnv == 0) kq::dumpI("rtnv of EsDrwCrvCre", drw);
    }
}

void glbDspPnt(const double* p, bool trc, int32_t col) {
    if (trc)
        for (int k = 0; k < 3; ++k) kq::dbgLine("pntV[%d] = %f  ", k, p[k]);
    kq::drwPnt(p, col);
}

void glbDspPntCl(const mdlBpt& b, bool trc, bool first) {
    int32_t col;
    if (b.vtxid == 0)
        col = b.orgflg == 1 ? kq::kColBptOrg : kq::kColBptIns;
    else
        col = first ? kq::kColBptFst : kq::kColBptVtx;
    glbDspPnt(b.pntA, trc, col);
}

// Segments and points of one loop, points s..e-1 (e the closing point).
void drawLoop(const mdlSP* m, int32_t s, int32_t e, bool trc) {
    for (int32_t j = s; j < e; ++j) {
        glbDspLin(m->bptSP[j].pntA, m->bptSP[j + 1].pntA, trc, kTolPair, kq::kColBnd);
        glbDspPntCl(m->bptSP[j], trc, j == s);
    }
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbPhDspShd(mdlSP* mdl) {
    kq::Frame f(kDsc);
    const bool trc = kq::dbgOn();
    kq::dumpI("Objid", OvCurObjGet());
    kq::dbgLine("Ciao, banbino! mdlSP = %p", static_cast<void*>(mdl));
    kq::dbgLine("Ciao, papa!");
    kq::dbgLine("Ciao, mama!");
    if (!mdl) return f.ret(0);

    // Grid: per vertex the edge along the row, the edge up, the diagonal,
    // then the vertex; the last column and row close it.
    const int32_t nu = mdl->unum, nv = mdl->vnum;
    // Only a grid that the vertex section holds.
    if (mdl->vtxSP && nu >= 0 && nv >= 0 &&
        static_cast<int64_t>(nu + 1) * (nv + 1) <= static_cast<int64_t>(mdl->vtxnum)) {
        const int32_t w = nu + 1;
        auto P = [&](int32_t c, int32_t r) { return mdl->vtxSP[r * w + c].pntA; };
        for (int32_t r = 0; r < nv; ++r) {
            for (int32_t c = 0; c < nu; ++c) {
                glbDspLin(P(c, r), P(c + 1, r), trc, kTolPair, kq::kColGrid);
                glbDspLin(P(c, r), P(c, r + 1), trc, kTolPair, kq::kColGrid);
                glbDspLin(P(c, r), P(c + 1, r + 1), trc, kTolPair, kq::kColGrid);
                glbDspPnt(P(c, r), trc, kq::kColGrid);
            }
            glbDspLin(P(nu, r), P(nu, r + 1), trc, kTolPair, kq::kColGrid);
            glbDspPnt(P(nu, r), trc, kq::kColGrid);
        }
        for (int32_t c = 0; c < nu; ++c) {
            glbDspLin(P(c, nv), P(c + 1, nv), trc, kTolPair, kq::kColGrid);
            glbDspPnt(P(c, nv), trc, kq::kColGrid);
        }
        glbDspPnt(P(nu, nv), trc, kq::kColGrid);
    }
    kq::dbgLine("%s", kq::utl::kMeshEnd);

    // Boundary loops. Where loops are marked (first and closing points)
    // they run from mark to mark; a model without marks has a loop closed
    // where a point repeats the vertex of the loop's first point.
    const int32_t nb = mdl->bptSP ? mdl->bptnum : 0;
    bool marked = false;
    for (int32_t i = 0; i < nb && !marked; ++i) marked = mdl->bptSP[i].seflg == 1;
    kq::dbgLine("Big loop In");
    int32_t loop = 0;
    for (int32_t i = 0; i < nb - 1;) {
        const int32_t s = i;
        int32_t e = -1;
        if (marked) {
            const int32_t so = mdl->bptSP[s].seno - 1;
            if (mdl->bptSP[s].seflg == 1 && so > s && so < nb && mdl->bptSP[so].seflg == 2) e = so;
            for (int32_t j = s + 1; e < 0 && j < nb; ++j)
                if (mdl->bptSP[j].seflg == 2) e = j;
        } else {
            const int32_t vtxbuf = mdl->bptSP[s].vtxid;
            kq::dumpI("vtxbuf", vtxbuf);
            for (int32_t j = s + 1; e < 0 && j < nb; ++j)
                if (mdl->bptSP[j].vtxid == vtxbuf) e = j;
        }
        if (e < 0) e = nb - 1;
        kq::dumpI("loop counter", ++loop);
        kq::dumpI("vtxid", mdl->bptSP[s].vtxid);
        drawLoop(mdl, s, e, trc);
        i = e + 1;
    }
    return f.ret(0);
}
