// Resolution of merge entries on hand-made records.
#include <gtest/gtest.h>

#include <vector>

#include "KQglbOutEdg.h"
#include "kqoeref.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

// Merge records by hand: record 0 is the boundary m under test (the only
// boundary of the loop), the others its partners; all released at the end.
struct Recs {
    std::vector<bndMrgInf*> r;
    edgBndInf bnd{};
    explicit Recs(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            auto* m = static_cast<bndMrgInf*>(RsMemCAlloc(1, sizeof(bndMrgInf)));
            m->bndId = 1 + i;
            r.push_back(m);
        }
        bnd.bndId = 1;
        bnd.prm[0] = 0;
        bnd.prm[1] = 3;
    }
    ~Recs() {
        auto* l = static_cast<lopMrgInf*>(RsMemCAlloc(1, sizeof(lopMrgInf)));
        l->numBnd = static_cast<int32_t>(r.size());
        l->bndmrgInfSPP = static_cast<bndMrgInf**>(RsMemCAlloc(1, sizeof(bndMrgInf*) * r.size()));
        for (size_t i = 0; i < r.size(); ++i) l->bndmrgInfSPP[i] = r[i];
        EXPECT_EQ(KQglbFreMrgInf(1, l), 0);
    }
    template <class T>
    static void grow(T*& a, int32_t n) { a = static_cast<T*>(a ? RsMemRealloc(a, sizeof(T) * n) : RsMemAlloc(1, sizeof(T) * n)); }
    // An entry in record i for partner j.
    void add(int32_t i, int32_t j, int32_t cls, double dist, double s = 0, double e = 0) {
        bndMrgInf* m = r[i];
        const int32_t n = m->mrgnum + 1;
        grow(m->sdivflg, n), grow(m->edivflg, n), grow(m->stPnt, n), grow(m->edPnt, n), grow(m->sdivprm, n);
        grow(m->edivprm, n), grow(m->dist, n), grow(m->outflg, n), grow(m->lopno, n), grow(m->srfId, n), grow(m->mrgInf, n);
        const int32_t k = n - 1;
        m->sdivflg[k] = m->edivflg[k] = 0;
        m->sdivprm[k] = s, m->edivprm[k] = e, m->dist[k] = dist, m->outflg[k] = cls;
        m->lopno[k] = 0, m->srfId[k] = 0, m->mrgInf[k] = r[j];
        m->mrgnum = n;
    }
    // An entry i -> j with its back entry j -> i of class back.
    void pair(int32_t i, int32_t j, int32_t cls, double dist, int32_t back, double s = 0, double e = 0) {
        add(i, j, cls, dist, s, e);
        add(j, i, back, dist);
    }
    std::vector<int32_t> flags(int32_t i) const { return {r[i]->outflg, r[i]->outflg + r[i]->mrgnum}; }
    void resolve() {
        bndMrgInf* one[1] = {r[0]};
        lopMrgInf lm{0, 0, 1, 1, one};
        lopMrgInf* p = &lm;
        edgLopInf lop{1, &bnd, {}};
        ASSERT_EQ(KQglbChkNeaEg(&lop, &p), 0);
    }
};

using V = std::vector<int32_t>;

TEST(KQglbChkNeaEg, OneEntryIsLeftAlone) {
    LeakCheck lc;
    Recs R(2);
    R.pair(0, 1, MRG_MIDDLE, 0.4, MRG_WHOLE, 1, 2);
    R.resolve();
    EXPECT_EQ(R.flags(0), V({MRG_MIDDLE}));
    EXPECT_EQ(R.flags(1), V({MRG_WHOLE}));
}

// Two whole covers: the nearer wins, the other goes in both records, and
// the winner's partner drops its entries towards other boundaries.
TEST(KQglbChkNeaEg, NearerWholeCoverWins) {
    LeakCheck lc;
    Recs R(4);
    R.pair(0, 1, MRG_WHOLE, 0.3, MRG_WHOLE);
    R.pair(0, 2, MRG_WHOLE, 0.2, MRG_WHOLE);
    R.pair(2, 3, MRG_START, 0.1, MRG_START, 0, 1);  // the winner's other partner
    R.resolve();
    EXPECT_EQ(R.flags(0), V({MRG_NONE, MRG_WHOLE}));
    EXPECT_EQ(R.flags(1), V({MRG_NONE}));
    EXPECT_EQ(R.flags(2), V({MRG_WHOLE, MRG_NONE}));
    EXPECT_EQ(R.flags(3), V({MRG_NONE}));
}

