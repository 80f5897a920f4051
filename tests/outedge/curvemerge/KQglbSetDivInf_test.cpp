// Curve boundaries replaced by their pieces on fresh conversions.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KQglbOutEdg.h"
#include "crvmrg_fixture.h"
#include "kqoetest.h"

namespace {

using namespace kqt;
using namespace kqt::crv;

// The rows' short pieces lie below the first value: 0.004, 0.003 and 0.005 long against 0.01.
double tolA[2] = {0.01, 0.0002617993877991494};

// Indexes DivSetup::edges, so a new value needs a larger array and an edge made in the
// constructor.
enum { kLine10, kShortLine, kCircle };

// An expected record: its range on the edge's curve, flag, piece number
// and trim type.
struct Rec {
    // t1 below t0 means the range crosses the seam. For FK_TRM_WHOLE rows the two are not
    // compared. numValid is the number, from 1, of the piece whose flag the record keeps, and 0
    // when the boundary stays undivided.
    double t0, t1;
    int32_t outFlg, numValid, trmType;
};

struct SetCase {
    const char* name;
    int edge;
    bool ranged;
    double ts, te;  // the boundary's range when ranged
    int32_t outFlg;
    std::vector<double> divprm;
    std::vector<int32_t> flags;
    std::vector<Rec> want;
};
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

// A short piece gives up its flag and number to the piece it joins: 0 to 0.004 joins piece 2, so
// the record runs 0 to 5 with flag 3 and number 2. At the end, 9.995 to 10 extends piece 2, which
// keeps its own flag and number. Lengths are judged piece by piece, not summed: 0.006, 0.006 and
// 0.008 are all short though the first two together pass 0.01, and the single record takes the
// last piece's flag and number.
const SetCase kCases[] = {
    {"three pieces", kLine10, false, 0, 0, 3, {3, 6}, {3, 2, 3},
     {{0, 3, 3, 1, FK_TRM_RANGE}, {3, 6, 2, 2, FK_TRM_RANGE}, {6, 10, 3, 3, FK_TRM_RANGE}}},
    {"a short first piece joins the next", kLine10, false, 0, 0, 3, {0.004, 5}, {2, 3, 2},
     {{0, 5, 3, 2, FK_TRM_RANGE}, {5, 10, 2, 3, FK_TRM_RANGE}}},
    {"a short last piece extends the one before", kLine10, false, 0, 0, 3, {5, 9.995}, {3, 2, 3},
     {{0, 5, 3, 1, FK_TRM_RANGE}, {5, 10, 2, 2, FK_TRM_RANGE}}},
    {"short pieces in the middle join the next", kLine10, false, 0, 0, 3, {5, 5.003, 5.006}, {3, 2, 3, 2},
     {{0, 5, 3, 1, FK_TRM_RANGE}, {5, 10, 2, 4, FK_TRM_RANGE}}},
    {"all pieces short", kShortLine, false, 0, 0, 3, {0.006, 0.012}, {2, 3, 2}, {{0, 0.02, 2, 3, FK_TRM_RANGE}}},
    {"not outer with divisions: one record", kLine10, false, 0, 0, 2, {3, 6}, {3, 2, 3}, {{0, 10, 2, 0, FK_TRM_WHOLE}}},
    {"undivided", kLine10, false, 0, 0, 3, {}, {}, {{0, 10, 3, 0, FK_TRM_WHOLE}}},
    {"undivided range across the seam keeps its range", kCircle, true, 0.75, 0.25, 3, {}, {},
     {{0.75, 0.25, 3, 0, FK_TRM_RANGE}}},
    {"pieces across the seam", kCircle, true, 0.75, 0.25, 3, {0.9, 0.1}, {3, 2, 3},
     {{0.75, 0.9, 3, 1, FK_TRM_RANGE}, {0.9, 0.1, 2, 2, FK_TRM_RANGE}, {0.1, 0.25, 3, 3, FK_TRM_RANGE}}},
    // The middle piece runs almost all the way round: a short chord, but
    // long; the short end pieces join it.
    {"closed circle cut near its start and end", kCircle, false, 0, 0, 3, {0.0001, 0.9999}, {3, 2, 3},
     {{0, 1, 2, 2, FK_TRM_RANGE}}},
};

// After make() the division records point into this object, so it must stay where it is; the sweep
// below holds it by unique_ptr for that. It has no destructor of its own for the division arrays:
// done() must be called. The case is kept by reference and has to outlive it.
struct DivSetup {
    ModelDb db;
    Edge edges[3];
    std::unique_ptr<OeInfo> in;
    GSfDiv gdiv{};
    LopDiv ldiv{};
    BndDiv bdiv[2]{};
    const SetCase& c;
    explicit DivSetup(const SetCase& sc) : c(sc) {
        edges[kLine10] = db.edge(Curve::line({0, 0, 0}, {10, 0, 0}));
        edges[kShortLine] = db.edge(Curve::line({0, 5, 0}, {0.02, 5, 0}));
        edges[kCircle] = db.edge(Curve::circle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 5));
    }
    // The loop: the case's boundary, then a boundary without a curve.
    void make() {
        edgBndInf b = bnd(db, edges[c.edge], 100, c.outFlg, c.ranged, c.ts, c.te);
        edgBndInf plain = oeBnd(oeLine({0, 9, 0}, {4, 9, 0}, 2), 55, 100);
        in = std::make_unique<OeInfo>(std::vector<OeInfo::Loops>{{{b, plain}}});
        gdiv = {1, &ldiv};
        ldiv = {2, bdiv};
        // One record per boundary, in loop order and with the same ids; the boundary without a
        // curve gets an undivided one.
        bdiv[0] = {b.bndId, 1, nullptr, nullptr, nullptr, nullptr, nullptr};
        bdiv[1] = {55, 1, nullptr, nullptr, nullptr, nullptr, nullptr};
        if (c.divprm.empty()) return;
        bdiv[0].divnum = static_cast<int32_t>(c.flags.size());
        bdiv[0].divprm = static_cast<double*>(RsMemAlloc(1, sizeof(double) * c.divprm.size()));
        bdiv[0].outflg = static_cast<int32_t*>(RsMemAlloc(1, sizeof(int32_t) * c.flags.size()));
        for (size_t i = 0; i < c.divprm.size(); ++i) bdiv[0].divprm[i] = c.divprm[i];
        for (size_t i = 0; i < c.flags.size(); ++i) bdiv[0].outflg[i] = c.flags[i];
    }
    // Releases the division arrays, which stay the caller's after the call, and then the loop with
    // whatever boundaries it holds by now.
    void done() {
        RsMemFree(bdiv[0].divprm);
        RsMemFree(bdiv[0].outflg);
        bdiv[0].divprm = nullptr;
        bdiv[0].outflg = nullptr;
        in.reset();
    }
};

