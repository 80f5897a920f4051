#include <gtest/gtest.h>

#include <cmath>

#include "KQglbMdl.h"
#include "kqtest.h"

namespace {

// Distance of the lines p + s·d and q + t·e, in closed form.
double lineDist(const double* p, const double* d, const double* q, const double* e) {
    const double n[3] = {d[1] * e[2] - d[2] * e[1], d[2] * e[0] - d[0] * e[2], d[0] * e[1] - d[1] * e[0]};
    const double w[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    return std::fabs(w[0] * n[0] + w[1] * n[1] + w[2] * n[2]) /
           std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// Corners of the saddle z = h·u·v/(a·b) over [0, a] × [0, b]: its two
// diagonals pass at a distance known in closed form.
TEST(KQglbNMshDvNm, CountFromTheDistanceOfTheDiagonals) {
    struct Case {
        const char* name;
        double a, b, h, chktol;
        int32_t status;
    } cases[] = {
        {"mild twist", 4, 3, 0.5, 0.01, 0},    {"strong twist", 4, 3, 6, 0.001, 0},
        {"flat cell", 4, 3, 0, 0.01, 0},       {"half the gap within tolerance", 4, 3, 0.015, 0.01, 0},
        {"capped at 50", 10, 10, 40, 0.001, 1},
    };
    double* tolA = const_cast<double*>(kqt::kTolA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double p1[3] = {0, 0, 0}, p2[3] = {c.a, 0, 0}, p3[3] = {0, c.b, 0}, p4[3] = {c.a, c.b, c.h};
        double z[3] = {0, 0, 1};
        const double d1[3] = {c.a, c.b, c.h}, d2[3] = {-c.a, c.b, 0};
        const double D = c.h == 0 ? 0 : lineDist(p1, d1, p2, d2);
        int32_t want = 0;
        if (!(c.chktol > D / 2)) want = int32_t(std::trunc(std::sqrt((D / 2 - 1e-8) / c.chktol)));
        if (want > 50) want = 50;
        int32_t n = -1;
        // The normals only move the corners by the same offset here.
        EXPECT_EQ(KQglbNMshDvNm(nullptr, p1, z, p2, z, p3, z, p4, z, 1, 3.0, tolA, c.chktol, &n), c.status);
        EXPECT_EQ(n, want) << "D = " << D;
    }
}

TEST(KQglbNMshDvNm, ShortDiagonalGivesNoCount) {
    double* tolA = const_cast<double*>(kqt::kTolA);
    double p[3] = {0, 0, 0}, q[3] = {0.001, 0, 0}, z[3] = {0, 0, 1};
    int32_t n = 7;
    EXPECT_EQ(KQglbNMshDvNm(nullptr, p, z, q, z, p, z, q, z, 0, 0, tolA, 1e-6, &n), 0);
    EXPECT_EQ(n, 0);
}

}  // namespace

namespace {

// Diagonals the kernel calls parallel have no twist; a kernel that cannot
// answer fails the count instead of passing the cell as untwisted.
TEST(KQglbNMshDvNm, KernelAnswersOfTheClosestPoints) {
    double* tolA = const_cast<double*>(kqt::kTolA);
    double p1[3] = {0, 0, 0}, p2[3] = {4, 0, 0}, p3[3] = {0, 3, 0}, p4[3] = {4, 3, 6}, z[3] = {0, 0, 1};
    struct Case {
        const char* name;
        int32_t kernel, status;
    } cases[] = {{"parallel", 1, NMSHDVNM_OK}, {"failure", -1, NMSHDVNM_KERNEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PfFaultSet("FkLinLinNea", 0, 1, c.kernel);
        int32_t n = -1;
        EXPECT_EQ(KQglbNMshDvNm(nullptr, p1, z, p2, z, p3, z, p4, z, 1, 3.0, tolA, 0.001, &n), c.status);
        EXPECT_EQ(n, 0);
        PfFaultClear();
    }
}

}  // namespace
