#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "KQglbMdl.h"
#include "kqgrid.h"
#include "kqsurf.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

// A grid on the paraboloid-like bump z = 0.1(x² + y²) with its true unit
// normals, so interpolated normals differ from vertex to vertex.
kqt::GridPtr bump() {
    std::vector<double> u = {0, 1, 2, 3}, v = {0, 1, 2};
    return kqt::makeGrid(u, v, [](double x, double y, double* p, double* n) {
        p[0] = x;
        p[1] = y;
        p[2] = 0.1 * (x * x + y * y);
        double g[3] = {-0.2 * x, -0.2 * y, 1.0}, l = std::sqrt(g[0] * g[0] + g[1] * g[1] + 1);
        for (int k = 0; k < 3; ++k) n[k] = g[k] / l;
    });
}

etmpPnt at(const double* p, uint8_t typ, int32_t id) {
    etmpPnt q{};
    std::memcpy(q.pntA, p, sizeof q.pntA);
    q.toptyp = typ;
    q.topid = id;
    return q;
}

// Q − p over d, computed the long way: the point of the grid moved by d at
// the same barycentric position.
void expectDir(const etmpPnt& q, const double* P[3], const double* N[3], double s, double t, double d,
               const double* p) {
    for (int k = 0; k < 3; ++k) {
        double Q1 = P[0][k] + d * N[0][k], Q2 = P[1][k] + d * N[1][k], Q3 = P[2][k] + d * N[2][k];
        double Q = Q1 + s * (Q2 - Q1) + t * (Q3 - Q1);
        EXPECT_NEAR(q.nrmA[k], (Q - p[k]) / d, 1e-9) << k;
    }
}

TEST(KQglbEPlyNrm, VertexEdgeAndFacePoints) {
    auto g = bump();
    mshRec* m = g->get();
    // A vertex: its own unit normal whatever the distance.
    etmpPnt v = at(g->P(6), ETOP_VTX, 6);
    ASSERT_EQ(KQglbEPlyNrm(m, 1, 0.5, &v), EPLYNRM_OK);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(v.nrmA[k], g->vtx[5].nrmA[k]);

    // A U boundary point a third of the way: linear interpolation.
    const int32_t i = 2, j = 3;  // U boundary 2 runs from vertex 2 to 3
    double p[3];
    for (int k = 0; k < 3; ++k) p[k] = g->P(i)[k] + (g->P(j)[k] - g->P(i)[k]) / 3.0;
    etmpPnt e = at(p, ETOP_UBND, 2);
    ASSERT_EQ(KQglbEPlyNrm(m, 1, 0.5, &e), EPLYNRM_OK);
    const double* P[3] = {g->P(i), g->P(j), g->P(j)};
    const double* N[3] = {g->vtx[i - 1].nrmA, g->vtx[j - 1].nrmA, g->vtx[j - 1].nrmA};
    expectDir(e, P, N, 1.0 / 3.0, 0.0, 0.5, p);

    // A face point off the flat triangle: the correction term changes sign
    // with the side, the interpolated normal does not.
    const int32_t f = 4;  // lower face of cell 2: vertices 2, 3, 7
    const double* FP[3] = {g->P(2), g->P(3), g->P(7)};
    const double* FN[3] = {g->vtx[1].nrmA, g->vtx[2].nrmA, g->vtx[6].nrmA};
    // Raised off the triangle along its own normal, so that its
    // barycentric position stays (0.5, 0.25).
    double q[3], e1[3], e2[3], n[3];
    for (int k = 0; k < 3; ++k) {
        e1[k] = FP[1][k] - FP[0][k];
        e2[k] = FP[2][k] - FP[0][k];
    }
    n[0] = e1[1] * e2[2] - e1[2] * e2[1];
    n[1] = e1[2] * e2[0] - e1[0] * e2[2];
    n[2] = e1[0] * e2[1] - e1[1] * e2[0];
    const double nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int k = 0; k < 3; ++k) q[k] = FP[0][k] + 0.5 * e1[k] + 0.25 * e2[k] + 0.01 * n[k] / nl;
    etmpPnt a = at(q, ETOP_FACE, f), b = a;
    ASSERT_EQ(KQglbEPlyNrm(m, 1, 0.5, &a), EPLYNRM_OK);
    ASSERT_EQ(KQglbEPlyNrm(m, 2, 0.5, &b), EPLYNRM_OK);
    double s = 0.5, t = 0.25;
    expectDir(a, FP, FN, s, t, 0.5, q);
    expectDir(b, FP, FN, s, t, -0.5, q);
    for (int k = 0; k < 3; ++k) {
        double interp = FN[0][k] + s * (FN[1][k] - FN[0][k]) + t * (FN[2][k] - FN[0][k]);
        EXPECT_NEAR(0.5 * (a.nrmA[k] + b.nrmA[k]), interp, 1e-6) << k;
    }
}

