#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KQglbMdl.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;

// A row of u values along a circle of the cylinder (radius 10 + offset):
// the seven samples of each interval that stray from its chord, counted in
// closed form, decide its extra values.
TEST(KQglbNPrPreCk, ArcRowGetsOneValuePerStraySample) {
    kqt::SrfPtr s(kqt::fxHalfCylinder());
    double* tolA = const_cast<double*>(kqt::kTolA);
    double prmtol[2] = {1e-4, 1e-4};
    const double R = 12, chktol = 0.05;
    double row[3] = {0, kPi / 2, 0.6 * kPi};
    kqt::LeakCheck lc;
    int32_t n = 0;
    double* out = nullptr;
    ASSERT_EQ(KQglbNPrPreCk(s.get(), 2, 5.0, 3, row, 1, 2.0, tolA, prmtol, chktol, &n, &out), 0);
    std::vector<double> want{row[0]};
    for (int k = 0; k < 2; ++k) {
        const double al = row[k + 1] - row[k];
        int c = 0;
        for (int i = 1; i <= 7; ++i)
            c += R * std::cos(i * al / 8 - al / 2) - R * std::cos(al / 2) > chktol;
        for (int i = 1; i <= c; ++i) want.push_back(row[k] + i * al / (c + 1));
        want.push_back(row[k + 1]);
    }
    ASSERT_EQ(n, int32_t(want.size()));
    for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(out[i], want[size_t(i)], 1e-15);
    EXPECT_EQ(RsMemFree(out), 0);
}

TEST(KQglbNPrPreCk, Statuses) {
    kqt::SrfPtr s(kqt::fxHalfCylinder());
    double* tolA = const_cast<double*>(kqt::kTolA);
    double prmtol[2] = {1e-3, 1e-3};
    struct Case {
        const char* name;
        int32_t uvflg, prnum;
        double row[2];
        const char* fault;
        int32_t expected;
    } cases[] = {
        {"straight v row passes", 1, 2, {0, 20}, nullptr, 1},
        {"one value", 2, 1, {0, 1}, nullptr, -2},
        {"shorter than the tolerance", 2, 2, {1, 1.0005}, nullptr, 10},
        {"evaluation fails", 2, 2, {0, 1}, "FkSrfEval", -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        if (c.fault) PfFaultSet(c.fault, 0, 0, -1);
        double row[2] = {c.row[0], c.row[1]};
        int32_t n = 9;
        double* out = reinterpret_cast<double*>(8);
        EXPECT_EQ(KQglbNPrPreCk(s.get(), c.uvflg, 1.0, c.prnum, row, 1, 2.0, tolA, prmtol, 0.01, &n, &out),
                  c.expected);
        EXPECT_EQ(out, nullptr);
    }
    double row[2] = {0, 3};
    kqt::sweepAllocFailures(
        [&] {
            int32_t n;
            double* out;
            const int32_t st = KQglbNPrPreCk(s.get(), 2, 1.0, 2, row, 1, 2.0, tolA, prmtol, 0.01, &n, &out);
            if (st == 0) RsMemFree(out);
            return st;
        },
        [](int32_t st, bool failed) { EXPECT_EQ(st, failed ? -1 : 0); });
}

}  // namespace
