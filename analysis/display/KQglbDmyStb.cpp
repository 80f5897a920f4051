// A dummy model to try the display on: a flat grid of 10 × 10 cells and
// two elliptic boundary loops about its centre.
#include <cmath>

#include "KQglbAna.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"
#include "KQglbUtlSjis.h"

namespace {
const RsTrcDsc kDsc = {77097, "KQglbDmyStb"};
constexpr double kPi = 3.141592653589793;
constexpr double kCell = 10.0;
constexpr int32_t kOuter = 20, kInner = 12;
constexpr int32_t kBpt = kOuter + 1 + kInner + 1;
// Largest cell count per direction taken.
constexpr double kMaxCells = 10000.0;

void glbSnpDmyVtx(const double p[3]) { kq::dumpD("zahyou", p, 3, 3, "%F "); }

// Loop points on the ellipse of radii (ru, rv) about c, every n-th of a
// turn, then the closing point; vtxid k+1 at every fourth point.
void loopPts(mdlBpt* b, int32_t n, int32_t bndid, const double c[2], double ru, double rv,
             const char* label) {
    for (int32_t i = 0; i <= n; ++i) {
        const double t = (i == n ? n : i) * 2.0 * kPi / n;
        b[i].bndid = bndid;
        b[i].vtxid = i == n ? 1 : (i % 4 == 0 ? i / 4 + 1 : 0);
        b[i].pntA[0] = std::cos(t) * ru + c[0];
        b[i].pntA[1] = std::sin(t) * rv + c[1];
        b[i].pntA[2] = 0.0;
        kq::dumpI(label, b[i].vtxid);
    }
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbDmyStb(double ucnt, double vcnt, mdlSP** out) {
    kq::Frame f(kDsc);
    kq::dbgLine("bonsoir %p", static_cast<void*>(out));
    if (out) *out = nullptr;
    if (!out || !(ucnt >= 1.0 && ucnt <= kMaxCells) || !(vcnt >= 1.0 && vcnt <= kMaxCells))
        return f.ret(DMYSTB_ERR_ARG);
    const int32_t nu = static_cast<int32_t>(ucnt), nv = static_cast<int32_t>(vcnt);
    kq::dumpI("unum=", nu);
    kq::dumpI("vnum=", nv);

    // One block, as every model: header, vertices, boundary points.
    const size_t nvtx = static_cast<size_t>(nu + 1) * static_cast<size_t>(nv + 1);
    const size_t bytes = sizeof(mdlSP) + nvtx * sizeof(mdlVtx) + kBpt * sizeof(mdlBpt);
    auto* m = static_cast<mdlSP*>(kq::xcalloc(1, bytes));
    if (!m) return f.ret(DMYSTB_ERR_MEM);
    kq::dbgLine("address of mdlSP %p", static_cast<void*>(m));
    kq::dumpI("size of mdlSP", static_cast<int32_t>(sizeof(mdlSP)));
    m->vtxSP = reinterpret_cast<mdlVtx*>(m + 1);
    m->bptSP = reinterpret_cast<mdlBpt*>(m->vtxSP + nvtx);
    kq::dbgLine("address of mdlSP->vtxSP %p", static_cast<void*>(m->vtxSP));
    kq::dumpI("size of bptSP", static_cast<int32_t>(kBpt * sizeof(mdlBpt)));

    m->unum = nu;
    m->vnum = nv;
    m->facnum = 2 * nu * nv;
    m->vtxnum = static_cast<int32_t>(nvtx);
    m->bptnum = kBpt;

    for (int32_t r = 0; r <= nv; ++r)
        for (int32_t c = 0; c <= nu; ++c) {
            mdlVtx& v = m->vtxSP[r * (nu + 1) + c];
            v.pntA[0] = kCell * c;
            v.pntA[1] = kCell * r;
            kq::dbgLine("address of wvtxSP %p", static_cast<void*>(&v));
            glbSnpDmyVtx(v.pntA);
        }

    const double cen[2] = {5.0 * nu, 5.0 * nv};
    loopPts(m->bptSP, kOuter, 0, cen, 4.0 * nu, 4.0 * nv, kq::utl::kVtxSoto);
    loopPts(m->bptSP + kOuter + 1, kInner, 1, cen, 2.0 * nu, 2.0 * nv, kq::utl::kVtxNaka);
    // The inner loop closes on a copy of its first point.
    mdlBpt* in = m->bptSP + kOuter + 1;
    for (int k = 0; k < 3; ++k) in[kInner].pntA[k] = in[0].pntA[k];

    *out = m;
    return f.ret(DMYSTB_OK);
}
