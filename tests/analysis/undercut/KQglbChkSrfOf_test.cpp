// Undercut check of stand-in faces against the closed forms of their
// sampled normals; statuses, outputs and release on every failure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "KQglbAna.h"
#include "entsup.h"
#include "kqdb.h"
#include "kqfc.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;
constexpr double kDeg = kPi / 180.0;
constexpr double kRad = 180.0 / kPi;

// Elevation (degrees) of the normal of z = uv/10 at (u, v).
double saddleElev(double u, double v) { return std::atan(10.0 / std::hypot(u, v)) * kRad; }

// Elevation of the rational quarter arc of the B-spline sphere (equator to
// pole) at segment fraction t.
double bspSphereElev(double t) {
    // Weight of the middle control point, cos 45°, which makes the rational quadratic an exact
    // quarter circle.
    const double w = std::sqrt(0.5);
    const double d = (1 - t) * (1 - t) + 2 * t * (1 - t) * w + t * t;
    // The control heights are 0, 10 and 10, so the first term drops out. At t = 0.5 this gives
    // 6.036 / 0.854 = 7.071, an elevation of 45°.
    const double z = (2 * t * (1 - t) * w * 10 + t * t * 10) / d;
    return std::asin(z / 10) * kRad;
}

// One face with its expected answer. a0 is the highest and a1 the lowest sampled elevation of the
// normal in degrees. In the table, cls is 0 for normals that all point up, 1 for all down, 2 for
// both and 3 for all horizontal; hoflg is 1 for the horizontal planes.
struct Case {
    const char* name;
    std::function<kqt::Face(kqt::ModelDb&)> build;
    int32_t sts, cls, hoflg;
    double a0, a1;
};

// Expected angles belong to the samples, not to the exact surface. The half turn is stepped at
// 0.5°, 15.5° and on through 90.5°, so its highest elevation is 89.5° and not 90°. The saddle
// flattens towards its origin, so its extremes come from the samples nearest to and farthest from
// it: about 87.9° and 36.2°.
const Case kCases[] = {
    {"planeUp", [](kqt::ModelDb& db) { return kqt::planeHole(db).face; }, 0, 0, 1, 90, 90},
    {"planeDown", [](kqt::ModelDb& db) { return kqt::areaFace(db, kqt::fcPlaneDown()); }, 0, 1, 1,
     -90, -90},
    {"verticalHalfCylinder", [](kqt::ModelDb& db) { return kqt::halfCylinder(db).face; }, 0, 3, 0,
     0, 0},
    {"cone", [](kqt::ModelDb& db) { return kqt::coneApex(db).face; }, 0, 1, 0,
     -std::atan(0.5) * kRad, -std::atan(0.5) * kRad},
    {"lineRevolution", [](kqt::ModelDb& db) { return kqt::revolution(db).face; }, 0, 1, 0,
     -std::atan(0.4) * kRad, -std::atan(0.4) * kRad},
    {"horizontalCylinderHalfTurn",
     [](kqt::ModelDb& db) { return kqt::areaFace(db, kqt::fcHorzCylinder(0, kPi)); }, 0, 0, 0,
     89.5, 0.5},
    {"horizontalCylinderFullTurn",
     [](kqt::ModelDb& db) { return kqt::areaFace(db, kqt::fcHorzCylinder(0, 2 * kPi)); }, 0, 2, 0,
     89.5, -89.5},
    // Narrower than 1°: one sample at the middle, inside the range.
    {"horizontalCylinderNarrow",
     [](kqt::ModelDb& db) {
         return kqt::areaFace(db, kqt::fcHorzCylinder(10 * kDeg, 10.4 * kDeg));
     },
     0, 0, 0, 10.2, 10.2},
    // The untrimmed sphere spans both hemispheres; the finer pass keeps
    // the samples above 30°.
    {"sphereCap", [](kqt::ModelDb& db) { return kqt::sphereCap(db).face; }, 0, 0, 0, 89.5, 30.5},
    // No finer sample falls into the band: the first-pass extremes stay.
    {"sphereBand",
     [](kqt::ModelDb& db) {
         // The v steps on the sphere fall at 30.5° and 45.5°, so a band from 31° to 44° lies
         // between them and holds no sample. The status is then 1, and the class is 2 because the
         // whole sphere faces both ways.
         return kqt::rectFace(db, kqt::fxSphere(), {0, 31 * kDeg}, {2 * kPi, 44 * kDeg});
     },
     1, 2, 0, 89.5, -89.5},
    {"saddle",
     [](kqt::ModelDb& db) { return kqt::areaFace(db, kqt::fxBicubic(false, 0.0)); }, 0, 0, 0,
     saddleElev(0.2, 0.3), saddleElev(9.75, 9.6)},
    {"bsplineSphereUpperHalf",
     [](kqt::ModelDb& db) { return kqt::rectFace(db, kqt::fxBsplSphere(), {0, 1}, {4, 2}); }, 0,
     0, 0, bspSphereElev(0.9), bspSphereElev(0.1)},
    {"sweptLine", [](kqt::ModelDb& db) { return kqt::areaFace(db, kqt::fcSweptLine()); }, 0, 0, 0,
     45, 45},
};

