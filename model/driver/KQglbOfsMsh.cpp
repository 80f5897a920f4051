// Offset copy of a surface model: every vertex and boundary point moved
// along its normal, boundary-point parameters made again, box of the moved
// grid.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "KQglbMdl.h"
#include "KQglbMdlBlk.h"
#include "KQglbSjis.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"
#include "KQglbJobd.h"

namespace {
const RsTrcDsc kDsc = {75761, "KQglbOfsMsh"};


// A horizontal flat grid lying on one of the job's Z levels is kept a
// hair off the level, so that the level itself stays free for the paths.
bool glbOnZLevel(const mdlSP* m, double* z0out) {
    const zlvLst* zl = KQjobdCommon.zlvLstSP;
    if (!zl || !zl->zlvA || zl->nzlv < 1 || m->vtxnum < 1 || !m->vtxSP) return false;
    double z0 = m->vtxSP[0].pntA[2];
    bool level = false;
    for (int32_t i = 0; i < zl->nzlv && !level; ++i) level = std::fabs(zl->zlvA[i] - z0) < 0.0001;
    if (!level) return false;
    for (int32_t i = 0; i < m->vtxnum; ++i) {
        const mdlVtx& v = m->vtxSP[i];
        if (std::fabs(v.pntA[2] - z0) > 0.0001) return false;
        if (std::fabs(v.nrmA[0]) + std::fabs(v.nrmA[1]) > 0.0001) return false;
    }
    *z0out = z0;
    return true;
}

bool glbVtxOk(const mdlSP* m, int32_t no) { return no >= 1 && no <= m->vtxnum; }

// Unit normal of the grid at a boundary point that carries no offset
// direction (a model built without an offset side): the normals of a
// crossed face that holds the point, weighted by the point's barycentric
// position, else the normal of the nearest grid vertex.
bool glbGridNormal(const mdlSP* m, int32_t bptno, const mdlBpt& b, double nrm[3]) {
    for (int32_t t = 0; t < m->trcnum; ++t) {
        const mdlTrc& tr = m->trcSP[t];
        if (bptno < tr.spno || bptno > tr.epno || tr.fno < 1 || tr.fno > m->facnum) continue;
        const mdlFac& fc = m->facSP[tr.fno - 1];
        if (!glbVtxOk(m, fc.vtxno[0]) || !glbVtxOk(m, fc.vtxno[1]) || !glbVtxOk(m, fc.vtxno[2]))
            continue;
        const double* p0 = m->vtxSP[fc.vtxno[0] - 1].pntA;
        const double* p1 = m->vtxSP[fc.vtxno[1] - 1].pntA;
        const double* p2 = m->vtxSP[fc.vtxno[2] - 1].pntA;
        double e1[3], e2[3], ep[3];
        for (int i = 0; i < 3; ++i) {
            e1[i] = p1[i] - p0[i];
            e2[i] = p2[i] - p0[i];
            ep[i] = b.pntA[i] - p0[i];
        }
        double d11 = e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2];
        double d12 = e1[0] * e2[0] + e1[1] * e2[1] + e1[2] * e2[2];
        double d22 = e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2];
        double dp1 = ep[0] * e1[0] + ep[1] * e1[1] + ep[2] * e1[2];
        double dp2 = ep[0] * e2[0] + ep[1] * e2[1] + ep[2] * e2[2];
        double den = d11 * d22 - d12 * d12;
        double w1 = 1.0 / 3.0, w2 = 1.0 / 3.0;
        if (den > 1e-30) {
            w1 = std::fmin(1.0, std::fmax(0.0, (d22 * dp1 - d12 * dp2) / den));
            w2 = std::fmin(1.0 - w1, std::fmax(0.0, (d11 * dp2 - d12 * dp1) / den));
        }
        double w0 = 1.0 - w1 - w2, len = 0.0;
        for (int i = 0; i < 3; ++i) {
            nrm[i] = w0 * m->vtxSP[fc.vtxno[0] - 1].nrmA[i] + w1 * m->vtxSP[fc.vtxno[1] - 1].nrmA[i] +
                     w2 * m->vtxSP[fc.vtxno[2] - 1].nrmA[i];
            len += nrm[i] * nrm[i];
        }
        len = std::sqrt(len);
        if (len < 1e-12) continue;
        for (int i = 0; i < 3; ++i) nrm[i] /= len;
        return true;
    }
    int32_t best = 0;
    double bestd = DBL_MAX;
    for (int32_t i = 0; i < m->vtxnum; ++i) {
        const double* p = m->vtxSP[i].pntA;
        double d = (p[0] - b.pntA[0]) * (p[0] - b.pntA[0]) + (p[1] - b.pntA[1]) * (p[1] - b.pntA[1]) +
                   (p[2] - b.pntA[2]) * (p[2] - b.pntA[2]);
        if (d < bestd) {
            bestd = d;
            best = i + 1;
        }
    }
    if (!best) return false;
    std::memcpy(nrm, m->vtxSP[best - 1].nrmA, sizeof(double) * 3);
    return true;
}

