// Division parameters and piece flags of a curve boundary, entry by entry.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KQglbOutEdg.h"
#include "crvmrg_fixture.h"
#include "entsup.h"
#include "fk.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

// One measured pair: division flags, parameters and class.
struct Entry {
    // Each flag is 0 or 1 and doubles as the number of divisions that end may add. Beside a 0 the
    // parameter is only a filler: in {0, 1, 0, 4, MRG_START} the end at 4 is the one division.
    int32_t sdiv, ediv;
    double sprm, eprm;
    int32_t cls;
};

struct CreCase {
    const char* name;
    bool seam;                    // the curve's range [0.75, 0.25], else [0, 10]
    // Both lists are empty for an undivided record; otherwise initFlg holds one value more than
    // initPrm, as n divisions bound n + 1 pieces.
    std::vector<double> initPrm;  // divisions already in the record
    std::vector<int32_t> initFlg;
    std::vector<Entry> entries;
    std::vector<double> wantPrm;
    std::vector<int32_t> wantFlg;
};
void PrintTo(const CreCase& c, std::ostream* os) { *os << c.name; }

// A middle entry marks with 2 the pieces between its ends, whichever end is named first. A start
// entry marks everything before its end: 8 over divisions 3 and 6 turns 3, 2, 3 into 2, 2, 2, 3.
// MRG_NONE marks nothing: cutting 3 to 6 at 4 leaves two pieces of flag 3, and the uncut outer
// pieces keep their 2. On the seam range the order runs from 0.75 through 1 to 0.25, so 0.9 comes
// before 0.1.
const CreCase kCases[] = {
    {"middle of an undivided boundary", false, {}, {}, {{1, 1, 3, 6, MRG_MIDDLE}}, {3, 6}, {3, 2, 3}},
    {"partner ends the other way round", false, {}, {}, {{1, 1, 6, 3, MRG_MIDDLE}}, {3, 6}, {3, 2, 3}},
    {"start of an undivided boundary", false, {}, {}, {{0, 1, 0, 4, MRG_START}}, {4}, {2, 3}},
    {"end of an undivided boundary", false, {}, {}, {{1, 0, 4, 0, MRG_END}}, {4}, {3, 2}},
    {"start at 0.3, then end at 2.6", false, {}, {}, {{0, 1, 0, 0.3, MRG_START}, {1, 0, 2.6, 0, MRG_END}}, {0.3, 2.6},
     {2, 3, 2}},
    {"start reaching past older divisions", false, {3, 6}, {3, 2, 3}, {{0, 1, 0, 8, MRG_START}}, {3, 6, 8},
     {2, 2, 2, 3}},
    {"end reaching back past older divisions", false, {3, 6}, {3, 2, 3}, {{1, 0, 2, 0, MRG_END}}, {2, 3, 6},
     {3, 2, 2, 2}},
    {"existing divisions only re-marked", false, {3, 6}, {3, 3, 3}, {{1, 1, 3, 6, MRG_MIDDLE}}, {3, 6}, {3, 2, 3}},
    {"middle across an older division", false, {5}, {3, 3}, {{1, 1, 3, 7, MRG_MIDDLE}}, {3, 5, 7}, {3, 2, 2, 3}},
    {"one end on an older division", false, {3, 6}, {3, 2, 3}, {{1, 1, 6, 8, MRG_MIDDLE}}, {3, 6, 8}, {3, 2, 2, 3}},
    {"no class keeps only unchanged shared pieces", false, {3, 6}, {2, 3, 2}, {{1, 0, 4, 0, MRG_NONE}}, {3, 4, 6},
     {2, 3, 3, 2}},
    {"both ends at one place", false, {}, {}, {{1, 1, 4, 4, MRG_MIDDLE}}, {4}, {3, 3}},
    {"across the seam", true, {}, {}, {{1, 1, 0.9, 0.1, MRG_MIDDLE}}, {0.9, 0.1}, {3, 2, 3}},
    {"across the seam, partner reversed", true, {}, {}, {{1, 1, 0.1, 0.9, MRG_MIDDLE}}, {0.9, 0.1}, {3, 2, 3}},
    {"start before the seam, end after it, ascending", true, {}, {}, {{1, 1, 0.1, 0.8, MRG_MIDDLE}}, {0.8, 0.1},
     {3, 2, 3}},
    {"both before the seam", true, {}, {}, {{1, 1, 0.85, 0.8, MRG_MIDDLE}}, {0.8, 0.85}, {3, 2, 3}},
    {"both after the seam", true, {}, {}, {{1, 1, 0.2, 0.1, MRG_MIDDLE}}, {0.1, 0.2}, {3, 2, 3}},
    {"stretches on both sides of the seam", true, {}, {}, {{1, 1, 0.8, 0.9, MRG_MIDDLE}, {1, 1, 0.1, 0.2, MRG_MIDDLE}},
     {0.8, 0.9, 0.1, 0.2}, {3, 2, 3, 2, 3}},
    {"the seam's 1 and 0 are one place", true, {}, {}, {{1, 1, 0.9, 1.0, MRG_MIDDLE}, {1, 1, 0.0, 0.1, MRG_MIDDLE}},
     {0.9, 0.0, 0.1}, {3, 2, 2, 3}},
    {"start class across the seam", true, {}, {}, {{0, 1, 0, 0.1, MRG_START}}, {0.1}, {2, 3}},
};

