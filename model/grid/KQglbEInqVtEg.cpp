// Candidate edges for leaving a point that lies on a grid vertex: for each
// of the six faces around it that the polyline did not come from, the
// face's edge opposite the vertex, directed clockwise around it.
#include <cstring>

#include "KQglbMdl.h"
#include "KQglbMsh.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77790, "KQglbEInqVtEg"};

// The vertex's surroundings: cells lower-left, upper-left, upper-right,
// lower-right (zero records when absent) and faces 1..6 (index 0 unused).
struct glbAround {
    mshInf ll, ul, ur, lr;
    int32_t fac[7];
};

bool glbIs(int32_t id, int32_t prv) { return id != 0 && id == prv; }

// Marks in exc[1..6] the faces touching the previous point's position;
// false when the previous point is at none of the twelve positions.
bool glbExclude(int32_t prvtyp, int32_t prvid, int32_t vtx, int32_t nu, const glbAround& g,
                int32_t* exc) {
    auto set = [&](int32_t a, int32_t b = 0) {
        exc[a] = 1;
        if (b) exc[b] = 1;
        return true;
    };
    const mshInf &ll = g.ll, &ul = g.ul, &ur = g.ur, &lr = g.lr;
    switch (prvtyp) {
    case ETOP_NONE: return true;
    case ETOP_FACE:
        for (int32_t k = 1; k <= 6; ++k)
            if (glbIs(g.fac[k], prvid)) return set(k);
        return false;
    case ETOP_UBND:
        if (glbIs(ll.ubndlo, prvid)) return set(1);
        if (glbIs(ll.ubndup, prvid) || glbIs(ul.ubndlo, prvid)) return set(2, 3);
        if (glbIs(ur.ubndup, prvid)) return set(4);
        if (glbIs(ur.ubndlo, prvid) || glbIs(lr.ubndup, prvid)) return set(5, 6);
        return false;
    case ETOP_VBND:
        if (glbIs(ll.vbndrt, prvid) || glbIs(lr.vbndlf, prvid)) return set(6, 1);
        if (glbIs(ll.vbndlf, prvid)) return set(2);
        if (glbIs(ul.vbndrt, prvid) || glbIs(ur.vbndlf, prvid)) return set(3, 4);
        if (glbIs(ur.vbndrt, prvid)) return set(5);
        return false;
    case ETOP_DIAG:
        if (glbIs(ll.mshno, prvid)) return set(1, 2);
        if (glbIs(ul.mshno, prvid)) return set(3);
        if (glbIs(ur.mshno, prvid)) return set(4, 5);
        if (glbIs(lr.mshno, prvid)) return set(6);
        return false;
    case ETOP_VTX: {
        // The neighbours along the six radial edges.
        const bool below = ll.mshno || lr.mshno, above = ul.mshno || ur.mshno;
        const bool left = ll.mshno || ul.mshno, right = ur.mshno || lr.mshno;
        if (below && glbIs(vtx - (nu + 1), prvid)) return set(6, 1);
        if (glbIs(ll.vtxll, prvid)) return set(1, 2);
        if (left && glbIs(vtx - 1, prvid)) return set(2, 3);
        if (above && glbIs(vtx + nu + 1, prvid)) return set(3, 4);
        if (glbIs(ur.vtxur, prvid)) return set(4, 5);
        if (right && glbIs(vtx + 1, prvid)) return set(5, 6);
        return false;
    }
    default: return false;
    }
}