void glbMove(mdlSP* m, double d) {
    for (int32_t i = 0; i < m->vtxnum; ++i)
        for (int k = 0; k < 3; ++k) m->vtxSP[i].pntA[k] += d * m->vtxSP[i].nrmA[k];
    for (int32_t j = 0; j < m->bptnum; ++j) {
        mdlBpt& b = m->bptSP[j];
        double dir[3] = {b.nrmA[0], b.nrmA[1], b.nrmA[2]};
        // A boundary point without an offset direction would stay on the
        // base surface while the grid moves away under it; it follows the
        // grid's normal instead.
        if (dir[0] == 0.0 && dir[1] == 0.0 && dir[2] == 0.0 && !glbGridNormal(m, j + 1, b, dir))
            continue;
        for (int k = 0; k < 3; ++k) b.pntA[k] += d * dir[k];
    }
}

void glbReparam(mdlSP* m) {
    int32_t p = 0;
    for (int32_t j = 1; j <= m->bptnum; ++j) {
        if (m->bptSP[j - 1].orgflg != 1) continue;
        if (p) KQglbEBptPrm(p, j, m->bptSP);
        p = j;
    }
}

void glbBox(mdlSP* m) {
    double mn[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
    double mx[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (int32_t i = 0; i < m->facnum; ++i) {
        const mdlFac& fc = m->facSP[i];
        if (fc.vldflg != FAC_INSIDE && fc.vldflg != FAC_CROSSED) continue;
        for (int32_t no : fc.vtxno) {
            if (!glbVtxOk(m, no)) continue;
            for (int k = 0; k < 3; ++k) {
                mn[k] = std::fmin(mn[k], m->vtxSP[no - 1].pntA[k]);
                mx[k] = std::fmax(mx[k], m->vtxSP[no - 1].pntA[k]);
            }
        }
    }
    for (int k = 0; k < 3; ++k) {
        m->mnmxA[2 * k] = mn[k];
        m->mnmxA[2 * k + 1] = mx[k];
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbOfsMsh(mdlSP* mdl, double ofsval, mdlSP** copy) {
    kq::Frame f(kDsc);
    kq::dumpD("ofsval = ", ofsval);
    if (copy) *copy = nullptr;
    if (!mdl || !copy) return f.ret(OFSMSH_NOMODEL, "status =");

    // Block of the same sections.
    const kq::MdlSecs sec = kq::mdlSecsOf(mdl);
    auto sz = [&](int k) { return static_cast<int>(sec.bytes[k]); };
    kq::dbgLine("hedsiz:%d,facsiz:%d,vtxsiz:%d,bptsiz:%d,trcsiz:%d,blnsiz:%dtotalsiz:%d",
                static_cast<int>(sizeof(mdlSP)), sz(kq::SEC_FAC), sz(kq::SEC_VTX), sz(kq::SEC_BPT),
                sz(kq::SEC_TRC), sz(kq::SEC_BLN), static_cast<int>(sec.total()));
    auto* dst = static_cast<mdlSP*>(kq::xmalloc(size_t(sec.total())));
    if (!dst) return f.ret(OFSMSH_NOMEM, "status =");
    std::memcpy(dst, mdl, sizeof(mdlSP));
    kq::mdlPack(dst, sec);
    *copy = dst;

    // Offset distance, with the Z-level rule for flat grids on a level.
    double d = ofsval, z0 = 0.0;
    if (glbOnZLevel(dst, &z0)) {
        if (d < 0.0)
            d += 0.0001;
        else if (std::fabs(d) < 0.000001)
            d = dst->vtxSP[0].nrmA[2] > 0.0 ? -0.0001 : 0.0001;
        else
            d -= 0.0001;
    } else if (std::fabs(d) < 0.000001) {
        return f.ret(OFSMSH_OK, "status =");
    }

    // Move, re-parameterise, box.
    glbMove(dst, d);
    glbReparam(dst);
    glbBox(dst);

    if (kq::dbgOn()) KQglbNMdlSnp(kq::sjis::kTtlOfsMdl, dst);
    return f.ret(OFSMSH_OK, "status =");
}
