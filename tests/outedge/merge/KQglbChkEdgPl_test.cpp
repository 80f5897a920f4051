// The refinement run as the driver runs it, from the model database to the
// result record: merge, judgement, loop closing, result; against the
// topology of all grouped faces and the geometry of the uncovered
// stretches.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <set>

#include "KQglbOutEdg.h"
#include "kqoe.h"
#include "kqoeref.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

double tolA[2] = {kTolA[0], kTolA[1]};

// The whole run over the database of file 1.
struct Refined {
    // The constructor stops at the first non-zero status and the later ones keep their 0. A zero
    // therefore proves that a step ran only if the statuses before it are zero too, so tests have
    // to check them in the order of the run.
    int32_t sts = 0, num = 0;
    int32_t stsPl = 0, stsJdg = 0, stsLp = 0, stsRes = 0;
    edgGSfInf* gsf = nullptr;
    grpSrfInf* sf = nullptr;
    OutEdg* oe = nullptr;
    // Loops are flattened within a group. The points are copied between creation and merge because
    // the later steps rewrite the boundaries, and the tests need the input geometry to compare
    // with.
    std::vector<std::vector<std::vector<P3>>> before;  // per group, the boundaries' points
    Refined() {
        sts = KQglbCreEdgInf(&num, &gsf, 1, 0, nullptr, kTolA, 0.01, &sf);
        if (sts != 0) return;
        for (int32_t g = 0; g < num; ++g) {
            before.emplace_back();
            for (int32_t l = 0; l < gsf[g].numLop; ++l)
                for (int32_t b = 0; b < gsf[g].lopSP[l].numBnd; ++b) {
                    const edgBndInf& B = gsf[g].lopSP[l].bndSP[b];
                    std::vector<P3> v;
                    for (int32_t i = 0; i < B.numPnt; ++i) v.push_back({B.pntsSP[i].pnt[0], B.pntsSP[i].pnt[1], B.pntsSP[i].pnt[2]});
                    before.back().push_back(v);
                }
        }
        // The group array and the adjacency list are passed by address, and the following steps
        // must go on with whatever these pointers hold after the call.
        stsPl = KQglbChkEdgPl(num, tolA, &gsf, &sf);
        if (stsPl != 0) return;
        stsJdg = KQglbChkEdgJdg(num, &gsf, tolA);
        if (stsJdg != 0) return;
        // The group count is passed by address as well, since closing gathers the loops. The tests
        // expect a single group afterwards.
        stsLp = KQglbChkEdgLp(&num, &gsf, 0.01, tolA, tolA[0]);
        if (stsLp != 0) return;
        stsRes = KQglbSetEdgInf(num, gsf, sf, 0, kTolA, &oe);
    }
    // This also runs after an early stop, when oe, gsf or sf may still be null and num 0, and each
    // release must return 0 even then. EXPECT is used because the ASSERT macros return from the
    // function and cannot be used in a destructor.
    ~Refined() {
        EXPECT_EQ(KQglbFreOutEdg(oe), 0);
        EXPECT_EQ(KQglbFreEdgInf(num, gsf), 0);
        EXPECT_EQ(KQglbFreSfInf(sf), 0);
    }
};

// Returns the shortest distance from p to any segment of the polyline, or 1e9 if there are fewer
// than two points. For the segment (0, 0) to (2, 0) and p at (3, 1), t is 6 / 4 = 1.5, is clamped
// to 1, and the distance is measured to the end (2, 0), about 1.414.
double polyDist(const std::vector<P3>& pl, const double* p) {
    double best = 1e9;
    for (size_t i = 0; i + 1 < pl.size(); ++i) {
        const P3 &a = pl[i], &b = pl[i + 1];
        double d[3], w[3], dd = 0, t = 0;
        for (int k = 0; k < 3; ++k) d[k] = b[k] - a[k], w[k] = p[k] - a[k], dd += d[k] * d[k], t += w[k] * d[k];
        // A segment of zero length has dd 0. Taking t as 0 avoids the division and measures to its
        // start point.
        t = dd > 0 ? std::clamp(t / dd, 0.0, 1.0) : 0.0;
        double s = 0;
        for (int k = 0; k < 3; ++k) s += (p[k] - a[k] - t * d[k]) * (p[k] - a[k] - t * d[k]);
        best = std::min(best, std::sqrt(s));
    }
    return best;
}

