// Precision of a model against its face: sample points of the model
// against the nearest points of the exact surface.
#include <algorithm>
#include <cmath>

#include "KQglbAna.h"
#include "KQglbAnaFcCnv.h"
#include "KQglbTrc.h"
#include "entsup.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {33333, "KQglbTstCkPre"};
// Cosine of the largest angle between the sample's direction from the
// surface and the surface normal for an over-limit face sample.
constexpr double kDirLimit = 0.9825467074800567;

// Tallies straight into the caller's output variables, so these must be zeroed before the first
// add. Samples over the limit raise both counters, and the maximum covers samples within the limit
// too.
struct Acc {
    int32_t* cnt;
    int32_t* ov;
    double* mx;
    void add(double e, bool over) {
        *cnt += 1;
        if (over) *ov += 1;
        if (e > *mx) *mx = e;
    }
};

double len3(const double* a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

// p moved by s along dir (unit when unitize; a zero direction moves nothing).
void moved(const double* p, const double* dir, double s, bool unitize, double* out) {
    double k = s;
    if (unitize) {
        const double l = len3(dir);
        k = l > 0.0 ? s / l : 0.0;
    }
    for (int a = 0; a < 3; ++a) out[a] = p[a] + k * dir[a];
}

// NoMem: the kernel had no memory for the nearest points; the measure
// would be poorer, so the call fails.
enum class Res { Measured, Dropped, NoFoot, NoMem };

// Status of the kernel for an allocation failure.
constexpr int32_t kFkNoMem = -10;

// One face sample: the centroid of the three points moved by s.
Res faceSample(ysrfSP* srf, const mdlSP* m, const mdlFac& fc, double s, double d, double lim,
               double marg, bool range, const double* tolA, Acc& acc, bool dump) {
    double c[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        double q[3];
        // Vertex numbers in a face count from 1. The caller has already checked them against
        // vtxnum.
        const mdlVtx& v = m->vtxSP[fc.vtxno[k] - 1];
        // The normal is used at its stored length, unlike the boundary points, whose normals are
        // scaled to unit length first.
        moved(v.pntA, v.nrmA, s, false, q);
        for (int a = 0; a < 3; ++a) c[a] += q[a] / 3.0;
    }
    if (dump) {
        const char tag = fc.vldflg == FAC_INSIDE || fc.vldflg == FAC_CROSSED ? 'C' : 'T';
        kq::dbgLine("%c %12.6f %12.6f %12.6f", tag, c[0], c[1], c[2]);
    }
    double uv[2], foot[3], dist = 0.0;
    const int32_t st = FkPntNeaSrf(srf, c, tolA, uv, foot, &dist);
    if (st == kFkNoMem) return Res::NoMem;
    if (st != 0) return Res::NoFoot;
    // The error is the deviation from the wanted distance, not the distance itself: with d = 1.0
    // and a nearest point 1.02 away, e is 0.02.
    const double e = std::fabs(dist - d);
    // A sample within the limit counts at once. The tests below only decide whether an over-limit
    // one is a real deviation or a nearest point that does not belong to this triangle.
    if (e <= lim) {
        acc.add(e, false);
        return Res::Measured;
    }
    FkSrfEvl ev{};
    double n[3];
    if (FkSrfEval(srf, uv, 1, &ev, n) < 0) return Res::Dropped;
    double w[3] = {c[0] - ev.pnt[0], c[1] - ev.pnt[1], c[2] - ev.pnt[2]};
    const double wl = len3(w);
    // A sample lying on the surface point has no direction; its cosine becomes 0 and it is dropped
    // below instead of dividing by zero.
    const double cs = wl > 0.0 ? (w[0] * n[0] + w[1] * n[1] + w[2] * n[2]) / wl : 0.0;
    // The limit corresponds to about 10.7 degrees. A sample further off the normal did not project
    // squarely onto the surface, as happens past an edge of it, so its distance says nothing about
    // precision.
    if (cs < kDirLimit) return Res::Dropped;
    if (range)
        for (int a = 0; a < 3; ++a) {
            // The surface point must lie in the axis-aligned box of the triangle's unmoved
            // vertices, widened by marg on each side; otherwise the nearest point was found on
            // some other part of the surface.
            double lo = m->vtxSP[fc.vtxno[0] - 1].pntA[a], hi = lo;
            for (int k = 1; k < 3; ++k) {
                lo = std::min(lo, m->vtxSP[fc.vtxno[k] - 1].pntA[a]);
                hi = std::max(hi, m->vtxSP[fc.vtxno[k] - 1].pntA[a]);
            }
            if (ev.pnt[a] < lo - marg || ev.pnt[a] > hi + marg) return Res::Dropped;
        }
    acc.add(e, true);
    return Res::Measured;
}

// One boundary sample: the midpoint of points i and i + 1 moved by s.
Res bptSample(ysrfSP* srf, const mdlSP* m, int32_t i, double s, double d, double lim, double marg,
              const double* tolA, Acc& acc) {
    double p0[3], p1[3], c[3];
    moved(m->bptSP[i].pntA, m->bptSP[i].nrmA, s, true, p0);
    moved(m->bptSP[i + 1].pntA, m->bptSP[i + 1].nrmA, s, true, p1);
    for (int a = 0; a < 3; ++a) c[a] = 0.5 * (p0[a] + p1[a]);
    double dist = 0.0;
    FkNeaSrfLst* lst = nullptr;
    const int32_t st = FkPntNeaSrfLst(srf, c, tolA, &dist, &lst);
    if (st == kFkNoMem) return Res::NoMem;
    if (st != 0 || !lst) return Res::NoFoot;
    const double e = std::fabs(dist - d);
    const double* q = lst->ent[0].pnt;
    // q points into the list, so the difference has to be taken before the list is released.
    const double dq[3] = {q[0] - c[0], q[1] - c[1], q[2] - c[2]};
    EsFreeNeaLst(lst);
    if (e <= lim) {
        acc.add(e, false);
        return Res::Measured;
    }
    // Only over-limit samples get here; one whose nearest point is farther away than marg is left
    // out of both the counters and the maximum.
    if (len3(dq) > marg) return Res::Dropped;
    acc.add(e, true);
    return Res::Measured;
}

// Maps the failed conversion step to this call's status. Steps without a case of their own share
// TSTCKPRE_ERR_CONV.
int32_t convStatus(kq::FcStep st) {
    switch (st) {
    case kq::FcStep::GetGeo:
    case kq::FcStep::InqFacLp: return TSTCKPRE_ERR_GEO;
    case kq::FcStep::AllocCnt:
    case kq::FcStep::AllocDat: return TSTCKPRE_ERR_MEM;
    case kq::FcStep::GetLop: return TSTCKPRE_ERR_LOP;
    default: return TSTCKPRE_ERR_CONV;
    }
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbTstCkPre(int32_t srfid, mdlSP* mdl, double* tolA, double lim,
                                           int32_t mode, double d, int32_t* nfac, int32_t* nbpt,
                                           int32_t* nfacOv, int32_t* nbptOv, double* facMax,
                                           double* bptMax) {
    kq::Frame f(kDsc);
    // The outputs are checked first because they are zeroed next, ahead of the other checks; every
    // later failure thus returns zeros.
    if (!nfac || !nbpt || !nfacOv || !nbptOv || !facMax || !bptMax) return f.ret(TSTCKPRE_ERR_ARG);
    *nfac = *nbpt = *nfacOv = *nbptOv = 0;
    *facMax = *bptMax = 0.0;
    if (!mdl || !tolA || mode < TSTCKPRE_AS_IS || mode > TSTCKPRE_BOTH) return f.ret(TSTCKPRE_ERR_ARG);
    const bool dump = kq::dbgOn();
    kq::dbgLine("Unum:%d Vnum:%d", mdl->unum, mdl->vnum);
    kq::dbgLine("$$%%%% PLY START");

    ysrfSP* srf = nullptr;
    // On success srf belongs to this function and is released after both loops, which therefore
    // leave through sts and never return directly.
    const kq::FcStep cs = kq::anaFaceConv(srfid, tolA, kDsc.trcno, &srf);
    if (cs != kq::FcStep::None) {
        kq::dbgLine("$$%%%% PLY END");
        return f.ret(convStatus(cs));
    }
    const double marg = 10.0 * tolA[0];
    // The shift of the first pass: for d = 0.5 it is 0 as is, -0.5 for the minus side, and 0.5 for
    // the plus side or for both.
    const double s1 = mode == TSTCKPRE_AS_IS ? 0.0 : (mode == TSTCKPRE_MINUS ? -d : d);
    const bool both = mode == TSTCKPRE_BOTH;

    int32_t sts = TSTCKPRE_OK;
    Acc fa{nfac, nfacOv, facMax};
    // A model without faces or vertices skips the loop and leaves the face counters at 0. Running
    // out of memory ends it through sts.
    for (int32_t k = 0; mdl->facSP && mdl->vtxSP && k < mdl->facnum && sts == TSTCKPRE_OK; ++k) {
        const mdlFac& fc = mdl->facSP[k];
        bool ok = true;
        // Triangles with a vertex number outside 1 to vtxnum are passed over without being
        // counted, which keeps the lookups in faceSample inside vtxSP.
        for (int v = 0; v < 3; ++v) ok = ok && fc.vtxno[v] >= 1 && fc.vtxno[v] <= mdl->vtxnum;
        if (!ok) continue;
        Res r = faceSample(srf, mdl, fc, s1, d, lim, marg, true, tolA, fa, dump);
        // The opposite side is sampled too unless the first sample was dropped, so one triangle
        // can add 2 to nfac. A first pass without a nearest point does not prevent the second. The
        // repeat skips the box test and writes no debug line.
        if (both && r != Res::Dropped && r != Res::NoMem)
            r = faceSample(srf, mdl, fc, -d, d, lim, marg, false, tolA, fa, false);
        if (r == Res::NoMem) sts = TSTCKPRE_ERR_MEM;
    }
    Acc ba{nbpt, nbptOv, bptMax};
    for (int32_t i = 0; mdl->bptSP && i + 1 < mdl->bptnum && sts == TSTCKPRE_OK; ++i) {
        // No midpoint is taken between a point with seflg 2 and its successor.
        if (mdl->bptSP[i].seflg == 2) continue;
        Res r = bptSample(srf, mdl, i, s1, d, lim, marg, tolA, ba);
        if (both && r != Res::Dropped && r != Res::NoMem) r = bptSample(srf, mdl, i, -d, d, lim, marg, tolA, ba);
        if (r == Res::NoMem) sts = TSTCKPRE_ERR_MEM;
    }
    EsFreeSrf(srf);
    kq::dbgLine("$$%%%% PLY END");
    // The tallies went directly into the outputs, so partial counts have to be wiped when memory
    // ran out midway.
    if (sts != TSTCKPRE_OK) {
        *nfac = *nbpt = *nfacOv = *nbptOv = 0;
        *facMax = *bptMax = 0.0;
    }
    return f.ret(sts);
}
