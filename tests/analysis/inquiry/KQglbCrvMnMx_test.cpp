// The four entity inquiries: the slots each geometry type keeps, closed
// forms on built entities, and the types without values.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "KQglbAna.h"
#include "kqdb.h"
#include "kqsurf.h"
#include "kqtest.h"
#include "vadir.h"

namespace {

// Every geometry type as a raw record whose slot k holds 100 + k.
std::map<int32_t, int32_t> rawRecords() {
    // The value names its own slot, so an output of 103 can only have come from slot 3, and a
    // shifted or swapped copy shows up at once.
    double s[VADIR_NSLOT];
    for (int k = 0; k < VADIR_NSLOT; ++k) s[k] = 100.0 + k;
    std::map<int32_t, int32_t> ids;
    for (int32_t t : {210, 220, 230, 231, 240, 241, 250, 310, 320, 330, 340, 350, 360, 370})
        ids[t] = VAdirRawPut(1, t, s, VADIR_NSLOT);
    return ids;
}

// Expected first slot per function (-1: status 1), written out from the
// record layouts independently of the code.
struct Row {
    int32_t type;
    // box is for KQglbCrvMnMx, stet for KQglbCrvStEt, sbox for KQglbSrfMnMx and nrm for
    // KQglbSrfNrm. The first three name the start of six consecutive slots, nrm the start of
    // three.
    int32_t box, stet, sbox, nrm;
};
const Row kRows[] = {
    {210, 1, -1, -1, -1},  {220, 3, 9, -1, -1},   {230, 3, -1, -1, -1},  {231, 3, 16, -1, -1},
    {240, 3, -1, -1, -1},  {241, 3, 20, -1, -1},  {250, 1, 11, -1, -1},  {310, -1, -1, 1, 13},
    {320, -1, -1, 2, 16},  {330, -1, -1, 4, 20},  {340, -1, -1, 4, 26},  {350, -1, -1, 2, 24},
    {360, -1, -1, 2, 25},  {370, -1, -1, 1, 18},
};

// A box is stored as min, max per axis, not as two points: with k = 3 the minima are 103, 105, 107
// and the maxima 104, 106, 108.
void expectBox(int32_t k, const double* mn, const double* mx) {
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(mn[a], 100.0 + k + 2 * a) << "min " << a;
        EXPECT_EQ(mx[a], 100.0 + k + 2 * a + 1) << "max " << a;
    }
}

TEST(KQglbCrvMnMx, EveryTypeGivesExactlyItsSlots) {
    kqt::ModelDb db;
    auto ids = rawRecords();
    // Declared after db and the records, so it spans only the inquiries and is destroyed while the
    // database still exists.
    kqt::LeakCheck lc;
    for (const Row& r : kRows) {
        SCOPED_TRACE("type " + std::to_string(r.type));
        const int32_t id = ids[r.type];
        // No slot holds a negative value, so a -1 that survives the call proves the output was
        // left unwritten on INQ_NOTYPE.
        double a[3] = {-1, -1, -1}, b[3] = {-1, -1, -1};
        // Curve box.
        EXPECT_EQ(KQglbCrvMnMx(id, a, b), r.box >= 0 ? INQ_OK : INQ_NOTYPE);
        if (r.box >= 0) expectBox(r.box, a, b);
        else EXPECT_EQ(a[0], -1.0);
        // Curve ends.
        double s[3] = {-1, -1, -1}, e[3] = {-1, -1, -1};
        // Unlike the box, the two ends are stored point after point: type 241 starts at slot 20,
        // giving s = 120, 121, 122 and e = 123, 124, 125.
        EXPECT_EQ(KQglbCrvStEt(id, s, e), r.stet >= 0 ? INQ_OK : INQ_NOTYPE);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(s[k], r.stet >= 0 ? 100.0 + r.stet + k : -1.0);
            EXPECT_EQ(e[k], r.stet >= 0 ? 100.0 + r.stet + 3 + k : -1.0);
        }
        // Surface box.
        double c[3] = {-1, -1, -1}, d[3] = {-1, -1, -1};
        EXPECT_EQ(KQglbSrfMnMx(id, c, d), r.sbox >= 0 ? INQ_OK : INQ_NOTYPE);
        if (r.sbox >= 0) expectBox(r.sbox, c, d);
        else EXPECT_EQ(c[0], -1.0);
        // Surface vector.
        double n[3] = {-1, -1, -1};
        EXPECT_EQ(KQglbSrfNrm(id, n), r.nrm >= 0 ? INQ_OK : INQ_NOTYPE);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(n[k], r.nrm >= 0 ? 100.0 + r.nrm + k : -1.0);
    }
}

TEST(KQglbCrvMnMx, MissingIdsAndUnknownTypesAnswerOne) {
    kqt::ModelDb db;
    double s[VADIR_NSLOT] = {};
    // A record that exists but whose type, 260, has no row in kRows. It separates an unknown type
    // from an id without a record; both must give the same answer.
    const int32_t odd = VAdirRawPut(1, 260, s, VADIR_NSLOT);
    kqt::LeakCheck lc;
    // a is an output of all four functions, so the one check after the loop covers its first value
    // over twelve calls.
    double a[3] = {7, 7, 7}, b[3] = {7, 7, 7};
    for (int32_t id : {0, 0x01000123, odd}) {
        EXPECT_EQ(KQglbCrvMnMx(id, a, b), INQ_NOTYPE);
        EXPECT_EQ(KQglbCrvStEt(id, a, b), INQ_NOTYPE);
        EXPECT_EQ(KQglbSrfMnMx(id, a, b), INQ_NOTYPE);
        EXPECT_EQ(KQglbSrfNrm(id, a), INQ_NOTYPE);
    }
    EXPECT_EQ(a[0], 7.0);
    // A failing database answers no record.
    PfFaultSet("VAdirGetGeo", 0, 0, VADIR_ERR_MEM);
    EXPECT_EQ(KQglbSrfNrm(odd, a), INQ_NOTYPE);
}

