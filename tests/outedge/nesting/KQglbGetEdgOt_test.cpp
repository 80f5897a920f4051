// The loop call end to end: nesting checked against ray crossings and
// shoelace areas, invariance under input order and rigid motions, the
// dropped kinds of loop, bad input, and memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "KQglbOutEdg.h"
#include "fk.h"
#include "kqoe.h"
#include "kqoenest.h"
#include "kqoetest.h"
#include "kqtest.h"
#include "pffault.h"
#include "vadir.h"

namespace {

using namespace kqt;

constexpr double kTolLen = 0.01;

struct NestRun {
    OutEdg* oe = nullptr;
    int32_t sts = 0;
    std::string out;
    NestRun(const std::vector<NestLoop>& loops, double chkTol = kTolLen, double lopVal = 0.0, int32_t flag = 1) {
        oe = nestRecord(loops);
        StdoutCapture cap;
        sts = KQglbGetEdgOt(&oe, flag, kTolA, kTolLen, chkTol, lopVal);
        out = cap.text();
    }
    ~NestRun() { EXPECT_EQ(KQglbFreOutEdg(oe), 0); }
    int32_t num() const { return oe ? oe->numLop : 0; }
};

NestLoop sq(double x0, double y0, double s, bool ccw = true, std::vector<int32_t> srf = {1}) {
    NestLoop l;
    l.corners = nestSquare(x0, y0, s, ccw);
    l.srf = std::move(srf);
    return l;
}

// Outer 10 x 10, hole 6 x 6, island 2 x 2, in every orientation.
TEST(KQglbGetEdgOt, OuterHoleIslandInEveryOrientation) {
    for (int o = 0; o < 8; ++o) {
        SCOPED_TRACE("orientation bits " + std::to_string(o));
        LeakCheck lc;
        {
            NestRun r({sq(0, 0, 10, o & 1), sq(2, 2, 6, o & 2), sq(4, 4, 2, o & 4)});
            ASSERT_EQ(r.sts, GETEDGOT_OK);
            ASSERT_EQ(r.num(), 3);
            EXPECT_EQ(nestCheck(r.oe), "");
            const NestInfo ni = nestOracle(r.oe);
            EXPECT_EQ(ni.depth, (std::vector<int32_t>{0, 1, 2}));
            EXPECT_EQ(r.out, "");
        }
    }
}

// Shapes, their expected loop count and status; the oracle judges the rest.
struct Shape {
    const char* name;
    std::vector<NestLoop> loops;
    double chkTol;
    int32_t sts;
    int32_t kept;
    bool nested = true;  // overlapping loops have no nesting to check
};

std::vector<Shape> shapes() {
    NestLoop thin;
    thin.corners = nestSquare(3, 3, 1);
    thin.corners[2][1] = thin.corners[3][1] = 3.3;  // 1 x 0.3
    NestLoop thinIn = thin;
    for (auto& p : thinIn.corners) p[0] += 1.5, p[1] += 1.5;  // inside [2, 8]²
    return {
        {"disjoint", {sq(0, 0, 1), sq(3, 0, 1)}, kTolLen, 0, 2},
        {"touching", {sq(0, 0, 1), sq(1, 0, 1)}, kTolLen, 0, 2},
        {"overlapping", {sq(0, 0, 2), sq(1, 1, 2, false)}, kTolLen, 0, 2, false},
        {"duplicates", {sq(0, 0, 2), sq(0, 0, 2, false)}, kTolLen, GETEDGOT_NOLOOP, 0},
        {"duplicatePairInOuter", {sq(0, 0, 10), sq(2, 2, 2), sq(2, 2, 2)}, kTolLen, 0, 1},
        {"smallInOuter", {sq(0, 0, 10), sq(5, 5, 0.05)}, kTolLen, 0, 1},
        {"smallInHole", {sq(0, 0, 10), sq(2, 2, 6), sq(5, 5, 0.05)}, kTolLen, 0, 3},
        {"thinInOuter", {sq(0, 0, 10), thin}, 1.0, 0, 1},
        {"thinKeptWithoutThinTest", {sq(0, 0, 10), thin}, kTolLen, 0, 2},
        {"thinInHole", {sq(0, 0, 10), sq(2, 2, 6), thinIn}, 1.0, 0, 3},
        {"lateOuterAdopts", {sq(4, 4, 2), sq(2, 2, 6), sq(0, 0, 10)}, kTolLen, 0, 3},
        {"twoIslandsInAHole", {sq(0, 0, 10), sq(1, 1, 8), sq(2, 2, 1), sq(5, 5, 1)}, kTolLen, 0, 4},
    };
}

TEST(KQglbGetEdgOt, ShapesFollowTheOracle) {
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        LeakCheck lc;
        NestRun r(s.loops, s.chkTol);
        EXPECT_EQ(r.sts, s.sts);
        EXPECT_EQ(r.num(), s.kept);
        if (s.nested) {
            EXPECT_EQ(nestCheck(r.oe), "");
        }
        // Siblings: both outer loops, counter-clockwise.
        for (int32_t l = 0; !s.nested && l < r.num(); ++l) EXPECT_GT(nestArea(nestPolygon(r.oe->lopSP[l])), 0.0);
        if (s.sts == GETEDGOT_NOLOOP) {
            EXPECT_EQ(r.oe, nullptr);
            EXPECT_EQ(r.out, "\n### KQglbGetEdgOt WARNING(1): OUTLOP Nothing\n");
        }
    }
}

