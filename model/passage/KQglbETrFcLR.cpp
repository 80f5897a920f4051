// Left and right face of a grid line for a direction of travel.
#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77803, "KQglbETrFcLR"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbETrFcLR(mshRec* msh, etmpPly* ply, int32_t ltyp, int32_t lid,
                                          int32_t frm, int32_t to, int32_t* left, int32_t* right) {
    using namespace kq::gau;
    kq::Frame f(kDsc);
    *left = 0;
    *right = 0;

    // The line's faces A, B and its direction e on the grid vertices: a U
    // boundary runs in -u, a V boundary in +v, a diagonal LL to UR.
    int32_t fA = 0, fB = 0, cA = 0, cB = 0;
    mshInf mA{}, mB{};
    double e[3] = {0, 0, 0};
    if (ltyp == ETOP_UBND) {
        if (KQglbEInqUeFc(msh, lid, &fA, &cA, &mA, &fB, &cB, &mB) != EINQEFC_OK)
            return f.ret(ETRFCLR_UE);
        if (cA)
            sub(vpnt(msh, mA.vtxul), vpnt(msh, mA.vtxur), e);
        else if (cB)
            sub(vpnt(msh, mB.vtxll), vpnt(msh, mB.vtxlr), e);
    } else if (ltyp == ETOP_VBND) {
        if (KQglbEInqVeFc(msh, lid, &fA, &cA, &mA, &fB, &cB, &mB) != EINQEFC_OK)
            return f.ret(ETRFCLR_VE);
        if (cA)
            sub(vpnt(msh, mA.vtxur), vpnt(msh, mA.vtxlr), e);
        else if (cB)
            sub(vpnt(msh, mB.vtxul), vpnt(msh, mB.vtxll), e);
    } else if (ltyp == ETOP_DIAG) {
        if (KQglbEGetMhDt(lid, 0, 0, msh, &mA) != EGETMHDT_OK) return f.ret(ETRFCLR_CELL);
        fA = 2 * lid - 1;
        fB = 2 * lid;
        sub(vpnt(msh, mA.vtxur), vpnt(msh, mA.vtxll), e);
    } else {
        return f.ret(ETRFCLR_TYPE);
    }

    // Left and right by the travel.
    double d[3];
    sub(pnt(ply, to).pntA, pnt(ply, frm).pntA, d);
    if (dot(e, d) > 0.0) {
        *left = fA;
        *right = fB;
    } else {
        *left = fB;
        *right = fA;
    }
    return f.ret(ETRFCLR_OK);
}