// A line boundary 0..10 along x whose curve's trim block says [ts, te].
struct Bnd {
    edgBndInf b{};
    BndDiv div{};
    // Points into this same object, and the destructor releases the arrays, so a Bnd must not be
    // copied.
    BndDiv* dp = &div;
    Bnd(bool seam) {
        const double p0[3] = {0, 0, 0}, p1[3] = {10, 0, 0};
        b.ycvSP = FkCrvNewLin(p0, p1);
        *b.ycvSP->trm_p = seam ? FkTrim{FK_TRM_RANGE, 0, 0.75, 0.25} : FkTrim{FK_TRM_RANGE, 0, 0.0, 10.0};
        b.bndId = 1000;
        // Undivided means one piece and no arrays, not zero pieces.
        div = {1000, 1, nullptr, nullptr, nullptr, nullptr, nullptr};
    }
    // The arrays come from RsMemAlloc because the destructor hands whatever the record holds at
    // the end to RsMemFree.
    void init(const std::vector<double>& prm, const std::vector<int32_t>& flg) {
        if (prm.empty()) return;
        div.divnum = static_cast<int32_t>(flg.size());
        div.divprm = static_cast<double*>(RsMemAlloc(1, sizeof(double) * prm.size()));
        div.outflg = static_cast<int32_t*>(RsMemAlloc(1, sizeof(int32_t) * flg.size()));
        for (size_t i = 0; i < prm.size(); ++i) div.divprm[i] = prm[i];
        for (size_t i = 0; i < flg.size(); ++i) div.outflg[i] = flg[i];
    }
    ~Bnd() {
        RsMemFree(div.divprm);
        RsMemFree(div.outflg);
        EsFreeCrv(b.ycvSP);
    }
    // The count passed is an upper bound, the present pieces plus one per dividing end. Re-marking
    // 3 and 6 on a record of three pieces passes 5, yet the record stays at 3 because both places
    // are already divisions.
    int32_t add(const Entry& e) {
        return KQglbCreDivInf(&b, div.divnum + e.sdiv + e.ediv, e.sdiv, e.sprm, e.ediv, e.eprm, e.cls, &dp);
    }
    std::vector<double> prm() const { return std::vector<double>(div.divprm, div.divprm + div.divnum - 1); }
    std::vector<int32_t> flg() const { return std::vector<int32_t>(div.outflg, div.outflg + div.divnum); }
};

class CreDivInf : public testing::TestWithParam<CreCase> {};

TEST_P(CreDivInf, ParametersInCurveOrderAndPieceFlags) {
    const CreCase& c = GetParam();
    // Declared before the boundary so that it is destroyed after it, once ~Bnd has released the
    // curve and the arrays.
    LeakCheck lc;
    Bnd b(c.seam);
    b.init(c.initPrm, c.initFlg);
    // Entries build on the record left by the one before, so their order in a row matters and a
    // failed one ends the test.
    for (const Entry& e : c.entries) ASSERT_EQ(b.add(e), DIVINF_OK);
    ASSERT_EQ(b.div.divnum, static_cast<int32_t>(c.wantFlg.size()));
    // Compared exactly: parameters must come back as given, not recomputed. The exception is the
    // seam's 1.0, which is expected as 0.0.
    EXPECT_EQ(b.prm(), c.wantPrm);
    EXPECT_EQ(b.flg(), c.wantFlg);
    // A curve boundary is divided by parameter alone, so the point, loop and surface arrays stay
    // null, unlike in a record filled by KQglbCreDivPl.
    EXPECT_EQ(b.div.divPly, nullptr);
    EXPECT_EQ(b.div.lopno, nullptr);
    EXPECT_EQ(b.div.srfId, nullptr);
}

// caseName turns spaces and punctuation into '_', so row names must still differ after that.
INSTANTIATE_TEST_SUITE_P(KQglbCreDivInf, CreDivInf, testing::ValuesIn(kCases),
                         [](const auto& i) { return kqt::crv::caseName(i.param.name); });

