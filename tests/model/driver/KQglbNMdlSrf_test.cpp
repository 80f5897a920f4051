/*
 * Runs KQglbNMdlSrf on faces put into a test database and checks the model, the status and the
 * outputs it gives back. A face is handed over by its id, so the database and job data have to
 * exist before the call and outlive it. Plain cases go through build, which creates and deletes
 * the pool and wraps the model in an owner. Tests that need prefilled outputs or a geometry record
 * of their own call the kernel directly. Faults set by operation name force the retry and error
 * paths, and captured stdout or trace lines show what happened inside the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KQglbGau.h"
#include "KQglbMdl.h"
#include "kqdb.h"
#include "kqjob.h"
#include "kqmdlchk.h"
#include "kqmdlface.h"
#include "kqtest.h"
#include "rtsup.h"
#include "vadir.h"

namespace {


using kqt::usualTol;

using FaceCase = kqt::SampleFace;
std::vector<FaceCase> faceCases() { return kqt::sampleFaces(); }

struct Built {
    int32_t st = 0;
    kqt::MdlPtr mdl;
    int32_t cadId = 0;
};

// The tolerance comes in by value, so the call works on this function's own record. spare starts
// at -1 so that the check for 0 proves the call wrote it, and geo starts null, which leaves
// fetching the record to the call. The pool is deleted before any test looks at the model, so the
// model must not point into it.
Built build(int32_t srfId, tolIn tol, int32_t ofsDir, int32_t uvflg = 1) {
    Built b;
    RsPool* pool = RsPoolCreate(78403, 40960);
    EXPECT_NE(pool, nullptr);
    mdlSP* m = nullptr;
    int32_t spare = -1;
    VAdirRec* geo = nullptr;
    b.st = KQglbNMdlSrf(pool, srfId, &tol, ofsDir, uvflg, &m, &spare, &b.cadId, &geo);
    b.mdl.reset(m);
    EXPECT_EQ(spare, 0);
    RsPoolDelete(pool);
    return b;
}

TEST(KQglbNMdlSrf, EndToEndModelsKeepTheirInvariants) {
    for (const FaceCase& fc : faceCases()) {
        for (int32_t ofs : {OFS_NONE, OFS_ALONG, OFS_AGAINST}) {
            SCOPED_TRACE(std::string(fc.name) + " OfsDir " + std::to_string(ofs));
            kqt::ModelDb db;
            kqt::JobData job;
            auto [face, loops] = fc.make(db);
            int32_t id = db.id(face);
            // Declared after the database and job data but before b: locals die in reverse order,
            // so b has freed its model by the time lc ends.
            kqt::LeakCheck lc;
            Built b = build(id, usualTol(), ofs);
            ASSERT_GE(b.st, 0);
            // A positive status passes as long as a model comes with it; only NMDLSRF_SMALL is
            // ruled out for these faces.
            ASSERT_NE(b.st, NMDLSRF_SMALL);
            ASSERT_TRUE(b.mdl);
            EXPECT_EQ(b.mdl->entid, id);
            for (const std::string& v : kqt::modelViolations(b.mdl.get())) ADD_FAILURE() << v;
            std::vector<std::vector<std::array<double, 2>>> uv;
            for (const kqt::Loop& l : loops) uv.push_back(db.loopUv(l));
            for (const std::string& v : kqt::faceStateViolations(b.mdl.get(), uv, fc.uPeriod, 0, 1e-6))
                ADD_FAILURE() << v;
            EXPECT_LT(kqt::boundaryPointDistance(b.mdl.get(), db.surface(face)), 0.01);
            // Offset directions only with an offset side.
            for (int k = 0; k < b.mdl->bptnum; ++k) {
                const double* n = b.mdl->bptSP[k].nrmA;
                double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                // Without an offset side the direction must be exactly zero, so no tolerance is
                // used. With one, 0.5 merely tells a real direction from a zeroed one; it does not
                // demand unit length.
                if (ofs == OFS_NONE) EXPECT_EQ(l, 0.0) << k;
                else EXPECT_GT(l, 0.5) << k;
            }
            // The box is the surface's, interleaved per axis.
            for (int a = 0; a < 3; ++a) EXPECT_LE(b.mdl->mnmxA[2 * a], b.mdl->mnmxA[2 * a + 1]);
        }
    }
}

// Convex faces offset outwards have no gouge: the gouge removal must not
// report one, least of all where a loop meets the seam of its surface.
TEST(KQglbNMdlSrf, ConvexFacesOffsetOutwardsReportNoGouge) {
    for (const FaceCase& fc : faceCases()) {
        const std::string name = fc.name;
        if (name != "full_cylinder" && name != "cone_apex" && name != "sphere_cap" &&
            name != "revolution")
            continue;
        SCOPED_TRACE(name);
        kqt::ModelDb db;
        kqt::JobData job;
        auto made = fc.make(db);
        int32_t id = db.id(made.first);
        // The gouge report would go to stdout, so the output is held around the build and then
        // searched for the word.
        testing::internal::CaptureStdout();
        Built b = build(id, usualTol(), OFS_ALONG);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(b.st, 0);
        EXPECT_EQ(out.find("Gauji"), std::string::npos) << out;
    }
}

TEST(KQglbNMdlSrf, RowsOnlyWithUVflgAndCadIdFromTheRecord) {
    kqt::ModelDb db;
    kqt::JobData job;
    auto f = kqt::planeHole(db, 0x00abcdef);
    Built b = build(db.id(f.face), usualTol(), OFS_ALONG, 0);
    ASSERT_TRUE(b.mdl);
    EXPECT_EQ(b.mdl->uprmSP, nullptr);
    EXPECT_EQ(b.mdl->vprmSP, nullptr);
    EXPECT_EQ(b.cadId, 0x00abcdef);
    EXPECT_TRUE(kqt::modelViolations(b.mdl.get()).empty());
}

TEST(KQglbNMdlSrf, SmallToolBuildsWithoutAnOffsetSide) {
    kqt::ModelDb db;
    kqt::JobData job;
    auto f = kqt::halfCylinder(db);
    // OfsVal 0.005 is below the distance tolerance: no offset side.
    Built b = build(db.id(f.face), usualTol(0.01, 0.01), OFS_ALONG);
    ASSERT_TRUE(b.mdl);
    for (int k = 0; k < b.mdl->bptnum; ++k) EXPECT_EQ(b.mdl->bptSP[k].nrmA[0], 0.0);
}

TEST(KQglbNMdlSrf, AssemblyOutOfMemoryRetriesWithDoubledTolerance) {
    struct Case {
        const char* name;
        double chktol;
    } cases[] = {{"0.0001", 0.0001}, {"0.00001", 0.00001}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        kqt::ModelDb db;
        kqt::JobData job;
        auto f = kqt::planeHole(db, 0x42);
        int32_t id = db.id(f.face);
        kqt::LeakCheck lc;
        // Every assembly of the call fails.
        PfFaultClear();
        // The third argument 0 fails every call, so no attempt can succeed and the retries run to
        // their end.
        PfFaultSet("malloc KQglbNOtDtCre", 0, 0, 0);
        tolIn tol = usualTol(cs.chktol);
        RsPool* pool = RsPoolCreate(78403, 40960);
        // A non-null start value makes the null check below prove that the output was cleared.
        mdlSP* m = reinterpret_cast<mdlSP*>(0x1);
        int32_t spare = 0, cad = 0;
        VAdirRec* geo = nullptr;
        testing::internal::CaptureStdout();
        int32_t st = KQglbNMdlSrf(pool, id, &tol, OFS_ALONG, 1, &m, &spare, &cad, &geo);
        std::string out = testing::internal::GetCapturedStdout();
        RsPoolDelete(pool);
        EXPECT_EQ(st, NMDLSRF_NOMEM);
        EXPECT_EQ(m, nullptr);
        // The retries coarsen the tolerance, but the caller's record must still hold the value it
        // came with.
        EXPECT_EQ(tol.chktol, cs.chktol);
        // Ten attempts go with nine messages, because after the last failure no further tolerance
        // is tried.
        EXPECT_EQ(PfCalls("malloc KQglbNOtDtCre"), 10);
        // The db value is the 0x42 given to planeHole, as eight hex digits; the file value is the
        // face id in decimal.
        std::string msg =
            "### WARNING : Surface Modeling  db=00000042 file=" + std::to_string(id) + " ###\n"
            "    >>> Output Memoly Allocation Error (Adjust Tolerance)\n";
        size_t n = 0;
        for (size_t at = out.find(msg); at != std::string::npos; at = out.find(msg, at + 1)) ++n;
        EXPECT_EQ(n, 9u) << out;
    }
}

TEST(KQglbNMdlSrf, RetryToleranceSequence) {
    // The tolerance of each attempt shows in the trace line the attempt
    // prints first.
    kqt::ModelDb db;
    kqt::JobData job;
    auto f = kqt::planeHole(db);
    int32_t id = db.id(f.face);
    PfFaultClear();
    PfFaultSet("malloc KQglbNOtDtCre", 0, 0, 0);
    std::vector<double> seen;
    {
        kqt::TraceCapture cap({77732});
        tolIn tol = usualTol(0.00001);
        RsPool* pool = RsPoolCreate(78403, 40960);
        mdlSP* m = nullptr;
        int32_t spare = 0, cad = 0;
        VAdirRec* geo = nullptr;
        testing::internal::CaptureStdout();
        KQglbNMdlSrf(pool, id, &tol, OFS_ALONG, 1, &m, &spare, &cad, &geo);
        testing::internal::GetCapturedStdout();
        RsPoolDelete(pool);
        for (const std::string& l : cap.lines()) {
            double c;
            // Only a line that begins with chktol= and a number converts, so other trace lines are
            // skipped.
            if (std::sscanf(l.c_str(), "chktol=%lf", &c) == 1) seen.push_back(c);
        }
    }
    PfFaultClear();
    // A wrong count has to end the test here, since the lines below index up to seen[9].
    ASSERT_EQ(seen.size(), 10u);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(seen[i], 0.00001 * std::pow(2.0, i), 1e-12) << i;
    // Doubling from 0.00001 reaches 0.00256 at the ninth attempt. The tenth does not go on to
    // 0.00512 but jumps to 0.01.
    EXPECT_NEAR(seen[9], 0.01, 1e-12);
}

TEST(KQglbNMdlSrf, FailingStagesGiveTheirStatusAndClearOutputs) {
    struct Case {
        const char* name;
        const char* op;
        int64_t nth;  // 0: every call
        int32_t expected;
    } cases[] = {
        {"geometry record", "VAdirGetGeo", 1, NMDLSRF_GETGEO},
        {"face loops", "VAdirInqFacLp", 1, NMDLSRF_FACLP},
        {"loop", "VAdirGetLop", 1, NMDLSRF_GETLOP},
        {"surface conversion", "DOzurChgSrfSY", 1, NMDLSRF_CHGSRF},
        {"surface box", "FkSrfBox", 0, NMDLSRF_BOX},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        kqt::ModelDb db;
        kqt::JobData job;
        auto f = kqt::planeHole(db, 7);
        int32_t id = db.id(f.face);
        kqt::LeakCheck lc;
        PfFaultSet(cs.op, 0, cs.nth, -1);
        Built b = build(id, usualTol(), OFS_ALONG);
        EXPECT_EQ(b.st, cs.expected);
        // Only a failing box leaves the assembled block for the caller.
        EXPECT_EQ(b.mdl != nullptr, cs.expected == NMDLSRF_BOX);
    }
    {
        // No database is set up in this block. A null record slot must be refused, and the outputs
        // prefilled with 0x1 and 5 must be cleared all the same.
        kqt::LeakCheck lc;
        tolIn tol = usualTol();
        mdlSP* m = reinterpret_cast<mdlSP*>(0x1);
        int32_t spare = 5, cad = 5;
        RsPool* pool = RsPoolCreate(78403, 40960);
        EXPECT_EQ(KQglbNMdlSrf(pool, 1, &tol, 1, 1, &m, &spare, &cad, nullptr), NMDLSRF_NOGEOSLOT);
        RsPoolDelete(pool);
        EXPECT_EQ(m, nullptr);
        EXPECT_EQ(spare, 0);
        EXPECT_EQ(cad, 0);
    }
    {
        kqt::ModelDb db;
        kqt::JobData job;
        kqt::LeakCheck lc;
        // Nothing was put into this database, so the id finds no record and the status is the same
        // as for a failed read.
        Built b = build(0x01000999, usualTol(), OFS_ALONG);
        EXPECT_EQ(b.st, NMDLSRF_GETGEO);
        EXPECT_FALSE(b.mdl);
    }
}

TEST(KQglbNMdlSrf, CallerRecordIsTakenOverAndGougeStateReset) {
    kqt::ModelDb db;
    kqt::JobData job;
    auto f = kqt::halfCylinder(db);
    int32_t id = db.id(f.face);
    kqt::LeakCheck lc;
    VAdirRec* geo = nullptr;
    // The record is fetched here first, so the call receives a filled slot. It must come back
    // null, which leaves the caller nothing to release.
    ASSERT_EQ(VAdirGetGeo(id, 1, &geo), 0);
    tolIn tol = usualTol();
    RsPool* pool = RsPoolCreate(78403, 40960);
    mdlSP* m = nullptr;
    int32_t spare = 0, cad = 0;
    // Preset as if left over from an earlier surface, so the call does not start from a clean
    // state.
    kq::gauKeepFlg = 1;
    int32_t st = KQglbNMdlSrf(pool, id, &tol, OFS_ALONG, 1, &m, &spare, &cad, &geo);
    RsPoolDelete(pool);
    kqt::MdlPtr mdl(m);
    EXPECT_GE(st, 0);
    EXPECT_EQ(geo, nullptr);
    EXPECT_EQ(kq::gauSrfId, id);
    ASSERT_TRUE(mdl);
    // The flag of the first boundary line is compared with the state after the call: 1 goes with
    // 1, and any other value with 0.
    EXPECT_EQ(mdl->blnSP[0].gauflg, kq::gauKeepFlg == 1 ? 1 : 0);
}

}  // namespace
