// What the conversion reads of the model database: the exact geometry
// behind a geometry record, refused for records that are not the
// database's or not of the kind asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "entsup.h"
#include "kqdb.h"
#include "rtsup.h"
#include "vadir.h"
#include "vadir_geo.h"

namespace {

struct RecHold {
    VAdirRec* rec = nullptr;
    ~RecHold() {
        void* p = rec;
        VAdirWkFree01(1, &p);
    }
};

TEST(VAdirRecordGeo, FaceRecordGivesTheFaceSurface) {
    kqt::ModelDb db;
    kqt::PlaneHole m = kqt::planeHole(db);
    RecHold face;
    ASSERT_EQ(VAdirGetGeo(db.id(m.face), 1, &face.rec), VADIR_OK);
    const ysrfSP* srf = nullptr;
    int32_t side = -1;
    ASSERT_EQ(vadb::recordFace(face.rec, &srf, &side), VADIR_OK);
    EXPECT_EQ(srf, db.surface(m.face));
    EXPECT_EQ(side, 0);

    // A face record is no curve record.
    const vadb::CrvDesc* crv = nullptr;
    int32_t sense = 0;
    const ysrfSP* uv = nullptr;
    EXPECT_EQ(vadb::recordCurve(face.rec, &crv, &sense, &uv), VADIR_ERR_KIND);
    EXPECT_EQ(crv, nullptr);
}

TEST(VAdirRecordGeo, CurveRecordGivesTheDescriptionAndSense) {
    kqt::ModelDb db;
    kqt::PlaneHole m = kqt::planeHole(db);
    for (int32_t sense : {1, 2}) {
        SCOPED_TRACE(sense);
        // A failed assertion ends this row only.
        [&] {
            RecHold r;
            ASSERT_EQ(VAdirGetGeo(db.curveId(m.circle), sense, &r.rec), VADIR_OK);
            const vadb::CrvDesc* crv = nullptr;
            int32_t got = 0;
            const ysrfSP* uv = nullptr;
            ASSERT_EQ(vadb::recordCurve(r.rec, &crv, &got, &uv), VADIR_OK);
            ASSERT_NE(crv, nullptr);
            EXPECT_EQ(crv->form, vadb::Form::Circle);
            EXPECT_DOUBLE_EQ(crv->r1, 2.0);
            EXPECT_EQ(got, sense);
            EXPECT_EQ(uv, nullptr);  // a space curve needs no face surface

            const ysrfSP* srf = nullptr;
            int32_t side = 0;
            EXPECT_EQ(vadb::recordFace(r.rec, &srf, &side), VADIR_ERR_KIND);
        }();
    }
}

TEST(VAdirRecordGeo, UvCurveRecordNamesItsFaceSurface) {
    kqt::ModelDb db;
    kqt::Bicubic m = kqt::bicubic(db);
    RecHold r;
    ASSERT_EQ(VAdirGetGeo(db.curveId(m.side[0]), 1, &r.rec), VADIR_OK);
    const vadb::CrvDesc* crv = nullptr;
    int32_t sense = 0;
    const ysrfSP* uv = nullptr;
    ASSERT_EQ(vadb::recordCurve(r.rec, &crv, &sense, &uv), VADIR_OK);
    EXPECT_EQ(crv->form, vadb::Form::UvLine);
    EXPECT_EQ(uv, db.surface(m.face));

    // Its parameter-space curve runs from the first corner to the second.
    ycrvSP* c = vadb::uvCurve(*crv);
    ASSERT_NE(c, nullptr);
    double p[3];
    ASSERT_EQ(FkCrvEndPnt(c, 0, p), 0);
    EXPECT_NEAR(p[0], m.corner[0][0], 1e-12);
    EXPECT_NEAR(p[1], m.corner[0][1], 1e-12);
    ASSERT_EQ(FkCrvEndPnt(c, 1, p), 0);
    EXPECT_NEAR(p[0], m.corner[1][0], 1e-12);
    EXPECT_NEAR(p[1], m.corner[1][1], 1e-12);
    EsFreeCrv(c);
}

TEST(VAdirRecordGeo, ForeignAndNullRecordsAreRefused) {
    kqt::ModelDb db;
    kqt::planeHole(db);
    VAdirGeoDat dat;
    std::memset(&dat, 0, sizeof dat);
    VAdirRec foreign{VADIR_TYP_PLANE, &dat};
    const ysrfSP* srf = nullptr;
    int32_t side = 0;
    const vadb::CrvDesc* crv = nullptr;
    int32_t sense = 0;
    const ysrfSP* uv = nullptr;
    EXPECT_EQ(vadb::recordFace(&foreign, &srf, &side), VADIR_ERR_NOREC);
    EXPECT_EQ(vadb::recordCurve(&foreign, &crv, &sense, &uv), VADIR_ERR_NOREC);
    EXPECT_EQ(vadb::recordFace(nullptr, &srf, &side), VADIR_ERR_ARG);
    EXPECT_EQ(vadb::recordCurve(nullptr, &crv, &sense, &uv), VADIR_ERR_ARG);
    EXPECT_EQ(vadb::uvCurve(vadb::CrvDesc{}), nullptr);  // a line is no uv form
}

}  // namespace
