// Surfaces a loop touches, the release of merge records, and the failure
// lines of the merge.
#include <gtest/gtest.h>

#include <string>

#include "KQglbOutEdg.h"
#include "kqoeref.h"
#include "kqoetest.h"
#include "pffault.h"

namespace {

using namespace kqt;

double tolA[2] = {kTolA[0], kTolA[1]};

struct Loop3 {
    OeInfo in;
    int32_t flg[3] = {DIV_CAND, DIV_SHARED, DIV_CAND}, lop[3] = {0, 0, 0}, srf[3] = {0, 102, 0};
    double prm[2] = {0.3, 0.6}, ply[2][3] = {};
    BndDiv d[4];
    LopDiv ld{4, d};
    Loop3() : in({{oeSquare(0, 0, 0)}}) {
        edgLopInf& L = in.lop(0, 0);
        L.bndSP[0].outFlg = EDG_OUT_NOT, L.bndSP[0].wsrfId = 101;
        L.bndSP[1].outFlg = EDG_OUT_NOT, L.bndSP[1].wsrfId = 100;  // its own surface
        L.bndSP[3].outFlg = EDG_OUT_NOT, L.bndSP[3].wsrfId = 103;  // no record
        for (int i = 0; i < 4; ++i) d[i] = {L.bndSP[i].bndId, 1, nullptr, nullptr, nullptr, nullptr, nullptr};
        d[2] = {L.bndSP[2].bndId, 3, ply, prm, flg, lop, srf};
    }
};

TEST(KQglbAddSfRlt, LinksSharedBoundariesAndPieces) {
    LeakCheck lc;
    Loop3 t;
    grpSrfInf* sf = oeSfList({100, 101, 102, 104});
    ASSERT_EQ(KQglbAddSfRlt(&t.in.lop(0, 0), &t.ld, &sf), 0);
    EXPECT_TRUE(oeLinked(sf, 100, 101));
    EXPECT_TRUE(oeLinked(sf, 100, 102));
    EXPECT_FALSE(oeLinked(sf, 100, 100));
    EXPECT_FALSE(oeLinked(sf, 100, 104));
    EXPECT_EQ(sf->srfInfSPP[3]->numNst, 0);
    // An empty or absent list: nothing to do.
    grpSrfInf* none = nullptr;
    EXPECT_EQ(KQglbAddSfRlt(&t.in.lop(0, 0), &t.ld, &none), 0);
    // A link that cannot be made.
    grpSrfInf* fresh = oeSfList({100, 101});
    StdoutCapture out;
    RsFailAllocAt(1);
    const int32_t r = KQglbAddSfRlt(&t.in.lop(0, 0), &t.ld, &fresh);
    RsFailReset();
    EXPECT_EQ(r, ADDSFRLT_LINK);
    EXPECT_NE(out.text().find("\n### KQglbAddSfRlt ERROR(-1): Memory Alloc in KQglbAddSfInf\n"), std::string::npos);
    EXPECT_EQ(KQglbFreSfInf(fresh), 0);
    EXPECT_EQ(KQglbFreSfInf(sf), 0);
}

// A failing release is reported and the rest is still released.
TEST(KQglbFreMrgInf, ReleaseFailureReleasesTheRest) {
    for (int64_t n = 1;; ++n) {
        // The area whose release fails stays held for good: the sanitizer
        // is not told of what is made here.
        KQ_LSAN_OFF();
        edgBndInf a = oeBnd(oeLine({0, 0, 0}, {1, 0, 0}), 1, 100), b = oeBnd(oeLine({1, 0, 0}, {0, 0, 0}), 2, 101);
        auto* l = static_cast<lopMrgInf*>(RsMemCAlloc(1, sizeof(lopMrgInf)));
        l->numBnd = 2;
        l->bndmrgInfSPP = static_cast<bndMrgInf**>(RsMemCAlloc(1, 2 * sizeof(bndMrgInf*)));
        for (int i = 0; i < 2; ++i) l->bndmrgInfSPP[i] = static_cast<bndMrgInf*>(RsMemCAlloc(1, sizeof(bndMrgInf)));
        ASSERT_EQ(KQglbChk2Edg(&a, &b, tolA, &l->bndmrgInfSPP[0], &l->bndmrgInfSPP[1]), 0);
        RsMemFree(a.pntsSP);
        RsMemFree(b.pntsSP);
        const int64_t base = RsMemHeldAll();
        StdoutCapture out;
        RsFailFreeAt(n);
        const int32_t r = KQglbFreMrgInf(1, l);
        RsFailReset();
        KQ_LSAN_ON();
        const int64_t held = RsMemHeldAll() - base;
        if (r == 0) {
            EXPECT_EQ(held, -(2 * 12 + 2)) << "all released";
            EXPECT_GT(n, 26);
            break;
        }
        EXPECT_EQ(r, -2);
        EXPECT_EQ(held, -(2 * 12 + 2) + 1) << "release " << n;
        EXPECT_NE(out.text().find("\n### KQglbFreMrgInf ERROR(-2): in RsMemFree "), std::string::npos);
    }
}

// The failure lines of the merge: the callee's status in the memory form,
// the own status with the callee's in the general form.
TEST(KQglbChkEdgPl, FailureLines) {
    {
        LeakCheck lc;
        OeInfo in({{oeSquare(0, 0, 0)}, {oeSquare(1, 0, 1)}});
        StdoutCapture out;
        PfFaultSet("FkPntNeaSeg", 0, 1, -1);
        const int32_t r = KQglbChkEdgPl(in.num, tolA, &in.gsf, nullptr);
        PfFaultClear();
        const std::string s = out.text();
        EXPECT_EQ(r, CHKEDGPL_2EDG);
        EXPECT_NE(s.find("\n### KQglbChk2Edg ERROR(-3): in FkPntNeaSeg stPnt return sts=0\n"), std::string::npos) << s;
        EXPECT_NE(s.find("\n### KQglbChkEdgPl ERROR(-3): in KQglbChk2Edg return sts=-3\n"), std::string::npos) << s;
    }
    bool seen = false;
    for (int64_t n = 1; n < 200 && !seen; ++n) {
        LeakCheck lc;
        OeInfo in({{oeSquare(0, 0, 0)}, {oeSquare(1, 0, 1)}});
        StdoutCapture out;
        RsFailAllocAt(n);
        const int32_t r = KQglbChkEdgPl(in.num, tolA, &in.gsf, nullptr);
        RsFailReset();
        const std::string s = out.text();
        if (s.find("KQglbChk2Edg ERROR(-1): in RsMemAlloc sdivflg return sts=0") == std::string::npos) continue;
        seen = true;
        EXPECT_EQ(r, CHKEDGPL_2EDG);
        EXPECT_NE(s.find("\n### KQglbChkEdgPl ERROR(-1): Memory Alloc in KQglbChk2Edg\n"), std::string::npos) << s;
    }
    EXPECT_TRUE(seen);
}

}  // namespace

namespace {

using namespace kqt;

// The trace of the merge names every pair it hands to the coincidence
// test, with the indices of both sides.
TEST(KQglbChkEdgPl, TraceNamesThePairs) {
    LeakCheck lc;
    OeInfo in({{oeSquare(0, 0, 0)}, {oeSquare(1, 0, 1)}});
    TraceCapture tc({74566, 74591});
    ASSERT_EQ(KQglbChkEdgPl(in.num, tolA, &in.gsf, nullptr), 0);
    EXPECT_TRUE(tc.has("numGrpSrf = 2")) << tc.text();
    EXPECT_TRUE(tc.has("bndId:[11] - [23]")) << tc.text();
    EXPECT_TRUE(tc.has("[0][0][1] - [1][0][3]")) << tc.text();
}

}  // namespace