// Only successive points are joined and no closing segment is added. A closed loop is measured in
// full only if its first point is repeated at the end of the list.
double polyLen(const std::vector<P3>& pl) {
    double s = 0;
    for (size_t i = 0; i + 1 < pl.size(); ++i)
        s += std::hypot(pl[i + 1][0] - pl[i][0], pl[i + 1][1] - pl[i][1], pl[i + 1][2] - pl[i][2]);
    return s;
}

std::vector<int32_t> pocketFaces(const OePocket& p) {
    std::vector<int32_t> v(p.upper, p.upper + 4);
    v.push_back(p.ring);
    v.insert(v.end(), p.lower, p.lower + 4);
    v.push_back(p.floor);
    return v;
}

struct Named {
    const char* name;
    // The list must hold every face of the groups. An edge shared with a face left out would look
    // like an edge with one face, and the expected chains would be wrong.
    std::function<std::vector<int32_t>(OeModel&)> make;  // all grouped faces
    double area;
};

// The whole and split forms of a shape expect the same area, so dividing the faces among groups
// must not change the opening that is found.
const Named kNamed[] = {
    {"openBoxWhole", [](OeModel& m) {
         auto b = oeOpenBox(m, false);
         return std::vector<int32_t>{b.top, b.sides[0], b.sides[1], b.sides[2], b.sides[3]};
     }, 100.0},
    {"openBoxSplit", [](OeModel& m) {
         auto b = oeOpenBox(m, true);
         return std::vector<int32_t>{b.top, b.sides[0], b.sides[1], b.sides[2], b.sides[3]};
     }, 100.0},
    {"pocketWhole", [](OeModel& m) { return pocketFaces(oeSteppedPocket(m, false)); }, 100.0},
    {"pocketSplit", [](OeModel& m) { return pocketFaces(oeSteppedPocket(m, true)); }, 100.0},
    {"squaresShared", [](OeModel& m) {
         auto s = oeTwoSquares(m, OeTouch::Shared);
         return std::vector<int32_t>{s.a, s.b};
     }, 2.0},
};

class KQglbChkEdgPlNamed : public testing::TestWithParam<Named> {};

