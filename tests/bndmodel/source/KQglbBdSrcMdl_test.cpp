// Source surface models: which sides are built, the mesh inquiry, the
// extra-offset copy.
#include <gtest/gtest.h>

#include <cstdlib>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

struct Models {
    mdlSP* l = nullptr;
    mdlSP* r = nullptr;
    ~Models() {
        std::free(l);
        std::free(r);
    }
};

TEST(KQglbBdSrcMdl, SidesInquiryAndOffsetCopy) {
    kqt::ModelDb db;
    kqt::JobData jd;
    const kqt::BdPair pr = kqt::planarPair(db, 90);
    kqt::BdLine bl(db, pr.a, pr.shared);
    ASSERT_NE(bl.line(), nullptr);
    kqt::LeakCheck lc;
    {
        Models m;
        ASSERT_EQ(KQglbBdSrcMdl(bl.line(), BD_LEFT, 1, 2.0, 0.01, &m.l, &m.r), 0);
        EXPECT_NE(m.l, nullptr);
        EXPECT_EQ(m.r, nullptr);
    }
    Models plain;
    ASSERT_EQ(KQglbBdSrcMdl(bl.line(), BD_BOTH, 1, 2.0, 0.01, &plain.l, &plain.r), 0);
    ASSERT_NE(plain.r, nullptr);
    // Flagged with an extra offset of exactly 0.01: no copy; 0.2: moved.
    std::vector<uint8_t> flags(2, 1);
    jd.ofsFlags(flags);
    jd.cam.addOfsVal = 0.01;
    {
        Models m;
        ASSERT_EQ(KQglbBdSrcMdl(bl.line(), BD_BOTH, 1, 2.0, 0.01, &m.l, &m.r), 0);
        EXPECT_EQ(m.l->vtxSP[0].pntA[2], plain.l->vtxSP[0].pntA[2]);
    }
    jd.cam.addOfsVal = 0.2;
    {
        Models m;
        ASSERT_EQ(KQglbBdSrcMdl(bl.line(), BD_BOTH, 1, 2.0, 0.01, &m.l, &m.r), 0);
        EXPECT_NEAR(m.l->vtxSP[0].pntA[2], plain.l->vtxSP[0].pntA[2] + 0.2, 1e-9);
    }
    // No mesh to build for the left face: no pool, its slot as left.
    db.storedMesh(pr.a, nullptr);
    {
        Models m;
        const int64_t pools = RsPoolLive();
        ASSERT_EQ(KQglbBdSrcMdl(bl.line(), BD_LEFT, 1, 2.0, 0.01, &m.l, &m.r), 0);
        EXPECT_EQ(m.l, nullptr);
        EXPECT_EQ(RsPoolLive(), pools);
    }
    Models bad;
    EXPECT_EQ(KQglbBdSrcMdl(bl.line(), 3, 1, 2.0, 0.01, &bad.l, &bad.r), BDSRCMDL_ARG);
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbBdSrcMdl(bl.line(), BD_RIGHT, 1, 2.0, 0.01, &bad.l, &bad.r), BDSRCMDL_POOL);
    RsFailReset();
    EXPECT_EQ(bad.r, nullptr);
}

}  // namespace