TEST(KQglbChkNeaEg, EqualDistancesTheFirstWins) {
    LeakCheck lc;
    Recs R(3);
    R.pair(0, 1, MRG_WHOLE, 0.2, MRG_WHOLE);
    R.pair(0, 2, MRG_WHOLE, 0.2, MRG_WHOLE);
    R.resolve();
    EXPECT_EQ(R.flags(0), V({MRG_WHOLE, MRG_NONE}));
    EXPECT_EQ(R.flags(1), V({MRG_WHOLE}));
    EXPECT_EQ(R.flags(2), V({MRG_NONE}));
}

// A partner wholly covered more closely by another boundary is no winner.
TEST(KQglbChkNeaEg, PartnerCoveredMoreCloselyElsewhereIsNotEligible) {
    LeakCheck lc;
    Recs R(4);
    R.pair(0, 1, MRG_WHOLE, 0.2, MRG_WHOLE);
    R.pair(0, 2, MRG_WHOLE, 0.3, MRG_WHOLE);
    R.pair(1, 3, MRG_WHOLE, 0.1, MRG_WHOLE);
    R.resolve();
    EXPECT_EQ(R.flags(0), V({MRG_NONE, MRG_WHOLE}));
}

// One partner at each end: both partial entries stay even when their
// intervals overlap.
TEST(KQglbChkNeaEg, StartAndEndCoversBothStay) {
    LeakCheck lc;
    Recs R(3);
    R.pair(0, 1, MRG_START, 0.01, MRG_END, 0, 2.0);
    R.pair(0, 2, MRG_END, 0.02, MRG_START, 1.0, 3.0);
    R.resolve();
    EXPECT_EQ(R.flags(0), V({MRG_START, MRG_END}));
}

// Partial covers overlapping by 0.0005 in parameter do not conflict; by
// 0.002 the farther one is cancelled, with its back entry.
struct Ovl {
    const char* name;
    double overlap;
    V want;
};

class KQglbChkNeaEgOverlap : public testing::TestWithParam<Ovl> {};

TEST_P(KQglbChkNeaEgOverlap, FartherOfConflictingPartialsGoes) {
    LeakCheck lc;
    Recs R(4);
    R.pair(0, 1, MRG_START, 0.01, MRG_WHOLE, 0, 1.0);
    R.pair(0, 2, MRG_MIDDLE, 0.02, MRG_WHOLE, 1.0 - GetParam().overlap, 2.0);
    R.pair(0, 3, MRG_END, 0.03, MRG_WHOLE, 2.5, 3.0);
    R.resolve();
    EXPECT_EQ(R.flags(0), GetParam().want);
    EXPECT_EQ(R.flags(2), V({GetParam().want[1] == MRG_NONE ? MRG_NONE : MRG_WHOLE}));
}

INSTANTIATE_TEST_SUITE_P(KQglbChkNeaEg, KQglbChkNeaEgOverlap,
                         testing::Values(Ovl{"halfThousandth", 0.0005, V({MRG_START, MRG_MIDDLE, MRG_END})},
                                         Ovl{"twoThousandths", 0.002, V({MRG_START, MRG_NONE, MRG_END})}),
                         [](const auto& i) { return std::string(i.param.name); });

// After earlier cancellations the one partial entry left goes too when a
// cancelled one was nearer; it stays when it is the nearest.
struct OneLeft {
    const char* name;
    double dist;
    int32_t want;
};

class KQglbChkNeaEgOneLeft : public testing::TestWithParam<OneLeft> {};

TEST_P(KQglbChkNeaEgOneLeft, RemainingPartialAgainstCancelled) {
    LeakCheck lc;
    Recs R(4);
    R.pair(0, 1, MRG_NONE, 0.1, MRG_NONE);
    R.pair(0, 2, MRG_NONE, 0.3, MRG_NONE);
    R.pair(0, 3, MRG_MIDDLE, GetParam().dist, MRG_WHOLE, 1, 2);
    R.resolve();
    EXPECT_EQ(R.flags(0), V({MRG_NONE, MRG_NONE, GetParam().want}));
    EXPECT_EQ(R.flags(3), V({GetParam().want == MRG_NONE ? MRG_NONE : MRG_WHOLE}));
}

INSTANTIATE_TEST_SUITE_P(KQglbChkNeaEg, KQglbChkNeaEgOneLeft,
                         testing::Values(OneLeft{"fartherThanACancelled", 0.2, MRG_NONE},
                                         OneLeft{"nearest", 0.05, MRG_MIDDLE}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
