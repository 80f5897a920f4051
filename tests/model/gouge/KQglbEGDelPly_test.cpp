#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KQglbGau.h"
#include "KQglbMdl.h"
#include "gaufix.h"
#include "kqgrid.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

using gfx::P2;

// A chain made by hand: one record per point of the closed list, the
// first and the given other record partners of each other.
struct Chain {
    gfx::Pool pool;
    kqt::GridPtr g = kqt::planeGrid(6, 6);
    etmpPly ply{};
    egauHdr inf{};
    Chain(const std::vector<P2>& pts, int32_t partner) {
        gfx::Dense d;
        for (size_t i = 0; i < pts.size(); ++i) {
            d.pts.push_back(pts[i]);
            d.corner.push_back(int32_t(i));
            d.side.push_back(int32_t(i));
        }
        d.pts.push_back(pts[0]);
        d.corner.push_back(0);
        d.side.push_back(int32_t(pts.size() - 1));
        gfx::fill(pool.p, g->get(), d, &ply);
        const int32_t n = ply.pntnum;
        inf.infSP = static_cast<egauInf*>(RsPoolCAlloc(pool.p, sizeof(egauInf) * size_t(n)));
        inf.infmax = inf.infnum = n;
        for (int32_t k = 1; k <= n; ++k) {
            egauInf& r = inf.infSP[k - 1];
            r.prvno = k - 1;
            r.nxtno = k < n ? k + 1 : 0;
            r.pntno = k;
        }
        inf.sinfno = 1;
        inf.einfno = n;
        inf.infSP[0].ovlno = partner;
        inf.infSP[partner - 1].ovlno = 1;
    }
    std::vector<std::array<double, 2>> walk() {
        std::vector<std::array<double, 2>> out;
        for (int32_t r = inf.sinfno, n = 0; r && n < inf.infnum; r = inf.infSP[r - 1].nxtno, ++n) {
            const etmpPnt& p = ply.tpntSP[inf.infSP[r - 1].pntno - 1];
            out.push_back({p.pntA[0], p.pntA[1]});
        }
        return out;
    }
};

// A fan whose line v = 0 collapses to the origin: S(u, v) = (v cos u,
// v sin u, 0), u in [0, 1] in four cells, v in [0, 3] in three. Grid
// vertices 1 to 5 are all the apex.
kqt::GridPtr fan() {
    return kqt::makeGrid({0, 0.25, 0.5, 0.75, 1.0}, {0, 1, 2, 3},
                         [](double u, double v, double* p, double* n) {
                             p[0] = v * std::cos(u);
                             p[1] = v * std::sin(u);
                             p[2] = 0;
                             n[0] = n[1] = 0;
                             n[2] = 1;
                         },
                         0, 0, 1, 0);
}

struct PolePnt {
    double u, v;
    uint8_t typ;
    int32_t id;
};

struct Case {
    const char* name;
    int32_t lpno;
    std::vector<PolePnt> pts;  // R first, Q fourth; closed by R again
    std::vector<int32_t> vertices;  // grid vertices put back, in chain order
};

// A sliver from the apex and back, entered on one apex vertex and left on
// another: cut out, and the apex vertices between come back in order from
// R's to Q's, whichever way the loop runs.
const Case kCases[] = {
    {"forward",
     1,
     {{0.25, 0, ETOP_VTX, 2}, {0.55, 1.5, ETOP_FACE, 13}, {0.56, 1.5, ETOP_FACE, 13},
      {0.75, 0, ETOP_VTX, 4}, {0.9, 2.5, ETOP_FACE, 24}, {0.1, 2.5, ETOP_FACE, 17}},
     {3}},
    {"backward_hole",
     2,
     {{1.0, 0, ETOP_VTX, 5}, {0.56, 1.5, ETOP_FACE, 13}, {0.55, 1.5, ETOP_FACE, 13},
      {0.0, 0, ETOP_VTX, 1}, {0.1, 2.5, ETOP_FACE, 17}, {0.9, 2.5, ETOP_FACE, 24}},
     {4, 3, 2}},
};

class KQglbEGDelPlyCase : public testing::TestWithParam<Case> {};

