// The older boundary insertion end to end: the structure of its results,
// the faces it marks against a brute-force clip of the loops, the same
// answer as the newer insertion, its statuses and its memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "KQglbETrIfCre.h"
#include "KQglbGau.h"
#include "KQglbMdl.h"
#include "kqgrid.h"
#include "kqjob.h"
#include "kqntr.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::UV;
using Poly = std::vector<UV>;

const Poly kOuter = {{1.5, 1.5}, {8.5, 1.5}, {8.5, 8.5}, {1.5, 8.5}};
const Poly kHole = {{4.2, 4.2}, {4.2, 6.3}, {6.3, 6.3}, {6.3, 4.2}};

// ---- brute force on a plane grid of unit cells -------------------------------

// Length of the part of segment a→b inside the triangle t (counter-
// clockwise), by clipping against its three edges.
double clipLen(const UV& a, const UV& b, const UV t[3]) {
    double t0 = 0.0, t1 = 1.0;
    for (int e = 0; e < 3; ++e) {
        const UV p = t[e], q = t[(e + 1) % 3];
        // Inside: cross(q - p, x - p) >= 0.
        auto side = [&](const UV& x) {
            return (q[0] - p[0]) * (x[1] - p[1]) - (q[1] - p[1]) * (x[0] - p[0]);
        };
        const double fa = side(a), fb = side(b);
        if (fa < 0 && fb < 0) return 0.0;
        if (fa < 0) t0 = std::max(t0, fa / (fa - fb));
        if (fb < 0) t1 = std::min(t1, fa / (fa - fb));
    }
    if (t1 <= t0) return 0.0;
    return (t1 - t0) * std::hypot(b[0] - a[0], b[1] - a[1]);
}

double segSegDist(const UV& a, const UV& b, const UV& c, const UV& d) {
    auto pd = [](const UV& p, const UV& s, const UV& e) {
        const double dx = e[0] - s[0], dy = e[1] - s[1], l2 = dx * dx + dy * dy;
        double t = l2 > 0 ? ((p[0] - s[0]) * dx + (p[1] - s[1]) * dy) / l2 : 0.0;
        t = std::min(1.0, std::max(0.0, t));
        return std::hypot(p[0] - s[0] - t * dx, p[1] - s[1] - t * dy);
    };
    auto crs = [](const UV& o, const UV& p, const UV& q) {
        return (p[0] - o[0]) * (q[1] - o[1]) - (p[1] - o[1]) * (q[0] - o[0]);
    };
    if (crs(a, b, c) * crs(a, b, d) < 0 && crs(c, d, a) * crs(c, d, b) < 0) return 0.0;
    return std::min({pd(a, c, d), pd(b, c, d), pd(c, a, b), pd(d, a, b)});
}

// Triangle of face fno of a plane grid of unit cells, counter-clockwise.
void tri(int32_t unum, int32_t fno, UV t[3]) {
    const int32_t m = (fno + 1) / 2, c = (m - 1) % unum, r = (m - 1) / unum;
    const UV ll = {double(c), double(r)}, lr = {c + 1.0, double(r)}, ur = {c + 1.0, r + 1.0},
             ul = {double(c), r + 1.0};
    if (fno % 2) {
        t[0] = ll, t[1] = ur, t[2] = ul;
    } else {
        t[0] = ll, t[1] = lr, t[2] = ur;
    }
}

void checkBruteForce(const std::vector<Poly>& polys, const kqt::Grid& g, const char* name) {
    const int32_t nf = 2 * g.m.unum * g.m.vnum;
    for (int32_t fno = 1; fno <= nf; ++fno) {
        UV t[3];
        tri(g.m.unum, fno, t);
        double len = 0.0, gap = 1e300;
        for (const Poly& p : polys)
            for (size_t i = 0; i < p.size(); ++i) {
                const UV a = p[i], b = p[(i + 1) % p.size()];
                len += clipLen(a, b, t);
                for (int e = 0; e < 3; ++e) gap = std::min(gap, segSegDist(a, b, t[e], t[(e + 1) % 3]));
            }
        if (len > 1e-7) {
            EXPECT_EQ(g.facflg[size_t(fno - 1)], FAC_CROSSED) << name << ": face " << fno << " entered";
        }
        if (g.facflg[size_t(fno - 1)] == FAC_CROSSED) {
            EXPECT_TRUE(len > 1e-7 || gap < 1e-6) << name << ": face " << fno << " marked, not touched";
        }
    }
}

