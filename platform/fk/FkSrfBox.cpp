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


// Squared second difference of three neighbours.
inline double glbD2(V3 p, V3 q, V3 r2) {
    const V3 s2 = p - 2.0 * q + r2;
    return dot(s2, s2);
}

// The extremes of one row's points into sb; the row's largest squared
// second difference along it (0 when none).
double glbRowScan(const V3* row, const char* ok, int nu, Box& sb) {
    double lx = sb.lo[0], ly = sb.lo[1], lz = sb.lo[2];
    double hx = sb.hi[0], hy = sb.hi[1], hz = sb.hi[2];
    for (int i = 0; i < nu; ++i) {
        if (!ok[i]) continue;
        const V3 p = row[i];
        lx = p.x < lx ? p.x : lx, ly = p.y < ly ? p.y : ly, lz = p.z < lz ? p.z : lz;
        hx = hx < p.x ? p.x : hx, hy = hy < p.y ? p.y : hy, hz = hz < p.z ? p.z : hz;
    }
    sb.lo[0] = lx, sb.lo[1] = ly, sb.lo[2] = lz;
    sb.hi[0] = hx, sb.hi[1] = hy, sb.hi[2] = hz;
    double b2 = 0.0;
    for (int i = 1; i + 1 < nu; ++i) {
        if (!(ok[i] && ok[i - 1] && ok[i + 1])) continue;
        const double d = glbD2(row[i - 1], row[i], row[i + 1]);
        b2 = b2 < d ? d : b2;
    }
    return b2;
}

// The largest squared second difference across three rows (0 when none).
double glbColScan(const V3* lo, const V3* mid, const V3* hi, const char* olo, const char* omid,
                  const char* ohi, int nu) {
    double b2 = 0.0;
    for (int i = 0; i < nu; ++i) {
        if (!(omid[i] && olo[i] && ohi[i])) continue;
        const double d = glbD2(lo[i], mid[i], hi[i]);
        b2 = b2 < d ? d : b2;
    }
    return b2;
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
    // Each pass over a row keeps its extremes and its largest bulge in
    // locals: a running value kept in memory made every sample wait for
    // the one before. Which of two equal extremes is kept does not matter
    // (only +0 and -0 compare equal with other bits, and the pad below
    // takes both to the same value).
    Box sb;
    double bulge2 = 0.0;
    std::vector<double> us(static_cast<size_t>(nu));
    for (int i = 0; i < nu; ++i) us[i] = a[0] + (a[1] - a[0]) * i / (nu - 1);
    const SrfRowPts rows(r.def, us.data(), nu);
    std::vector<V3> buf(3 * static_cast<size_t>(nu));
    std::vector<char> okb(buf.size(), 0);
    auto at = [nu](int j) { return static_cast<size_t>(j % 3) * static_cast<size_t>(nu); };
    for (int j = 0; j < nv; ++j) {
        const double v = a[2] + (a[3] - a[2]) * j / (nv - 1);
        V3* row = &buf[at(j)];
        char* ok = &okb[at(j)];
        rows.row(v, row, ok);
        // A squared second difference is never -0 and a NaN loses every
        // comparison, so the largest of each pass's largest is the largest.
        const double rb = glbRowScan(row, ok, nu, sb);
        bulge2 = bulge2 < rb ? rb : bulge2;
        // The row before this one is now the middle of three.
        if (j >= 2) {
            const double cb = glbColScan(&buf[at(j - 2)], &buf[at(j - 1)], row, &okb[at(j - 2)],
                                         &okb[at(j - 1)], ok, nu);
            bulge2 = bulge2 < cb ? cb : bulge2;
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
