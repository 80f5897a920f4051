// Whether the boundary turns left where it only touches a grid line or
// vertex from one face.
#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77806, "KQglbETrTchPt"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbETrTchPt(mshRec* msh, etmpPly* ply, int32_t fac, int32_t pntno,
                                           int32_t prvno, int32_t nxtno, double tol,
                                           int32_t* regflg) {
    using namespace kq::gau;
    kq::Frame f(kDsc);
    *regflg = 0;

    // The face's cell.
    mshInf mi{};
    if (fac < 1 || KQglbEGetMhDt((fac - 1) / 2 + 1, 0, 0, msh, &mi) != EGETMHDT_OK)
        return f.ret(ETRTCHPT_CELL);
    const bool upper = fac % 2 == 1;
    const uint8_t dgn = upper ? mi.dgnup : mi.dgnlo;

    // The turn: about the face's normal, or in (u, v) on a collapsed face.
    double val = 0.0;
    etmpPnt &pp = pnt(ply, prvno), &pc = pnt(ply, pntno), &pn = pnt(ply, nxtno);
    if (dgn == 0) {
        double nf[3], np[3];
        double* v1 = msh->vtxSP[mi.vtxll - 1].pntA;
        double* v2 = msh->vtxSP[(upper ? mi.vtxur : mi.vtxlr) - 1].pntA;
        double* v3 = msh->vtxSP[(upper ? mi.vtxul : mi.vtxur) - 1].pntA;
        if (KQglbEGetFcPl(v1, v2, v3, tol, nf) != EGETFCPL_OK) return f.ret(ETRTCHPT_FACE);
        if (KQglbEGetFcPl(pp.pntA, pc.pntA, pn.pntA, tol, np) < 0) return f.ret(ETRTCHPT_PNTS);
        val = dot(np, nf);
    } else {
        double fa[2] = {pc.uvA[0] - pp.uvA[0], pc.uvA[1] - pp.uvA[1]};
        double na[2] = {pn.uvA[0] - pc.uvA[0], pn.uvA[1] - pc.uvA[1]};
        const double fl = std::sqrt(fa[0] * fa[0] + fa[1] * fa[1]);
        const double nl = std::sqrt(na[0] * na[0] + na[1] * na[1]);
        for (int k = 0; k < 2; ++k) {
            fa[k] /= fl;
            na[k] /= nl;
        }
        kq::dumpD("fvecA =", fa, 2, 2);
        kq::dumpD("nvecA =", na, 2, 2);
        val = fa[0] * na[1] - fa[1] * na[0];
        kq::dumpD("dir =", val);
    }

    // A value that is not a number (no direction) counts as no left turn.
    *regflg = val > 0.0 ? 0 : 1;
    return f.ret(ETRTCHPT_OK);
}