// The loops of a result: (first, last) 1-based boundary points.
std::vector<std::pair<int32_t, int32_t>> loopsOf(const std::vector<mdlBpt>& b) {
    std::vector<std::pair<int32_t, int32_t>> r;
    for (int32_t k = 1; k <= int32_t(b.size()); ++k)
        if (b[size_t(k - 1)].seflg == 1) r.push_back({k, b[size_t(k - 1)].seno});
    return r;
}

// ---- cases on plane grids ------------------------------------------------------

struct PlaneCase {
    const char* name;
    std::vector<Poly> polys;
};

const std::vector<PlaneCase>& planeCases() {
    static const std::vector<PlaneCase> c = {
        {"inside one cell", {{{3.2, 3.1}, {3.8, 3.15}, {3.7, 3.4}, {3.25, 3.3}}}},
        {"square over 2x2 cells", {{{3.5, 3.5}, {5.5, 3.5}, {5.5, 5.5}, {3.5, 5.5}}}},
        {"crossing a diagonal twice", {{{3.2, 3.1}, {3.9, 3.6}, {3.5, 3.9}, {3.6, 3.45}, {3.25, 3.3}}}},
        {"square with a square hole", {kOuter, kHole}},
        {"triangle across cells", {{{1.3, 1.2}, {8.7, 2.4}, {4.1, 7.6}}}},
    };
    return c;
}

class KQglbNTrIfCrePlane : public testing::TestWithParam<PlaneCase> {};

TEST_P(KQglbNTrIfCrePlane, ResultsHoldTogether) {
    const PlaneCase& pc = GetParam();
    kqt::LeakCheck lc;
    kqt::SrfPtr srf(kqt::fxPlane());
    auto g = kqt::planeGrid(10, 10);
    kqt::NLoops loops(pc.polys);
    std::string out;
    kqt::NResult r = kqt::runNTrIfCre(srf.get(), &loops.rec, g->get(), &out);
    ASSERT_EQ(r.st, NTRIFCRE_OK) << pc.name;
    EXPECT_EQ(out, "") << pc.name << ": nothing on standard output";

    // Loops closed, numbered one after the other, outer first.
    const auto lps = loopsOf(r.bpt);
    ASSERT_EQ(lps.size(), pc.polys.size()) << pc.name;
    int32_t next = 1;
    for (size_t l = 0; l < lps.size(); ++l) {
        const auto [s, e] = lps[l];
        EXPECT_EQ(s, next) << pc.name;
        const mdlBpt& a = r.bpt[size_t(s - 1)];
        const mdlBpt& z = r.bpt[size_t(e - 1)];
        EXPECT_EQ(z.seflg, 2) << pc.name;
        EXPECT_EQ(z.seno, s) << pc.name;
        EXPECT_EQ(z.bndid, 0) << pc.name << ": the closing point has no line";
        EXPECT_EQ(a.vtxid, int32_t(100 * (l + 1))) << pc.name;
        // Each closing point takes its own loop's first vertex id.
        EXPECT_EQ(z.vtxid, a.vtxid) << pc.name << " loop " << l;
        EXPECT_NEAR(a.pntA[0], z.pntA[0], 1e-12) << pc.name;
        EXPECT_NEAR(a.pntA[1], z.pntA[1], 1e-12) << pc.name;
        next = e + 1;
    }
    EXPECT_EQ(next, int32_t(r.bpt.size()) + 1) << pc.name;

    // Points on the plane with its normal; the bytes the tree leaves 0.
    for (const mdlBpt& b : r.bpt) {
        EXPECT_EQ(b.pntA[2], 0.0) << pc.name;
        EXPECT_EQ(b.nrmA[0], 0.0) << pc.name;
        EXPECT_EQ(b.nrmA[2], 1.0) << pc.name;
        EXPECT_EQ(b.orgflg + b.outflg + b.gujFlg + b.rsv0 + b.bptno, 0) << pc.name;
        EXPECT_EQ(b.prm, 0.0) << pc.name;
    }

    // Each point lies on its loop's polygon.
    for (size_t l = 0; l < lps.size(); ++l) {
        const Poly& p = pc.polys[l];
        for (int32_t k = lps[l].first; k <= lps[l].second; ++k) {
            const UV x = {r.bpt[size_t(k - 1)].pntA[0], r.bpt[size_t(k - 1)].pntA[1]};
            double d = 1e300;
            for (size_t i = 0; i < p.size(); ++i) d = std::min(d, segSegDist(x, x, p[i], p[(i + 1) % p.size()]));
            EXPECT_LT(d, 1e-9) << pc.name << " point " << k;
        }
    }

    // Passages sorted by face, each inside its triangle, marking its face.
    std::set<int32_t> named;
    for (size_t i = 0; i < r.trc.size(); ++i) {
        const mdlTrc& t = r.trc[i];
        if (i) {
            EXPECT_LE(r.trc[i - 1].fno, t.fno) << pc.name;
        }
        ASSERT_LE(t.spno, t.epno) << pc.name;
        ASSERT_GE(t.spno, 1);
        ASSERT_LE(t.epno, int32_t(r.bpt.size()));
        named.insert(t.fno);
        UV tr[3];
        tri(10, t.fno, tr);
        for (int32_t k = t.spno; k <= t.epno; ++k) {
            const UV x = {r.bpt[size_t(k - 1)].pntA[0], r.bpt[size_t(k - 1)].pntA[1]};
            double d = 0.0;
            for (int e = 0; e < 3; ++e) {
                const UV p = tr[e], q = tr[(e + 1) % 3];
                const double s = ((q[0] - p[0]) * (x[1] - p[1]) - (q[1] - p[1]) * (x[0] - p[0])) /
                                 std::hypot(q[0] - p[0], q[1] - p[1]);
                d = std::min(d, s);
            }
            EXPECT_GT(d, -1e-6) << pc.name << ": point " << k << " outside face " << t.fno;
        }
    }
    for (int32_t fno = 1; fno <= 200; ++fno)
        EXPECT_EQ(g->facflg[size_t(fno - 1)], named.count(fno) ? FAC_CROSSED : 0) << pc.name << " face " << fno;
    checkBruteForce(pc.polys, *g, pc.name);
}