TEST(KQglbCrvMnMx, BuiltEntitiesMatchTheirClosedForms) {
    kqt::ModelDb db;
    // A quarter arc of radius 3 about (1, 2, 4) from angle 0 to π/2, on a
    // plane face; a cylinder face about the z axis.
    const double r = 3, pi = kqt::kPi;
    // The arc runs from (4, 2, 4) to (1, 5, 4), which are the ends expected below.
    kqt::Edge arc = db.edge(kqt::Curve::arc({1, 2, 4}, {1, 0, 0}, {0, 1, 0}, r, 0, pi / 2));
    kqt::Face pl = db.face(kqt::fxPlane());
    kqt::Face cy = db.face(kqt::fxHalfCylinder());
    const int32_t crv = db.curveId(arc);
    kqt::LeakCheck lc;
    double mn[3], mx[3];
    ASSERT_EQ(KQglbCrvMnMx(crv, mn, mx), INQ_OK);
    // Over a quarter turn x falls from 4 to 1 and y rises from 2 to 5, so the centre itself is the
    // lower corner of the box and z has no extent.
    const double emn[3] = {1, 2, 4}, emx[3] = {1 + r, 2 + r, 4};
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(mn[a], emn[a], 1e-9);
        EXPECT_NEAR(mx[a], emx[a], 1e-9);
    }
    double s[3], e[3];
    ASSERT_EQ(KQglbCrvStEt(crv, s, e), INQ_OK);
    EXPECT_NEAR(s[0], 4, 1e-12);
    EXPECT_NEAR(s[1], 2, 1e-12);
    EXPECT_NEAR(e[0], 1, 1e-12);
    EXPECT_NEAR(e[1], 5, 1e-12);
    double n[3];
    ASSERT_EQ(KQglbSrfNrm(db.id(pl), n), INQ_OK);
    // Dividing by the length and dropping the sign tests only that the vector is parallel to z;
    // neither unit length nor a direction is demanded for the plane.
    EXPECT_NEAR(std::fabs(n[2]) / std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0, 1e-12);
    ASSERT_EQ(KQglbSrfNrm(db.id(cy), n), INQ_OK);
    EXPECT_NEAR(n[0], 0, 1e-12);
    EXPECT_NEAR(n[1], 0, 1e-12);
    // For a cylinder the vector is the axis, not a normal, which would be perpendicular to z. Here
    // unit length is required, but either sense passes.
    EXPECT_NEAR(std::fabs(n[2]), 1, 1e-12);
    // A face id to a curve function.
    EXPECT_EQ(KQglbCrvMnMx(db.id(pl), mn, mx), INQ_NOTYPE);
    EXPECT_EQ(KQglbCrvStEt(db.id(cy), s, e), INQ_NOTYPE);
}

TEST(KQglbCrvMnMx, FailedAllocationsAnswerOneAndHoldNothing) {
    kqt::ModelDb db;
    auto ids = rawRecords();
    double a[3], b[3];
    // Types 241 and 330 do have the requested values, so INQ_NOTYPE can only come from the failed
    // allocation. Both keys are already in the map, so the lookup inserts nothing and adds no
    // allocation of its own.
    kqt::sweepAllocFailures([&] { return KQglbCrvStEt(ids[241], a, b); },
                            [](int32_t st, bool failed) { EXPECT_EQ(st, failed ? INQ_NOTYPE : INQ_OK); });
    kqt::sweepAllocFailures([&] { return KQglbSrfMnMx(ids[330], a, b); },
                            [](int32_t st, bool failed) { EXPECT_EQ(st, failed ? INQ_NOTYPE : INQ_OK); });
}

TEST(KQglbCrvMnMx, TracesIdRecordTitleAndOutputs) {
    kqt::ModelDb db;
    auto ids = rawRecords();
    kqt::TraceCapture tc({75771, 75774});
    double a[3], b[3];
    KQglbCrvMnMx(ids[220], a, b);
    EXPECT_TRUE(tc.has("entid = "));
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", ids[220]);
    EXPECT_TRUE(tc.has(hex));
    EXPECT_TRUE(tc.has("\x90\xfc\x8f\xee\x95\xf1"));  // line information
    EXPECT_TRUE(tc.has("minA = "));
    EXPECT_TRUE(tc.has("maxA = "));
    // Without the clear, the status line of the first call could satisfy the last check.
    tc.clear();
    // A curve record given to the surface function: the record is found and traced, but there is
    // no vector to print, and the status line must still appear.
    KQglbSrfNrm(ids[220], a);
    EXPECT_TRUE(tc.has("\x96\xca\x8f\xee\x95\xf1"));  // surface information
    EXPECT_FALSE(tc.has("nrmA = "));
    EXPECT_TRUE(tc.has("status ="));
}

}  // namespace
