/*
 * Checks the fitting of a parameter row to a given start and end: the end values are set outright
 * and the inner ones move by the same amount as the first. Rows with no or one value and the trace
 * output are covered too.
 */
#include <cmath>
#include <vector>

#include "KQglbMdl.h"
#include "kqtest.h"

namespace {

TEST(KQglbNExPrRng, FitsTheEndsAndShiftsTheInside) {
    struct Case {
        const char* name;
        std::vector<double> in;
        double s, e;
        std::vector<double> expected;
    } cases[] = {
        {"shifted row", {0.5, 1.0, 1.7, 2.5}, 0.0, 2.0, {0.0, 0.5, 1.2, 2.0}},
        {"already fitted", {0.0, 1.0, M_PI}, 0.0, M_PI, {0.0, 1.0, M_PI}},
        {"two values", {0.1, 0.9}, -1.0, 1.0, {-1.0, 1.0}},
        {"one value", {3.0}, 1.0, 2.0, {1.0}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first row the shift is 0.0 - 0.5, so 1.7 becomes 1.2. In the two-value row a
        // shift alone would leave the end at -0.2 instead of 1.0.
        EXPECT_EQ(KQglbNExPrRng(int32_t(c.in.size()), c.in.data(), c.s, c.e), 0);
        EXPECT_EQ(c.in, c.expected);
    }
}

TEST(KQglbNExPrRng, EmptyRowIsLeftAlone) {
    EXPECT_EQ(KQglbNExPrRng(0, nullptr, 0, 1), 0);
    double v = 5;
    EXPECT_EQ(KQglbNExPrRng(0, &v, 0, 1), 0);
    EXPECT_EQ(v, 5);
}

TEST(KQglbNExPrRng, TracesRowBeforeAndAfter) {
    kqt::TraceCapture tc({77721});
    std::vector<double> r = {1, 2, 3, 4, 5};
    KQglbNExPrRng(5, r.data(), 0, 4);
    // The trace breaks the row after four values, so five values show the wrap.
    EXPECT_TRUE(tc.has("pnum(INPUT)\n 5\n*prmP(INPUT)\n 1.000000 2.000000 3.000000 4.000000\n "
                       "5.000000\npnum(OUTPUT)\n 5\n*prmP(OUTPUT)\n 0.000000 1.000000 2.000000 "
                       "3.000000\n 4.000000\nstat =\n 0\n"))
        << tc.text();
}

}  // namespace