// Two routes, one answer: the newer insertion (no offset, so no gouge)
// gives the same crossed faces and, loop by loop, the same boundary
// points, each on the same grid edge.
TEST_P(KQglbNTrIfCrePlane, AgreesWithTheNewerInsertion) {
    const PlaneCase& pc = GetParam();
    kqt::SrfPtr srf(kqt::fxPlane());
    auto gN = kqt::planeGrid(10, 10);
    auto gE = kqt::planeGrid(10, 10);
    kqt::NLoops loops(pc.polys);
    kqt::NResult rn = kqt::runNTrIfCre(srf.get(), &loops.rec, gN->get());
    ASSERT_EQ(rn.st, 0) << pc.name;

    kqt::JobData job;
    job.cam.gauChkLen = 0.01;
    job.cam.gauChkAng = 0.2;
    job.cam.gauDelWid = 0.05;
    kqt::NPool pool;
    double tolA[2] = {kqt::kTolA[0], kqt::kTolA[1]}, prj[2] = {1e-6, 1e-6};
    int32_t nb = 0, nt = 0, nl = 0;
    mdlBpt* b = nullptr;
    mdlTrc* t = nullptr;
    mdlBln* l = nullptr;
    kq::gauSrfId = kqt::kNSrf;
    testing::internal::CaptureStdout();
    const int32_t se = KQglbETrIfCre(pool.p, kqt::kNSrf, srf.get(), &loops.rec, gE->get(), 0, tolA, prj,
                                     &nb, &b, &nt, &t, &nl, &l, 0.0, 1e-4);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(se, 0) << pc.name;
    const std::vector<mdlBpt> re(b, b + nb);

    EXPECT_EQ(gN->facflg, gE->facflg) << pc.name << ": crossed faces";
    const auto ln = loopsOf(rn.bpt), le = loopsOf(re);
    ASSERT_EQ(ln.size(), le.size()) << pc.name;
    for (size_t k = 0; k < ln.size(); ++k) {
        const int32_t n1 = ln[k].second - ln[k].first, n2 = le[k].second - le[k].first;
        ASSERT_EQ(n1, n2) << pc.name << " loop " << k << ": points";
        for (int32_t i = 0; i <= n1; ++i) {
            const mdlBpt& p = rn.bpt[size_t(ln[k].first - 1 + i)];
            const mdlBpt& q = re[size_t(le[k].first - 1 + i)];
            EXPECT_NEAR(p.pntA[0], q.pntA[0], tolA[0]) << pc.name << " loop " << k << " point " << i;
            EXPECT_NEAR(p.pntA[1], q.pntA[1], tolA[0]) << pc.name << " loop " << k << " point " << i;
            EXPECT_EQ(p.seflg, q.seflg) << pc.name;
            // Design differences: the newer route keeps the line on the
            // closing point and numbers its own points.
            if (p.seflg != 2) {
                EXPECT_EQ(p.bndid, q.bndid) << pc.name << " loop " << k << " point " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KQglbNTrIfCrePlane, testing::ValuesIn(planeCases()),
                         [](const testing::TestParamInfo<PlaneCase>& i) {
                             std::string s = i.param.name;
                             for (char& ch : s)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return s;
                         });

}  // namespace

namespace {

// Loops whose trace fails, with ptolA {1e-9, 1e-9}: a point on the grid
// line u = 5 followed by one 5e-9 away, so that the segment after the
// border point has no direction. The thin triangle collapses under the
// correction (its two spikes go); the box has nothing to correct.
constexpr double kE = 5e-9;
const Poly kSpiky = {{3.5, 3.3}, {5.0, 3.3}, {5.0 + kE, 3.3}, {4.0, 3.31}};
const Poly kStuck = {{3.5, 3.3}, {5.0, 3.3}, {5.0 + kE, 3.3}, {6.5, 3.3}, {6.5, 4.5}, {3.5, 4.5}};
// Fails the same way, but its second point lies within ptolA in both
// coordinates (0.9e-9 each, 1.27e-9 apart, so polyline 1 keeps it): the
// correction removes it and the loop then traces.
const Poly kFixable = {{3.5, 3.3}, {5.0, 3.3}, {5.0 + 0.9e-9, 3.3 + 0.9e-9}, {6.5, 3.3}, {6.5, 4.5}, {3.5, 4.5}};

struct StCase {
    const char* name;
    std::vector<Poly> polys;
    int32_t per;
    int32_t expected;
    size_t loops;  // loops delivered on 0
};

TEST(KQglbNTrIfCre, Statuses) {
    const StCase cases[] = {
        {"outer collapses under correction", {kSpiky, kHole}, 2, NTRIFCRE_SMALL, 0},
        {"outer has nothing to correct", {kStuck, kHole}, 2, NTRIFCRE_NOFIX, 0},
        {"inner collapsing is skipped", {kOuter, kSpiky}, 2, NTRIFCRE_OK, 1},
        {"inner without a correction is skipped", {kOuter, kStuck, kHole}, 2, NTRIFCRE_OK, 2},
        {"outer corrected", {kFixable}, 2, NTRIFCRE_OK, 1},
        // A loop of one point: the correction leaves it as it is, so the
        // second trace fails as the first.
        {"one-point loop", {{{3.3, 3.3}}}, 1, NTRIFCRE_RETRACE, 0},
        {"no loops", {}, 2, NTRIFCRE_OK, 0},
    };
    for (const StCase& c : cases) {
        kqt::LeakCheck lc;
        kqt::SrfPtr srf(kqt::fxPlane());
        auto g = kqt::planeGrid(10, 10);
        kqt::NLoops loops(c.polys, c.per);
        if (c.per == 1) loops.lines[0].resize(1), loops.lops[0].nbnd = 1;
        std::string out;
        kqt::NResult r = kqt::runNTrIfCre(srf.get(), &loops.rec, g->get(), &out, 0, 0.0, 1e-9);
        EXPECT_EQ(r.st, c.expected) << c.name;
        EXPECT_EQ(out, "") << c.name;
        if (r.st != 0) {
            EXPECT_FALSE(r.written) << c.name << ": outputs written on failure";
            continue;
        }
        EXPECT_EQ(loopsOf(r.bpt).size(), c.loops) << c.name;
    }
}

// The corrected outer loop leaves polyline 1 with a small array; the
// longer hole after it must grow the array, not write past it.
TEST(KQglbNTrIfCre, LongerHoleAfterACorrection) {
    kqt::LeakCheck lc;
    kqt::SrfPtr srf(kqt::fxPlane());
    auto g = kqt::planeGrid(10, 10);
    kqt::NLoops loops({kFixable, kHole}, 0);
    // Outer: one line per side, two points each; hole: 60 points per side.
    kqt::NLoops a({kFixable}, 2), b({kHole}, 60);
    loops.lops = {a.lops[0], b.lops[0]};
    loops.rec.nlop = 2;
    loops.rec.lopSP = loops.lops.data();
    kqt::NResult r = kqt::runNTrIfCre(srf.get(), &loops.rec, g->get(), nullptr, 0, 0.0, 1e-9);
    ASSERT_EQ(r.st, NTRIFCRE_OK);
    const auto lps = loopsOf(r.bpt);
    ASSERT_EQ(lps.size(), 2u);
    EXPECT_GT(lps[1].second - lps[1].first, 4 * 59);
    // The corrected loop lost one of its two near points.
    for (int32_t k = lps[0].first + 1; k <= lps[0].second; ++k) {
        const mdlBpt& p = r.bpt[size_t(k - 2)];
        const mdlBpt& q = r.bpt[size_t(k - 1)];
        EXPECT_GT(std::hypot(p.pntA[0] - q.pntA[0], p.pntA[1] - q.pntA[1]), 1e-8) << "near points kept at " << k;
    }
}

TEST(KQglbNTrIfCre, PointsOutsideTheRowsAreClamped) {
    kqt::SrfPtr srf(kqt::fxPlane());
    auto g = kqt::planeGrid(10, 10);
    kqt::NLoops loops({{{-1.0, 2.5}, {6.5, 2.5}, {6.5, 12.0}}});
    kqt::NResult r = kqt::runNTrIfCre(srf.get(), &loops.rec, g->get());
    ASSERT_EQ(r.st, 0);
    bool onLeft = false, onTop = false;
    for (const mdlBpt& b : r.bpt) {
        EXPECT_GE(b.pntA[0], 0.0);
        EXPECT_LE(b.pntA[1], 10.0);
        onLeft |= b.pntA[0] == 0.0;
        onTop |= b.pntA[1] == 10.0;
    }
    EXPECT_TRUE(onLeft && onTop);
}

TEST(KQglbNTrIfCre, NullsRefusedAtEntry) {
    kqt::SrfPtr srf(kqt::fxPlane());
    auto g = kqt::planeGrid(10, 10);
    kqt::NLoops loops({kOuter});
    kqt::NPool pool;
    double tolA[2] = {0.01, 0.01}, ptolA[2] = {1e-4, 1e-4};
    int32_t nb = -7, nt = -7;
    mdlBpt* b = nullptr;
    mdlTrc* t = nullptr;
    RsPool* P = pool.p;
    ysrfSP* S = srf.get();
    plopSP* L = &loops.rec;
    mshRec* M = g->get();
    EXPECT_EQ(KQglbNTrIfCre(nullptr, 0, S, L, M, 0, 0, tolA, ptolA, &nb, &b, &nt, &t), NTRIFCRE_PLY1);
    EXPECT_EQ(KQglbNTrIfCre(P, 0, nullptr, L, M, 0, 0, tolA, ptolA, &nb, &b, &nt, &t), NTRIFCRE_PLY1);
    EXPECT_EQ(KQglbNTrIfCre(P, 0, S, nullptr, M, 0, 0, tolA, ptolA, &nb, &b, &nt, &t), NTRIFCRE_PLY1);
    EXPECT_EQ(KQglbNTrIfCre(P, 0, S, L, nullptr, 0, 0, tolA, ptolA, &nb, &b, &nt, &t), NTRIFCRE_PLY1);
    EXPECT_EQ(KQglbNTrIfCre(P, 0, S, L, M, 0, 0, nullptr, ptolA, &nb, &b, &nt, &t), NTRIFCRE_PLY1);
    EXPECT_EQ(KQglbNTrIfCre(P, 0, S, L, M, 0, 0, tolA, nullptr, &nb, &b, &nt, &t), NTRIFCRE_PLY1);
    EXPECT_EQ(KQglbNTrIfCre(P, 0, S, L, M, 0, 0, tolA, ptolA, nullptr, &b, &nt, &t), NTRIFCRE_TABLES);
    EXPECT_EQ(KQglbNTrIfCre(P, 0, S, L, M, 0, 0, tolA, ptolA, &nb, nullptr, &nt, &t), NTRIFCRE_TABLES);
    EXPECT_EQ(KQglbNTrIfCre(P, 0, S, L, M, 0, 0, tolA, ptolA, &nb, &b, nullptr, &t), NTRIFCRE_TABLES);
    EXPECT_EQ(KQglbNTrIfCre(P, 0, S, L, M, 0, 0, tolA, ptolA, &nb, &b, &nt, nullptr), NTRIFCRE_TABLES);
    EXPECT_EQ(nb, -7);
    EXPECT_EQ(b, nullptr);
    for (uint8_t s : g->facflg) EXPECT_EQ(s, 0);
}

// Every allocation of a call on the plane with a hole fails once: the
// stage's status, outputs unwritten, nothing held once the pool is gone.
TEST(KQglbNTrIfCre, AllocationFailures) {
    kqt::SrfPtr srf(kqt::fxPlane());
    kqt::NLoops loops({kOuter, kHole}, 40);
    std::vector<int32_t> seen;
    kqt::sweepAllocFailures(
        [&] {
            auto g = kqt::planeGrid(10, 10);
            std::string out;
            kqt::NResult r = kqt::runNTrIfCre(srf.get(), &loops.rec, g->get(), &out);
            EXPECT_FALSE(r.written);
            EXPECT_EQ(out, "") << "nothing on standard output";
            return r.st;
        },
        [&](int32_t st, bool failed) {
            if (!failed) {
                EXPECT_EQ(st, 0);
                return;
            }
            EXPECT_TRUE(st == NTRIFCRE_PLY1 || st == NTRIFCRE_FACE || st == NTRIFCRE_TABLES ||
                        st == NTRIFCRE_RETRACE || st == NTRIFCRE_CORRECT || st == NTRIFCRE_NOFIX)
                << st;
            EXPECT_NE(st, 0) << "a failed allocation reported as success";
            seen.push_back(st);
        });
    // The pool itself, polyline 1, the traces and the tables all failed.
    EXPECT_NE(std::find(seen.begin(), seen.end(), NTRIFCRE_PLY1), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), NTRIFCRE_FACE), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), NTRIFCRE_TABLES), seen.end());
}

