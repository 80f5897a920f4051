/*
 * Converts a face to a kernel surface, triangulates it and fills the caller's set with facets
 * ready for later tests: vertices, edges, padded box, upward normal and plane. The triangulation
 * works in buffers of a shared block that persist between calls and may be replaced by the kernel.
 * While the kernel asks for another try or gives too many facets, the tolerance is doubled. The
 * set's facet array is reused when its count is large enough.
 */
#include <algorithm>
#include <cmath>

#include "KQglbAna.h"
#include "KQglbAnaSjis.h"
#include "KQglbAnaWrk.h"
#include "KQglbTrc.h"
#include "dozur.h"
#include "entsup.h"
#include "fk.h"

namespace {

const RsTrcDsc kDsc = {75620, "KQglbPhnCre01"};

constexpr double kMaxTol = 0.01;
constexpr double kAngTol = 0.0002617993877991494;

// First sizes of the triangulation buffers, in elements.
constexpr int32_t kFacCap0 = 500, kTriCap0 = 500, kVtxCap0 = 1500, kFlgCap0 = 2000,
                  kWrkCap0 = 18000;

// Kernel answers of the triangulation.
constexpr int32_t kApxOk = 0, kApxRetry = 4;

// The buffers with their first sizes; false (none kept) when one fails.
bool glbWrkMake(phnWrk* w) {
    // Filled in a local block and copied to *w only when all six buffers exist, so after a failure
    // wbFacCap is still 0 and the next call tries again.
    phnWrk n{};
    n.wbNrmA = static_cast<double*>(RsMemAlloc(kq::kOwnFacet, size_t(kFacCap0) * 24));
    // Eight bytes per facet are the four 16-bit words that glbFacet reads; likewise 24 bytes are a
    // normal of three doubles and 48 a vertex of six.
    n.wbIdxA = RsMemAlloc(kq::kOwnFacet, size_t(kFacCap0) * 8);
    n.wbTriA = RsMemAlloc(kq::kOwnFacet, size_t(kTriCap0) * 12);
    n.wbVtxA = RsMemAlloc(kq::kOwnFacet, size_t(kVtxCap0) * 48);
    n.wbFlgA = static_cast<uint8_t*>(RsMemAlloc(kq::kOwnFacet, kFlgCap0));
    n.wbWrkA = static_cast<uint8_t*>(RsMemAlloc(kq::kOwnFacet, kWrkCap0));
    if (!n.wbNrmA || !n.wbIdxA || !n.wbTriA || !n.wbVtxA || !n.wbFlgA || !n.wbWrkA) {
        kq::anaWrkBufFree(&n);
        return false;
    }
    n.wbFacCap = kFacCap0, n.wbTriCap = kTriCap0, n.wbVtxCap = kVtxCap0;
    n.wbFlgCap = kFlgCap0, n.wbWrkCap = kWrkCap0;
    *w = n;
    return true;
}

// One triangulation on copies of the block's words; whatever the kernel
// hands back is written back unless it failed (it may have replaced
// buffers even when the answer is unusable).
int32_t glbTriangulate(phnWrk* w, const ysrfSP* srf, double t, int32_t* nfac) {
    phnWrk c = *w;
    int32_t unread = 0, ntri = 0, nvtx = 0;
    const int32_t ista = FkSrfFacApx(srf, 1, 0, t, t, &unread, kq::kOwnFacet, &c.wbFacCap, nfac,
                                     &c.wbNrmA, &c.wbIdxA, &c.wbTriCap, &ntri, &c.wbTriA,
                                     &c.wbVtxCap, &nvtx, &c.wbVtxA, &c.wbFlgCap, &c.wbFlgA,
                                     &c.wbWrkCap, &c.wbWrkA);
    if (ista < 0) return ista;
    w->wbNrmA = c.wbNrmA, w->wbIdxA = c.wbIdxA, w->wbTriA = c.wbTriA;
    w->wbVtxA = c.wbVtxA, w->wbFlgA = c.wbFlgA, w->wbWrkA = c.wbWrkA;
    // A capacity never goes down: with 500 on record, an answer of 300 keeps 500 and one of 800 is
    // taken.
    w->wbFacCap = std::max(w->wbFacCap, c.wbFacCap);
    w->wbTriCap = std::max(w->wbTriCap, c.wbTriCap);
    w->wbVtxCap = std::max(w->wbVtxCap, c.wbVtxCap);
    w->wbFlgCap = std::max(w->wbFlgCap, c.wbFlgCap);
    w->wbWrkCap = std::max(w->wbWrkCap, c.wbWrkCap);
    return ista;
}

void glbSub(const double a[3], const double b[3], double o[3]) {
    for (int k = 0; k < 3; ++k) o[k] = a[k] - b[k];
}
double glbLen(const double a[3]) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

// One facet from the kernel's entry k.
void glbFacet(const phnWrk* w, int32_t k, double tol, phnFac& f) {
    // Words 1 to 3 of the entry are vertex numbers; word 0 is not used here. Vertices are six
    // doubles apart with the position first, so vertex 7 starts at double 42.
    const auto* e = static_cast<const uint16_t*>(w->wbIdxA) + 4 * k;
    const auto* vr = static_cast<const double*>(w->wbVtxA);
    for (int i = 0; i < 3; ++i)
        for (int a = 0; a < 3; ++a) f.vtxA[i][a] = vr[6 * e[1 + i] + a];
    glbSub(f.vtxA[1], f.vtxA[0], f.edg1);
    glbSub(f.vtxA[2], f.vtxA[0], f.edg2);
    for (int a = 0; a < 3; ++a) {
        const double lo = std::min({f.vtxA[0][a], f.vtxA[1][a], f.vtxA[2][a]});
        const double hi = std::max({f.vtxA[0][a], f.vtxA[1][a], f.vtxA[2][a]});
        // Padded by the tolerance on both sides, which also gives a flat facet a box of some
        // thickness when tol is positive. The set's box is built from these padded ones.
        f.mnmxA[2 * a] = lo - tol;
        f.mnmxA[2 * a + 1] = hi + tol;
        f.nrmA[a] = w->wbNrmA[3 * k + a];
    }
    for (phLine& l : f.linA) l.lflg = 0;

    double e3[3];
    glbSub(f.vtxA[2], f.vtxA[1], e3);
    const double l1 = glbLen(f.edg1), l2 = glbLen(f.edg2), l3 = glbLen(e3);
    const double cx = f.edg1[1] * f.edg2[2] - f.edg1[2] * f.edg2[1];
    const double cy = f.edg1[2] * f.edg2[0] - f.edg1[0] * f.edg2[2];
    const double cz = f.edg1[0] * f.edg2[1] - f.edg1[1] * f.edg2[0];
    // A facet with an edge shorter than the tolerance is thin whatever its
    // height (the height over a vanishing first edge is not defined).
    const bool shortEdge = l1 < tol || l2 < tol || l3 < tol;
    // Squared height of the third vertex over the first edge: the cross product's squared length
    // over the edge's. Edges (3,0,0) and (1,2,0) give 36 / 9 = 4, a height of 2. Kept squared, it
    // is compared with tol * tol without a root.
    const double h2 = l1 > 0.0 ? (cx * cx + cy * cy + cz * cz) / (l1 * l1) : 0.0;
    double* n = f.nrmA;
    if (shortEdge || tol * tol > h2) {
        // The plane, slope and parameter fields are not written for an unusable facet and may hold
        // anything, so they must be read only where vldflg is 1.
        f.vldflg = 0;
        kq::dbgLine(kq::anasjis::kFacV1, k + 1, h2, f.vtxA[0][0], f.vtxA[0][1], f.vtxA[0][2]);
        kq::dbgLine(kq::anasjis::kFacV2, f.vtxA[1][0], f.vtxA[1][1], f.vtxA[1][2]);
        kq::dbgLine(kq::anasjis::kFacV3, f.vtxA[2][0], f.vtxA[2][1], f.vtxA[2][2]);
    } else if (std::fabs(n[0]) + std::fabs(n[1]) + std::fabs(n[2]) < 0.5) {
        // The absolute components of a unit vector add up to at least 1, so a sum below 0.5 means
        // the kernel gave no proper normal.
        f.vldflg = 0;
    } else {
        f.vldflg = 1;
        // Only the normal is turned upwards; the vertices and edges keep the kernel's order, so
        // their cross product may point the other way.
        if (n[2] < 0.0)
            for (int a = 0; a < 3; ++a) n[a] = -n[a];
        f.nrmz = n[2];
        f.nrmxy = std::sqrt(n[0] * n[0] + n[1] * n[1]);
        // Chosen so that n · p + plnd is 0 on the plane: normal (0,0,1) through z = 5 gives -5. It
        // must follow the turning of the normal.
        f.plnd = -(n[0] * f.vtxA[0][0] + n[1] * f.vtxA[0][1] + n[2] * f.vtxA[0][2]);
        // The range 0 to 1 widened by the tolerance relative to the two edge lengths: tol 0.01
        // with lengths adding up to 2 gives -0.005 to 1.005.
        f.prmlo = -tol / (l1 + l2);
        f.prmhi = 1.0 + tol / (l1 + l2);
    }
}

struct SrfHold {
    ysrfSP* s = nullptr;
    ~SrfHold() { EsFreeSrf(s); }
};

}  // namespace