TEST(KQglbChkSrfOf, ClassesAndAnglesOfStandInFaces) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        kqt::ModelDb db;
        const kqt::Face face = c.build(db);
        // Starts after the database and the face exist and ends before they are destroyed, so what
        // they hold is the same at both ends.
        kqt::LeakCheck lc;
        double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
        // The starting values differ from those in the table, so an output that was not written
        // shows up.
        int32_t cls = -1, ho = -1;
        double ang[2] = {7, 7};
        EXPECT_EQ(KQglbChkSrfOf(db.id(face), tol, &cls, &ho, ang, 99), c.sts);
        EXPECT_EQ(cls, c.cls);
        EXPECT_EQ(ho, c.hoflg);
        EXPECT_NEAR(ang[0], c.a0, 1e-9);
        EXPECT_NEAR(ang[1], c.a1, 1e-9);
    }
}

// Every line pair of the script file is a segment of length 2 along the
// closed-form normal at its first point (to the rounding of "%f").
TEST(KQglbChkSrfOf, ScriptFileHoldsTheNormalsOfTheFinerPass) {
    // normal maps a point read from the file to the unit normal there; minSamples keeps a nearly
    // empty file from passing.
    struct Sc {
        const char* name;
        std::function<kqt::Face(kqt::ModelDb&)> build;
        std::function<std::array<double, 3>(const double*)> normal;
        size_t minSamples;
    };
    // Both surfaces have radius 10, so dividing by 10 gives a unit normal. The cap keeps the v
    // steps 30.5°, 45.5°, 60.5°, 75.5° and 89.5° for each of 25 u angles; the cylinder has 25
    // angles at least.
    const Sc cases[] = {
        {"sphereCap", [](kqt::ModelDb& db) { return kqt::sphereCap(db).face; },
         [](const double* p) { return std::array<double, 3>{p[0] / 10, p[1] / 10, p[2] / 10}; },
         25 * 5},
        {"horizontalCylinderFullTurn",
         [](kqt::ModelDb& db) { return kqt::areaFace(db, kqt::fcHorzCylinder(0, 2 * kPi)); },
         [](const double* p) { return std::array<double, 3>{p[0] / 10, 0, p[2] / 10}; }, 25},
    };
    for (const Sc& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::InTempDir tmp;
        kqt::ModelDb db;
        const kqt::Face face = c.build(db);
        const int fds = kqt::openDescriptors();
        {
            // The script file is written only while this trace number is on. The inner scope ends
            // the capture before descriptors are counted again and the file is read.
            kqt::TraceCapture tc({77709});
            double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
            int32_t cls, ho;
            double ang[2];
            ASSERT_EQ(KQglbChkSrfOf(db.id(face), tol, &cls, &ho, ang, 99), 0);
        }
        EXPECT_EQ(kqt::openDescriptors(), fds);
        const auto lines = tmp.lines("T_S.sc");
        // Each normal takes four lines: two points, the line through them and the command that
        // stores it.
        ASSERT_EQ(lines.size() % 4, 0u);
        ASSERT_GE(lines.size() / 4, c.minSamples);
        for (size_t i = 0; i < lines.size(); i += 4) {
            double p1[3], p2[3];
            ASSERT_EQ(std::sscanf(lines[i].c_str(), "P1=PNT(%lf, %lf, %lf)", &p1[0], &p1[1], &p1[2]), 3)
                << lines[i];
            ASSERT_EQ(std::sscanf(lines[i + 1].c_str(), "P2=PNT(%lf, %lf, %lf)", &p2[0], &p2[1], &p2[2]), 3)
                << lines[i + 1];
            EXPECT_EQ(lines[i + 2], "L=LIN(P1,P2)");
            EXPECT_EQ(lines[i + 3], "PUT_GEO(L,$WODB)");
            const auto n = c.normal(p1);
            // "%f" rounds each coordinate by up to 5e-7, so a difference can be off by 1e-6.
            // Rounding in p1 also shifts the expected normal slightly, and 2e-6 covers both.
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(p2[k] - p1[k], 2 * n[k], 2e-6) << "line " << i;
        }
    }
}