// Loops of other surfaces inside an outer loop: reported and dropped; when
// paired, their surfaces join the outer loop.
TEST(KQglbGetEdgOt, OtherSurfacesReportedAndDropped) {
    LeakCheck lc;
    {
        NestRun r({sq(0, 0, 10), sq(2, 2, 2, true, {7, 8})});
        ASSERT_EQ(r.sts, 0);
        ASSERT_EQ(r.num(), 1);
        EXPECT_EQ(r.out,
                  "\n### WARNING : More surfaces area on more surfaces. ###\n"
                  "    >>> db=00000000 file=00000007\n"
                  "    >>> db=00000000 file=00000008\n");
        EXPECT_EQ(r.oe->lopSP[0].numSrf, 1);
    }
    {
        // Paired with a hole of the outer loop's own surfaces.
        NestRun r({sq(0, 0, 10), sq(2, 2, 2, true, {7}), sq(2, 2, 2, false)});
        ASSERT_EQ(r.sts, 0);
        ASSERT_EQ(r.num(), 1);
        EXPECT_NE(r.out.find("More surfaces"), std::string::npos);
        const EdgLop& L = r.oe->lopSP[0];
        EXPECT_EQ(std::vector<int32_t>(L.srfId, L.srfId + L.numSrf), (std::vector<int32_t>{1, 7}));
    }
    {
        // Inside a hole a loop of other surfaces is an island.
        NestRun r({sq(0, 0, 10), sq(2, 2, 6), sq(4, 4, 2, true, {7})});
        EXPECT_EQ(r.num(), 3);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(nestCheck(r.oe), "");
    }
}

// The group-surface form of the report lists members after their group.
TEST(KQglbGetEdgOt, GroupSurfaceMembersListed) {
    ModelDb db;
    OeModel m(db);
    const int32_t f1 = m.polyFace(nestSquare(20, 0, 1)), f2 = m.polyFace(nestSquare(22, 0, 1));
    const Group g = m.group({f1, f2}, 0x1234);
    const int32_t gid = db.id(g);
    LeakCheck lc;
    for (int32_t flag : {0, 1}) {
        NestRun r({sq(0, 0, 10), sq(2, 2, 2, true, {gid})}, kTolLen, 0.0, flag);
        char buf[128];
        std::string want = "\n### WARNING : More surfaces area on more surfaces. ###\n";
        uint32_t cad = 0;
        if (flag == 0) {
            std::snprintf(buf, sizeof buf, "    ### grpsrfID=%8.8d\n", gid);
            want += buf;
            for (int32_t f : {f1, f2}) {
                VAdirInqCadId(m.faceId(f), &cad);
                std::snprintf(buf, sizeof buf, "    >>> db=%8.8x file=%8.8d\n", cad, m.faceId(f));
                want += buf;
            }
        } else {
            VAdirInqCadId(gid, &cad);
            std::snprintf(buf, sizeof buf, "    >>> db=%8.8x file=%8.8d\n", cad, gid);
            want += buf;
        }
        EXPECT_EQ(r.out, want) << "flag " << flag;
    }
}

