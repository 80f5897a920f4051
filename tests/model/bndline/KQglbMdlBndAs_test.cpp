#include <gtest/gtest.h>

#include <vector>

#include "KQglbMdl.h"
#include "kqbnd.h"
#include "kqtest.h"

namespace {

using kqt::bndPnt;
using kqt::BndLine;

double tolA[2] = {0.01, 0.0002617993877991494};

// Points along x, tangent +x; the points in `back` get a reversed tangent.
std::vector<bndlinPnt> row(int n, std::vector<int> back = {}) {
    std::vector<bndlinPnt> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(bndPnt(i, 0, 0));
        v.back().prm = i;
    }
    for (int b : back) v[b].tanA[0] = -1.0;
    return v;
}

struct Case {
    const char* name;
    std::vector<bndlinPnt> pts;
    int32_t status;
    std::vector<double> keptX;
};

TEST(KQglbMdlBndAs, RemovesPointsWhereTheLineDoublesBack) {
    std::vector<Case> cases = {
        {"one point", row(1), MDLBNDAS_FEW, {0}},
        {"three points are untouched", row(3, {1}), MDLBNDAS_OK, {0, 1, 2}},
        {"a single reversed point", row(5, {2}), MDLBNDAS_OK, {0, 1, 3, 4}},
        {"no gouge", row(5), MDLBNDAS_OK, {0, 1, 2, 3, 4}},
        // Points 1..4 reversed: marks 1..4 (prev stays 0), 4 > 6 - 4: the
        // selection is inverted, so the marked points stay.
        {"over half inverted", row(6, {1, 2, 3, 4}), MDLBNDAS_OK, {0, 1, 2, 3, 4, 5}},
        // Points 1 and 2 reversed of 4: two marked, two would remain: not
        // inverted (2 < 2 fails), and the middle point comes back.
        {"never below three", row(4, {1, 2}), MDLBNDAS_OK, {0, 2, 3}},
    };
    // A step back in the left face's parameters only.
    std::vector<bndlinPnt> uvl = row(5);
    uvl[2].lsprm[0] = 0.5;
    // Point 1 is the one whose step out reverses its step in.
    cases.push_back({"left parameters step back", uvl, MDLBNDAS_OK, {0, 2, 3, 4}});
    std::vector<bndlinPnt> uvr = row(5);
    uvr[2].rsprm[0] = 0.5;
    cases.push_back({"right parameters step back", uvr, MDLBNDAS_OK, {0, 2, 3, 4}});
    std::vector<bndlinPnt> noface = uvl;
    noface[1].lsflg = 2;
    noface[2].lsflg = 2;
    noface[3].lsflg = 2;
    cases.push_back({"parameters of no face", noface, MDLBNDAS_OK, {0, 1, 2, 3, 4}});
    for (uint8_t code : {1, 2, 6, 7, 9, 10}) {
        std::vector<bndlinPnt> s = row(5, {2});
        s[2].outflg = code;
        // The reversed point stays for its code; its next point then reads
        // as the one that turns back.
        cases.push_back({"a section end stays", s, MDLBNDAS_OK, {0, 1, 2, 4}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            kqt::LeakCheck lc;
            BndLine ln(c.pts);
            EXPECT_EQ(KQglbMdlBndAs(ln.get(), tolA), c.status);
            ASSERT_EQ(ln->npnt, static_cast<int32_t>(c.keptX.size()));
            for (int32_t i = 0; i < ln->npnt; ++i) EXPECT_DOUBLE_EQ(ln[i].pntA[0], c.keptX[i]);
            EXPECT_TRUE(ln.linked());
        }();
    }
}

TEST(KQglbMdlBndAs, TracesTheGougeAndReleasesOnFailure) {
    {
        kqt::TraceCapture tc({77764});
        BndLine ln(row(5, {2}));
        EXPECT_EQ(KQglbMdlBndAs(ln.get(), tolA), 0);
        // "ガウジ位置(点)："
        EXPECT_TRUE(tc.has("\x83K\x83\x45\x83W\x88\xca\x92u(\x93_)\x81\x46" "2.000000 0.000000 0.000000"));
        EXPECT_TRUE(tc.has("## \x83I\x83\x8a\x83W\x83i\x83\x8b\x82\xcc\x93_\x90\x94 = 5 ##"));
        EXPECT_TRUE(tc.has("## \x95\xe2\x90\xb3\x8c\xe3\x82\xcc\x93_\x90\x94 = 4 ##"));
    }
    kqt::sweepAllocFailures(
        [] {
            BndLine ln(row(5, {2}));
            if (!ln.ok()) return kqt::kNoLine;
            int32_t st = KQglbMdlBndAs(ln.get(), tolA);
            EXPECT_EQ(ln->npnt, st == 0 ? 4 : 5);
            return st;
        },
        [](int32_t st, bool failed) {
            if (st != kqt::kNoLine) {
                EXPECT_EQ(st, failed ? MDLBNDAS_NOMEM : MDLBNDAS_OK);
            }
        });
}

}  // namespace