TEST(KQglbChkSrfOf, SamplesAreTakenWhenTheScriptFileCannotBeOpened) {
    kqt::InTempDir tmp;
    // A directory of the same name makes opening the file fail, while the sampling must go on with
    // its usual answer.
    ASSERT_TRUE(std::filesystem::create_directory("T_S.sc"));
    kqt::ModelDb db;
    const kqt::Face face = kqt::sphereCap(db).face;
    const int fds = kqt::openDescriptors();
    kqt::TraceCapture tc({77709});
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    int32_t cls, ho;
    double ang[2];
    ASSERT_EQ(KQglbChkSrfOf(db.id(face), tol, &cls, &ho, ang, 99), 0);
    EXPECT_EQ(cls, 0);
    EXPECT_NEAR(ang[1], 30.5, 1e-9);
    // The failed opening must not leave a descriptor behind.
    EXPECT_EQ(kqt::openDescriptors(), fds);
}

TEST(KQglbChkSrfOf, NoScriptFileWithoutTracing) {
    kqt::InTempDir tmp;
    kqt::ModelDb db;
    const kqt::Face face = kqt::sphereCap(db).face;
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    int32_t cls, ho;
    double ang[2];
    ASSERT_EQ(KQglbChkSrfOf(db.id(face), tol, &cls, &ho, ang, 99), 0);
    EXPECT_TRUE(tmp.lines("T_S.sc").empty());
}

TEST(KQglbChkSrfOf, ShowsTheConfirmedClassAndTracesTheAnswer) {
    struct Dsp {
        const char* name;
        bool band;
        int32_t cfmflg;
        const char* label;  // null: nothing shown
    };
    // "非負角面データ", "一部負角面データ1" in Shift-JIS.
    const char kNoFukaku[] = "\x94\xf1\x95\x89\x8a\x70\x96\xca\x83\x66\x81\x5b\x83\x5e";
    const char kIch1[] = "\x88\xea\x95\x94\x95\x89\x8a\x70\x96\xca\x83\x66\x81\x5b\x83\x5e\x31";
    // The cap has class 0, so its label appears only when cfmflg is 0 as well; 1 and 99 show
    // nothing. The band is shown even with 99.
    const Dsp cases[] = {
        {"capConfirmed", false, 0, kNoFukaku},
        {"capOtherClass", false, 1, nullptr},
        {"capNone", false, 99, nullptr},
        {"bandWhateverCfmflg", true, 99, kIch1},
    };
    for (const Dsp& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::ModelDb db;
        const kqt::Face face =
            c.band ? kqt::rectFace(db, kqt::fxSphere(), {0, 31 * kDeg}, {2 * kPi, 44 * kDeg})
                   : kqt::sphereCap(db).face;
        // The display list outlives a call, so it is emptied before each case and again after it
        // to keep the count exact.
        EsDspClear();
        kqt::InTempDir tmp;
        kqt::TraceCapture tc({77700});
        double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
        int32_t cls, ho;
        double ang[2];
        // The status is not compared here because it differs by face: 0 for the cap and 1 for the
        // band.
        KQglbChkSrfOf(db.id(face), tol, &cls, &ho, ang, c.cfmflg);
        if (!c.label) {
            EXPECT_EQ(EsDspCount(), 0);
        } else {
            ASSERT_EQ(EsDspCount(), 1);
            EXPECT_STREQ(EsDspGet(0)->label, c.label);
            EXPECT_EQ(EsDspGet(0)->owner, 77710u);
            EXPECT_EQ(EsDspGet(0)->what, 2);
        }
        EXPECT_TRUE(tc.has(c.band ? "offlgP : 2 ICHFUKAKU" : "offlgP : 0 NOFUKAKU"));
        EXPECT_TRUE(tc.has("hoflgP : 0 NOCYOKO"));
        EXPECT_TRUE(tc.has("srfid : " + std::to_string(db.id(face))));
        EsDspClear();
    }
}

