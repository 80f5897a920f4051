#include <gtest/gtest.h>

#include <vector>

#include "KQglbMdl.h"
#include "kqbnd.h"
#include "kqtest.h"

namespace {

using kqt::bndPnt;
using kqt::BndLine;

double tolA[2] = {0.01, 0.0002617993877991494};

// A straight line along x with the points at xs; point `turn` (when >= 0)
// gets a left normal that differs from its neighbour's, point `sec` the
// section code `code`.
std::vector<bndlinPnt> row(const std::vector<double>& xs, int turn = -1, int sec = -1,
                           uint8_t code = 0) {
    std::vector<bndlinPnt> v;
    for (size_t i = 0; i < xs.size(); ++i) {
        v.push_back(bndPnt(xs[i], 0, 0));
        v.back().prm = xs[i];
    }
    if (turn >= 0) v[turn].lsnrmA[1] = 1e-6;
    if (sec >= 0) v[sec].outflg = code;
    return v;
}

struct Case {
    const char* name;
    std::vector<bndlinPnt> pts;
    int32_t status;
    std::vector<double> keptX;  // x of the points that remain
};

TEST(KQglbMdlBndFr, RemovesCloseCollinearPointsOnly) {
    const double e = 0.005;  // within tolA[0] of a neighbour
    std::vector<Case> cases = {
        {"one point", row({0}), MDLBNDFR_FEW, {0}},
        {"three points are not thinned", row({0, e, 1}), MDLBNDFR_OK, {0, e, 1}},
        {"close points go", row({0, 1, 1 + e, 2, 2 + e, 3}), MDLBNDFR_OK, {0, 1 + e, 2 + e, 3}},
        {"spaced points stay", row({0, 1, 2, 3}), MDLBNDFR_OK, {0, 1, 2, 3}},
        {"never below three", row({0, e, 2 * e, 3 * e}), MDLBNDFR_OK, {0, 2 * e, 3 * e}},
        {"a turning normal keeps the point", row({0, 1, 1 + e, 2}, 1), MDLBNDFR_OK, {0, 1, 1 + e, 2}},
        {"a section start stays", row({0, 1, 1 + e, 2}, -1, 1, 6), MDLBNDFR_OK, {0, 1, 2}},
        {"a section end stays", row({0, 1, 1 + e, 2}, -1, 1, 2), MDLBNDFR_OK, {0, 1, 2}},
        {"an inner code does not protect", row({0, 1, 1 + e, 2}, -1, 1, 3), MDLBNDFR_OK, {0, 1 + e, 2}},
    };
    // A close point off the line through its neighbours stays.
    std::vector<bndlinPnt> off = row({0, 1, 1 + e, 2});
    off[2].pntA[1] = 0.2;
    cases.push_back({"off the chord", off, MDLBNDFR_OK, {0, 1, 1 + e, 2}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::LeakCheck lc;
            BndLine ln(c.pts);
            EXPECT_EQ(KQglbMdlBndFr(ln.get(), tolA), c.status);
            ASSERT_EQ(ln->npnt, static_cast<int32_t>(c.keptX.size()));
            for (int32_t i = 0; i < ln->npnt; ++i) EXPECT_DOUBLE_EQ(ln[i].pntA[0], c.keptX[i]);
            EXPECT_TRUE(ln.linked());
        }();
    }
}

TEST(KQglbMdlBndFr, AllocationFailureKeepsTheLine) {
    kqt::sweepAllocFailures(
        [] {
            BndLine ln(row({0, 1, 1.005, 2}));
            if (!ln.ok()) return kqt::kNoLine;
            int32_t st = KQglbMdlBndFr(ln.get(), tolA);
            EXPECT_EQ(ln->npnt, st == 0 ? 3 : 4);
            return st;
        },
        [](int32_t st, bool failed) {
            if (st != kqt::kNoLine) {
                EXPECT_EQ(st, failed ? MDLBNDFR_NOMEM : MDLBNDFR_OK);
            }
        });
}

}  // namespace