// The loops are the chains of edges with one face among all grouped faces.
TEST_P(KQglbChkEdgPlNamed, LoopsAreTheFreeEdgesOfAllGroupedFaces) {
    ModelDb db;
    OeModel m(db);
    const auto faces = GetParam().make(m);
    StdoutCapture out;
    // Started after the model is built. The inner block then ends the Refined object, and so makes
    // its releases, while this check is still in force.
    LeakCheck lc;
    {
        Refined r;
        ASSERT_EQ(r.sts, 0);
        ASSERT_EQ(r.stsPl, 0);
        ASSERT_EQ(r.stsJdg, 0);
        ASSERT_EQ(r.stsLp, 0);
        ASSERT_EQ(r.stsRes, 0);
        // The expected chains come from the topology of the faces alone, so they do not depend on
        // the tolerances or point lists that the run works with.
        const auto want = m.freeChains(faces);
        ASSERT_EQ(r.num, 1);
        ASSERT_EQ(r.gsf[0].numLop, static_cast<int32_t>(want.size()));
        for (const auto& chain : want) {
            std::vector<int32_t> ids;
            for (int32_t e : chain) ids.push_back(m.edgeId(e));
            // A chain may be found as any loop of the group, since the order of the loops is not
            // fixed by this test. The loop count checked above keeps out additional loops.
            bool found = false;
            for (int32_t l = 0; l < r.gsf[0].numLop && !found; ++l) found = sameCycle(loopIds(r.gsf[0].lopSP[l]), ids);
            EXPECT_TRUE(found) << "free chain missing";
        }
        double area = 0;
        // Only loop 0 is measured against the expected area, so in shapes with several loops the
        // one around the opening has to come first.
        ASSERT_EQ(KQglbCalArea(r.gsf[0].lopSP[0].numBnd, r.gsf[0].lopSP[0].bndSP, kTolA[0], &area), 0);
        EXPECT_NEAR(area, GetParam().area, 1e-9);
        EXPECT_NEAR(area, oeShoelace(oeLoopPts(r.gsf[0].lopSP[0])), 1e-9);
        ASSERT_NE(r.oe, nullptr);
        EXPECT_EQ(r.oe->numLop, static_cast<int32_t>(want.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(KQglbChkEdgPl, KQglbChkEdgPlNamed, testing::ValuesIn(kNamed),
                         [](const auto& i) { return std::string(i.param.name); });

// Copies of an edge: samples of every input boundary within tolA[0] of
// another group's boundary are covered; the loop runs exactly along the
// uncovered stretches, and its length is the union's perimeter.
struct Copies {
    // One way for two squares to touch, with the number of boundaries in the closed loop, its
    // length, and the number of cuts that the merge makes. The cuts only widen the tolerances on
    // length and area.
    const char* name;
    OeTouch touch;
    int32_t items;
    double perimeter;
    int32_t divisions;
};

class KQglbChkEdgPlCopies : public testing::TestWithParam<Copies> {};

TEST_P(KQglbChkEdgPlCopies, LoopRunsAlongTheUncoveredStretches) {
    ModelDb db;
    OeModel m(db);
    const auto sq = oeTwoSquares(m, GetParam().touch);
    StdoutCapture out;
    LeakCheck lc;
    {
        Refined r;
        ASSERT_EQ(r.sts, 0);
        ASSERT_EQ(r.stsPl, 0);
        ASSERT_EQ(r.stsLp, 0);
        ASSERT_EQ(r.stsRes, 0);
        ASSERT_EQ(r.num, 1);
        ASSERT_EQ(r.gsf[0].numLop, 1);
        const edgLopInf& L = r.gsf[0].lopSP[0];
        EXPECT_EQ(L.numBnd, GetParam().items);
        EXPECT_EQ(r.oe->lopSP[0].numBnd, GetParam().items);
        // The uncovered samples.
        std::vector<P3> unc;
        const double t = kTolA[0];
        // Every input segment is sampled in steps of at most 0.01, and a sample is kept if no
        // boundary of another group is within t. The squares lie in the plane z = 0, so x and y
        // are enough here.
        for (size_t g = 0; g < r.before.size(); ++g)
            for (const auto& pl : r.before[g])
                for (size_t i = 0; i + 1 < pl.size(); ++i) {
                    const double len = std::hypot(pl[i + 1][0] - pl[i][0], pl[i + 1][1] - pl[i][1]);
                    // A segment of length 1 gives 100 steps and so 101 samples. The lower limit of
                    // 1 keeps a zero-length segment from dividing by zero below.
                    const int32_t n = std::max(1, static_cast<int32_t>(std::ceil(len / 0.01)));
                    for (int32_t s = 0; s <= n; ++s) {
                        const double f = static_cast<double>(s) / n;
                        const double p[3] = {pl[i][0] + f * (pl[i + 1][0] - pl[i][0]), pl[i][1] + f * (pl[i + 1][1] - pl[i][1]), 0};
                        bool covered = false;
                        // The comparison uses the points from before the merge and skips the
                        // sample's own group. Otherwise every sample would be covered by the
                        // boundary it came from.
                        for (size_t h = 0; h < r.before.size() && !covered; ++h)
                            if (h != g)
                                for (const auto& q : r.before[h]) covered = covered || polyDist(q, p) <= t;
                        if (!covered) unc.push_back({p[0], p[1], p[2]});
                    }
                }
        const auto pts = oeLoopPts(L);
        for (const P3& p : pts) {
            const double pp[3] = {p[0], p[1], p[2]};
            double best = 1e9;
            for (const P3& u : unc) best = std::min(best, std::hypot(u[0] - pp[0], u[1] - pp[1]));
            // The slack has two parts. Up to t of a stretch next to a cut counts as covered and
            // has no samples, and the nearest of samples 0.01 apart can be 0.005 away.
            EXPECT_LE(best, t + 0.005 + 1e-9) << "loop point (" << p[0] << ", " << p[1] << ") off the uncovered stretches";
        }
        // This is the opposite direction. The check above finds loop points that do not belong,
        // and this one finds uncovered stretches that the loop misses.
        for (const P3& u : unc) {
            const double uu[3] = {u[0], u[1], u[2]};
            EXPECT_LE(polyDist(pts, uu), t) << "uncovered sample (" << u[0] << ", " << u[1] << ") not on the loop";
        }
        // Each cut may be off by a tolerance at either side, hence 2t for one division and 4t for
        // two. Without divisions 2t is still allowed.
        EXPECT_NEAR(polyLen(pts), GetParam().perimeter, 2 * t * std::max(1, GetParam().divisions));
        double area = 0;
        ASSERT_EQ(KQglbCalArea(L.numBnd, L.bndSP, t, &area), 0);
        EXPECT_NEAR(area, 2.0, 2 * t * std::max(1, GetParam().divisions));
        EXPECT_NEAR(area, oeShoelace(pts), 1e-9);
        // The two groups touch.
        EXPECT_TRUE(oeLinked(r.sf, db.id(sq.ga), db.id(sq.gb)));
        EXPECT_TRUE(oeLinked(r.sf, db.id(sq.gb), db.id(sq.ga)));
        // A's edge runs from y 0 to 1 and B's from 0.5 to 1.5, so they share 0.5 to 1. What
        // remains on x = 1 is A's piece from 0 to 0.5 and B's from 1 to 1.5.
        if (GetParam().touch == OeTouch::Shifted) {
            // Both x = 1 edges divided: at y 0.5 on A's, at y 1 on B's.
            int32_t cutA = 0, cutB = 0;
            for (int32_t b = 0; b < L.numBnd; ++b) {
                const edgBndInf& B = L.bndSP[b];
                // Both ends must lie on x = 1. The horizontal sides that only meet this line at a
                // corner are left out and cannot add to the cut counts.
                if (std::fabs(B.spnt[0] - 1) > 1e-9 || std::fabs(B.epnt[0] - 1) > 1e-9) continue;
                for (const double* p : {B.spnt, B.epnt}) {
                    if (std::fabs(p[1] - 0.5) <= 3 * t) ++cutA;
                    if (std::fabs(p[1] - 1.0) <= 3 * t) ++cutB;
                }
                EXPECT_NE(B.numValidPnt, 0) << "a piece is a part of its edge";
            }
            // Exactly one piece may end at each cut. If A's edge had stayed undivided, its end at
            // y 1 would be counted in cutB and no end of it would be found at 0.5.
            EXPECT_EQ(cutA, 1);
            EXPECT_EQ(cutB, 1);
        }
    }
}

// Two unit squares side by side form a 2 by 1 rectangle: perimeter 6, three sides from each.
// Shifted by 0.5 they share only half a side, so the perimeter is 8 - 2 * 0.5 = 7, and the loop
// has three whole sides and one half side from each square, 8 in all.
INSTANTIATE_TEST_SUITE_P(KQglbChkEdgPl, KQglbChkEdgPlCopies,
                         testing::Values(Copies{"coincident", OeTouch::Opposite, 6, 6.0, 0},
                                         Copies{"shifted", OeTouch::Shifted, 8, 7.0, 2}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- hand-made edge information ------------------------------------------------

enum class Pair { Coincident, Shifted };

// Squares A [0,1]² (surface 100) and B at x 1 (surface 101): B's left side
// runs against A's right side, shifted up by 0.5 or not.
std::vector<OeInfo::Loops> squares(Pair p, int32_t n = 1) {
    return {{oeSquare(0, 0, 0, n)}, {oeSquare(1, p == Pair::Shifted ? 0.5 : 0, 1, n)}};
}

// Merge, judgement and loop closing on the information; the first
// failure, else the closing status.
int32_t refine(OeInfo& in, grpSrfInf** sf) {
    // The steps depend on this order: judgement reads the flags that the merge sets, and closing
    // works on the judged boundaries. The closing status need not be 0 for a run without failure,
    // so callers that only look for failures test for a negative value.
    if (int32_t rc = KQglbChkEdgPl(in.num, tolA, &in.gsf, sf); rc != 0) return rc;
    if (int32_t rc = KQglbChkEdgJdg(in.num, &in.gsf, tolA); rc != 0) return rc;
    return KQglbChkEdgLp(&in.num, &in.gsf, 0.01, tolA, tolA[0]);
}

using Pts = std::vector<P3>;

// The loops of the result as point lists.
std::vector<Pts> loopsOf(const OeInfo& in) {
    // Only group 0 is read, because that is where the closed loops are found after refine. Before
    // closing, this would miss the other groups.
    std::vector<Pts> v;
    for (int32_t l = 0; l < in.gsf[0].numLop; ++l) v.push_back(oeLoopPts(in.gsf[0].lopSP[l]));
    return v;
}

// The same point sets within 1e-9, after mapping b's points by f.
bool samePoints(const Pts& a, const Pts& b, const std::function<P3(P3)>& f) {
    // Points are compared as sets, so neither the starting point nor the direction of a loop
    // matters, nor how often a point occurs. This is what lets a run with swapped groups or a
    // reversed boundary match the plain one.
    auto near = [](const P3& x, const P3& y) { return std::hypot(x[0] - y[0], x[1] - y[1], x[2] - y[2]) < 1e-9; };
    std::vector<P3> m;
    for (const P3& p : b) m.push_back(f(p));
    for (const P3& p : a) {
        bool hit = false;
        for (const P3& q : m) hit = hit || near(p, q);
        if (!hit) return false;
    }
    // The second pass is needed because the first accepts a subset. If a holds p and b holds p and
    // q, the first pass finds a match for p, and only this one notices q.
    for (const P3& q : m) {
        bool hit = false;
        for (const P3& p : a) hit = hit || near(p, q);
        if (!hit) return false;
    }
    return true;
}

// One change of the input that must not change the result. Either edit or move is set and the
// other is null, and the test skips the null one.
struct Variant {
    const char* name;
    // Rewrites the groups (order, a reversed boundary) or moves the points.
    std::function<void(std::vector<OeInfo::Loops>&)> edit;
    std::function<P3(P3)> move;  // applied to the input points; the oracle maps back
    // Must be the exact inverse of move, as the points are compared within 1e-9 after mapping
    // back. When it is null, the points are compared where they are.
    std::function<P3(P3)> back;
};

P3 rot(P3 p, double a) { return {std::cos(a) * p[0] - std::sin(a) * p[1], std::sin(a) * p[0] + std::cos(a) * p[1], p[2]}; }

// The vectors are copied, but the copies hold the same raw point pointers as the caller's groups,
// and those areas are released here. The caller must therefore replace its groups with the
// returned ones and not use the old ones again.
std::vector<OeInfo::Loops> moved(std::vector<OeInfo::Loops> g, const std::function<P3(P3)>& f) {
    for (auto& G : g)
        for (auto& L : G)
            for (auto& B : L) {
                Pts pts;
                for (int32_t i = 0; i < B.numPnt; ++i) pts.push_back(f({B.pntsSP[i].pnt[0], B.pntsSP[i].pnt[1], B.pntsSP[i].pnt[2]}));
                RsMemFree(B.pntsSP);
                // The boundary is rebuilt rather than having its points overwritten, so that its
                // end points and other derived values belong to the moved points. Its ids and flag
                // are carried over.
                B = oeBnd(pts, B.bndId, B.srfId, B.outFlg);
            }
    return g;
}

const Variant kVariants[] = {
    {"groupsSwapped", [](std::vector<OeInfo::Loops>& g) { std::swap(g[0], g[1]); }, nullptr, nullptr},
    {"boundaryReversed", [](std::vector<OeInfo::Loops>& g) {
         edgBndInf& B = g[1][0][3];  // B's left side, stored the other way
         Pts pts;
         // The points are read out backwards before the old area is released. The side then runs
         // the opposite way along the same line, while the other sides of the square keep their
         // direction.
         for (int32_t i = B.numPnt - 1; i >= 0; --i) pts.push_back({B.pntsSP[i].pnt[0], B.pntsSP[i].pnt[1], B.pntsSP[i].pnt[2]});
         RsMemFree(B.pntsSP);
         B = oeBnd(pts, B.bndId, B.srfId);
     }, nullptr, nullptr},
    {"translated", nullptr, [](P3 p) { return P3{p[0] + 12.5, p[1] - 3.25, p[2] + 2}; },
     [](P3 p) { return P3{p[0] - 12.5, p[1] + 3.25, p[2] - 2}; }},
    {"rotatedAboutZ", nullptr, [](P3 p) { return rot(p, 0.7); }, [](P3 p) { return rot(p, -0.7); }},
};

class KQglbChkEdgPlInvariance : public testing::TestWithParam<std::tuple<Variant, Pair>> {};

TEST_P(KQglbChkEdgPlInvariance, SameLoops) {
    const auto& [var, pair] = GetParam();
    StdoutCapture out;
    LeakCheck lc;
    std::vector<Pts> ref, got;
    {
        OeInfo in(squares(pair, 3));
        ASSERT_EQ(refine(in, nullptr), 0);
        ref = loopsOf(in);
    }
    {
        auto g = squares(pair, 3);
        if (var.edit) var.edit(g);
        // A null move leaves the groups as edit made them. The result is assigned back to g
        // because the old point areas no longer exist after the call.
        if (var.move) g = moved(g, var.move);
        OeInfo in(g);
        ASSERT_EQ(refine(in, nullptr), 0);
        got = loopsOf(in);
    }
    ASSERT_EQ(ref.size(), 1u);
    ASSERT_EQ(got.size(), 1u);
    // The run on changed input is mapped back before it is compared. Without an inverse, the
    // identity is used.
    EXPECT_TRUE(samePoints(ref[0], got[0], var.back ? var.back : [](P3 p) { return p; }));
    // The two unit squares touch without overlapping in either arrangement, so the enclosed area
    // is 2 for coincident and shifted sides alike, and neither turning nor moving changes it.
    EXPECT_NEAR(oeShoelace(got[0]), 2.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(KQglbChkEdgPl, KQglbChkEdgPlInvariance,
                         testing::Combine(testing::ValuesIn(kVariants), testing::Values(Pair::Coincident, Pair::Shifted)),
                         [](const auto& i) {
                             // Both parts are needed in the name: each variant runs with both
                             // pairs, and parameterised tests must have distinct names.
                             return std::string(std::get<0>(i.param).name) +
                                    (std::get<1>(i.param) == Pair::Shifted ? "Shifted" : "Coincident");
                         });

// Whole covers on both sides: both boundaries not outer, undivided, the
// partner's surface in wsrfId, the surfaces linked.
TEST(KQglbChkEdgPl, CoincidentBoundariesAreNotOuterAndTheSurfacesTouch) {
    LeakCheck lc;
    OeInfo in(squares(Pair::Coincident));
    // Surface 102 belongs to no boundary here. It is in the list to show that only the surfaces
    // that touch are linked.
    grpSrfInf* sf = oeSfList({100, 101, 102});
    ASSERT_EQ(KQglbChkEdgPl(in.num, tolA, &in.gsf, &sf), 0);
    ASSERT_EQ(in.lop(0, 0).numBnd, 4);
    ASSERT_EQ(in.lop(1, 0).numBnd, 4);
    // Side 1 is A's right side and side 3 is B's left side, both on x = 1. The other six sides
    // have no partner and must remain candidates.
    for (int32_t b = 0; b < 4; ++b) {
        EXPECT_EQ(in.bnd(0, 0, b).outFlg, b == 1 ? EDG_OUT_NOT : EDG_OUT_CAND) << "A side " << b;
        EXPECT_EQ(in.bnd(1, 0, b).outFlg, b == 3 ? EDG_OUT_NOT : EDG_OUT_CAND) << "B side " << b;
    }
    EXPECT_EQ(in.bnd(0, 0, 1).wsrfId, 101);
    EXPECT_EQ(in.bnd(1, 0, 3).wsrfId, 100);
    EXPECT_TRUE(oeLinked(sf, 100, 101));
    EXPECT_FALSE(oeLinked(sf, 100, 102));
    EXPECT_EQ(KQglbFreSfInf(sf), 0);
}

// Groups without loops, loops without boundaries, flags 0 and 2 take no
// part; nothing is held after.
TEST(KQglbChkEdgPl, BadInputIsPassedOver) {
    LeakCheck lc;
    EXPECT_EQ(KQglbChkEdgPl(0, tolA, nullptr, nullptr), 0);
    {
        auto a = oeSquare(0, 0, 0), b = oeSquare(1, 0, 1);
        // This is A's right side, the one that B's left side would otherwise be matched with.
        a[1].outFlg = 0;  // a zero record: never tested
        // The first group has no loops, and the second has a loop without boundaries after its
        // real one. The squares are therefore in groups 1 and 2.
        OeInfo in({{}, {a, {}}, {b}});
        ASSERT_EQ(KQglbChkEdgPl(in.num, tolA, &in.gsf, nullptr), 0);
        EXPECT_EQ(in.bnd(1, 0, 1).outFlg, 0);
        EXPECT_EQ(in.bnd(2, 0, 3).outFlg, EDG_OUT_CAND);
        EXPECT_EQ(in.lop(1, 1).numBnd, 0);
        // B's left side stays a candidate against A's zero record: A's
        // three sides close through B's other three; B's left is left over.
        ASSERT_EQ(refine(in, nullptr), 0);
        ASSERT_EQ(in.gsf[0].numLop, 1);
        // Three sides of each square remain, which together run round the 2 by 1 rectangle.
        EXPECT_EQ(in.lop(0, 0).numBnd, 6);
        EXPECT_NEAR(oeShoelace(oeLoopPts(in.lop(0, 0))), 2.0, 1e-9);
    }
    {
        // A zero-length boundary beside a real one.
        auto a = oeSquare(0, 0, 0);
        // Both points lie on the corner (0, 0) of the square, so any division by the length of
        // this boundary would be by zero. Only the status is checked.
        a.push_back(oeBnd({{0, 0, 0}, {0, 0, 0}}, 99, 100));
        OeInfo in({{a}, {oeSquare(1, 0, 1)}});
        EXPECT_EQ(refine(in, nullptr), 0);
    }
}

// Each allocation and each release failing in turn: a failure status and
// nothing held; the statuses with no failure are those of the clean run.
struct Sweep {
    const char* name;
    // A function rather than a value, because each round of a sweep uses up its groups and needs
    // newly made ones.
    std::function<std::vector<OeInfo::Loops>()> groups;
};

class KQglbChkEdgPlSweep : public testing::TestWithParam<Sweep> {};

struct SweepState {
    // Held by pointer so that the cleanup step can release the information at a set moment, within
    // the round that made it.
    std::unique_ptr<OeInfo> in;
    grpSrfInf* sf = nullptr;
};

TEST_P(KQglbChkEdgPlSweep, FailuresGiveAStatusAndHoldNothing) {
    auto make = [&] {
        SweepState s;
        s.in = std::make_unique<OeInfo>(GetParam().groups());
        s.sf = oeSfList({100, 101});
        return s;
    };
    // The failure is put into the whole chain of merge, judgement and closing, so any of the three
    // may be the step that reports it.
    auto body = [](SweepState& s) { return refine(*s.in, &s.sf); };
    // A round in which an allocation failed must end with a negative status. The run without a
    // failure may end with zero or a positive one.
    const int32_t bad = sweepAllocWith(
        make, body, [](SweepState& s) { KQglbFreSfInf(s.sf), s.in.reset(); },
        [](int32_t r, bool failed) { return failed ? r < 0 : r >= 0; });
    EXPECT_EQ(bad, 0);
    const int32_t runs = sweepFreeWith(
        make, body, [](SweepState& s, int32_t) { KQglbFreSfInf(s.sf), s.in.reset(); }, [](int32_t r) { return r < 0; });
    // Guards against a sweep that made no run at all and would pass without having tested a
    // release.
    EXPECT_GT(runs, 0);
}

INSTANTIATE_TEST_SUITE_P(KQglbChkEdgPl, KQglbChkEdgPlSweep,
                         testing::Values(Sweep{"coincident", [] { return squares(Pair::Coincident, 2); }},
                                         Sweep{"shifted", [] { return squares(Pair::Shifted, 2); }},
                                         Sweep{"openChainOfEleven", [] {
                                                   // A single loop of eleven boundaries that does not
                                                   // close. Pieces with an odd i end 0.2 away from the
                                                   // next start: piece 1 runs from (1, 0) to (2, 0.2),
                                                   // and piece 2 starts at (2, 0).
                                                   OeInfo::Loops l{{}};
                                                   for (int32_t i = 0; i < 11; ++i)
                                                       l[0].push_back(oeBnd(oeLine({1.0 * i, 0, 0}, {i + 1.0, 0.2 * (i % 2), 0}), 1 + i, 100));
                                                   return std::vector<OeInfo::Loops>{l};
                                               }},
                                         Sweep{"rowOfFive", [] {
                                                   // A rectangle 5 wide and 1 high below the x axis.
                                                   // Its top side, boundary 902, is shared with the
                                                   // bottoms of all five squares added after it, so the
                                                   // failures also hit the growth of a single record.
                                                   std::vector<OeInfo::Loops> g{{{oeBnd(oeLine({0, -1, 0}, {5, -1, 0}), 900, 200),
                                                                                  oeBnd(oeLine({5, -1, 0}, {5, 0, 0}), 901, 200),
                                                                                  oeBnd(oeLine({5, 0, 0}, {0, 0, 0}), 902, 200),
                                                                                  oeBnd(oeLine({0, 0, 0}, {0, -1, 0}), 903, 200)}}};
                                                   for (int32_t i = 0; i < 5; ++i) g.push_back({oeSquare(i, 0, i)});
                                                   return g;
                                               }}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace

namespace {

using namespace kqt;

// A long side shared piece by piece with a row of unit squares, each
// piece a partner of its own (the long side's record grows entry by
// entry), the adjacency list out of id order with one id twice. Every
// piece of the long side and every square's bottom are not outer; the
// long side's surface is linked with every square's at its first record,
// as a scan of the list in order finds it, the later copy stays bare.
struct Row {
    const char* name;
    // Also the width of the rectangle, since the squares have side 1, and the number of pieces
    // that its top must be divided into.
    int32_t squares;
};

class KQglbChkEdgPlRow : public testing::TestWithParam<Row> {};

TEST_P(KQglbChkEdgPlRow, EveryPieceIsSharedAndLinkedAtTheFirstRecord) {
    const int32_t n = GetParam().squares;
    LeakCheck lc;
    const double w = n;
    std::vector<edgBndInf> rect{oeBnd(oeLine({0, -1, 0}, {w, -1, 0}), 900, 200),
                                oeBnd(oeLine({w, -1, 0}, {w, 0, 0}), 901, 200),
                                oeBnd(oeLine({w, 0, 0}, {0, 0, 0}), 902, 200),
                                oeBnd(oeLine({0, 0, 0}, {0, -1, 0}), 903, 200)};
    std::vector<OeInfo::Loops> groups{{rect}};
    std::vector<int32_t> ids;
    // For two squares the ids become 101, 100, then 101, 200, 100 after the insertion, and finally
    // 101, 200, 100, 200. The first record of 200 is therefore at index 1 and its copy is the last
    // one, which the checks at the end rely on.
    for (int32_t i = n - 1; i >= 0; --i) ids.push_back(100 + i);
    ids.insert(ids.begin() + 1, 200);
    ids.push_back(200);
    for (int32_t i = 0; i < n; ++i) groups.push_back({oeSquare(i, 0, i)});
    OeInfo in(groups);
    grpSrfInf* sf = oeSfList(ids);
    ASSERT_EQ(KQglbChkEdgPl(in.num, tolA, &in.gsf, &sf), 0);

    const edgLopInf& R = in.lop(0, 0);
    int32_t shared = 0;
    double sharedLen = 0;
    for (int32_t b = 0; b < R.numBnd; ++b) {
        const edgBndInf& B = R.bndSP[b];
        // Both ends have to be at y 0. The two upright sides also reach this line, but only with
        // one end, and must stay candidates.
        const bool top = std::fabs(B.spnt[1]) < 1e-9 && std::fabs(B.epnt[1]) < 1e-9;
        EXPECT_EQ(B.outFlg == EDG_OUT_NOT, top) << "rectangle boundary " << b;
        if (B.outFlg == EDG_OUT_NOT) ++shared, sharedLen += std::fabs(B.epnt[0] - B.spnt[0]);
    }
    // The count and the total length are checked together. The count alone would accept n pieces
    // that leave part of the side out, and the length alone would accept a side that was never
    // divided.
    EXPECT_EQ(shared, n);
    EXPECT_NEAR(sharedLen, w, 1e-9);
    for (int32_t i = 0; i < n; ++i) {
        SCOPED_TRACE("square " + std::to_string(i));
        // The bottom is looked up by its position rather than by a fixed index. Neighbouring
        // squares also share their upright sides, so the bottom is not the only boundary of a
        // square that may be marked as not outer.
        int32_t bottom = -1;
        for (int32_t b = 0; b < in.lop(1 + i, 0).numBnd; ++b) {
            const edgBndInf& B = in.bnd(1 + i, 0, b);
            if (std::fabs(B.spnt[1]) < 1e-9 && std::fabs(B.epnt[1]) < 1e-9) bottom = b;
        }
        ASSERT_GE(bottom, 0);
        EXPECT_EQ(in.bnd(1 + i, 0, bottom).outFlg, EDG_OUT_NOT);
        EXPECT_TRUE(oeLinked(sf, 200, 100 + i));
        EXPECT_TRUE(oeLinked(sf, 100 + i, 200));
    }
    ASSERT_EQ(sf->srfInfSPP[1]->srfId, 200);
    // This is a lower bound: the surface must have at least one neighbour for each square.
    EXPECT_GE(sf->srfInfSPP[1]->numNst, n);
    // The last record repeats id 200. Links must go to the first record with an id, so this one
    // may not have received any.
    EXPECT_EQ(sf->srfInfSPP[sf->numSrf - 1]->numNst, 0);
    EXPECT_EQ(KQglbFreSfInf(sf), 0);
}

INSTANTIATE_TEST_SUITE_P(KQglbChkEdgPl, KQglbChkEdgPlRow,
                         testing::Values(Row{"two", 2}, Row{"three", 3}, Row{"five", 5}, Row{"nine", 9}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
