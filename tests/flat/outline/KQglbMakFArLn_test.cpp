// Union ranges, joint contact points and the outline walk.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kqfltlnk.h"
#include "kqtest.h"

namespace {

struct Un {
    unRgMng* mgr = nullptr;
    int32_t n;
    int32_t numLn = 0;
    lnInf* ln = nullptr;
    explicit Un(int32_t lines) : n(lines) {}
    ~Un() {
        if (mgr)
            for (int32_t i = 0; i < n; ++i) RsMemFree(mgr[i].rngSP);
        RsMemFree(mgr);
        for (int32_t i = 0; ln && i < numLn; ++i) RsMemFree(ln[i].pntSP);
        RsMemFree(ln);
    }
};

tPt contact(int32_t l1, int32_t l2, int32_t grp) {
    tPt p{};
    p.h[0].lnNo = l1;
    p.h[0].seg = 1;
    p.h[1].lnNo = l2;
    p.h[1].seg = 1;
    p.grpNo = grp;
    return p;
}

TEST(KQglbGetFArUn, JointPointOfThreeLinesAndTheClosedChainRestart) {
    kqt::LeakCheck lc;
    // Six lines, one shared range each, from a plain contact point Xi to a
    // member Mi of group 1. The members M1 (1,2), M2 (2,3), M3 (1,3) chain
    // round and close on themselves; M4 (4,5) and M5 (5,6) give the joint
    // point (4,6).
    std::vector<tPt> tp;
    const int32_t pairs[5][2] = {{1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}};
    for (const auto& p : pairs) tp.push_back(contact(p[0], p[1], 1));
    for (int32_t i = 1; i <= 6; ++i) tp.push_back(contact(i, 7, 0));  // X1..X6 at 6..11
    int32_t numT = int32_t(tp.size());
    auto* tbl = static_cast<tPt*>(RsMemAlloc(FLT_TRC_PUTFTP, sizeof(tPt) * tp.size()));
    for (size_t i = 0; i < tp.size(); ++i) tbl[i] = tp[i];
    std::vector<srfLn> lines(6);
    std::vector<duRgMng> du(6);
    const int32_t member[6] = {1, 2, 3, 4, 5, 5};
    std::vector<rng> ranges(6);
    for (int32_t i = 0; i < 6; ++i) {
        ranges[i] = {6 + i, member[i], RNG_FREE};
        du[i] = {DURG_PROCESSED, 1, &ranges[i]};
    }
    Un u(6);
    ASSERT_EQ(KQglbGetFArUn(6, lines.data(), du.data(), 1, &u.mgr, &numT, &tbl, &u.numLn, &u.ln), FARUN_OK);
    ASSERT_EQ(numT, 12);
    const tPt& j = tbl[11];
    EXPECT_EQ(j.h[0].lnNo, 4);
    EXPECT_EQ(j.h[1].lnNo, 6);
    // Every member was used; the closed chain's lines get the other
    // chain's joint point too
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(tbl[i].grpNo, -1) << i;
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(u.mgr[i].flag, 1);
        ASSERT_EQ(u.mgr[i].numRng, 1);
        EXPECT_EQ(u.mgr[i].rngSP[0].sTpNo, 12) << "line " << i + 1;
        EXPECT_EQ(u.mgr[i].rngSP[0].eTpNo, 6 + i);
    }
    RsMemFree(tbl);
}

TEST(KQglbGetFArUn, GroupThatCannotChainFails) {
    kqt::LeakCheck lc;
    std::vector<tPt> tp = {contact(1, 2, 1), contact(3, 4, 1), contact(1, 5, 0), contact(3, 5, 0)};
    int32_t numT = 4;
    auto* tbl = static_cast<tPt*>(RsMemAlloc(FLT_TRC_PUTFTP, sizeof(tPt) * 4));
    for (int i = 0; i < 4; ++i) tbl[i] = tp[i];
    std::vector<srfLn> lines(5);
    rng r1{3, 1, RNG_FREE}, r3{4, 2, RNG_FREE};
    std::vector<duRgMng> du = {{DURG_PROCESSED, 1, &r1}, {DURG_IDLE, 0, nullptr}, {DURG_PROCESSED, 1, &r3},
                               {DURG_IDLE, 0, nullptr}, {DURG_IDLE, 0, nullptr}};
    Un u(5);
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbGetFArUn(5, lines.data(), du.data(), 1, &u.mgr, &numT, &tbl, &u.numLn, &u.ln), FARUN_TABLE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbGetFArUn ERROR(-9): KUKAN TANTEN TABLE Error \n");
    EXPECT_EQ(u.mgr, nullptr);
    RsMemFree(tbl);
}

