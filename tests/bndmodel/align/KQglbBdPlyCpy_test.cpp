// Station alignment: copying parameters, merging the two sides and
// equalising the added points of a section.
#include <gtest/gtest.h>

#include <vector>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqtest.h"

namespace {

std::vector<double> prms(const plylinSP* p) {
    std::vector<double> v;
    for (const plyPnt* q = p->spntSP; q; q = q->next) v.push_back(q->prm);
    return v;
}

TEST(KQglbBdPlyCpy, AddsEveryMissingParameter) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    plylinSP* src = ar.poly({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    plylinSP* tgt = ar.poly({{0, 5, 0}, {2, 5, 0}});
    tgt->spntSP->prm = 0.5;
    tgt->epntSP->prm = 1.5;
    ASSERT_EQ(KQglbBdPlyCpy(&ar.ctr, src, tgt), 0);
    EXPECT_EQ(prms(tgt), (std::vector<double>{0, 0.5, 1, 1.5, 2}));
    const plyPnt* p = tgt->spntSP;
    EXPECT_EQ(p->addpos, 1);
    EXPECT_EQ(p->pntA[0], 0.0);  // copy of the point at 0.5
    p = p->next->next;
    EXPECT_EQ(p->addpos, 0);
    EXPECT_NEAR(p->pntA[0], 1.0, 1e-12);  // halfway
    EXPECT_EQ(tgt->epntSP->addpos, 1);
    EXPECT_EQ(tgt->epntSP->pntA[0], 2.0);  // copy of the point at 1.5
    // An own point at a target own parameter is skipped; next to an added
    // one it is still added.
    plylinSP* t2 = ar.poly({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    t2->spntSP->next->cretyp = BD_ADDED;
    ASSERT_EQ(KQglbBdPlyCpy(&ar.ctr, src, t2), 0);
    EXPECT_EQ(t2->npnt, 4);
}

TEST(KQglbBdPlyMrg, EqualRangesAndSections) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    std::vector<kqt::Vec3> a, b;
    for (int i = 0; i <= 5; ++i) a.push_back({double(i), 0, 0}), b.push_back({double(i), 1, 0});
    plylinSP* p1 = ar.poly(a);
    plylinSP* p2 = ar.poly(b);
    ASSERT_EQ(KQglbBdPlyMrg(&ar.ctr, p1, p2), BDPLYMRG_OK);
    EXPECT_EQ(p1->npnt, 6);
    EXPECT_EQ(p2->npnt, 6);
    // One added point against three in the section [1, 2].
    auto addAt = [&](plylinSP* ply, double t, double y) {
        plyPnt* at = ply->spntSP;
        while (at->next && at->next->prm < t) at = at->next;
        double q[3] = {t, y, 0};
        void* nw = nullptr;
        ASSERT_EQ(KQglbBdPntCre(&ar.ctr, BD_PNT_PLY, BD_ADDED, 0, t, q, nullptr, &nw), 0);
        ASSERT_EQ(KQglbBdPntAdd(BD_LIN_PLY, ply, BD_ADD_AFTER, at, at->next, nw), 0);
    };
    addAt(p1, 1.5, 0);
    addAt(p2, 1.2, 1);
    addAt(p2, 1.45, 1);
    addAt(p2, 1.8, 1);
    ASSERT_EQ(KQglbBdPlyMrg(&ar.ctr, p1, p2), BDPLYMRG_OK);
    EXPECT_EQ(p1->npnt, p2->npnt);
    EXPECT_EQ(prms(p1), (std::vector<double>{0, 1, 1.2, 1.5, 1.8, 2, 3, 4, 5}));
    // An extension beyond one side's range.
    plylinSP* q1 = ar.poly({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    plylinSP* q2 = ar.poly({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}});
    q2->epntSP->prm = 3;
    q2->epntSP->cretyp = BD_ADDED;
    EXPECT_EQ(KQglbBdPlyMrg(&ar.ctr, q1, q2), BDPLYMRG_EXTENDED);
    EXPECT_EQ(q1->npnt, q2->npnt);
    // Own-point counts that cannot match.
    plylinSP* r1 = ar.poly({{0, 0, 0}});
    plylinSP* r2 = ar.poly({{0, 1, 0}, {1, 1, 0}});
    EXPECT_LT(KQglbBdPlyMrg(&ar.ctr, r1, r2), 0);
}

TEST(KQglbBdSctMrg, ManyGivingPointsUseAnAllocatedFlagArray) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    plylinSP* p1 = ar.poly({{0, 0, 0}, {1, 0, 0}});
    plylinSP* p2 = ar.poly({{0, 1, 0}, {1, 1, 0}});
    const int32_t n = 1200;
    plyPnt* at = p2->spntSP;
    for (int32_t i = 1; i <= n; ++i) {
        const double t = double(i) / (n + 1);
        double q[3] = {t, 1, 0};
        void* nw = nullptr;
        ASSERT_EQ(KQglbBdPntCre(&ar.ctr, BD_PNT_PLY, BD_ADDED, 0, t, q, nullptr, &nw), 0);
        ASSERT_EQ(KQglbBdPntAdd(BD_LIN_PLY, p2, BD_ADD_AFTER, at, at->next, nw), 0);
        at = static_cast<plyPnt*>(nw);
    }
    ASSERT_EQ(KQglbBdSctMrg(&ar.ctr, 0, n, p1->spntSP, p2->spntSP, p1, p2), 0);
    EXPECT_EQ(p1->npnt, n + 2);
    EXPECT_EQ(prms(p1), prms(p2));
    // Its allocation failing is a status.
    plylinSP* p3 = ar.poly({{0, 0, 0}, {1, 0, 0}});
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbBdSctMrg(&ar.ctr, 0, n, p3->spntSP, p2->spntSP, p3, p2), BDSCTMRG_NOMEM);
    RsFailReset();
}

}  // namespace
