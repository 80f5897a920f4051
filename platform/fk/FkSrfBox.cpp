#include <algorithm>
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
    Box sb;
    double bulge = 0.0;
    std::vector<V3> row(static_cast<size_t>(nu) * nv);
    std::vector<char> ok(row.size(), 0);
    std::vector<double> us(static_cast<size_t>(nu)), vs(static_cast<size_t>(nv));
    for (int i = 0; i < nu; ++i) us[i] = a[0] + (a[1] - a[0]) * i / (nu - 1);
    for (int j = 0; j < nv; ++j) vs[j] = a[2] + (a[3] - a[2]) * j / (nv - 1);
    srfGridPts(r.def, us.data(), nu, vs.data(), nv, row.data(), ok.data());
    for (size_t k = 0; k < row.size(); ++k)
        if (ok[k]) sb.add(row[k]);
    if (sb.empty()) return kErrKind;
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            const size_t k = static_cast<size_t>(j) * nu + i;
            if (!ok[k]) continue;
            if (i > 0 && i + 1 < nu && ok[k - 1] && ok[k + 1])
                bulge = std::max(bulge, norm(row[k - 1] - 2.0 * row[k] + row[k + 1]));
            if (j > 0 && j + 1 < nv && ok[k - nu] && ok[k + nu])
                bulge = std::max(bulge, norm(row[k - nu] - 2.0 * row[k] + row[k + nu]));
        }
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