TEST(KQglbNTrIfCre, TraceDumpsTitles) {
    kqt::SrfPtr srf(kqt::fxPlane());
    auto g = kqt::planeGrid(10, 10);
    kqt::NLoops loops({{{3.2, 3.1}, {3.8, 3.15}, {3.7, 3.4}}});
    std::string out;
    kqt::TraceCapture tc({77751, 77737, 77742});
    kqt::NResult r = kqt::runNTrIfCre(srf.get(), &loops.rec, g->get(), &out);
    ASSERT_EQ(r.st, 0);
    EXPECT_EQ(out, "");
    // "#####  中間折れ線３の印書  #####", "#####  境界線通過情報の印書  #####",
    // "#####  境界線点データの印書  #####" and the polyline titles.
    EXPECT_TRUE(tc.has("#####  \x92\x86\x8a\xd4\x90\xdc\x82\xea\x90\xfc\x82R\x82\xcc\x88\xf3\x8f\x91  #####"));
    EXPECT_TRUE(tc.has("#####  \x8b\xab\x8a" "E\x90\xfc\x92\xca\x89\xdf\x8f\xee\x95\xf1\x82\xcc\x88\xf3\x8f\x91  #####"));
    EXPECT_TRUE(tc.has("#####  \x8b\xab\x8a" "E\x90\xfc\x93_\x83" "f\x81[\x83^\x82\xcc\x88\xf3\x8f\x91  #####"));
    EXPECT_TRUE(tc.has("#####  \x92\x86\x8a\xd4\x90\xdc\x82\xea\x90\xfc\x82P\x82\xcc\x88\xf3\x8f\x91  #####"));
    EXPECT_TRUE(tc.has("$$%% PLY START"));
    EXPECT_TRUE(tc.has("C     3.200000     3.100000 0.0"));
    EXPECT_TRUE(tc.has("$$%% PLY END"));
}

}  // namespace