// Loops, depths and containers keyed by item ids.
std::map<std::vector<int32_t>, std::pair<int32_t, std::vector<int32_t>>> shapeOf(const OutEdg* oe) {
    std::map<std::vector<int32_t>, std::pair<int32_t, std::vector<int32_t>>> m;
    const NestInfo ni = nestOracle(oe);
    for (int32_t l = 0; oe && l < oe->numLop; ++l)
        m[nestKey(oe->lopSP[l])] = {ni.depth[l], ni.parent[l] < 0 ? std::vector<int32_t>{} : nestKey(oe->lopSP[ni.parent[l]])};
    return m;
}

TEST(KQglbGetEdgOt, SameNestingForEveryOrderAndMotion) {
    // Outer, hole, island, a second outer with a hole, a small loop.
    std::vector<NestLoop> base = {sq(0, 0, 10), sq(2, 2, 6, false), sq(4, 4, 2), sq(12, 0, 4, false), sq(13, 1, 2),
                                  sq(1, 1, 0.05)};
    // Ids follow the loops, not their place in the record.
    auto record = [](const std::vector<NestLoop>& ls, const std::vector<int>& order) {
        std::vector<NestLoop> o;
        for (int i : order) o.push_back(ls[i]);
        OutEdg* r = nestRecord(o);
        // Renumber each loop's items by its original index.
        for (size_t k = 0; k < order.size(); ++k)
            for (int32_t b = 0; b < r->lopSP[k].numBnd; ++b) r->lopSP[k].bndSP[b].bndId = 1000 * (order[k] + 1) + b;
        return r;
    };
    std::vector<int> order = {0, 1, 2, 3, 4, 5};
    OutEdg* ref = record(base, order);
    ASSERT_EQ(KQglbGetEdgOt(&ref, 1, kTolA, kTolLen, kTolLen, 0.0), 0);
    const auto want = shapeOf(ref);
    EXPECT_EQ(want.size(), 5u);
    EXPECT_EQ(nestCheck(ref), "");
    KQglbFreOutEdg(ref);
    LeakCheck lc;
    int runs = 0;
    do {
        if (++runs % 37 != 1) continue;  // a spread of the 720 orders
        for (auto [dx, dy, ang] : {std::tuple{0.0, 0.0, 0.0}, std::tuple{1e3, -250.5, 0.0}, std::tuple{-7.0, 3.0, 0.7},
                                   std::tuple{0.0, 0.0, std::numbers::pi / 2}}) {
            OutEdg* oe = record(nestMoved(base, dx, dy, ang), order);
            ASSERT_EQ(KQglbGetEdgOt(&oe, 1, kTolA, kTolLen, kTolLen, 0.0), 0);
            EXPECT_EQ(shapeOf(oe), want) << "order run " << runs << " motion " << dx << "," << dy << "," << ang;
            EXPECT_EQ(nestCheck(oe), "");
            KQglbFreOutEdg(oe);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// A loop turned around holds the same points backwards; its curves' trims
// are turned too and still end at the items' ends.
TEST(KQglbGetEdgOt, ReversedLoopPointsAndCurves) {
    NestLoop cw = sq(0, 0, 10, false);
    cw.withCurves = true;
    cw.sepBefore = {2};
    NestLoop hole = sq(2, 2, 3, true);
    hole.withCurves = true;
    LeakCheck lc;
    OutEdg* oe = nestRecord({cw, hole});
    // A range-trimmed item: the hole's first side on its middle part.
    EdgBnd& r0 = oe->lopSP[1].bndSP[0];
    const double ts = r0.ycvSP->trm_p->tsprm, te = r0.ycvSP->trm_p->teprm;
    ASSERT_EQ(FkCrvTrmRng(r0.ycvSP, 1, ts, te, nullptr, nullptr, r0.ycvSP->trm_p), 0);
    const FkTrim before = *r0.ycvSP->trm_p;
    struct Item {
        int32_t id, n;
        std::vector<double> tags;
    };
    auto items = [](const EdgLop& L) {
        std::vector<Item> v;
        for (int32_t b = 0; b < L.numBnd; ++b) {
            Item it{L.bndSP[b].bndId, L.bndSP[b].numPnt, {}};
            for (int32_t i = 0; i < it.n; ++i) it.tags.push_back(L.bndSP[b].pntsSP[i].rsv0[0]);
            v.push_back(it);
        }
        return v;
    };
    const auto in0 = items(oe->lopSP[0]), in1 = items(oe->lopSP[1]);
    ASSERT_EQ(KQglbGetEdgOt(&oe, 1, kTolA, kTolLen, kTolLen, 0.0), 0);
    ASSERT_EQ(oe->numLop, 2);
    EXPECT_EQ(nestCheck(oe), "");
    for (int l = 0; l < 2; ++l) {
        const auto& in = l == 0 ? in0 : in1;
        const EdgLop& L = oe->lopSP[l];
        ASSERT_EQ(L.numBnd, static_cast<int32_t>(in.size()));
        for (int32_t b = 0; b < L.numBnd; ++b) {
            const Item& src = in[in.size() - 1 - b];
            const EdgBnd& B = L.bndSP[b];
            ASSERT_EQ(B.bndId, src.id) << "loop " << l << " item " << b;
            ASSERT_EQ(B.numPnt, src.n);
            for (int32_t i = 0; i < B.numPnt; ++i) EXPECT_EQ(B.pntsSP[i].rsv0[0], src.tags[src.n - 1 - i]);
            if (B.bndId == 0) {
                EXPECT_EQ(B.pntsSP, nullptr);
                continue;
            }
            ASSERT_NE(B.ycvSP, nullptr);
            const double gap = nestCurveEndGap(B);
            EXPECT_TRUE(gap >= 0.0 && gap < 1e-9) << "loop " << l << " item " << b << " gap " << gap;
        }
    }
    // Whole trims become reversed ones; a range swaps its ends.
    EXPECT_EQ(oe->lopSP[0].bndSP[0].ycvSP->trm_p->type, FK_TRM_REVERSED);
    const FkTrim& after = *oe->lopSP[1].bndSP[oe->lopSP[1].numBnd - 1].ycvSP->trm_p;
    EXPECT_EQ(after.type, FK_TRM_RANGE);
    EXPECT_EQ(after.tsprm, before.teprm);
    EXPECT_EQ(after.teprm, before.tsprm);
    KQglbFreOutEdg(oe);
}

// The named models of the outer-edge call: the plate's three loops nest as
// outer, hole and island; the box's sides alone leave two loops over each
// other, dropped as a pair.
struct ModelRun {
    ModelDb db;
    OeModel m{db};
    int32_t num = 0;
    edgGSfInf* gsf = nullptr;
    grpSrfInf* sf = nullptr;
    explicit ModelRun(bool box) {
        if (box) {
            // The four sides of a box without top or bottom.
            std::vector<int32_t> sides = {m.polyFace({{0, 0, 0}, {10, 0, 0}, {10, 0, 5}, {0, 0, 5}}),
                                          m.polyFace({{10, 0, 0}, {10, 10, 0}, {10, 10, 5}, {10, 0, 5}}),
                                          m.polyFace({{10, 10, 0}, {0, 10, 0}, {0, 10, 5}, {10, 10, 5}}),
                                          m.polyFace({{0, 10, 0}, {0, 0, 0}, {0, 0, 5}, {0, 10, 5}})};
            m.group(sides);
        } else {
            oePlateIsland(m);
        }
        StdoutCapture cap;
        EXPECT_EQ(KQglbCreEdgInf(&num, &gsf, 1, 0, nullptr, kTolA, kTolLen, &sf), 0);
    }
    ~ModelRun() {
        KQglbFreEdgInf(num, gsf);
        KQglbFreSfInf(sf);
    }
    // The result of the group with the most loops.
    OutEdg* result(int32_t flg = SETEDG_CURVES) {
        int32_t g = 0;
        for (int32_t i = 0; i < num; ++i)
            if (gsf[i].numLop > gsf[g].numLop) g = i;
        OutEdg* oe = nullptr;
        EXPECT_EQ(KQglbSetEdgInf(1, gsf + g, sf, flg, kTolA, &oe), 0);
        return oe;
    }
};

TEST(KQglbGetEdgOt, PlateWithHoleAndIsland) {
    ModelRun mr(false);
    LeakCheck lc;
    OutEdg* oe = mr.result();
    ASSERT_NE(oe, nullptr);
    ASSERT_EQ(oe->numLop, 3);
    StdoutCapture cap;
    ASSERT_EQ(KQglbGetEdgOt(&oe, 1, kTolA, kTolLen, kTolLen, 0.0), 0);
    EXPECT_EQ(cap.text(), "");
    ASSERT_EQ(oe->numLop, 3);
    EXPECT_EQ(nestCheck(oe), "");
    EXPECT_EQ(nestOracle(oe).depth, (std::vector<int32_t>{0, 1, 2}));
    // Every curve still ends at its item's ends.
    for (int32_t l = 0; l < oe->numLop; ++l)
        for (int32_t b = 0; b < oe->lopSP[l].numBnd; ++b) {
            const EdgBnd& B = oe->lopSP[l].bndSP[b];
            if (!B.ycvSP) continue;
            const double gap = nestCurveEndGap(B);
            EXPECT_TRUE(gap >= 0.0 && gap < 1e-6) << "loop " << l << " item " << b << " gap " << gap;
        }
    KQglbFreOutEdg(oe);
}

TEST(KQglbGetEdgOt, BoxSidesAloneDroppedAsAPair) {
    ModelRun mr(true);
    LeakCheck lc;
    OutEdg* oe = mr.result();
    ASSERT_NE(oe, nullptr);
    ASSERT_EQ(oe->numLop, 2);
    StdoutCapture cap;
    EXPECT_EQ(KQglbGetEdgOt(&oe, 1, kTolA, kTolLen, kTolLen, 0.0), GETEDGOT_NOLOOP);
    EXPECT_EQ(cap.text(), "\n### KQglbGetEdgOt WARNING(1): OUTLOP Nothing\n");
    EXPECT_EQ(oe, nullptr);
}

// Bad input: nothing crashes, nothing is held.
TEST(KQglbGetEdgOt, BadInput) {
    LeakCheck lc;
    EXPECT_EQ(KQglbGetEdgOt(nullptr, 1, kTolA, kTolLen, kTolLen, 0.0), 0);
    OutEdg* none = nullptr;
    EXPECT_EQ(KQglbGetEdgOt(&none, 1, kTolA, kTolLen, kTolLen, 0.0), 0);
    EXPECT_EQ(none, nullptr);
    {
        NestRun r({});
        EXPECT_EQ(r.sts, GETEDGOT_NOLOOP);
        EXPECT_EQ(r.oe, nullptr);
        EXPECT_EQ(r.out, "\n### KQglbGetEdgOt WARNING(1): OUTLOP Nothing\n");
    }
    {
        // Every loop dropped: an out-and-back loop of two items has no area.
        NestLoop slit;
        slit.corners = {{0, 0, 0}, {5, 0, 0}};
        NestRun r({slit});
        EXPECT_EQ(r.sts, GETEDGOT_NOLOOP);
        EXPECT_EQ(r.oe, nullptr);
    }
    {
        // A first item that is a separator changes nothing.
        NestLoop s = sq(0, 0, 4);
        s.sepBefore = {0};
        NestRun r({s});
        EXPECT_EQ(r.sts, 0);
        EXPECT_EQ(r.num(), 1);
    }
    // A loop without items, without points, or of one point: -3, the
    // record still the host's.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        OutEdg* oe = nestRecord({sq(0, 0, 4), sq(10, 0, 4)});
        EdgLop& L = oe->lopSP[1];
        if (kind == 0) {
            for (int32_t b = 0; b < L.numBnd; ++b) RsMemFree(L.bndSP[b].pntsSP);
            RsMemFree(L.bndSP);
            L.bndSP = nullptr;
            L.numBnd = 0;
        } else {
            for (int32_t b = 0; b < L.numBnd; ++b) L.bndSP[b].numPnt = kind == 1 ? 0 : (b == 0 ? 1 : 0);
        }
        StdoutCapture cap;
        EXPECT_EQ(KQglbGetEdgOt(&oe, 1, kTolA, kTolLen, kTolLen, 0.0), GETEDGOT_LOOP);
        const std::string out = cap.text();
        EXPECT_NE(out.find("Few Points!##"), std::string::npos) << out;
        EXPECT_NE(out.find("\n### KQglbGetEdgOt ERROR(-3): in KQglbGetLp error sts=-3\n"), std::string::npos) << out;
        ASSERT_NE(oe, nullptr);
        EXPECT_EQ(oe->numLop, 2);
        EXPECT_EQ(KQglbFreOutEdg(oe), 0);
    }
}

// Each allocation failing in turn: a failure status, the host's pointer on
// a record that KQglbFreOutEdg releases, nothing else held.
TEST(KQglbGetEdgOt, EveryAllocationFailureFailsAndIsContained) {
    ModelRun mr(false);
    int32_t clean = 0;
    const int32_t bad = sweepAllocWith(
        [&] { return mr.result(); },
        [&](OutEdg*& oe) {
            StdoutCapture cap;
            clean = KQglbGetEdgOt(&oe, 1, kTolA, kTolLen, kTolLen, 0.0);
            return clean;
        },
        [&](OutEdg*& oe) {
            // Whole: every loop keeps its items' points, failed or not.
            ASSERT_NE(oe, nullptr);
            EXPECT_EQ(oe->numLop, 3);
            for (int32_t l = 0; l < oe->numLop; ++l)
                for (int32_t b = 0; b < oe->lopSP[l].numBnd; ++b)
                    EXPECT_TRUE(oe->lopSP[l].bndSP[b].bndId == 0 || oe->lopSP[l].bndSP[b].pntsSP) << l << "/" << b;
            EXPECT_EQ(KQglbFreOutEdg(oe), 0);
        },
        [&](int32_t r, bool failed) { return failed ? r < 0 : r == 0; });
    EXPECT_EQ(bad, 0);
}

TEST(KQglbGetEdgOt, EveryReleaseFailureFailsAndIsContained) {
    ModelRun mr(false);
    const int32_t runs = sweepFreeWith(
        [&] { return mr.result(); },
        [&](OutEdg*& oe) {
            StdoutCapture cap;
            return KQglbGetEdgOt(&oe, 1, kTolA, kTolLen, kTolLen, 0.0);
        },
        [&](OutEdg*& oe, int32_t) {
            RsFailReset();
            KQglbFreOutEdg(oe);
        },
        [&](int32_t r) { return r < 0; });
    EXPECT_GT(runs, 0);
}

}  // namespace

namespace {

using namespace kqt;

// Statuses and their lines, one failing step each.
TEST(KQglbGetEdgOt, StatusLines) {
    struct Case {
        const char* name;
        int64_t allocAt;       // 0: none
        const char* op;        // a kernel operation to fail, or null
        int32_t sts;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"nodeArray", 1, nullptr, GETEDGOT_MEM, "\n### KQglbGetEdgOt ERROR(-1): in RsMemCAlloc node error sts=0\n"},
        {"firstNode", 2, nullptr, GETEDGOT_LOOP, "\n### KQglbGetEdgOt ERROR(-1): Memory Alloc in KQglbGetLp\n"},
        {"winding", 0, "FkVecAng", GETEDGOT_TREE, "\n### KQglbGetEdgOt ERROR(-5): in KQglbCreTree error sts=-3\n"},
    };
    for (const Case& c : cases) {
        LeakCheck lc;
        OutEdg* oe = nestRecord({NestLoop{nestSquare(0, 0, 10)}, NestLoop{nestSquare(2, 2, 2)}});
        StdoutCapture cap;
        if (c.allocAt) RsFailAllocAt(c.allocAt);
        if (c.op) PfFaultSet(c.op, 0, 1, 1);
        EXPECT_EQ(KQglbGetEdgOt(&oe, 1, kTolA, 0.01, 0.01, 0.0), c.sts) << c.name;
        RsFailReset();
        PfFaultClear();
        const std::string out = cap.text();
        EXPECT_NE(out.find(c.line), std::string::npos) << c.name << ": " << out;
        ASSERT_NE(oe, nullptr) << c.name;
        EXPECT_EQ(oe->numLop, 2) << c.name;
        EXPECT_EQ(KQglbFreOutEdg(oe), 0);
    }
}

}  // namespace