TEST(KQglbEPlyNrm, PointBeyondTheTriangleIsPulledOntoIt) {
    // Lower face of cell 1: (0,0), (1,0), (1,1). Beyond its right edge at
    // (1.4, 0.5) the barycentric values (0.9, 0.5) sum above 1 and are
    // split evenly onto the edge, (0.7, 0.3); above its diagonal at
    // (0.3, 0.6) the negative value is replaced and clamped, (0, 0.45).
    auto g = kqt::planeGrid(2, 2);
    const double* P[3] = {g->P(1), g->P(2), g->P(5)};
    const double* N[3] = {g->vtx[0].nrmA, g->vtx[1].nrmA, g->vtx[4].nrmA};
    double p[3] = {1.4, 0.5, 0.0};
    etmpPnt a = at(p, ETOP_FACE, 2);
    ASSERT_EQ(KQglbEPlyNrm(g->get(), 1, 1.0, &a), EPLYNRM_OK);
    expectDir(a, P, N, 0.7, 0.3, 1.0, p);
    double p2[3] = {0.3, 0.6, 0.0};
    etmpPnt b = at(p2, ETOP_FACE, 2);
    ASSERT_EQ(KQglbEPlyNrm(g->get(), 1, 1.0, &b), EPLYNRM_OK);
    expectDir(b, P, N, 0.0, 0.45, 1.0, p2);
}

TEST(KQglbEPlyNrm, BothSidesTakeTheJobsExtraOffsetWhenFlagged) {
    auto g = kqt::planeGrid(2, 2);
    double p[3] = {0.5, 0.25, 0.02};
    const double* P[3] = {g->P(1), g->P(2), g->P(5)};
    const double* N[3] = {g->vtx[0].nrmA, g->vtx[1].nrmA, g->vtx[4].nrmA};
    kqt::JobData job;
    job.cam.addOfsVal = 2.0;
    etmpPnt a = at(p, ETOP_FACE, 2);
    ASSERT_EQ(KQglbEPlyNrm(g->get(), 3, 0.5, &a), EPLYNRM_OK);
    expectDir(a, P, N, 0.25, 0.25, 0.5, p);
    job.ofsFlags({1});
    ASSERT_EQ(KQglbEPlyNrm(g->get(), 3, 0.5, &a), EPLYNRM_OK);
    expectDir(a, P, N, 0.25, 0.25, 2.0, p);
    // No extra offset on the job: the model's own distance, never a
    // division by zero.
    job.cam.addOfsVal = 0.0;
    ASSERT_EQ(KQglbEPlyNrm(g->get(), 3, 0.5, &a), EPLYNRM_OK);
    expectDir(a, P, N, 0.25, 0.25, 0.5, p);
    // And with no distance at all, the interpolated normal.
    ASSERT_EQ(KQglbEPlyNrm(g->get(), 1, 0.0, &a), EPLYNRM_OK);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(a.nrmA[k]));
    EXPECT_DOUBLE_EQ(a.nrmA[2], 1.0);
}