TEST_P(KQglbEGDelPlyCase, SliverAtAPoleIsCutAndThePoleVerticesComeBack) {
    const Case& cs = GetParam();
    kqt::JobData job;
    job.cam.gauChkLen = 0.01;
    job.cam.gauChkAng = 0.2;
    job.cam.gauDelWid = 0.05;
    kqt::LeakCheck lc;
    gfx::Pool pool;
    auto g = fan();
    etmpPly ply{};
    ply.lpno = cs.lpno;
    std::vector<PolePnt> pts = cs.pts;
    pts.push_back(pts[0]);
    for (const PolePnt& q : pts) {
        double uv[2] = {q.u, q.v}, p[3], n[3];
        g->eval(q.u, q.v, p, n);
        etmpPnt* np = nullptr;
        KQglbETmpPyRg(pool.p, 1, double(ply.pntnum), uv, p, n, 0, 1, 0, 0, q.typ, 0, 0, 100, 0, q.id, &np, &ply);
    }
    const int32_t n = ply.pntnum;
    egauHdr inf{};
    inf.infSP = static_cast<egauInf*>(RsPoolCAlloc(pool.p, sizeof(egauInf) * size_t(n)));
    inf.infmax = inf.infnum = n;
    for (int32_t k = 1; k <= n; ++k) {
        inf.infSP[k - 1].prvno = k - 1;
        inf.infSP[k - 1].nxtno = k < n ? k + 1 : 0;
        inf.infSP[k - 1].pntno = k;
    }
    inf.sinfno = 1;
    inf.einfno = n;
    inf.infSP[0].ovlno = 4;
    inf.infSP[3].ovlno = 1;

    double tol[2] = {1e-6, 1e-6};
    testing::internal::CaptureStdout();
    const int32_t st = KQglbEGDelPly(pool.p, g->get(), &ply, &inf, tol);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(st, EGDELPLY_OK);
    EXPECT_NE(out.find("\tGauji Judgment : Removal -> Removal\n"), std::string::npos) << out;

    // Chain: R, the vertices put back, Q, the rest, the closing point.
    std::vector<int32_t> chain;
    for (int32_t r = inf.sinfno, k = 0; r && k < inf.infnum; r = inf.infSP[r - 1].nxtno, ++k)
        chain.push_back(inf.infSP[r - 1].pntno);
    const size_t nv = cs.vertices.size();
    ASSERT_EQ(chain.size(), 5 + nv);
    EXPECT_EQ(chain[0], 1);
    EXPECT_EQ(chain[nv + 1], 4);
    EXPECT_EQ(chain[nv + 2], 5);
    for (size_t i = 0; i < nv; ++i) {
        const etmpPnt& p = ply.tpntSP[chain[i + 1] - 1];
        EXPECT_EQ(p.toptyp, ETOP_VTX);
        EXPECT_EQ(p.topid, cs.vertices[i]) << i;
        EXPECT_DOUBLE_EQ(p.uvA[0], g->u[size_t(cs.vertices[i] - 1)]);
        EXPECT_EQ(p.uvA[1], 0.0);
        EXPECT_DOUBLE_EQ(p.pntA[0], 0.0);
        EXPECT_EQ(p.bndid, 100);
        EXPECT_EQ(p.vtxid, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Poles, KQglbEGDelPlyCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(KQglbEGDelPly, EmptyOrTooSmallLoopsAreDropped) {
    kqt::JobData job;
    job.cam.gauDelWid = 0.05;
    gfx::Pool pool;
    auto g = kqt::planeGrid(2, 2);
    etmpPly ply{};
    egauHdr inf{};
    double tol[2] = {1e-6, 1e-6};
    EXPECT_EQ(KQglbEGDelPly(pool.p, g->get(), &ply, &inf, tol), EGDELPLY_DROP);
    // A triangle smaller than four times the tolerance.
    Chain c({{1, 1}, {1 + 1e-7, 1}, {1, 1 + 1e-7}, {1 - 1e-7, 1 - 1e-7}}, 3);
    c.inf.infSP[0].ovlno = c.inf.infSP[2].ovlno = 0;
    EXPECT_EQ(KQglbEGDelPly(c.pool.p, c.g->get(), &c.ply, &c.inf, tol), EGDELPLY_DROP);
}

TEST(KQglbEGDelPly, BrokenChainIsReported) {
    Chain c({{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 3);
    c.inf.infSP[1].nxtno = 0;
    double tol[2] = {1e-6, 1e-6};
    EXPECT_EQ(KQglbEGDelPly(c.pool.p, c.g->get(), &c.ply, &c.inf, tol), EGDELPLY_NOLINK);
}

}  // namespace
