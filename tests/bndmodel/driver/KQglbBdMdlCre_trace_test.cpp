// The titles and lines the boundary model writes: trace titles while
// debugging, the error lines on standard output.
#include <gtest/gtest.h>

#include <memory>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

TEST(KQglbBdMdlCre, TraceTitlesAsSpelled) {
    kqt::ModelDb db;
    kqt::JobData jd;
    const kqt::BdPair pr = kqt::planarPair(db, 30);
    kqt::BdLine bl(db, pr.a, pr.shared);
    std::vector<uint8_t> pins(16, 0);
    pins[0] = 1;
    jd.pinFlags(pins);
    jd.cam.rcalR = 0.5, jd.cam.pinRratio = 1;
    // The capture has to stand before the build, because the titles are written during that call.
    kqt::TraceCapture tc({78403, 78412, 567707, 78404, 78413});
    mdlSP* m = nullptr;
    ASSERT_EQ(KQglbBdMdlCre(bl.line(), 1, 2.0, 0, 0, 0, 0, 0, 0, 0, 0.01, &m), 0);
    kqt::BdMdlPtr mp(m);
    EXPECT_TRUE(tc.has("##### lftmdlSPP_OUT [KQglbfBdSrcMdl] #####"));
    EXPECT_TRUE(tc.has("##### rgtmdlSPP_OUT [KQglbfBdSrcMdl] #####"));
    EXPECT_TRUE(tc.has("##### bndmdlSPP_OUT [KQglbfBdMdlChg] #####"));
    EXPECT_TRUE(tc.has("##### itphdrSPP_OUT [KQglbBdItpCre] #####"));
    EXPECT_TRUE(tc.has("##### plylinSPP_OUT [KQglbBdPlySmp] #####"));
    EXPECT_TRUE(tc.has("\tbndid="));
}

// The second polyline has one point where the first and third have two, and the call answers with
// its argument status.
TEST(KQglbBdItpNum, ErrorLineOnStandardOutput) {
    kqt::BdArena ar;
    plylinSP* a = ar.poly({{0, 0, 0}, {1, 0, 0}});
    plylinSP* b = ar.poly({{0, 0, 0}});
    double tolA[2] = {0.01, 0.0002617993877991494};
    itphdrSP* h = nullptr;
    // Capturing starts just before the call and GetCapturedStdout ends it. The text is compared
    // whole, so an extra line or a lost newline fails the test.
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbBdItpNum(&ar.ctr, 0, 0, 0, 0, a, b, a, 1, 2.0, 0.01, tolA, &h), BDITPNUM_ARG);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "KQglbBdItpNum ERR: stat=-2\n");
}

// The call gets a null first argument and a zeroed header, so no sections have to be built first.
// Status and text are checked separately, as the caller sees one and the console the other.
TEST(KQglbBdPrdDwn, ErrorLineOnStandardOutput) {
    itphdrSP h{};
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbBdPrdDwn(nullptr, 0, 0.0, &h), BDPRDDWN_ARG);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "### KQglbBdPrdDwn ERROR : status = -2\n");
}

}  // namespace