class SetDivInf : public testing::TestWithParam<SetCase> {};

TEST_P(SetDivInf, RecordsOnFreshCurves) {
    const SetCase& c = GetParam();
    DivSetup su(c);
    // Starts after the setup, so the database's edges are not counted. It is also destroyed before
    // su, which is why the test calls done() itself.
    LeakCheck lc;
    su.make();
    // Taken before the call replaces the records. Afterwards these are compared as addresses only
    // and never read through.
    const ycrvSP* oldCrv = su.in->bnd(0, 0, 0).ycvSP;
    const edgPnt* oldPts = su.in->bnd(0, 0, 0).pntsSP;
    const int32_t numPnt = su.in->bnd(0, 0, 0).numPnt;
    ASSERT_EQ(KQglbSetDivInf(su.in->num, tolA, &su.gdiv, &su.in->gsf), DIVINF_OK);
    const edgLopInf& L = su.in->lop(0, 0);
    // One more than the wanted records, for the boundary without a curve that follows them.
    ASSERT_EQ(L.numBnd, static_cast<int32_t>(c.want.size()) + 1);
    ycrvSP* ref = convert(su.db.id(su.edges[c.edge]));  // an independent view of the edge
    for (size_t i = 0; i < c.want.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        const edgBndInf& r = L.bndSP[i];
        const Rec& w = c.want[i];
        EXPECT_EQ(r.outFlg, w.outFlg);
        EXPECT_EQ(r.numValidPnt, w.numValid);
        ASSERT_NE(r.ycvSP, nullptr);
        EXPECT_NE(r.ycvSP, oldCrv);
        EXPECT_EQ(r.ycvSP->trm_p->type, w.trmType);
        EXPECT_EQ(r.ycvSP->boxflg, 1);
        // Its own copy of the boundary's points.
        EXPECT_NE(r.pntsSP, oldPts);
        EXPECT_EQ(r.numPnt, numPnt);
        if (w.trmType == FK_TRM_WHOLE) continue;
        EXPECT_NEAR(r.ycvSP->trm_p->tsprm, w.t0, 1e-12);
        EXPECT_NEAR(r.ycvSP->trm_p->teprm, w.t1, 1e-12);
        EXPECT_LT(dist(at(ref, w.t0), r.spnt), 1e-12);
        EXPECT_LT(dist(at(ref, w.t1), r.epnt), 1e-12);
        // The middle is taken along the curve, over the seam if need be: for 0.9 to 0.1 it is 0.9
        // + 0.5 * 0.2 = 1.0, which along() folds to 0. A plain average would give 0.5, on the far
        // side of the circle.
        EXPECT_LT(dist(at(ref, along(w.t0, w.t1, 0.5)), r.mpnt), 1e-12);
    }
    EsFreeCrv(ref);
    // The boundary without a curve is copied as it was.
    const edgBndInf& plain = L.bndSP[L.numBnd - 1];
    EXPECT_EQ(plain.bndId, 55);
    EXPECT_EQ(plain.ycvSP, nullptr);
    // The last of the three points at x = 0, 2 and 4, so the point list came along with the
    // record.
    EXPECT_EQ(plain.pntsSP[2].pnt[0], 4.0);
    su.done();
}

