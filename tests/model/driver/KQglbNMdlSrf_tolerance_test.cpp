// The finished model of every sample face follows the exact surface (no
// offset) or the exact offset surface (along and against the normal)
// within the chord tolerance, measured by the closed forms of the faces,
// independently of the kernel.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kqjob.h"
#include "kqmdlface.h"
#include "kqtest.h"

namespace {

struct TolCase {
    double chktol;
    int32_t ofsDir;
};

class GridTolerance : public testing::TestWithParam<std::tuple<int, TolCase>> {};

TEST_P(GridTolerance, EveryCellWithinTheChordTolerance) {
    const kqt::SampleFace fc = kqt::sampleFaces()[size_t(std::get<0>(GetParam()))];
    const TolCase tc = std::get<1>(GetParam());
    kqt::ModelDb db;
    kqt::JobData job;
    auto made = fc.make(db);
    const int32_t id = db.id(made.first);
    const tolIn tol = kqt::usualTol(tc.chktol);
    kqt::ModelBuild b = kqt::buildModel(id, tol, tc.ofsDir);
    ASSERT_TRUE(b.mdl) << b.st;
    // These faces need no density beyond the limits: the warning would
    // mean a cap was hit.
    EXPECT_EQ(b.st, 0);
    std::array<double, 2> at{};
    const double d = kqt::signedOffset(tc.ofsDir, tol);
    const double dev = kqt::gridDeviation(b.mdl.get(), fc.an, d, &at);
    std::printf("    %-14s chktol %.3f ofs %+4.1f  grid %4dx%-4d vtx %7d  %8.1f ms  dev %.3fx at "
                "(%.3f, %.3f)\n",
                fc.name, tc.chktol, d, b.mdl->unum, b.mdl->vnum, b.mdl->vtxnum, b.ms,
                dev / tc.chktol, at[0], at[1]);
    EXPECT_LE(dev, tc.chktol) << dev / tc.chktol << "x at (" << at[0] << ", " << at[1] << ")";
}

std::string caseName(const testing::TestParamInfo<std::tuple<int, TolCase>>& info) {
    const TolCase tc = std::get<1>(info.param);
    static const char* kOfs[] = {"none", "along", "against"};
    std::string tol = std::to_string(int(tc.chktol * 1000 + 0.5));
    return std::string(kqt::sampleFaces()[size_t(std::get<0>(info.param))].name) + "_tol" + tol +
           "e3_" + kOfs[tc.ofsDir];
}

INSTANTIATE_TEST_SUITE_P(
    KQglbNMdlSrf, GridTolerance,
    testing::Combine(testing::Range(0, 8),
                     testing::Values(TolCase{0.01, OFS_NONE}, TolCase{0.01, OFS_ALONG},
                                     TolCase{0.01, OFS_AGAINST}, TolCase{0.003, OFS_NONE},
                                     TolCase{0.003, OFS_ALONG}, TolCase{0.003, OFS_AGAINST},
                                     TolCase{0.001, OFS_NONE}, TolCase{0.001, OFS_ALONG},
                                     TolCase{0.001, OFS_AGAINST})),
    caseName);

}  // namespace
