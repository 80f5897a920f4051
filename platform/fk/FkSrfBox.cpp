#include <algorithm>
#include <cmath>
#include <cfloat>
#include <vector>

#include "fk_int.h"

using namespace fkint;

namespace {

struct Box {
    double lo[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
    double hi[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    void add(V3 p) {
        const double c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
    }
    bool empty() const { return lo[0] > hi[0]; }
};

// Samples per direction: enough that the pad below stays a small fraction
// of the box, more for free-form surfaces with many segments.
int glbSamples(const FkSrfDef* def, bool alongU) {
    if (def->kind == FK_SRF_PLANE) return 2;
    if (def->kind == FK_SRF_BSPL) {
        const FkBspSrfDat* b = def->bsp ? def->bsp : static_cast<const FkBspSrfDat*>(def->data);
        return std::clamp(8 * (alongU ? b->sgmU : b->sgmV) + 1, 65, 257);
    }
    return 129;
}

// The control hull of a free-form surface contains it (positive weights).
void glbHull(const FkSrfDef* def, Box& hull) {
    const FkBspSrfDat* b = def->bsp ? def->bsp : static_cast<const FkBspSrfDat*>(def->data);
    const int32_t stride = b->wflg == 1 ? 4 : 3;
    for (int32_t i = 0; i < b->ncpU * b->ncpV; ++i) hull.add(v3(b->cpA + static_cast<size_t>(i) * stride));
}

}  // namespace

// Statuses: 0 done, kErrArg bad arguments, kErrKind a broken record or no
// point anywhere in the area.
extern "C" int32_t FkSrfBox(const ysrfSP* srf, const double tolA[2], double box[6]) {
    (void)tolA;
    int32_t sts = 0;
    if (PfFault("FkSrfBox", 0, &sts)) return sts;
    if (box) std::fill(box, box + 6, 0.0);
    if (!srf || !box) return kErrArg;
    const SrfRef r = srfRef(srf);
    if (!r.def) return kErrKind;
    double a[4];
    srfArea(r, a);
    // Dense samples, with the largest second difference telling how far
    // the surface can bulge between neighbours (h²·|S''|/8).
    const int nu = glbSamples(r.def, true), nv = glbSamples(r.def, false);
    // Three rows at a time: a sample's second differences reach one
    // neighbour on each side. The largest bulge is kept squared (the root
    // of the largest is the largest root).
    Box sb;
    double bulge2 = 0.0;
    std::vector<double> us(static_cast<size_t>(nu));
    for (int i = 0; i < nu; ++i) us[i] = a[0] + (a[1] - a[0]) * i / (nu - 1);
    const SrfRowPts rows(r.def, us.data(), nu);
    std::vector<V3> buf(3 * static_cast<size_t>(nu));
    std::vector<char> okb(buf.size(), 0);
    auto at = [nu](int j) { return static_cast<size_t>(j % 3) * static_cast<size_t>(nu); };
    auto d2 = [](V3 p, V3 q, V3 r2) {
        const V3 s2 = p - 2.0 * q + r2;
        return dot(s2, s2);
    };
    for (int j = 0; j < nv; ++j) {
        const double v = a[2] + (a[3] - a[2]) * j / (nv - 1);
        V3* row = &buf[at(j)];
        char* ok = &okb[at(j)];
        rows.row(v, row, ok);
        for (int i = 0; i < nu; ++i) {
            if (!ok[i]) continue;
            sb.add(row[i]);
            if (i > 0 && i + 1 < nu && ok[i - 1] && ok[i + 1])
                bulge2 = std::max(bulge2, d2(row[i - 1], row[i], row[i + 1]));
        }
        // The row before this one is now the middle of three.
        if (j >= 2) {
            const V3* lo = &buf[at(j - 2)];
            const V3* mid = &buf[at(j - 1)];
            const char* olo = &okb[at(j - 2)];
            const char* omid = &okb[at(j - 1)];
            for (int i = 0; i < nu; ++i)
                if (omid[i] && olo[i] && ok[i]) bulge2 = std::max(bulge2, d2(lo[i], mid[i], row[i]));
        }
    }
    if (sb.empty()) return kErrKind;
    const double bulge = std::sqrt(bulge2);
    double size = 0.0;
    for (int k = 0; k < 3; ++k) size = std::max(size, sb.hi[k] - sb.lo[k]);
    // Between samples a curve bulges by about a eighth of the second
    // difference; a quarter more covers the change of curvature.
    const double eps = 1e-9 * (1.0 + size);
    const double pad = 0.16 * bulge + eps;
    for (int k = 0; k < 3; ++k) sb.lo[k] -= pad, sb.hi[k] += pad;
    // A free-form surface never leaves its control hull.
    if (r.def->kind == FK_SRF_BSPL) {
        Box hull;
        glbHull(r.def, hull);
        for (int k = 0; k < 3; ++k)
            sb.lo[k] = std::max(sb.lo[k], hull.lo[k] - eps), sb.hi[k] = std::min(sb.hi[k], hull.hi[k] + eps);
    }
    for (int k = 0; k < 3; ++k) box[k] = sb.lo[k], box[3 + k] = sb.hi[k];
    return kOk;
}