TEST(KQglbEPlyNrm, RefusesUnknownSideAndPlacement) {
    auto g = kqt::planeGrid(2, 2);
    double p[3] = {0.5, 0.25, 0};
    struct Case {
        const char* name;
        int32_t ofsdir;
        uint8_t typ;
        int32_t id;
        int32_t expected;
    } cases[] = {{"side 0", 0, ETOP_FACE, 2, EPLYNRM_OFSDIR},
                 {"side 4", 4, ETOP_FACE, 2, EPLYNRM_OFSDIR},
                 {"not placed", 1, ETOP_NONE, 2, EPLYNRM_TOPTYP},
                 {"type 6", 1, 6, 2, EPLYNRM_TOPTYP},
                 {"vertex beyond grid", 1, ETOP_VTX, 10, EPLYNRM_TOPTYP},
                 {"face beyond grid", 1, ETOP_FACE, 9, EPLYNRM_TOPTYP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        etmpPnt a = at(p, c.typ, c.id);
        a.nrmA[0] = 7;
        EXPECT_EQ(KQglbEPlyNrm(g->get(), c.ofsdir, 0.5, &a), c.expected);
        EXPECT_EQ(a.nrmA[0], 7);
    }
}

}  // namespace

namespace {

// In a cell beside the apex the two apex corners coincide, the diagonal
// runs along the cell's side, and a point there takes the normal of that
// side's own column: the cone's normal is constant along a generator, so
// the offset point lies on the exact offset generator. A point on the
// other side takes the other column's normal; one inside blends them.
TEST(KQglbEPlyNrm, CellBesideTheApexTakesEachSidesOwnColumn) {
    auto g = kqt::coneGrid(8, 1);
    const int32_t cell = 8;  // the last column, u from 7π/4 to 2π
    const double u0 = 7 * kqt::kPi / 4, u1 = 2 * kqt::kPi;
    auto cone = [](double u, double v, double* p) {
        const double r = 5 + v / 2;
        p[0] = r * std::cos(u), p[1] = r * std::sin(u), p[2] = v;
    };
    auto nrm = [](double u, double* n) {
        const double l = std::sqrt(1.25);
        n[0] = std::cos(u) / l, n[1] = std::sin(u) / l, n[2] = -0.5 / l;
    };
    struct Case {
        const char* name;
        uint8_t typ;
        int32_t id;
        double u;  // the generator the point lies on
    } cases[] = {
        {"on the diagonal (the side at 2π)", ETOP_DIAG, cell, u1},
        {"in the upper face at its side at 7π/4", ETOP_FACE, 2 * cell - 1, u0},
        {"in the upper face on the diagonal", ETOP_FACE, 2 * cell - 1, u1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double p[3], n[3];
        cone(c.u, 0.0, p);
        nrm(c.u, n);
        etmpPnt q = at(p, c.typ, c.id);
        kqt::JobData job;
        ASSERT_EQ(KQglbEPlyNrm(g->get(), OFS_ALONG, 2.0, &q), EPLYNRM_OK);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(q.nrmA[k], n[k], 1e-9) << k;
    }
    // Half way between the generators, at half the height: the apex's
    // share blends both columns, the far corners each give half.
    double a[3], b[3], p[3], na[3], nb[3];
    cone(u0, 10, a);
    cone(u1, 10, b);
    nrm(u0, na);
    nrm(u1, nb);
    for (int k = 0; k < 3; ++k) p[k] = 0.5 * (0.5 * (a[k] + b[k])) + 0.5 * (k == 2 ? -10 : 0);
    etmpPnt q = at(p, ETOP_FACE, 2 * cell - 1);
    kqt::JobData job;
    ASSERT_EQ(KQglbEPlyNrm(g->get(), OFS_ALONG, 2.0, &q), EPLYNRM_OK);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(q.nrmA[k], 0.5 * (na[k] + nb[k]), 1e-9) << k;
}

}  // namespace