INSTANTIATE_TEST_SUITE_P(KQglbSetDivInf, SetDivInf, testing::ValuesIn(kCases),
                         [](const auto& i) { return kqt::crv::caseName(i.param.name); });

// Every allocation failing in turn: a failure status, the loop left as it
// was, nothing held once the caller releases it.
TEST(KQglbSetDivInf, EveryAllocationFailureLeavesTheLoopAsItWas) {
    StdoutCapture out;
    // Positions in kCases: three pieces on the line and pieces across the seam. Inserting a row
    // above either one changes what is swept.
    for (int row : {0, 8}) {
        sweepAllocWith(
            [&] {
                auto s = std::make_unique<DivSetup>(kCases[row]);
                s->make();
                return s;
            },
            [](std::unique_ptr<DivSetup>& s) {
                // Same array and same count after a failure: the new records may take the loop's
                // place only once nothing more can fail to allocate.
                edgBndInf* before = s->in->lop(0, 0).bndSP;
                const int32_t r = KQglbSetDivInf(s->in->num, tolA, &s->gdiv, &s->in->gsf);
                if (r < 0) {
                    EXPECT_EQ(s->in->lop(0, 0).bndSP, before);
                    EXPECT_EQ(s->in->lop(0, 0).numBnd, 2);
                }
                return r;
            },
            [](std::unique_ptr<DivSetup>& s) {
                // done() has to come first, because destroying the setup alone would leave the
                // division arrays held.
                s->done();
                s.reset();
            },
            [](int32_t sts, bool failed) { return failed ? sts < 0 : sts == DIVINF_OK; });
    }
}

}  // namespace