TEST(KQglbChkSrfOf, FailuresLeaveTheUndecidedAnswerAndNothingHeld) {
    struct Fail {
        const char* name;
        const char* op;  // fault switch, or null
        int32_t nth;
        bool unknownId;
        int32_t sts, cls;
    };
    // Each fault hits the first call of its operation, in the order the stages run: geometry,
    // loops, conversion, sampling. The answer stays at class 99 throughout, as no stage before the
    // failure can decide it.
    const Fail cases[] = {
        {"unknownFace", nullptr, 0, true, CHKSRFOF_ERR_GEO, 99},
        {"getGeo", "VAdirGetGeo", 1, false, CHKSRFOF_ERR_GEO, 99},
        {"inqFacLp", "VAdirInqFacLp", 1, false, CHKSRFOF_ERR_LOOPS, 99},
        {"getLop", "VAdirGetLop", 1, false, CHKSRFOF_ERR_GETLOP, 99},
        {"conversion", "DOzurChgSrfSY", 1, false, CHKSRFOF_ERR_CONV, 99},
        {"firstEvaluation", "FkSrfEval", 1, false, CHKSRFOF_ERR_CHECK, 99},
        // The first pass has classed nothing when the finer pass fails.
        {"insideTest", "FkSrfUvInOut", 1, false, CHKSRFOF_ERR_CHECK, 99},
    };
    for (const Fail& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::ModelDb db;
        const kqt::Face face = kqt::sphereCap(db).face;
        kqt::LeakCheck lc;
        // The unknown face needs no fault; its id is moved by 1000 below, past the one the
        // database knows.
        if (c.op) PfFaultSet(c.op, 0, c.nth, -1);
        double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
        int32_t cls = -1, ho = -1;
        double ang[2] = {7, 7};
        EXPECT_EQ(KQglbChkSrfOf(c.unknownId ? db.id(face) + 1000 : db.id(face), tol, &cls, &ho, ang, 99),
                  c.sts);
        // Undecided means 99 for both flags and 0 for both angles, so the starting values -1 and 7
        // must have been overwritten.
        EXPECT_EQ(cls, c.cls);
        EXPECT_EQ(ho, 99);
        EXPECT_EQ(ang[0], 0.0);
        EXPECT_EQ(ang[1], 0.0);
    }
}

TEST(KQglbChkSrfOf, NullArgumentsFailWithoutCrash) {
    kqt::ModelDb db;
    const kqt::Face face = kqt::planeHole(db).face;
    kqt::LeakCheck lc;
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    int32_t cls = -1, ho = -1;
    double ang[2] = {7, 7};
    // Even with a null tolerance, the outputs that were passed are set to the undecided answer
    // before the call returns.
    EXPECT_EQ(KQglbChkSrfOf(db.id(face), nullptr, &cls, &ho, ang, 99), CHKSRFOF_ERR_ARG);
    EXPECT_EQ(cls, 99);
    EXPECT_EQ(ho, 99);
    EXPECT_EQ(ang[0], 0.0);
    EXPECT_EQ(KQglbChkSrfOf(db.id(face), tol, nullptr, &ho, ang, 99), CHKSRFOF_ERR_ARG);
    EXPECT_EQ(KQglbChkSrfOf(db.id(face), tol, &cls, nullptr, ang, 99), CHKSRFOF_ERR_ARG);
    EXPECT_EQ(KQglbChkSrfOf(db.id(face), tol, &cls, &ho, nullptr, 99), CHKSRFOF_ERR_ARG);
}

TEST(KQglbChkSrfOf, EveryAllocationFailureGivesAFailureStatus) {
    kqt::ModelDb db;
    const kqt::Face face = kqt::sphereCap(db).face;
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    int32_t cls = -1, ho = -1;
    double ang[2] = {7, 7};
    // The first function makes the call and the second judges each run. The outputs are captured
    // by reference, so the judge sees what that run wrote.
    kqt::sweepAllocFailures(
        [&] { return KQglbChkSrfOf(db.id(face), tol, &cls, &ho, ang, 99); },
        [&](int32_t st, bool failed) {
            // The run without a failed allocation must give the normal answer for the cap, class
            // 0.
            if (!failed) {
                EXPECT_EQ(st, 0);
                EXPECT_EQ(cls, 0);
                EXPECT_GT(RsAllocCount(), 3) << "the sweep reaches the database and the kernel";
                return;
            }
            // Failures are negative, which keeps them apart from the positive status 1 for too few
            // samples.
            EXPECT_LT(st, 0);
            EXPECT_EQ(ho, 99);
            EXPECT_EQ(ang[0], 0.0);
            EXPECT_EQ(ang[1], 0.0);
        });
}

}  // namespace