// Writes the records of every existing face not excluded; the count.
int32_t glbPutEdg(const glbAround& g, const int32_t* exc, mshEdg* out, int32_t* vtxedgA) {
    using kq::msh::setEdg;
    const mshInf &ll = g.ll, &ul = g.ul, &ur = g.ur, &lr = g.lr;
    int32_t n = 0;
    for (int32_t k = 1; k <= 6; ++k) {
        if (!g.fac[k] || exc[k]) continue;
        mshEdg* e = &out[k - 1];
        switch (k) {
        case 1:
            setEdg(e, g.fac[1], ll, ll.ubndlo, ll.vtxlr, ll.vtxll, MSH_EDG_UBND, ll.outlo, 2, 3,
                   ll.dgnlo);
            vtxedgA[0] = ll.vbndrt;
            vtxedgA[1] = ll.mshno;
            break;
        case 2:
            setEdg(e, g.fac[2], ll, ll.vbndlf, ll.vtxll, ll.vtxul, MSH_EDG_VBND, ll.outlf, 1, 1,
                   ll.dgnup);
            vtxedgA[1] = ll.mshno;
            vtxedgA[2] = ll.ubndup;
            break;
        case 3:
            setEdg(e, g.fac[3], ul, ul.mshno, ul.vtxll, ul.vtxur, MSH_EDG_DIAG, 0, 2,
                   ul.dgnlo == MSH_DGN_U ? 2 : 1, ul.dgnlo);
            vtxedgA[2] = ul.ubndlo;
            vtxedgA[3] = ul.vbndrt;
            break;
        case 4:
            setEdg(e, g.fac[4], ur, ur.ubndup, ur.vtxul, ur.vtxur, MSH_EDG_UBND, ur.outup, 1, 1,
                   ur.dgnup);
            vtxedgA[3] = ur.vbndlf;
            vtxedgA[4] = ur.mshno;
            break;
        case 5:
            setEdg(e, g.fac[5], ur, ur.vbndrt, ur.vtxur, ur.vtxlr, MSH_EDG_VBND, ur.outrt, 2, 3,
                   ur.dgnlo);
            vtxedgA[4] = ur.mshno;
            vtxedgA[5] = ur.ubndlo;
            break;
        default:
            setEdg(e, g.fac[6], lr, lr.mshno, lr.vtxur, lr.vtxll, MSH_EDG_DIAG, 0, 1,
                   lr.dgnup == MSH_DGN_U ? 3 : 2, lr.dgnup);
            vtxedgA[5] = lr.ubndup;
            vtxedgA[0] = lr.vbndlf;
            break;
        }
        ++n;
    }
    return n;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEInqVtEg(int32_t prvtyp, int32_t prvid, int32_t vtx,
                                           mshRec* msh, mshEdg* out, int32_t* vtxedgA) {
    kq::Frame f(kDsc);
    std::memset(out, 0, 6 * sizeof(mshEdg));
    std::memset(vtxedgA, 0, 6 * sizeof(int32_t));
    kq::dumpI("enttyp =", prvtyp);
    kq::dumpI("entid =", prvid);
    kq::dumpI("vtxid =", vtx);

    // Cells and faces around the vertex
    glbAround g{};
    int32_t mll, mul, mur, mlr;
    if (KQglbEInqVtFc(msh, vtx, &g.fac[1], &g.fac[2], &g.fac[3], &g.fac[4], &g.fac[5], &g.fac[6],
                      &mll, &g.ll, &mul, &g.ul, &mur, &g.ur, &mlr, &g.lr) != 0)
        return f.ret(EINQVTEG_CELL);
    kq::dbgLine("cells ll=%d ul=%d ur=%d lr=%d", mll, mul, mur, mlr);
    kq::dbgLine("faces %d %d %d %d %d %d", g.fac[1], g.fac[2], g.fac[3], g.fac[4], g.fac[5],
                g.fac[6]);

    // Faces the previous point excludes
    int32_t exc[7] = {0};
    if (!glbExclude(prvtyp, prvid, vtx, msh->unum, g, exc)) return f.ret(EINQVTEG_NOTNEXT);
    kq::dumpI("facflg1 =", &exc[1], 6, 6);

    // Candidate edges; when the exclusions leave none, every face is one
    if (glbPutEdg(g, exc, out, vtxedgA) == 0) {
        int32_t none[7] = {0};
        kq::dumpI("facflg2 =", &none[1], 6, 6);
        glbPutEdg(g, none, out, vtxedgA);
    }
    return f.ret(EINQVTEG_OK);
}