#include "kqdb.h"
#include "kqntrdb.h"

namespace {

struct DbCase {
    const char* name;
    int32_t (*make)(kqt::ModelDb&);
    bool strict;  // the same points one for one
};

int32_t mkPlaneHole(kqt::ModelDb& db) { return db.id(kqt::planeHole(db).face); }
int32_t mkHalfCyl(kqt::ModelDb& db) { return db.id(kqt::halfCylinder(db).face); }
int32_t mkBicubic(kqt::ModelDb& db) { return db.id(kqt::bicubic(db).face); }
// Not compared: the sphere cap's seam. The loop list gives the seam's
// points the parameters u = 0 for both of its uses, and the older route
// takes parameters as they are (the newer one moves them by the period to
// follow the loop), so where both apply excludes it.

class KQglbNTrIfCreDb : public testing::TestWithParam<DbCase> {};

// Two routes, one answer on the database's faces: loops from the
// boundary-line stage, meshes from the grid stages, each route on its own
// copy of the mesh.
TEST_P(KQglbNTrIfCreDb, AgreesWithTheNewerInsertion) {
    const DbCase& c = GetParam();
    kqt::ModelDb db;
    const int32_t id = c.make(db);
    kqt::NPool pool;
    kqt::NFace fn(pool.p, id, 0.01, false), fe(pool.p, id, 0.01, true);
    ASSERT_EQ(fn.st, 0) << c.name;
    ASSERT_EQ(fe.st, 0) << c.name;
    std::string out;
    kqt::NResult rn;
    {
        kqt::NPool p2;
        double tolA[2] = {kqt::kTolA[0], kqt::kTolA[1]}, ptolA[2] = {1e-4, 1e-4};
        int32_t nb = 0, nt = 0;
        mdlBpt* b = nullptr;
        mdlTrc* t = nullptr;
        testing::internal::CaptureStdout();
        rn.st = KQglbNTrIfCre(p2.p, id, fn.srf, fn.plop, fn.msh, 0, 0.0, tolA, ptolA, &nb, &b, &nt, &t);
        out = testing::internal::GetCapturedStdout();
        if (rn.st == 0) rn.bpt.assign(b, b + nb);
    }
    ASSERT_EQ(rn.st, 0) << c.name;
    EXPECT_EQ(out, "") << c.name;
    // Points on the surface, unit normals; the cylinder's in closed form.
    for (const mdlBpt& p : rn.bpt) {
        EXPECT_NEAR(std::hypot(p.nrmA[0], p.nrmA[1], p.nrmA[2]), 1.0, 1e-12) << c.name;
        if (std::string(c.name) == "halfCylinder") {
            EXPECT_NEAR(std::hypot(p.pntA[0], p.pntA[1]), 10.0, 1e-9);
            EXPECT_NEAR(p.nrmA[0], p.pntA[0] / 10, 1e-9);
            EXPECT_NEAR(p.nrmA[1], p.pntA[1] / 10, 1e-9);
            EXPECT_NEAR(p.nrmA[2], 0.0, 1e-9);
        }
    }

    kqt::JobData job;
    job.cam.gauChkLen = 0.01;
    job.cam.gauChkAng = 0.2;
    job.cam.gauDelWid = 0.05;
    double tolA[2] = {kqt::kTolA[0], kqt::kTolA[1]}, prj[2] = {1e-6, 1e-6};
    int32_t nb = 0, nt = 0, nl = 0;
    mdlBpt* b = nullptr;
    mdlTrc* t = nullptr;
    mdlBln* l = nullptr;
    kq::gauSrfId = id;
    testing::internal::CaptureStdout();
    const int32_t se = KQglbETrIfCre(pool.p, id, fe.srf, fe.plop, fe.msh, 0, tolA, prj, &nb, &b, &nt, &t,
                                     &nl, &l, 0.0, 1e-4);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(se, 0) << c.name;
    const std::vector<mdlBpt> re(b, b + nb);

    const int32_t nf = 2 * fn.msh->unum * fn.msh->vnum;
    ASSERT_EQ(fn.msh->unum, fe.msh->unum);

    // A design difference: where a loop runs exactly through a grid vertex
    // in (u, v), the newer route, which places the loop on the mesh in
    // space, passes a chord's error beside it and may cross other faces
    // and edges there. Such vertices are those an older boundary point
    // lies on; faces and points next to them are compared no further.
    const mshRec* me = fe.msh;
    const int32_t U1 = me->unum + 1;
    std::vector<int32_t> passes;
    for (const mdlBpt& p : rn.bpt)
        for (int32_t v = 0; v < me->vtxnum; ++v) {
            const double* q = me->vtxSP[v].pntA;
            if (std::fabs(p.pntA[0] - q[0]) + std::fabs(p.pntA[1] - q[1]) + std::fabs(p.pntA[2] - q[2]) < 1e-5)
                passes.push_back(v + 1);
        }
    auto nearPass = [&](int32_t fno) {
        const int32_t m = (fno + 1) / 2, cc = (m - 1) % me->unum + 1, r = (m - 1) / me->unum + 1;
        const int32_t ll = (r - 1) * U1 + cc, lr = ll + 1, ul = r * U1 + cc, ur = ul + 1;
        for (int32_t v : passes)
            if (v == ll || v == ur || (fno % 2 ? v == ul : v == lr)) return true;
        return false;
    };
    auto keep = [&](const mdlBpt& p) {
        for (int32_t v : passes) {
            const double* q = me->vtxSP[v - 1].pntA;
            if (std::hypot(p.pntA[0] - q[0], p.pntA[1] - q[1], p.pntA[2] - q[2]) < 2e-3) return false;
        }
        return true;
    };
    int32_t crossed = 0, differ = 0;
    for (int32_t f = 0; f < nf; ++f) {
        const bool a = fn.msh->facflgSP[f] == FAC_CROSSED, z = fe.msh->facflgSP[f] == FAC_CROSSED;
        crossed += a;
        differ += a != z;
        if (a != z) {
            EXPECT_TRUE(nearPass(f + 1)) << c.name << ": face " << f + 1 << " differs";
        }
    }
    EXPECT_GT(crossed, 0) << c.name;
    if (passes.empty()) {
        EXPECT_EQ(differ, 0) << c.name << ": faces of state 3 differ";
    }
    const auto ln = loopsOf(rn.bpt), le = loopsOf(re);
    ASSERT_EQ(ln.size(), le.size()) << c.name;
    for (size_t k = 0; k < ln.size(); ++k) {
        std::vector<const mdlBpt*> a, z;
        for (int32_t i = ln[k].first; i <= ln[k].second; ++i)
            if (keep(rn.bpt[size_t(i - 1)])) a.push_back(&rn.bpt[size_t(i - 1)]);
        for (int32_t i = le[k].first; i <= le[k].second; ++i)
            if (keep(re[size_t(i - 1)])) z.push_back(&re[size_t(i - 1)]);
        auto gap = [](const mdlBpt* p, const mdlBpt* q) {
            return std::hypot(p->pntA[0] - q->pntA[0], p->pntA[1] - q->pntA[1], p->pntA[2] - q->pntA[2]);
        };
        if (c.strict) {
            ASSERT_EQ(a.size(), z.size()) << c.name << " loop " << k;
            for (size_t i = 0; i < a.size(); ++i)
                EXPECT_LT(gap(a[i], z[i]), tolA[0]) << c.name << " loop " << k << " point " << i;
            continue;
        }
        // A design difference on the curved patch: the newer route's loop,
        // placed on the mesh triangles in space, can cross a grid edge twice
        // near a kink where the older one, straight in (u, v), crosses it
        // once. Every older point has its newer partner in order; the few
        // newer points left over lie within tolA[0] of the older loop.
        size_t j = 0, extra = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            size_t s0 = j;
            while (j < z.size() && gap(a[i], z[j]) >= tolA[0]) ++j;
            ASSERT_LT(j, z.size()) << c.name << " loop " << k << ": no partner for point " << i;
            for (size_t e = s0; e < j; ++e) {
                ++extra;
                EXPECT_TRUE(gap(z[e], a[i]) < tolA[0] || (i > 0 && gap(z[e], a[i - 1]) < tolA[0]))
                    << c.name << " loop " << k << ": newer point " << e << " off the older loop";
            }
            ++j;
        }
        extra += z.size() - j;
        EXPECT_LE(extra * 50, a.size()) << c.name << " loop " << k << ": " << extra << " points more";
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, KQglbNTrIfCreDb,
                         testing::Values(DbCase{"planeHole", mkPlaneHole, true},
                                         DbCase{"halfCylinder", mkHalfCyl, true},
                                         DbCase{"bicubic", mkBicubic, false}),
                         [](const testing::TestParamInfo<DbCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// A loop with two corners at a pole of the sphere and of the cone: the
// points at the pole take the vertex id noted there; in the pole row the
// passages lie in the triangles that keep their area, the collapsed ones
// only touched.
TEST(KQglbNTrIfCre, Poles) {
    constexpr double kPi = 3.14159265358979323846;
    struct C {
        const char* name;
        kqt::SrfPtr srf;
        kqt::GridPtr g;
        double pole, row;  // v of the pole and of the row next to it
        bool top;
    };
    C cases[] = {
        {"sphere", kqt::SrfPtr(kqt::fxSphere()), kqt::sphereGrid(8, 6), kPi / 2, 0.0, true},
        {"cone", kqt::SrfPtr(kqt::fxCone()), kqt::coneGrid(8, 6), -10.0, 0.0, false},
    };
    for (C& c : cases) {
        c.row = c.top ? c.g->v[5] : c.g->v[1];
        const double u0 = c.g->u[2] + 0.2, u1 = c.g->u[3] - 0.2;
        const double vin = c.top ? c.row + 0.1 : c.row - 0.1;
        // Counter-clockwise in (u, v) either way round the pole row.
        kqt::NLoops loops({c.top ? Poly{{u0, vin}, {u1, vin}, {u1, c.pole}, {u0, c.pole}}
                                 : Poly{{u0, c.pole}, {u1, c.pole}, {u1, vin}, {u0, vin}}});
        kqt::NResult r = kqt::runNTrIfCre(c.srf.get(), &loops.rec, c.g->get());
        ASSERT_EQ(r.st, 0) << c.name;
        const int32_t first = c.top ? 102 : 100;
        int32_t atPole = 0;
        for (size_t i = 0; i < r.bpt.size(); ++i) {
            const mdlBpt& b = r.bpt[i];
            const bool pole = c.top ? std::fabs(b.pntA[2] - 10.0) < 1e-9
                                    : std::hypot(b.pntA[0], b.pntA[1], b.pntA[2] + 10.0) < 1e-9;
            if (!pole) continue;
            ++atPole;
            EXPECT_EQ(b.vtxid, first) << c.name << " point " << i + 1;
        }
        EXPECT_GE(atPole, 2) << c.name;
        const int32_t m = (c.top ? 5 * 8 : 0) + 3;
        const int32_t keep = c.top ? 2 * m : 2 * m - 1, gone = c.top ? 2 * m - 1 : 2 * m;
        bool kept = false;
        for (const mdlTrc& t : r.trc) {
            if (t.fno == keep) kept = kept || t.epno > t.spno;
            if (t.fno == gone) {
                EXPECT_EQ(t.spno, t.epno) << c.name << ": the collapsed triangle only touched";
            }
        }
        EXPECT_TRUE(kept) << c.name;
    }
}

}  // namespace
