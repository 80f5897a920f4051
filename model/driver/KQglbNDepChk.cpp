// Classification of a finished model by the z components of the normals
// of its used grid points.
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77720, "KQglbNDepChk"};

// Normals this close below the horizontal are taken as flat and rewritten
// so that later readers see them exactly horizontal.
constexpr double kFlatZ = -1e-5;

bool glbFacUsed(const mdlSP& m, int32_t fno) {
    if (fno < 1 || fno > m.facnum) return false;
    uint8_t v = m.facSP[fno - 1].vldflg;
    return v == FAC_INSIDE || v == FAC_CROSSED;
}

// Whether any face holding grid point (r, c) is inside or crossed: of each
// of the up to four cells around the point, the faces that contain it.
bool glbPntUsed(const mdlSP& m, int32_t r, int32_t c) {
    const int32_t un = m.unum, vn = m.vnum;
    auto cell = [un](int32_t cr, int32_t cc) { return cr * un + cc + 1; };
    bool used = false;
    if (r > 0 && c > 0) {  // below-left: the point is its UR, in both faces
        int32_t k = cell(r - 1, c - 1);
        used |= glbFacUsed(m, 2 * k - 1) || glbFacUsed(m, 2 * k);
    }
    if (r > 0 && c < un)  // below-right: its UL, upper face only
        used |= glbFacUsed(m, 2 * cell(r - 1, c) - 1);
    if (r < vn && c > 0)  // above-left: its LR, lower face only
        used |= glbFacUsed(m, 2 * cell(r, c - 1));
    if (r < vn && c < un) {  // above-right: its LL, in both faces
        int32_t k = cell(r, c);
        used |= glbFacUsed(m, 2 * k - 1) || glbFacUsed(m, 2 * k);
    }
    return used;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbNDepChk(mdlSP* mdl, int32_t* depflgP) {
    kq::Frame f(kDsc);
    if (!depflgP) return f.ret(0);
    *depflgP = 1;
    if (!mdl || mdl->unum < 0 || mdl->vnum < 0 || !mdl->vtxSP || !mdl->facSP) {
        kq::dumpI("*depflgP =", *depflgP);
        return f.ret(0);
    }

    // Count the used grid points by the direction of their normals
    int32_t up = 0, flat = 0, down = 0, used = 0;
    for (int32_t r = 0; r <= mdl->vnum; ++r) {
        for (int32_t c = 0; c <= mdl->unum; ++c) {
            int64_t vno = int64_t(r) * (mdl->unum + 1) + c + 1;
            if (vno > mdl->vtxnum || !glbPntUsed(*mdl, r, c)) continue;
            double& z = mdl->vtxSP[vno - 1].nrmA[2];
            if (z > 0.0) {
                ++up;
            } else if (z >= kFlatZ) {
                ++flat;
                z = 0.0;
            } else {
                ++down;
            }
            ++used;
        }
    }

    // Result
    if (used == flat)
        *depflgP = 1;
    else if (up == 0)
        *depflgP = 3;
    else if (down == 0)
        *depflgP = 1;
    else
        *depflgP = 2;
    kq::dumpI("*depflgP =", *depflgP);
    return f.ret(0);
}
