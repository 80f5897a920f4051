#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KQglbMdl.h"
#include "kqmsh.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

struct Patches {
    double U[5] = {0, 2, 5, 7.5, 10}, V[4] = {0, 3, 6, 10};
    pcRec pc{};
    Patches(uint8_t ut = 1, uint8_t vt = 1) {
        pc.unum = 4;
        pc.vnum = 3;
        pc.uprmSP = U;
        pc.vprmSP = V;
        pc.udvtyp = ut;
        pc.vdvtyp = vt;
    }
};

int32_t divide(RsPool* pool, pcRec* pc, ysrfSP* s, double chktol, pcDvInf** du, pcDvInf** dv,
               plopSP* lop) {
    double prmtol[2] = {1e-4, 1e-4};
    return KQglbNPcUVDv(pool, pc, s, lop, 1, 2.0, const_cast<double*>(kqt::kTolA), prmtol, chktol,
                        0.75 * chktol, du, dv);
}

// Values of every patch lie strictly inside it, ascending and equally
// spaced, splitting it into dvnum + 1 equal parts.
void expectEqualParts(const pcDvInf* l, const double* r, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        SCOPED_TRACE("patch " + std::to_string(i));
        const double step = (r[i + 1] - r[i]) / (l[i].dvnum + 1);
        if (l[i].dvnum == 0) {
            EXPECT_EQ(l[i].dvprmSP, nullptr);
        }
        for (int32_t k = 0; k < l[i].dvnum; ++k) EXPECT_NEAR(l[i].dvprmSP[k], r[i] + (k + 1) * step, 1e-12);
    }
}

TEST(KQglbNPcUVDv, FreeFormPatchesGetEqualDivisions) {
    kqt::SrfPtr s(kqt::fxBicubic());
    kqt::LoopBoxes lop({{0, 0, 10, 10}});
    Patches p;
    RsPool* pool = RsPoolCreate(77735, 40960);
    pcDvInf *du = nullptr, *dv = nullptr;
    ASSERT_EQ(divide(pool, &p.pc, s.get(), 0.001, &du, &dv, &lop.rec), 0);
    ASSERT_NE(du, nullptr);
    ASSERT_NE(dv, nullptr);
    expectEqualParts(du, p.U, 4);
    expectEqualParts(dv, p.V, 3);
    int32_t total = 0;
    for (int i = 0; i < 4; ++i) total += du[i].dvnum;
    EXPECT_GT(total, 0);
    RsPoolDelete(pool);
}

TEST(KQglbNPcUVDv, FinalOrStraightDirectionsGetNoLines) {
    kqt::LoopBoxes lop({{0, 0, 10, 10}});
    RsPool* pool = RsPoolCreate(77735, 40960);
    {
        SCOPED_TRACE("both directions final");
        kqt::SrfPtr s(kqt::fxBicubic());
        Patches p(2, 2);
        pcDvInf *du = reinterpret_cast<pcDvInf*>(8), *dv = du;
        EXPECT_EQ(divide(pool, &p.pc, s.get(), 0.001, &du, &dv, &lop.rec), 0);
        EXPECT_EQ(du, nullptr);
        EXPECT_EQ(dv, nullptr);
    }
    {
        // A plane's iso-curves are straight lines: every sample is skipped.
        SCOPED_TRACE("straight iso-curves");
        kqt::SrfPtr s(kqt::fxPlane());
        Patches p;
        pcDvInf *du, *dv;
        ASSERT_EQ(divide(pool, &p.pc, s.get(), 0.001, &du, &dv, &lop.rec), 0);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(du[i].dvnum, 0) << i;
        for (int j = 0; j < 3; ++j) EXPECT_EQ(dv[j].dvnum, 0) << j;
    }
    RsPoolDelete(pool);
}

TEST(KQglbNPcUVDv, Statuses) {
    kqt::SrfPtr s(kqt::fxBicubic());
    kqt::LoopBoxes lop({{0, 0, 10, 10}});
    struct Case {
        const char* name;
        int32_t unum;
        const char* op;
        int64_t nth;
        int32_t sts;
        int32_t expected;
    } cases[] = {
        {"no patches", 0, nullptr, 0, 0, -2},
        // the kernel's no-point answers skip a sample; its failures do not
        {"no iso-curve at the sample: skipped", 4, "FkSrfIsoCrv", 0, 2, 0},
        {"iso-curve collapsed: skipped", 4, "FkSrfIsoCrv", 0, 4, 0},
        {"iso-curve fails", 4, "FkSrfIsoCrv", 1, -1, NPCUVDV_EVAL},
        {"iso-curve out of memory", 4, "FkSrfIsoCrv", 1, -10, NPCUVDV_NOMEM},
        {"approximation cannot be made: skipped", 4, "FkCrvPlyApx", 0, 4, 0},
        {"approximation fails", 4, "FkCrvPlyApx", 2, -1, NPCUVDV_EVAL},
        {"approximation out of memory", 4, "FkCrvPlyApx", 2, -10, NPCUVDV_NOMEM},
        {"first twist evaluation fails", 4, "FkSrfEval", 1, -1, -11},
        {"every evaluation fails", 4, "FkSrfEval", 0, -1, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        RsPool* pool = RsPoolCreate(77735, 40960);
        Patches p;
        p.pc.unum = c.unum;
        if (c.op) PfFaultSet(c.op, 0, c.nth, c.sts);
        pcDvInf *du = reinterpret_cast<pcDvInf*>(8), *dv = du;
        EXPECT_EQ(divide(pool, &p.pc, s.get(), 0.01, &du, &dv, &lop.rec), c.expected);
        PfFaultClear();
        if (c.expected != 0) {
            EXPECT_EQ(du, nullptr);
            EXPECT_EQ(dv, nullptr);
            EXPECT_EQ(RsPoolBlocks(pool), 0);  // the lists went back to the pool
        }
        RsPoolDelete(pool);
    }
    kqt::sweepAllocFailures(
        [&] {
            RsPool* pool = RsPoolCreate(77735, 40960);
            if (!pool) return int32_t(-1);
            Patches p;
            pcDvInf *du, *dv;
            const int32_t st = divide(pool, &p.pc, s.get(), 0.01, &du, &dv, &lop.rec);
            RsPoolDelete(pool);
            return st;
        },
        // A kernel allocation that fails inside an iso-curve or its
        // polyline only skips that sample.
        [](int32_t st, bool failed) { EXPECT_TRUE(st == 0 || (failed && st == -1)) << st; });
}

}  // namespace
