// The offset boundary and the poles of a model are exact to the chord
// tolerance: every boundary point moved along its offset direction lies on
// the exact offset of its trimming curve, on both sides of a seam, and the
// vertices at a pole or apex carry the exact limit normal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "kqjob.h"
#include "kqmdlface.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

struct OfsCase {
    double chktol;
    int32_t ofsDir;
};

class BoundaryOffset : public testing::TestWithParam<std::tuple<int, OfsCase>> {};

// Offset ±2 (tool diameter 4).
TEST_P(BoundaryOffset, EveryBoundaryPointOnTheExactOffsetCurve) {
    const kqt::SampleFace fc = kqt::sampleFaces()[size_t(std::get<0>(GetParam()))];
    const OfsCase oc = std::get<1>(GetParam());
    kqt::ModelDb db;
    kqt::JobData job;
    auto made = fc.make(db);
    const int32_t id = db.id(made.first);
    const tolIn tol = kqt::usualTol(oc.chktol, 4.0);
    kqt::ModelBuild b = kqt::buildModel(id, tol, oc.ofsDir);
    ASSERT_TRUE(b.mdl) << b.st;
    ASSERT_GE(b.st, 0);
    std::vector<std::vector<kqt::Vec2>> uv;
    for (const kqt::Loop& l : made.second) uv.push_back(db.loopUv(l, 256));
    const double d = kqt::signedOffset(oc.ofsDir, tol);
    int32_t worst = 0;
    const double dev = kqt::boundaryOffsetDeviation(b.mdl.get(), fc.an, d, uv, &worst);
    ASSERT_GT(worst, 0);
    const mdlBpt& w = b.mdl->bptSP[worst - 1];
    std::printf("    %-14s chktol %.3f ofs %+4.1f  bpt %5d  dev %.3fx at point %d (%.4f %.4f %.4f)\n",
                fc.name, oc.chktol, d, b.mdl->bptnum, dev / oc.chktol, worst, w.pntA[0], w.pntA[1],
                w.pntA[2]);
    EXPECT_LE(dev, oc.chktol) << dev / oc.chktol << "x at point " << worst << " (" << w.pntA[0]
                              << ", " << w.pntA[1] << ", " << w.pntA[2] << ") direction ("
                              << w.nrmA[0] << ", " << w.nrmA[1] << ", " << w.nrmA[2] << ")";
}

std::string caseName(const testing::TestParamInfo<std::tuple<int, OfsCase>>& info) {
    const OfsCase oc = std::get<1>(info.param);
    return std::string(kqt::sampleFaces()[size_t(std::get<0>(info.param))].name) + "_tol" +
           std::to_string(int(oc.chktol * 1000 + 0.5)) + "e3_" +
           (oc.ofsDir == OFS_ALONG ? "plus2" : "minus2");
}

INSTANTIATE_TEST_SUITE_P(KQglbNMdlSrf, BoundaryOffset,
                         testing::Combine(testing::Range(0, 8),
                                          testing::Values(OfsCase{0.01, OFS_ALONG},
                                                          OfsCase{0.01, OFS_AGAINST},
                                                          OfsCase{0.001, OFS_ALONG},
                                                          OfsCase{0.001, OFS_AGAINST})),
                         caseName);

// The vertices of a pole row carry the limit normal of the surface there:
// the axis on the sphere's pole, and on the cone's apex the normal of the
// vertex's own generator line, so that the offset pole is one point and
// the offset apex row the exact circle.
TEST(KQglbNMdlSrf, PoleAndApexVerticesCarryTheExactLimitNormal) {
    struct Case {
        const char* name;
        int face;  // index into sampleFaces()
        double vPole;
    } cases[] = {{"sphere cap, north pole", 4, kqt::kPi / 2}, {"cone, apex", 3, -10.0}};
    for (const Case& cs : cases)
        for (double chktol : {0.01, 0.001}) {
            SCOPED_TRACE(std::string(cs.name) + " chktol " + std::to_string(chktol));
            const kqt::SampleFace fc = kqt::sampleFaces()[size_t(cs.face)];
            kqt::ModelDb db;
            kqt::JobData job;
            auto made = fc.make(db);
            kqt::ModelBuild b = kqt::buildModel(db.id(made.first), kqt::usualTol(chktol, 4.0), OFS_ALONG);
            ASSERT_TRUE(b.mdl) << b.st;
            const mdlSP* m = b.mdl.get();
            const int32_t row = std::fabs(m->vprmSP[0] - cs.vPole) < 1e-12 ? 0 : m->vnum;
            ASSERT_LT(std::fabs(m->vprmSP[row] - cs.vPole), 1e-12);
            double worst = 0;
            for (int32_t i = 0; i <= m->unum; ++i) {
                const mdlVtx& x = m->vtxSP[row * (m->unum + 1) + i];
                const double u = m->uprmSP[i];
                double n[3] = {0, 0, 1};
                if (cs.face == 3) {  // unit(cos u, sin u, -1/2)
                    const double l = std::sqrt(1.25);
                    n[0] = std::cos(u) / l;
                    n[1] = std::sin(u) / l;
                    n[2] = -0.5 / l;
                }
                for (int k = 0; k < 3; ++k) worst = std::fmax(worst, std::fabs(x.nrmA[k] - n[k]));
            }
            EXPECT_LT(worst, 1e-9);
        }
}

}  // namespace