extern "C" KQGLB_API int32_t KQglbPhnCre01(const VAdirRec* rec, int32_t nlop, const int32_t* cnt,
                                           void** const* lopB, int32_t* allocnumP, double* tol,
                                           phnSP* set) {
    kq::Frame fr(kDsc);
    phnWrk* w = kq::gPhnWrk;
    // Without set-up there is no block to hold the buffers.
    if (!w || !set || !tol || !allocnumP || !std::isfinite(*tol)) return KQ_PHN_ERR_MEM;

    // Buffers with their first sizes.
    if (w->wbFacCap == 0 && !glbWrkMake(w)) return KQ_PHN_ERR_MEM;

    // Face to kernel surface.
    const double t0 = std::min(*tol, kMaxTol);
    // The conversion keeps this first tolerance; the rounds below coarsen only t, so the surface
    // is converted once.
    const double tolA[2] = {t0, kAngTol};
    SrfHold srf;
    if (DOzurChgSrfSY(rec, nlop, cnt, lopB, tolA, &srf.s) != 0) return KQ_PHN_NOFACE;

    // Triangulation, coarsened until the facet count is bounded.
    double t = t0;
    bool enlarged = false;
    int32_t n = 0;
    int32_t ista = kApxRetry;
    for (int32_t round = 0; round < KQ_PHN_MAXROUND; ++round) {
        n = 0;
        ista = glbTriangulate(w, srf.s, t, &n);
        if (ista < 0) {
            kq::dumpI("ista", ista);
            kq::dbgLine("%s", kq::anasjis::kWrkFree);
            kq::anaWrkBufFree(w);
            kq::dbgLine("%s", kq::anasjis::kWrkFreed);
            return KQ_PHN_ERR_TRI;
        }
        if (ista == 2 || ista == 3) return KQ_PHN_NOFACE;
        if (ista == kApxRetry || n > KQ_PHN_MAXFAC) {
            // Starting from 0.01 the rounds use 0.02, 0.04 and so on. enlarged remembers this for
            // the status.
            t *= 2.0;
            enlarged = true;
            continue;
        }
        break;
    }
    // Reached with a retry answer or too many facets when the rounds ran out, and also with a
    // kernel answer the loop does not handle.
    if (ista != kApxOk || n > KQ_PHN_MAXFAC) return KQ_PHN_NOFACE;
    if (n == 0) {
        EsDspSrf(kDsc.trcno, " Warning Patch==0", srf.s, 0x1ffff0);
        return KQ_PHN_NOFACE;
    }

    // The facet array, made anew when too small.
    int32_t sts = KQ_PHN_REUSED;
    // The old facets are not needed, so the array is freed before the larger one is requested. On
    // failure facnum becomes 0 to match the null array.
    if (set->facnum < n) {
        RsMemFree(set->facA);
        set->facA = static_cast<phnFac*>(RsMemAlloc(kq::kOwnFacet, sizeof(phnFac) * size_t(n)));
        if (!set->facA) {
            set->facnum = 0;
            return KQ_PHN_ERR_MEM;
        }
        *allocnumP = n;
        sts = KQ_PHN_NEW;
    }
    set->facnum = n;

    // Facets and the set's box.
    for (int a = 0; a < 3; ++a) set->mnmxA[2 * a] = HUGE_VAL, set->mnmxA[2 * a + 1] = -HUGE_VAL;
    for (int32_t k = 0; k < n; ++k) {
        phnFac& f = set->facA[k];
        // Facets are judged and padded with the caller's own tolerance, neither capped at kMaxTol
        // nor doubled.
        glbFacet(w, k, *tol, f);
        for (int a = 0; a < 3; ++a) {
            set->mnmxA[2 * a] = std::min(set->mnmxA[2 * a], f.mnmxA[2 * a]);
            set->mnmxA[2 * a + 1] = std::max(set->mnmxA[2 * a + 1], f.mnmxA[2 * a + 1]);
        }
    }
    const int32_t chgflg = enlarged ? 1 : 0;
    kq::dumpI(" chgflg = ", chgflg);
    // The enlarged status hides whether the array was made anew; the caller can tell that only
    // from *allocnumP, written when it was.
    return enlarged ? KQ_PHN_ENLARGED : sts;
}
