// Whether a triangle of a cell collapses at a collapsed side of the grid.
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbNTrc.h"
#include "KQglbTrc.h"

namespace {
// Finds the first collapsed grid side that the cell touches, evaluates that cell side's two
// corners, offsets them and names the triangle lost when they nearly meet. KQglbNTrFcCre then
// gives the cell's whole passage to the other triangle.
const RsTrcDsc kDsc = {77769, "KQglbNTrFcChk"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbNTrFcChk(ysrfSP* srf, mshRec* mesh, nmshCel* cell, int32_t OfsDir,
                                           double ofsval, double* tolA, double* ptolA,
                                           int32_t* polflg) {
    kq::Frame f(kDsc);
    // Set ahead of the checks: KQglbNTrFcCre ignores the status, so a failed evaluation reads as
    // no collapse.
    if (polflg) *polflg = NPOL_NONE;
    if (!srf || !mesh || !cell || !tolA || !ptolA || !polflg) return f.ret(NTRFCCHK_EVAL);
    const nmshCel& c = *cell;

    // The cell's side on a collapsed side of the grid, if any.
    double a[2], b[2];
    int32_t which;
    // The diagonal runs from (umin, vmin) to (umax, vmax), so the umin and vmax sides belong to
    // the upper triangle, umax and vmin to the lower.
    if (mesh->US == 1 && std::fabs(c.umin - mesh->usprm) < ptolA[0]) {
        a[0] = c.umin, a[1] = c.vmin, b[0] = c.umin, b[1] = c.vmax, which = NPOL_UPPER;
    } else if (mesh->UE == 1 && std::fabs(c.umax - mesh->ueprm) < ptolA[0]) {
        a[0] = c.umax, a[1] = c.vmin, b[0] = c.umax, b[1] = c.vmax, which = NPOL_LOWER;
    } else if (mesh->VS == 1 && std::fabs(c.vmin - mesh->vsprm) < ptolA[1]) {
        a[0] = c.umin, a[1] = c.vmin, b[0] = c.umax, b[1] = c.vmin, which = NPOL_LOWER;
    } else if (mesh->VE == 1 && std::fabs(c.vmax - mesh->veprm) < ptolA[1]) {
        a[0] = c.umin, a[1] = c.vmax, b[0] = c.umax, b[1] = c.vmax, which = NPOL_UPPER;
    } else {
        kq::dumpI("*polflgP", *polflg);
        return f.ret(NTRFCCHK_OK, "stat");
    }

    // Its ends on the (offset) surface.
    double pa[3], na[3], pb[3], nb[3];
    if (KQglbCSfPtNrm(srf, a, 1, tolA, pa, na) < 0 || KQglbCSfPtNrm(srf, b, 1, tolA, pb, nb) < 0)
        return f.ret(NTRFCCHK_EVAL, "stat");
    // Measured after the offset, since corners that meet on the surface can part when their
    // normals differ.
    kq::ntr::offset(OfsDir, ofsval, na, pa);
    kq::ntr::offset(OfsDir, ofsval, nb, pb);
    const double d = std::sqrt((pa[0] - pb[0]) * (pa[0] - pb[0]) + (pa[1] - pb[1]) * (pa[1] - pb[1]) +
                               (pa[2] - pb[2]) * (pa[2] - pb[2]));
    if (d < tolA[0]) *polflg = which;
    kq::dumpI("*polflgP", *polflg);
    return f.ret(NTRFCCHK_OK, "stat");
}
