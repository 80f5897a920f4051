#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KQglbGau.h"
#include "KQglbMdl.h"
#include "gaufix.h"
#include "kqgrid.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

using gfx::P2;

// Two square lobes touching at their common corner (4, 4), both turning
// counter-clockwise: the loop meets itself there.
const std::vector<P2> kLobes = {{1, 1}, {4, 1}, {4, 4}, {7, 4}, {7, 7}, {4, 7}, {4, 4}, {1, 4}};

struct Out {
    int32_t st;
    std::string text;
    int32_t n3, n2;
};

// The gouge detection of the lobes; oneLine puts every point on
// one boundary line, so that the touch is not at a corner of the lines.
Out run(bool oneLine) {
    kqt::JobData job;
    job.cam.gauChkLen = 0.01;
    job.cam.gauChkAng = 0.2;
    job.cam.gauDelWid = 0.05;
    gfx::Pool pool;
    auto g = kqt::planeGrid(8, 8);
    gfx::Dense d = gfx::densify(kLobes);
    if (oneLine)
        for (auto& s : d.side) s = 0;
    etmpPly ply2{}, ply3{};
    egauHdr inf{};
    gfx::fill(pool.p, g->get(), d, &ply2);
    double tol[2] = {1e-6, 1e-6};
    kq::gauKeepFlg = 0;
    Out o{};
    testing::internal::CaptureStdout();
    o.st = KQglbEGauPly(pool.p, g->get(), &ply2, &inf, tol, &ply3);
    o.text = testing::internal::GetCapturedStdout();
    o.n3 = ply3.pntnum;
    o.n2 = int32_t(d.pts.size());
    return o;
}

TEST(KQglbEGauChk, TouchAtACornerOfTheLinesIsNoGouge) {
    kqt::LeakCheck lc;
    Out o = run(false);
    ASSERT_GE(o.st, 0);
    // Unlinked before any judgment: nothing reported, nothing removed.
    EXPECT_EQ(o.text, "");
    EXPECT_EQ(o.n3, o.n2);
    EXPECT_EQ(kq::gauKeepFlg, 0);
}

TEST(KQglbEGauChk, TouchInsideOneLineGoesToTheJudgment) {
    kqt::LeakCheck lc;
    Out o = run(true);
    ASSERT_GE(o.st, 0);
    // The pair stays a gouge candidate; the lobe turns the same way as the
    // rest and is wide, so it is kept.
    EXPECT_NE(o.text.find("\tGauji Judgment : Removal -> Not Removal\n"), std::string::npos) << o.text;
    EXPECT_EQ(kq::gauKeepFlg, 1);
    EXPECT_EQ(o.n3, o.n2);
}

TEST(KQglbEGauChk, RayFailureIsReported) {
    kqt::JobData job;
    job.cam.gauChkLen = 0.01;
    job.cam.gauChkAng = 0.2;
    gfx::Pool pool;
    auto g = kqt::planeGrid(8, 8);
    etmpPly ply2{}, ply3{};
    egauHdr inf{};
    gfx::fill(pool.p, g->get(), gfx::densify(kLobes), &ply2);
    double tol[2] = {1e-6, 1e-6};
    PfFaultSet("FkRaySegIsc", 0, 1, -5);
    EXPECT_EQ(KQglbEGauPly(pool.p, g->get(), &ply2, &inf, tol, &ply3), EGAUPLY_JUDGE);
    PfFaultClear();
    EXPECT_EQ(ply3.pntnum, 0);
}

}  // namespace
