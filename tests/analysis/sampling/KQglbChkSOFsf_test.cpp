// Free-form sampling: the patch fractions of both passes, the face's own
// range where it covers too little of the patch grid, and too few samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "KQglbAna.h"
#include "kqdb.h"
#include "kqfc.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

std::set<double> uOf(const std::vector<std::array<double, 2>>& uv) {
    std::set<double> s;
    for (const auto& p : uv) s.insert(std::round(p[0] * 1e9) / 1e9);
    return s;
}

TEST(KQglbChkSOFsf, FirstPassSamplesThreeFractionsOfEveryPatch) {
    kqt::LeakCheck lc;
    kqt::SrfPtr srf(kqt::fxBicubic(false, 0.0));
    double mx[3] = {0, 0, -1}, mn[3] = {0, 0, 1};
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    kqt::TraceCapture tc({77707});
    ASSERT_EQ(KQglbChkSOFsf(srf.get(), mx, mn, tol, 0), 0);
    const auto uv = kqt::tracedUv(tc.lines());
    EXPECT_EQ(uv.size(), 4u * 3u * 3u * 3u);
    // Patch breaks u 0, 2, 5, 7.5, 10.
    const std::set<double> want = {0.2, 1, 1.8, 2.3, 3.5, 4.7, 5.25, 6.25, 7.25, 7.75, 8.75, 9.75};
    EXPECT_EQ(uOf(uv), want);
}

TEST(KQglbChkSOFsf, FinerPassOverANarrowRangeSamplesTheRangeItself) {
    kqt::LeakCheck lc;
    kqt::SrfPtr srf(kqt::fxBicubic(false, 0.0));
    srf->prmA[0] = 0.5;  // inside the first patch [0, 2]: 3 of its 5 positions
    srf->prmA[1] = 1.5;
    double mx[3] = {0, 0, -1}, mn[3] = {0, 0, 1};
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    kqt::TraceCapture tc({77707});
    ASSERT_EQ(KQglbChkSOFsf(srf.get(), mx, mn, tol, 1), 0);
    const auto uv = kqt::tracedUv(tc.lines());
    const std::set<double> want = {0.6, 0.8, 1.0, 1.2, 1.4};
    EXPECT_EQ(uOf(uv), want);
    EXPECT_EQ(uv.size(), 5u * 3u * 5u);
    EXPECT_TRUE(tc.has("numAreaU:3 numAreaV:15"));
}

TEST(KQglbChkSOFsf, TooFewInsideSamplesGiveElevenAndPartlyUndercut) {
    // A face far smaller than a patch: no grid position and no position of
    // the area pattern falls inside it.
    kqt::ModelDb db;
    const kqt::Face face = kqt::rectFace(db, kqt::fxBicubic(false, 0.0), {0.21, 0.31}, {0.29, 0.39});
    kqt::SrfPtr srf(db.trimmed(face));
    ASSERT_TRUE(srf);
    kqt::LeakCheck lc;
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    double mx[3] = {0, 0, -1}, mn[3] = {0, 0, 1};
    EXPECT_EQ(KQglbChkSOFsf(srf.get(), mx, mn, tol, 1), CHKSOFSF_FEW);
    double mx2[3] = {0, 0, -1}, mn2[3] = {0, 0, 1};
    int32_t cls = 99;
    EXPECT_EQ(KQglbChkSOSwt(srf.get(), mx2, mn2, tol, &cls, 99, 1), CHKSOSWT_FIN_FEW);
    EXPECT_EQ(cls, 99);
}

TEST(KQglbChkSOFsf, FailedSamples) {
    kqt::LeakCheck lc;
    kqt::SrfPtr srf(kqt::fxBicubic(false, 0.0));
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    double mx[3] = {0, 0, -1}, mn[3] = {0, 0, 1};
    PfFaultSet("FkSrfEval", 0, 3, -1);
    EXPECT_EQ(KQglbChkSOFsf(srf.get(), mx, mn, tol, 0), CHKSOFSF_ERR_GRID);
    PfFaultClear();
    srf->prmA[1] = 1.5;
    PfFaultSet("FkSrfUvInOut", 0, 2, -1);
    EXPECT_EQ(KQglbChkSOFsf(srf.get(), mx, mn, tol, 1), CHKSOFSF_ERR_AREA);
}

}  // namespace
