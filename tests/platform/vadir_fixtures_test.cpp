// The record print of the figure library, the builder's own conveniences
// and the common-data builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "KQglbTrc.h"
#include "KQglbJobd.h"
#include "entsup.h"
#include "kqdb.h"
#include "kqjob.h"
#include "kqsurf.h"
#include "kqtest.h"
#include "vadir.h"
#include "vivor.h"

namespace {

// Covers the record print, the trimmed surface built from the model database, and the job-data
// builder, each in its own test. Printed text is read back through a TraceCapture. The number in
// kDsc is the one both captures list, so a change to one has to be made in the others. The job
// test works on the global KQjobdCommon, which must hold its earlier pointers again once the
// builder's scope ends.
const RsTrcDsc kDsc = {75642, "VIvorSnpOutTest"};

TEST(VIvorSnpOut, PrintsOnlyWhileTracing) {
    kqt::ModelDb db;
    kqt::HalfCyl h = kqt::halfCylinder(db);
    VAdirRec *top = nullptr, *geo = nullptr;
    ASSERT_EQ(VAdirGetTop(db.id(h.left), &top), 0);
    ASSERT_EQ(VAdirGetGeo(db.curveId(h.left), 1, &geo), 0);
    const char* kBnd = "\x8b\xab\x8a\x45\x90\xfc\x8f\xee\x95\xf1";
    // These six bytes are also the tail of kBnd, so finding them in the output could not tell the
    // second print from the first.
    const char* kLin = "\x90\xfc\x8f\xee\x95\xf1";
    {
        kqt::TraceCapture tc({75642}, false);  // debug switch off
        // Declared after the capture, so the frame is destroyed first and closes while the capture
        // still exists.
        kq::Frame f(kDsc);
        VIvorSnpOut(kBnd, top);
        EXPECT_FALSE(tc.has(kBnd));
    }
    {
        kqt::TraceCapture tc({75642});
        kq::Frame f(kDsc);
        VIvorSnpOut(kBnd, top);
        VIvorSnpOut(kLin, geo);
        VIvorSnpOut(kLin, nullptr);
        EXPECT_TRUE(tc.has(kBnd));  // the label's bytes as they are
        EXPECT_TRUE(tc.has("type = 2200"));
        EXPECT_TRUE(tc.has("curve = " + std::to_string(db.curveId(h.left))));
        const auto& ls = tc.lines();
        // "type = 220" is also the start of the "type = 2200" printed for the top record, so a
        // whole line is compared here.
        EXPECT_NE(std::find(ls.begin(), ls.end(), "  type = 220"), ls.end());  // the line record
        EXPECT_TRUE(tc.has("  [ 8] "));                                          // its slots
        EXPECT_TRUE(tc.has("(null record)"));
    }
    RsMemFree(top);
    RsMemFree(geo);
}

TEST(ModelDbTrimmed, HostPathReleasesTheDatabaseLists) {
    kqt::ModelDb db;
    kqt::PlaneHole m = kqt::planeHole(db);
    // Created after the model and before the surface: s is destroyed first, then the check, then
    // the database.
    kqt::LeakCheck lc;
    kqt::SrfPtr s(db.trimmed(m.face));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->nlop, 2);
    const double in[2] = {1, 1}, hole[2] = {5, 5};
    EXPECT_EQ(FkSrfUvInOut(s.get(), in, kqt::kTolA), 0);
    EXPECT_EQ(FkSrfUvInOut(s.get(), hole, kqt::kTolA), 2);
}

TEST(JobData, PointsTheCommonBlockAndRestoresIt) {
    // A copy by value, since the pointers in the global block change while a JobData is alive.
    const KQjobdCommonBlk before = KQjobdCommon;
    {
        kqt::JobData job;
        job.fdNo(3);
        job.ofsFlags({0, 1, 0});
        job.group({0x01000001, 0x01000002}, 1);
        // The block points into job itself, so cs and everything reached through it is valid only
        // inside this scope.
        ASSERT_EQ(KQjobdCommon.camSetSP, &job.cam);
        const camSet* cs = KQjobdCommon.camSetSP;
        EXPECT_EQ(cs->tolAP[0], 0.01);
        EXPECT_EQ(cs->tolAP[1], 0.0002617993877991494);
        EXPECT_EQ(cs->flgInfSP->fdNo, 3);
        EXPECT_EQ(cs->flgInfSP->ofsFlgP[1], 1);
        EXPECT_EQ(cs->flgInfSP->pinFlgP, nullptr);
        EXPECT_EQ(cs->outEdgSP, nullptr);
        EXPECT_EQ(KQjobdCommon.zlvLstSP, nullptr);
        ASSERT_EQ(KQjobdCommon.wgrpTblSP->nwgrp, 1);
        EXPECT_EQ(KQjobdCommon.wgrpTblSP->wgrpA[0].memnum, 2);
        EXPECT_EQ(KQjobdCommon.wgrpTblSP->wgrpA[0].memA[1].memSrfId, 0x01000002);
        EXPECT_EQ(KQjobdCommon.wgrpTblSP->wgrpA[0].side, 1);
        // The level list pointer stays null until this call, as the check above shows.
        job.zLevels({1.5, 2.5});
        ASSERT_NE(KQjobdCommon.zlvLstSP, nullptr);
        EXPECT_EQ(KQjobdCommon.zlvLstSP->nzlv, 2);
        EXPECT_EQ(KQjobdCommon.zlvLstSP->zlvA[1], 2.5);
    }
    EXPECT_EQ(KQjobdCommon.camSetSP, before.camSetSP);
    EXPECT_EQ(KQjobdCommon.zlvLstSP, before.zlvLstSP);
}

}  // namespace
