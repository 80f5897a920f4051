/*
 * Turns a curve description into a kernel curve and copies a face's surface without its trimming
 * loops. dozurDescCurve builds a line directly, a conic as a rational quadratic, a stored B-spline
 * as it is, and any other form by mapping a uv curve through the face's surface. The B-spline
 * builders fill control points and knots and, for a reversed curve, run glbRevBsp over both before
 * calling the kernel constructor. Zero-length input gives DOZUR_DEGENERATE and no curve.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "dozur.h"
#include "dozur_int.h"
#include "entsup.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegLen = 1e-12;  // a curve shorter than this has no direction
constexpr int32_t kUvPieces = 32;   // Hermite pieces of a curve given in uv

using vadb::CrvDesc;
using vadb::Form;

// Reverses a B-spline in place: control points backwards, knots reflected
// about the middle of their range, so the range stays the same.
void glbRevBsp(std::vector<double>& cp, int32_t stride, std::vector<double>& knt) {
    const size_t ncp = cp.size() / stride;
    // Stride 4 carries each weight along with its point; the middle point of an odd count stays
    // put.
    for (size_t i = 0; i < ncp / 2; ++i)
        for (int32_t k = 0; k < stride; ++k) std::swap(cp[i * stride + k], cp[(ncp - 1 - i) * stride + k]);
    const double a = knt.front(), b = knt.back();
    std::vector<double> r(knt.size());
    // Knots 0 0 0 1 3 3 3 become 0 0 0 2 3 3 3: each is a + b minus its mirror, which keeps the
    // order ascending.
    for (size_t i = 0; i < knt.size(); ++i) r[i] = a + b - knt[knt.size() - 1 - i];
    knt = r;
}

// Exact rational quadratic of cen + r1 cos t·X + r2 sin t·Y over [t0, t1]
// in pieces of at most 90°: the affine image of the circle's standard
// pieces, weight cos(δ/2) at each middle point. Closed conics map their
// knots onto [0, 1].
int32_t glbConic(const CrvDesc& c, bool reversed, ycrvSP** out) {
    const double sweep = c.t1 - c.t0;
    // The 1e-9 keeps rounding from adding a piece: a sweep of 2π gives 4 pieces, not 5, while 100°
    // gives 2.
    const int32_t n = std::max(1, static_cast<int32_t>(std::ceil(std::fabs(sweep) / (kPi / 2) - 1e-9)));
    const double d = sweep / n;
    const double r2 = c.form == Form::Circle ? c.r1 : c.r2;
    auto pnt = [&](double t, double scl, double* p) {
        for (int k = 0; k < 3; ++k)
            p[k] = c.cen[k] + scl * (c.r1 * std::cos(t) * c.xax[k] + r2 * std::sin(t) * c.yax[k]);
    };
    std::vector<double> cp(4 * (2 * n + 1));
    std::vector<double> knt;
    const bool unit = c.closed();
    auto kv = [&](int32_t i) { return unit ? static_cast<double>(i) / n : c.t0 + i * d; };
    for (int32_t i = 0; i <= n; ++i) {
        pnt(c.t0 + i * d, 1.0, &cp[8 * i]);
        cp[8 * i + 3] = 1.0;
        if (i < n) {
            const double h = d / 2;
            // The middle point lies where the end tangents meet, 1/cos h out from the centre: for
            // a 90° piece 1.4142 radii, with weight 0.7071.
            pnt(c.t0 + i * d + h, 1.0 / std::cos(h), &cp[8 * i + 4]);
            cp[8 * i + 7] = std::cos(h);
        }
    }
    knt.insert(knt.end(), 3, kv(0));
    // Double interior knots go with the shared end points: a full circle has n = 4, so 9 points
    // and 3 + 3·2 + 3 = 12 knots, which is points + degree + 1.
    for (int32_t i = 1; i < n; ++i) knt.insert(knt.end(), 2, kv(i));
    knt.insert(knt.end(), 3, kv(n));
    if (reversed) glbRevBsp(cp, 4, knt);
    *out = FkCrvNewBsp(2, 2 * n + 1, cp.data(), 1, knt.data());
    return *out ? DOZUR_OK : DOZUR_ERR_KERNEL;
}

int32_t glbBspline(const CrvDesc& c, bool reversed, ycrvSP** out) {
    const int32_t stride = c.wflg ? 4 : 3;
    std::vector<double> cp = c.cp, knt = c.knt;
    if (reversed) glbRevBsp(cp, stride, knt);
    *out = FkCrvNewBsp(c.deg, static_cast<int32_t>(cp.size() / stride), cp.data(), c.wflg,
                       knt.data());
    return *out ? DOZUR_OK : DOZUR_ERR_KERNEL;
}

// S(c(t)) as a C1 cubic: Hermite pieces between kUvPieces + 1 nodes, each
// written as its Bézier form (triple interior knots).
int32_t glbMapped(const CrvDesc& c, const ysrfSP* srf, bool reversed, ycrvSP** out) {
    if (!srf) return DOZUR_ERR_REC;
    ycrvSP* uvc = vadb::uvCurve(c);
    if (!uvc) return DOZUR_ERR_KERNEL;
    const double ta = uvc->trm_p->tsprm, tb = uvc->trm_p->teprm;
    const double h = (tb - ta) / kUvPieces;
    std::vector<double> P((kUvPieces + 1) * 3), D((kUvPieces + 1) * 3);
    double ext = 0;
    for (int32_t i = 0; i <= kUvPieces; ++i) {
        double uv[3], duv[3];
        FkSrfEvl ev;
        int32_t se = 0;
        // Status 2 of the surface evaluation is refused like a negative one. The uv curve is owned
        // here, so this exit has to free it too.
        if (FkCrvEval(uvc, ta + i * h, 1, uv, duv) != 0 ||
            (se = FkSrfEval(srf, uv, 0, &ev, nullptr)) < 0 || se == 2) {
            EsFreeCrv(uvc);
            return DOZUR_ERR_KERNEL;
        }
        for (int k = 0; k < 3; ++k) {
            P[3 * i + k] = ev.pnt[k];
            // Chain rule: the derivative along the curve is su·u' + sv·v', with respect to the uv
            // curve's own parameter.
            D[3 * i + k] = ev.su[k] * duv[0] + ev.sv[k] * duv[1];
            // Node 0 is stored first, so ext is the largest coordinate distance of a node from the
            // start; a closed curve still counts as having length.
            ext = std::max(ext, std::fabs(ev.pnt[k] - P[k]));
        }
    }
    EsFreeCrv(uvc);
    if (ext < kDegLen) return DOZUR_DEGENERATE;
    std::vector<double> cp(3 * (3 * kUvPieces + 1)), knt;
    for (int32_t i = 0; i < kUvPieces; ++i)
        for (int k = 0; k < 3; ++k) {
            cp[9 * i + k] = P[3 * i + k];
            // The inner Bézier points lie a third of the piece's span along the end derivatives.
            // Neighbouring pieces share a node and its derivative, which makes the joint C1.
            cp[9 * i + 3 + k] = P[3 * i + k] + h / 3 * D[3 * i + k];
            cp[9 * i + 6 + k] = P[3 * (i + 1) + k] - h / 3 * D[3 * (i + 1) + k];
        }
    for (int k = 0; k < 3; ++k) cp[9 * kUvPieces + k] = P[3 * kUvPieces + k];
    knt.insert(knt.end(), 4, ta);
    // 32 pieces give 97 points and 4 + 31·3 + 4 = 101 knots.
    for (int32_t i = 1; i < kUvPieces; ++i) knt.insert(knt.end(), 3, ta + i * h);
    knt.insert(knt.end(), 4, tb);
    if (reversed) glbRevBsp(cp, 3, knt);
    *out = FkCrvNewBsp(3, 3 * kUvPieces + 1, cp.data(), 0, knt.data());
    return *out ? DOZUR_OK : DOZUR_ERR_KERNEL;
}

}  // namespace

int32_t dozurDescCurve(const CrvDesc& c, const ysrfSP* uvSrf, bool reversed, ycrvSP** out) {
    *out = nullptr;
    switch (c.form) {
    case Form::Line: {
        const double d[3] = {c.p1[0] - c.p0[0], c.p1[1] - c.p0[1], c.p1[2] - c.p0[2]};
        if (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) < kDegLen) return DOZUR_DEGENERATE;
        *out = reversed ? FkCrvNewLin(c.p1, c.p0) : FkCrvNewLin(c.p0, c.p1);
        return *out ? DOZUR_OK : DOZUR_ERR_KERNEL;
    }
    case Form::Circle:
    case Form::Ellipse: {
        const double r2 = c.form == Form::Circle ? c.r1 : c.r2;
        if (c.r1 < kDegLen || r2 < kDegLen || std::fabs(c.t1 - c.t0) < kDegLen)
            return DOZUR_DEGENERATE;
        return glbConic(c, reversed, out);
    }
    case Form::Bspline: {
        const int32_t stride = c.wflg ? 4 : 3;
        const size_t ncp = c.cp.size() / stride;
        double ext = 0;
        // Each point is compared with the first, not just the last one, so a closed curve is not
        // taken for a zero-length one.
        for (size_t i = 1; i < ncp; ++i)
            for (int k = 0; k < 3; ++k) ext = std::max(ext, std::fabs(c.cp[i * stride + k] - c.cp[k]));
        if (ext < kDegLen) return DOZUR_DEGENERATE;
        return glbBspline(c, reversed, out);
    }
    default: return glbMapped(c, uvSrf, reversed, out);
    }
}

ysrfSP* dozurFaceSurface(const ysrfSP* srf, int32_t srfside) {
    ysrfSP* s = FkSrfCopy(srf);
    if (!s) return nullptr;
    // The face's own surface comes without its trimming loops; a copy that
    // cannot shed them is no untrimmed surface.
    if (FkSrfTrmSet(s, 0, nullptr) != 0) {
        EsFreeSrf(s);
        return nullptr;
    }
    s->srfside = srfside == 1 ? 1 : 0;
    s->boxflg = 0;
    return s;
}

int32_t dozurRecordFace(const VAdirRec* rec, const ysrfSP** srf, int32_t* srfside) {
    if (!rec) return DOZUR_ERR_ARG;
    return vadb::recordFace(rec, srf, srfside) == VADIR_OK ? DOZUR_OK : DOZUR_ERR_REC;
}
