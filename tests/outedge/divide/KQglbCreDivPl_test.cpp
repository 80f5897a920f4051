// Division points and piece flags collected one merge entry at a time.
#include <gtest/gtest.h>

#include <vector>

#include "KQglbOutEdg.h"
#include "kqoeref.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

// A boundary of four points along x (parameters 0 to 3) with its division
// record, released at the end.
struct Div1 {
    edgBndInf b = oeBnd(oeLine({0, 0, 0}, {3, 0, 0}, 3), 7, 100);
    BndDiv d{7, 1, nullptr, nullptr, nullptr, nullptr, nullptr};
    Div1() { b.lopno = 5, b.wsrfId = 101; }
    ~Div1() {
        RsMemFree(b.pntsSP);
        for (void* p : {static_cast<void*>(d.divPly), static_cast<void*>(d.divprm), static_cast<void*>(d.outflg),
                        static_cast<void*>(d.lopno), static_cast<void*>(d.srfId)})
            RsMemFree(p);
    }
    // One entry: start and end parameters with their flags, of class cls.
    int32_t add(int32_t sflg, double s, int32_t eflg, double e, int32_t cls) {
        double sp[3] = {s, 0, 0}, ep[3] = {e, 0, 0};
        BndDiv* dp = &d;
        return KQglbCreDivPl(&b, d.divnum + sflg + eflg, sflg, sp, s, eflg, ep, e, cls, &dp);
    }
    std::vector<double> prms() const { return {d.divprm, d.divprm + d.divnum - 1}; }
    std::vector<int32_t> flags() const { return d.outflg ? std::vector<int32_t>(d.outflg, d.outflg + d.divnum) : std::vector<int32_t>{}; }
};

using VD = std::vector<double>;
using VI = std::vector<int32_t>;

TEST(KQglbCreDivPl, StartThenEndCover) {
    LeakCheck lc;
    Div1 D;
    ASSERT_EQ(D.add(0, 0, 1, 0.3, MRG_START), 0);
    ASSERT_EQ(D.add(1, 2.6, 0, 0, MRG_END), 0);
    EXPECT_EQ(D.prms(), VD({0.3, 2.6}));
    EXPECT_EQ(D.flags(), VI({DIV_SHARED, DIV_CAND, DIV_SHARED}));
    EXPECT_EQ(D.d.divPly[1][0], 2.6);
    EXPECT_EQ(D.d.lopno[0], 5);
    EXPECT_EQ(D.d.srfId[2], 101);
    EXPECT_EQ(D.d.srfId[1], 0);
}

// A point already there adds nothing; only the class's pieces are marked.
TEST(KQglbCreDivPl, ExistingPointOnlyMarks) {
    LeakCheck lc;
    Div1 D;
    ASSERT_EQ(D.add(0, 0, 1, 0.3, MRG_START), 0);
    ASSERT_EQ(D.add(1, 0.3, 0, 0, MRG_END), 0);
    EXPECT_EQ(D.prms(), VD({0.3}));
    EXPECT_EQ(D.flags(), VI({DIV_SHARED, DIV_SHARED}));
}

// A middle cover over an older division marks every piece between the
// partner's ends, the one before the older point too.
TEST(KQglbCreDivPl, MiddleCoverAcrossAnOlderDivision) {
    LeakCheck lc;
    Div1 D;
    ASSERT_EQ(D.add(1, 0.5, 1, 1.5, MRG_MIDDLE), 0);
    EXPECT_EQ(D.flags(), VI({DIV_CAND, DIV_SHARED, DIV_CAND}));
    ASSERT_EQ(D.add(1, 2.5, 1, 1.0, MRG_MIDDLE), 0);
    EXPECT_EQ(D.prms(), VD({0.5, 1.0, 1.5, 2.5}));
    EXPECT_EQ(D.flags(), VI({DIV_CAND, DIV_SHARED, DIV_SHARED, DIV_SHARED, DIV_CAND}));
}

// A failing allocation or release leaves the record usable: as it was
// after an allocation failure, rebuilt after a release failure.
TEST(KQglbCreDivPl, FailuresLeaveTheRecordWhole) {
    for (int64_t n = 1; n <= 5; ++n) {
        LeakCheck lc;
        Div1 D;
        ASSERT_EQ(D.add(0, 0, 1, 0.3, MRG_START), 0);
        RsFailAllocAt(n);
        const int32_t r = D.add(1, 2.6, 0, 0, MRG_END);
        RsFailReset();
        EXPECT_EQ(r, DIVPL_MEM) << "allocation " << n;
        EXPECT_EQ(D.prms(), VD({0.3})) << "allocation " << n;
        EXPECT_EQ(D.flags(), VI({DIV_SHARED, DIV_CAND})) << "allocation " << n;
    }
    for (int64_t n = 1; n <= 5; ++n) {
        KQ_LSAN_OFF();  // the area whose release fails stays held
        Div1 D;
        ASSERT_EQ(D.add(0, 0, 1, 0.3, MRG_START), 0);
        const int64_t base = RsMemHeldAll();
        RsFailFreeAt(n);
        const int32_t r = D.add(1, 2.6, 0, 0, MRG_END);
        RsFailReset();
        KQ_LSAN_ON();
        EXPECT_EQ(r, DIVPL_FREE) << "release " << n;
        EXPECT_EQ(D.prms(), VD({0.3, 2.6})) << "release " << n;
        EXPECT_EQ(RsMemHeldAll() - base, 1) << "release " << n << ": new arrays replace the old, the failed one stays";
    }
}

}  // namespace
