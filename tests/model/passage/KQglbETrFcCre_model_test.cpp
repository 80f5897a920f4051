// Every passage record of a finished model names a face whose parameter
// triangle holds the record's boundary points. The points' parameters are
// found independently of the library: each point is projected onto the
// closed form of the face's surface, starting inside the named triangle,
// so that on a seam or at an apex the parameters nearest that triangle are
// the ones judged.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "kqjob.h"
#include "kqmdlface.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using P2 = std::array<double, 2>;
using kqt::Edge;
using kqt::Face;
using kqt::ModelDb;

// The (u, v) of surface point p nearest the seed: Gauss-Newton on
// |S(u, v) - p|² with a faint pull towards the seed, which settles the
// free parameter where S does not depend on it (an apex, a pole).
P2 glbProject(const kqt::Analytic& an, const double* p, P2 x) {
    const P2 x0 = x;
    constexpr double h = 1e-6, pull = 1e-10;
    for (int it = 0; it < 60; ++it) {
        const auto s = an.S(x[0], x[1]);
        const auto su0 = an.S(x[0] - h, x[1]), su1 = an.S(x[0] + h, x[1]);
        const auto sv0 = an.S(x[0], x[1] - h), sv1 = an.S(x[0], x[1] + h);
        double a = pull, b = 0, c = pull, gu = pull * (x[0] - x0[0]), gv = pull * (x[1] - x0[1]);
        for (size_t k = 0; k < 3; ++k) {
            const double ju = (su1[k] - su0[k]) / (2 * h), jv = (sv1[k] - sv0[k]) / (2 * h);
            const double r = s[k] - p[k];
            a += ju * ju;
            b += ju * jv;
            c += jv * jv;
            gu += ju * r;
            gv += jv * r;
        }
        const double det = a * c - b * b;
        if (!(det > 0)) break;
        const double du = -(c * gu - b * gv) / det, dv = -(a * gv - b * gu) / det;
        x[0] += du;
        x[1] += dv;
        if (std::fabs(du) + std::fabs(dv) < 1e-14) break;
    }
    return x;
}

// Distance of q from the triangle a, b, c in the parameter plane (0 inside).
double glbOutside(const P2& q, const P2& a, const P2& b, const P2& c) {
    auto cr = [](const P2& o, const P2& s, const P2& t) {
        return (s[0] - o[0]) * (t[1] - o[1]) - (s[1] - o[1]) * (t[0] - o[0]);
    };
    const double w = cr(a, b, c);
    const double sign = w < 0 ? -1.0 : 1.0;
    if (sign * cr(a, b, q) >= 0 && sign * cr(b, c, q) >= 0 && sign * cr(c, a, q) >= 0) return 0.0;
    auto seg = [&q](const P2& s, const P2& t) {
        const double ex = t[0] - s[0], ey = t[1] - s[1], l2 = ex * ex + ey * ey;
        double f = l2 > 0 ? ((q[0] - s[0]) * ex + (q[1] - s[1]) * ey) / l2 : 0.0;
        f = std::fmin(1.0, std::fmax(0.0, f));
        return std::hypot(q[0] - s[0] - f * ex, q[1] - s[1] - f * ey);
    };
    return std::fmin(seg(a, b), std::fmin(seg(b, c), seg(c, a)));
}

// The lengths of the parameter steps at q: |dS/du| and |dS/dv|.
P2 glbSpeeds(const kqt::Analytic& an, const P2& q) {
    constexpr double h = 1e-6;
    P2 out{};
    for (size_t d = 0; d < 2; ++d) {
        P2 lo = q, hi = q;
        lo[d] -= h;
        hi[d] += h;
        const auto a = an.S(lo[0], lo[1]), b = an.S(hi[0], hi[1]);
        out[d] = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]) / (2 * h);
    }
    return out;
}

struct Case {
    const char* name;
    int32_t ofsDir;
    double dia;
};

const Case kCases[] = {{"no_offset", OFS_ALONG, 0.0}, {"along", OFS_ALONG, 4.0},
                       {"against", OFS_AGAINST, 4.0}};