TEST(KQglbMakFArLn, ASharedPieceInsideOneLongSegmentKeepsTheCorner) {
    kqt::LeakCheck lc;
    // The big square's right side is one segment; the small square shares
    // a stretch inside it: the union range wraps within that segment and
    // must still pass the corner (4, 0) at its start.
    kqt::LineTable t;
    kqt::addLine(t, 1, SRFLN_LOOP, kqt::rectPts(0, 0, 4, 4));
    kqt::addLine(t, 2, SRFLN_LOOP, kqt::rectPts(4, 1, 5, 2));
    kqt::OutTable out;
    ASSERT_EQ(kqt::lnkFSfLn(t, out), LNKFSFLN_OK);
    ASSERT_EQ(out.num, 1);
    const double z[3] = {0, 0, 1};
    EXPECT_NEAR(kqt::outArea(out[0], z), 17.0, 1e-12);
    bool corner = false;
    for (int32_t i = 0; i < out[0].numPnt; ++i) corner = corner || (out[0].pntSP[3 * i] == 4 && out[0].pntSP[3 * i + 1] == 0);
    EXPECT_TRUE(corner);
    kqt::expectOutlinesWellFormed(out);
}

struct Walk {
    kqt::LineTable t;
    std::vector<tPt> tp;
    rng r1{1, 2, RNG_FREE}, r2{2, 1, RNG_FREE};
    std::vector<unRgMng> un;
    Walk() {
        kqt::addLine(t, 1, SRFLN_LOOP, kqt::rectPts(0, 0, 1, 1));
        kqt::addLine(t, 2, SRFLN_LOOP, kqt::rectPts(1, 0, 2, 1));
        // (1,1) and (1,0): A's vertices 3 and 2, B's vertices 4 and 1
        tPt a{}, b{};
        a.h[0] = {1, 3, 0, {1, 1, 0, FPT_BORDER, 0}};
        a.h[1] = {2, 4, 0, {1, 1, 0, FPT_BORDER, 0}};
        b.h[0] = {1, 2, 0, {1, 0, 0, FPT_BORDER, 0}};
        b.h[1] = {2, 1, 0, {1, 0, 0, FPT_BORDER, 0}};
        tp = {a, b};
        un = {{1, 1, &r1}, {1, 1, &r2}};
    }
    int32_t run(kqt::OutTable& o) {
        return KQglbMakFArLn(t.num, t.tbl, un.data(), int32_t(tp.size()), tp.data(), &o.num, &o.tbl);
    }
};

TEST(KQglbMakFArLn, WalksFromLineToLine) {
    kqt::LeakCheck lc;
    Walk w;
    kqt::OutTable o;
    ASSERT_EQ(w.run(o), FARLN_OK);
    ASSERT_EQ(o.num, 1);
    const double z[3] = {0, 0, 1};
    EXPECT_NEAR(kqt::outArea(o[0], z), 2.0, 1e-12);
    EXPECT_EQ(w.r1.flag, RNG_WALKED);
    EXPECT_EQ(w.r2.flag, RNG_WALKED);
    kqt::expectOutlinesWellFormed(o);
}

TEST(KQglbMakFArLn, BrokenTablesFailWithTheTableStatus) {
    kqt::LeakCheck lc;
    struct Case {
        const char* name;
        void (*spoil)(Walk&);
    } cases[] = {
        {"a contact naming an unknown line", [](Walk& w) { w.tp[1].h[1].lnNo = 7; }},
        {"a contact not on the walked line", [](Walk& w) { w.r1.sTpNo = 3; }},
        {"a range never to be walked met in the walk", [](Walk& w) { w.r2.flag = RNG_NEVER; }},
        {"no range going on", [](Walk& w) { w.r2.sTpNo = 1; w.r2.eTpNo = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walk w;
        c.spoil(w);
        kqt::OutTable o;
        testing::internal::CaptureStdout();
        EXPECT_EQ(w.run(o), FARLN_TABLE);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbMakFArLn ERROR(-9): TOUGOU KUKAN JOUHOU Error \n");
        EXPECT_EQ(o.num, 0);
    }
}

TEST(KQglbMakFArLn, JunctionsBetweenFlatPointsAreMidpoints) {
    kqt::LeakCheck lc;
    // Flat-trace points on both sides of both junctions (rule 5): each
    // junction becomes the midpoint of the contact point's two positions
    Walk w;
    for (int32_t i = 0; i < 2; ++i)
        for (int32_t k = 0; k < w.t[i].numPnt; ++k) w.t.tbl[i].pntSP[k].flag = FPT_FLAT;
    w.tp[0].h[1].pnt.x = 1.002;  // the two positions of a contact differ a little
    kqt::OutTable o;
    ASSERT_EQ(w.run(o), FARLN_OK);
    ASSERT_EQ(o.num, 1);
    EXPECT_DOUBLE_EQ(o[0].pntSP[0], 1.001);
    EXPECT_EQ(o[0].pntSP[1], 1.0);
}

}  // namespace
