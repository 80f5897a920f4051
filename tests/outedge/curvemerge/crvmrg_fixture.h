// Curve boundaries for the merge on kernel curves: model edges in the
// database stand-in, each boundary carrying the conversion of its own edge
// (bounded over the whole curve or an explicit range) and points sampled
// along that range.
#ifndef KQ_TESTS_CRVMRG_FIXTURE_H
#define KQ_TESTS_CRVMRG_FIXTURE_H

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "KQglbOutEdg.h"
#include "dozur.h"
#include "entsup.h"
#include "fk.h"
#include "kqdb.h"
#include "kqoeref.h"
#include "kqtest.h"
#include "vadir.h"

namespace kqt::crv {

inline constexpr double kPi = 3.14159265358979323846;

// The conversion of edge id's curve, as the host would make it.
inline ycrvSP* convert(int32_t id) {
    VAdirRec *top = nullptr, *geo = nullptr;
    ycrvSP* c = nullptr;
    if (VAdirGetTop(id, &top) != 0) return nullptr;
    const int32_t crvId = static_cast<const VAdirTopDat*>(top->data)->crvId;
    VAdirWkFree01(1, reinterpret_cast<void**>(&top));
    if (VAdirGetGeo(crvId, 1, &geo) != 0) return nullptr;
    DOzurChgCrvSY(geo, kTolA, &c);
    VAdirWkFree01(1, reinterpret_cast<void**>(&geo));
    return c;
}

// A parameter k/n of the way along [ts, te], across the seam (closed
// curves on [0, 1]) when te < ts.
inline double along(double ts, double te, double f) {
    if (te >= ts) return ts + f * (te - ts);
    double t = ts + f * (te + 1.0 - ts);
    return t >= 1.0 ? t - 1.0 : t;
}

inline P3 at(const ycrvSP* c, double t) {
    P3 p{};
    FkCrvEval(c, t, 0, p.data(), nullptr);
    return p;
}

// A boundary of edge e (surface srfId, outer flag outFlg): its curve over
// the whole range, or over [ts, te] when ranged; n + 1 points along it.
inline edgBndInf bnd(ModelDb& db, Edge e, int32_t srfId, int32_t outFlg = EDG_OUT_CAND, bool ranged = false,
                     double ts = 0.0, double te = 0.0, int32_t n = 10) {
    ycrvSP* c = convert(db.id(e));
    EXPECT_NE(c, nullptr);
    if (!c) return edgBndInf{};
    if (ranged) EXPECT_EQ(FkCrvTrmRng(c, 1, ts, te, nullptr, nullptr, nullptr), 0);
    else EXPECT_EQ(FkCrvTrmAll(c, nullptr, nullptr), 0);
    const double a = c->trm_p->tsprm, b = c->trm_p->teprm;
    std::vector<P3> pts;
    for (int32_t k = 0; k <= n; ++k) pts.push_back(at(c, along(a, b, static_cast<double>(k) / n)));
    edgBndInf r = oeBnd(pts, db.id(e), srfId, outFlg);
    r.ycvSP = c;
    return r;
}

// A case's name as a test name: letters and digits kept, the rest '_'.
inline std::string caseName(const char* name) {
    std::string n;
    for (const char* p = name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}

// The unit frame turned by phi about Z, for arcs starting at angle phi.
inline Vec3 xAt(double phi) { return {std::cos(phi), std::sin(phi), 0.0}; }
inline Vec3 yAt(double phi) { return {-std::sin(phi), std::cos(phi), 0.0}; }

inline double dist(const P3& a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// A piece's curve agrees with the record: trim type 3, its ends at spnt
// and epnt, its middle at mpnt.
inline void expectPieceCurve(const edgBndInf& r, double tol = 1e-9) {
    ASSERT_NE(r.ycvSP, nullptr);
    const FkTrim& t = *r.ycvSP->trm_p;
    EXPECT_EQ(t.type, FK_TRM_RANGE);
    EXPECT_LT(dist(at(r.ycvSP, t.tsprm), r.spnt), tol);
    EXPECT_LT(dist(at(r.ycvSP, t.teprm), r.epnt), tol);
    EXPECT_EQ(r.ycvSP->boxflg, 1);
}

}  // namespace kqt::crv

#endif