TEST(KQglbCreDivInf, WithoutACurveParametersAscend) {
    LeakCheck lc;
    Bnd b(true);
    EsFreeCrv(b.b.ycvSP);
    // Cleared so that the destructor does not release the curve a second time. With no trim range
    // to order by, 0.9 and 0.1 come back as 0.1, 0.9, the reverse of the seam row.
    b.b.ycvSP = nullptr;
    ASSERT_EQ(b.add({1, 1, 0.9, 0.1, MRG_MIDDLE}), DIVINF_OK);
    EXPECT_EQ(b.prm(), (std::vector<double>{0.1, 0.9}));
}

// A failing allocation leaves the record as it was; a failing release
// leaves it whole on its new arrays; the labels name the area.
TEST(KQglbCreDivInf, FailuresLeaveTheRecordUsable) {
    StdoutCapture out;
    // Fails the n-th allocation of the call on a fresh record until a run needs fewer than n. That
    // last run must succeed, and n above 2 shows that at least two failures were really tried.
    for (int64_t n = 1;; ++n) {
        LeakCheck lc;
        Bnd b(true);
        b.init({0.8, 0.9}, {3, 2, 3});
        // Armed after init, so that the setup's own allocations are not the ones that fail.
        RsFailAllocAt(n);
        const int32_t r = b.add({1, 1, 0.1, 0.2, MRG_MIDDLE});
        const bool hit = RsAllocCount() >= n;
        RsFailReset();
        if (!hit) {
            EXPECT_EQ(r, DIVINF_OK);
            EXPECT_GT(n, 2);
            break;
        }
        EXPECT_EQ(r, DIVINF_MEM) << "allocation " << n;
        EXPECT_EQ(b.prm(), (std::vector<double>{0.8, 0.9})) << "allocation " << n;
    }
    const std::string text = out.text();
    for (const char* l : {"\n### KQglbCreDivInf ERROR(-1): RsMemAlloc wrkprm\n",
                          "\n### KQglbCreDivInf ERROR(-1): RsMemRealloc divprm\n",
                          "\n### KQglbCreDivInf ERROR(-1): RsMemAlloc outflg\n"})
        EXPECT_NE(text.find(l), std::string::npos) << l;

    StdoutCapture out2;
    // Three runs, one for each release label checked below. There is no LeakCheck, since an area
    // whose release fails stays held.
    for (int64_t n = 1; n <= 3; ++n) {
        KQ_LSAN_OFF();
        Bnd b(true);
        b.init({0.8, 0.9}, {3, 2, 3});
        RsFailFreeAt(n);
        const int32_t r = b.add({1, 1, 0.1, 0.2, MRG_MIDDLE});
        // Ends the fault before ~Bnd runs, so that the destructor's own releases work.
        RsFailReset();
        KQ_LSAN_ON();
        EXPECT_EQ(r, DIVINF_FREE) << "release " << n;
        EXPECT_EQ(b.prm(), (std::vector<double>{0.8, 0.9, 0.1, 0.2})) << "release " << n;
    }
    const std::string t2 = out2.text();
    for (const char* l : {"\n### KQglbCreDivInf ERROR(-2): RsMemFree divprm\n",
                          "\n### KQglbCreDivInf ERROR(-2): RsMemFree outflg\n",
                          "\n### KQglbCreDivInf ERROR(-2): RsMemFree wrkprm\n"})
        EXPECT_NE(t2.find(l), std::string::npos) << l;
}

TEST(KQglbCreDivInf, TraceNamesTheSort) {
    for (bool seam : {false, true}) {
        Bnd b(seam);
        TraceCapture tc({74558});
        ASSERT_EQ(b.add({1, 1, seam ? 0.9 : 3.0, seam ? 0.1 : 6.0, MRG_MIDDLE}), DIVINF_OK);
        // The second entry lies before the first on the curve, so the sort has something to move:
        // 3, 6 becomes 1, 2, 3, 6, and on the seam 0.9, 0.1 becomes 0.8, 0.85, 0.9, 0.1.
        ASSERT_EQ(b.add({1, 1, seam ? 0.8 : 1.0, seam ? 0.85 : 2.0, MRG_MIDDLE}), DIVINF_OK);
        EXPECT_TRUE(tc.has(seam ? "Koujyun\n" : "Shoujyun\n")) << tc.text();
        EXPECT_FALSE(tc.has(seam ? "Shoujyun\n" : "Koujyun\n")) << tc.text();
        EXPECT_TRUE(tc.has("outflg: 2\n")) << tc.text();
    }
}

}  // namespace
