// Argument rules, each row changing one thing; flatness along the line.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KQglbBd.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

// errtyp is the number of the rule expected to refuse the row, and 0 means accepted.
struct Case {
    const char* name;
    int32_t lsfid, rsfid, ofsdir;
    double ofsval;
    int32_t cretyp, cretyp2, cretyp3, prdflg;
    double upl, upr, chk;
    int32_t errtyp;
};

TEST(KQglbBdArgChk, FirstRuleNamesItself) {
    // Rows that break a later rule must satisfy the earlier ones. With cretyp2 set, cretyp 0 and
    // two faces stop at 9, so the rows for 11 to 13 use cretyp 1 to get past it. NaN has its own
    // rows because every ordered comparison with it is false, so a plain "less than zero" test
    // would let it through. The last two rows differ only in prdflg, where 2 leaves something to
    // build despite the zero offset.
    const Case cases[] = {
        {"accepted", 1, 2, 1, 2, 0, 0, 0, 0, 0, 0, 0.01, 0},
        {"no left face, left asked", 0, 2, 1, 2, 1, 0, 0, 0, 0, 0, 0.01, 1},
        {"no faces", 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0.01, 1},
        {"no right face, right asked", 1, 0, 1, 2, 2, 0, 0, 0, 0, 0, 0.01, 1},
        {"ofsdir", 1, 2, 4, 2, 0, 0, 0, 0, 0, 0, 0.01, 2},
        {"negative offset", 1, 2, 1, -1, 0, 0, 0, 0, 0, 0, 0.01, 3},
        {"NaN offset", 1, 2, 2, NAN, 0, 0, 0, 0, 0, 0, 0.01, 3},
        {"cretyp", 1, 2, 1, 2, 3, 0, 0, 0, 0, 0, 0.01, 4},
        {"cretyp2", 1, 2, 1, 2, 0, 2, 0, 0, 0, 0, 0.01, 5},
        {"cretyp3", 1, 2, 1, 2, 0, 0, 2, 0, 0, 0, 0.01, 15},
        {"prdflg", 1, 2, 1, 2, 0, 0, 0, 7, 0, 0, 0.01, 6},
        {"both raises", 1, 2, 1, 2, 0, 0, 0, 0, 1, 1, 0.01, 7},
        {"chktol 0", 1, 2, 1, 2, 0, 0, 0, 0, 0, 0, 0.0, 8},
        {"chktol NaN", 1, 2, 1, 2, 0, 0, 0, 0, 0, 0, NAN, 8},
        {"other side with two faces", 1, 2, 1, 2, 0, 1, 0, 0, 0, 0, 0.01, 9},
        {"other side and drop 1", 1, 2, 1, 2, 1, 1, 0, 1, 0, 0, 0.01, 11},
        {"other side and left raise", 1, 2, 1, 2, 1, 1, 0, 0, 1, 0, 0.01, 12},
        {"other side and right raise", 1, 2, 1, 2, 1, 1, 0, 0, 0, 1, 0.01, 13},
        {"nothing to build", 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0.01, 14},
        {"strip to build", 1, 2, 3, 0, 0, 0, 0, 2, 0, 0, 0.01, 0},
    };
    kqt::JobData jd;
    for (const auto& c : cases) {
        // No rule is numbered -1, so an accepted row also proves that 0 was really written.
        int32_t e = -1;
        const int32_t st = KQglbBdArgChk(9, c.lsfid, c.rsfid, c.ofsdir, c.ofsval, c.cretyp, c.cretyp2,
                                         c.cretyp3, c.prdflg, 0, c.upl, c.upr, c.chk, &e);
        EXPECT_EQ(e, c.errtyp) << c.name;
        EXPECT_EQ(st, c.errtyp ? BDARGCHK_REFUSED : BDARGCHK_OK) << c.name;
    }
    // With the flag array present, ofsdir 3 alone is accepted.
    jd.ofsFlags({0, 0});
    int32_t e = -1;
    EXPECT_EQ(KQglbBdArgChk(9, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0.01, &e), 0);
}

TEST(KQglbBdFltChk, CoincidentOffsetsAndSingularFaces) {
    double tolA[2] = {0.01, 0.0002617993877991494};
    std::vector<bndlinPnt> pts(3);
    // Equal normals on both sides put the left and right offset points at the same place at all
    // three points, which gives BD_CHK_FLAT.
    for (auto& p : pts) p.lsnrmA[2] = 1, p.rsnrmA[2] = 1;
    bndlinSP ln{};
    ln.npnt = 3;
    ln.pntSP = pts.data();
    ln.lsfid = 1, ln.rsfid = 2;
    int32_t f = -1;
    ASSERT_EQ(KQglbBdFltChk(&ln, 1, 2.0, tolA, &f), 0);
    EXPECT_EQ(f, BD_CHK_FLAT);
    // Only the middle point changes: with its normals at right angles and an offset of 2, the
    // offset points lie about 2.83 apart, far over 0.01. The outer two still coincide, hence
    // BD_CHK_SOME.
    pts[1].rsnrmA[1] = 1, pts[1].rsnrmA[2] = 0;
    ASSERT_EQ(KQglbBdFltChk(&ln, 1, 2.0, tolA, &f), 0);
    EXPECT_EQ(f, BD_CHK_SOME);
    // One flagged normal decides the result, although the mix of coinciding and separate points is
    // still there.
    pts[2].lnrmflg = 2;
    ASSERT_EQ(KQglbBdFltChk(&ln, 1, 2.0, tolA, &f), 0);
    EXPECT_EQ(f, BD_CHK_DEGEN);
    // Without a right face there is nothing to compare, so the answer comes as a status.
    ln.rsfid = 0;
    EXPECT_EQ(KQglbBdFltChk(&ln, 1, 2.0, tolA, &f), BDFLTCHK_ONESIDED);
}

}  // namespace