// Builds the face and checks the passage records' points (those that
// `judged` accepts, every one when it is empty) against their face's
// parameter triangle, measured as lengths on the surface; the worst excess
// must stay within the chord tolerance: crossings inserted on grid lines
// lie on chords, within that tolerance of the surface.
void glbCheckPassages(const std::function<Face(ModelDb&)>& make, const kqt::Analytic& an,
                      double chktol, const Case& cs,
                      const std::function<bool(const double*)>& judged = {}) {
    kqt::ModelDb db;
    kqt::JobData job;
    const Face face = make(db);
    kqt::ModelBuild b = kqt::buildModel(db.id(face), kqt::usualTol(chktol, cs.dia), cs.ofsDir);
    ASSERT_TRUE(b.mdl) << b.st;
    ASSERT_GE(b.st, 0);
    const mdlSP* m = b.mdl.get();
    ASSERT_GT(m->trcnum, 0);
    auto uvOf = [m](int32_t vtx) {
        const int32_t k = vtx - 1, row = m->unum + 1;
        return P2{m->uprmSP[k % row], m->vprmSP[k / row]};
    };
    double worst = 0;
    std::string where;
    for (int32_t r = 0; r < m->trcnum; ++r) {
        const mdlTrc& t = m->trcSP[r];
        ASSERT_TRUE(t.fno >= 1 && t.fno <= m->facnum && t.spno >= 1 && t.spno <= t.epno &&
                    t.epno <= m->bptnum)
            << "record " << r + 1;
        const mdlFac& f = m->facSP[t.fno - 1];
        const P2 a = uvOf(f.vtxno[0]), bb = uvOf(f.vtxno[1]), c = uvOf(f.vtxno[2]);
        const P2 seed{(a[0] + bb[0] + c[0]) / 3, (a[1] + bb[1] + c[1]) / 3};
        for (int32_t k = t.spno; k <= t.epno; ++k) {
            const double* p = m->bptSP[k - 1].pntA;
            if (judged && !judged(p)) continue;
            const P2 q = glbProject(an, p, seed);
            // Parameters measured as lengths on the surface at q, so that
            // a parameter without effect there (an apex) counts for nothing.
            const P2 w = glbSpeeds(an, q);
            auto sc = [&w](const P2& x) { return P2{x[0] * w[0], x[1] * w[1]}; };
            const double off = glbOutside(sc(q), sc(a), sc(bb), sc(c));
            if (off > worst) {
                worst = off;
                char buf[200];
                std::snprintf(buf, sizeof buf,
                              "record %d face %d point %d (%.4f, %.4f, %.4f) at (%.4f, %.4f)", r + 1,
                              t.fno, k, p[0], p[1], p[2], q[0], q[1]);
                where = buf;
            }
        }
    }
    EXPECT_LE(worst, chktol) << worst / chktol << "x the chord tolerance outside: " << where;
}

class PassageParameters : public testing::TestWithParam<std::tuple<int, double, Case>> {};

TEST_P(PassageParameters, EveryPassagePointInItsFaceTriangle) {
    const kqt::SampleFace fc = kqt::sampleFaces()[size_t(std::get<0>(GetParam()))];
    glbCheckPassages([&fc](ModelDb& db) { return fc.make(db).first; }, fc.an,
                     std::get<1>(GetParam()), std::get<2>(GetParam()));
}

// The cone with its apex, less the notch u in [3π/2, 2π], v in [0, 10]: the
// loop comes up the seam u = 2π from the apex and leaves it at (5, 0, 0),
// a point of its own inside the apex row (the row spans v from -10 to 10),
// along the circle v = 0; then up the ruling u = 3π/2 and back along the
// rim. The seam stretch lies on the collapsed faces' side and must be
// given to the face beside it although the loop does not come back to the
// side after it. Only the seam points below the circle are judged: the
// circle crosses the apex row, whose collapsed faces hold half of each
// cell's parameters and none of its area, so its points (the one where it
// leaves the seam too) cannot all lie in their faces' parameter triangles.
Face glbNotchedCone(ModelDb& db) {
    using kqt::Curve;
    const double pi = kqt::kPi;
    const Face f = db.face(kqt::fxCone());
    const Edge top = db.edge(Curve::arc({0, 0, 10}, {1, 0, 0}, {0, 1, 0}, 10, 0, 1.5 * pi));
    const Edge seam = db.edge(Curve::line({10, 0, 10}, {0, 0, -10}));
    const Edge apex = db.edge(Curve::line({0, 0, -10}, {0, 0, -10}));
    const Edge low = db.edge(Curve::line({5, 0, 0}, {0, 0, -10}));
    const Edge ring = db.edge(Curve::arc({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 5, 1.5 * pi, 2 * pi));
    const Edge ruling = db.edge(Curve::line({0, -5, 0}, {0, -10, 10}));
    db.loop(f, {kqt::rev(top), kqt::fwd(seam), kqt::fwd(apex), kqt::rev(low), kqt::rev(ring),
                kqt::fwd(ruling)});
    return f;
}

TEST(KQglbETrFcCre, NotchedConeLeavesTheSeamInsideTheApexRow) {
    kqt::Analytic an;  // the cone's closed form
    for (const kqt::SampleFace& fc : kqt::sampleFaces())
        if (std::string(fc.name) == "cone_apex") an = fc.an;
    for (double chktol : {0.01, 0.003, 0.001})
        for (const Case& cs : kCases) {
            SCOPED_TRACE(::testing::Message() << cs.name << " at " << chktol);
            glbCheckPassages(glbNotchedCone, an, chktol, cs, [](const double* p) {
                // On the seam, off the apex and below the circle.
                return std::fabs(p[1]) < 1e-9 && p[0] > 1e-3 && p[2] < -1e-3;
            });
        }
}

std::string caseName(const testing::TestParamInfo<std::tuple<int, double, Case>>& info) {
    return std::string(kqt::sampleFaces()[size_t(std::get<0>(info.param))].name) + "_tol" +
           std::to_string(int(std::get<1>(info.param) * 1000 + 0.5)) + "e3_" +
           std::get<2>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(KQglbETrFcCre, PassageParameters,
                         testing::Combine(testing::Range(0, 8), testing::Values(0.01, 0.003, 0.001),
                                          testing::ValuesIn(kCases)),
                         caseName);

}  // namespace
