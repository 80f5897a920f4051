// Boundary segments, their chains and the flat traces made of them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kqflt.h"
#include "kqtest.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The steps before the line assembly, each table held here.
struct Pipe {
    // Built from the grid when the Pipe is made; the face and vertex tables handed to the steps
    // below belong to this model.
    kqt::MdlPtr m;
    double v[3] = {0, 0, 1}, eps = 10 * kPi / 180, tolA[2] = {0.01, 0.0002617993877991494},
           ftolA[2] = {0.01, 0.0002617993877991494};
    ffac* ff = nullptr;
    int32_t* fv = nullptr;
    int32_t rev = 0;
    facInf* fi = nullptr;
    fSdBp* bp = nullptr;
    int32_t numBp = 0, numSg = 0;
    bdSgDt* sg = nullptr;
    int32_t ntr = 0, nfb = 0;
    ftrc* tr = nullptr;
    fbpt* fb = nullptr;

    explicit Pipe(const kqt::FltGrid& g) : m(g.build()) {}
    // fi is released with std::free and the others with RsMemFree. Keep this pairing when a table
    // is added, as a block has to go back to the allocator it came from.
    ~Pipe() {
        RsMemFree(ff);
        RsMemFree(fv);
        std::free(fi);
        RsMemFree(bp);
        RsMemFree(sg);
        RsMemFree(tr);
        RsMemFree(fb);
    }
    // Runs three steps in the order their tables depend on: flat vertices and faces, then side
    // data and side points, then the unsorted segments. -100 and -101 are codes of this helper
    // that tell which preparation failed; otherwise the status of the third step is returned. New
    // tables are stored into the same members, so run segments(), chains() or traces() once per
    // Pipe.
    int32_t segments() {
        if (KQglbIniFFcDt(m->unum, m->vnum, m->facnum, m->facSP, m->vtxnum, m->vtxSP, v, eps, tolA, ftolA, &ff, &fv,
                          &rev) != 0)
            return -100;
        if (KQglbIniFltFc(m->unum, m->vnum, m->facnum, ff, m->vtxnum, m->vtxSP, fv, rev, v, eps, ftolA, &fi, &numBp,
                          &bp) != 0)
            return -101;
        return KQglbMakFFcSg(m->facnum, fi, fv, &numSg, &sg);
    }
    // Sorts sg in place, so the order in which the segments were made is gone afterwards.
    int32_t chains() {
        const int32_t s = segments();
        return s != 0 ? s : KQglbSrtFFcSg(m->facnum, fi, numSg, sg);
    }
    // A step that fails hands its status up, and the later steps are not run on its tables.
    int32_t traces() {
        const int32_t s = chains();
        return s != 0 ? s : KQglbMakFTrBp(numSg, sg, ff, m->vtxnum, m->vtxSP, numBp, bp, ftolA, &ntr, &tr, &nfb, &fb);
    }
};

// Shoelace sum over the 1-based records s to e. The last record repeats the first, so no closing
// term is needed. For the unit square the terms are 0, 1, 1, 0 and the result is 0.5 · 2 = 1; a
// counter-clockwise loop gives a positive value.
double traceArea(const fbpt* b, int32_t s, int32_t e) {
    double a = 0;
    for (int32_t k = s; k < e; ++k) a += b[k - 1].pntA[0] * b[k].pntA[1] - b[k].pntA[0] * b[k - 1].pntA[1];
    return 0.5 * a;
}

// Loops closed, passage records inside the table and on the right face.
void expectTracesSound(const Pipe& p) {
    // Loops lie one behind the other. The first record names the last and the last names the
    // first, so the walk jumps from one loop to the record after its end.
    for (int32_t k = 1; k <= p.nfb;) {
        ASSERT_EQ(p.fb[k - 1].seflg, FSE_FIRST) << k;
        const int32_t e = p.fb[k - 1].seno;
        // Also keeps this loop finite: with an end at or before k, the step to e + 1 might not
        // advance.
        ASSERT_GT(e, k);
        EXPECT_EQ(p.fb[e - 1].seflg, FSE_LAST);
        EXPECT_EQ(p.fb[e - 1].seno, k);
        // Exact equality, since the closing record must be the same point as the first and not
        // merely a near one.
        for (int q = 0; q < 3; ++q) EXPECT_EQ(p.fb[e - 1].pntA[q], p.fb[k - 1].pntA[q]);
        k = e + 1;
    }
    for (int32_t i = 0; i < p.ntr; ++i) {
        // A passage holds at least one point, so its first and last record may be equal, but both
        // must lie within the nfb records.
        EXPECT_GE(p.tr[i].spno, 1);
        EXPECT_LE(p.tr[i].spno, p.tr[i].epno);
        EXPECT_LE(p.tr[i].epno, p.nfb);
        EXPECT_GE(p.tr[i].fno, 1);
        EXPECT_LE(p.tr[i].fno, p.m->facnum);
    }
}

TEST(KQglbSrtFFcSg, FullyFlatGridGivesOneChainRoundTheBorder) {
    // A flat nu×nv grid has 2·(nu + nv) border sides: 4 for 1×1 and 10 for 3×2.
    for (auto [nu, nv] : {std::pair{1, 1}, std::pair{3, 2}}) {
        SCOPED_TRACE(std::to_string(nu) + "x" + std::to_string(nv));
        kqt::FltGrid g;
        g.unum = nu;
        g.vnum = nv;
        kqt::LeakCheck lc;
        Pipe p(g);
        // In the 1×1 grid the chain turns round a vertex into the other face
        ASSERT_EQ(p.chains(), SRTFFCSG_OK);
        ASSERT_EQ(p.numSg, 2 * (nu + nv));
        EXPECT_EQ(p.sg[0].seflg, FSE_FIRST);
        EXPECT_EQ(p.sg[0].seno, p.numSg);
        EXPECT_EQ(p.sg[p.numSg - 1].seflg, FSE_LAST);
        for (int32_t i = 0; i < p.numSg; ++i) {
            EXPECT_EQ(p.sg[i].sorgfg, 1);
            // The first segment is compared with the last, so the test covers the closing of the
            // chain too.
            EXPECT_EQ(p.sg[i].spno, p.sg[i == 0 ? p.numSg - 1 : i - 1].epno) << "chained head to tail at " << i;
        }
        // Called directly on the chained tables. traces() would run the earlier steps a second
        // time and overwrite the pointers held by p.
        ASSERT_EQ(KQglbMakFTrBp(p.numSg, p.sg, p.ff, p.m->vtxnum, p.m->vtxSP, p.numBp, p.bp, p.ftolA, &p.ntr, &p.tr,
                                &p.nfb, &p.fb),
                  MAKFTRBP_OK);
        expectTracesSound(p);
        // One point per segment and the repeated first point: 10 segments give 11 records.
        EXPECT_EQ(p.nfb, p.numSg + 1);
        EXPECT_NEAR(traceArea(p.fb, 1, p.nfb), nu * nv, 1e-12) << "counter-clockwise, flat area on the left";
    }
}

TEST(KQglbMakFTrBp, DegenerateFacesCollapseToOnePoint) {
    // The middle column squeezed onto the right one: the faces between are
    // degenerate, and the trace's points there merge
    kqt::FltGrid g;
    g.unum = 3;
    g.vnum = 2;
    // Moves the column u = 2 to x = 2.995. The faces between it and x = 3 are then 0.005 wide,
    // less than the tolerance of 0.01.
    g.point = [](double u, double v) { return kqt::P3{u > 1.5 && u < 2.5 ? 2.995 : u, v, 0}; };
    kqt::LeakCheck lc;
    Pipe p(g);
    ASSERT_EQ(p.traces(), MAKFTRBP_OK);
    expectTracesSound(p);
    // The outline stays 3×2. Merged points may shift it by up to 0.01 along a perimeter of 10,
    // hence the allowance of 0.1.
    EXPECT_NEAR(traceArea(p.fb, 1, p.nfb), 6.0, 0.01 * 10);
    // The trace passes the degenerate faces and still closes on its start
    int degen = 0;
    for (int32_t i = 0; i < p.ntr; ++i) degen += p.ff[p.tr[i].fno - 1].sflg == 1;
    EXPECT_GT(degen, 0);
}

TEST(KQglbMakFTrBp, TracesOfAFlatBlock) {
    kqt::FltGrid g;
    g.unum = g.vnum = 6;
    // Normals point along Z at the vertices from 2 to 4 and are tilted by 0.5 rad (about 28.6°)
    // elsewhere, well past the 10° limit.
    g.normal = [](double u, double v) {
        return (u >= 2 && u <= 4 && v >= 2 && v <= 4) ? kqt::P3{0, 0, 1} : kqt::P3{std::sin(0.5), 0, std::cos(0.5)};
    };
    kqt::LeakCheck lc;
    Pipe p(g);
    ASSERT_EQ(p.traces(), MAKFTRBP_OK);
    expectTracesSound(p);
    ASSERT_EQ(p.fb[0].seno, p.nfb) << "one loop";
    // Every point lies in or on its passage face's cell
    for (int32_t i = 0; i < p.ntr; ++i) {
        // Two faces share a cell, and cells are counted row by row, six to a row. Faces 27 and 28
        // both give m = 13, so column 1 and row 2.
        const int32_t f = p.tr[i].fno, m = (f + 1) / 2 - 1, c = m % 6, r = m / 6;
        for (int32_t k = p.tr[i].spno; k <= p.tr[i].epno; ++k) {
            EXPECT_GE(p.fb[k - 1].pntA[0], c - 1e-9);
            EXPECT_LE(p.fb[k - 1].pntA[0], c + 1 + 1e-9);
            EXPECT_GE(p.fb[k - 1].pntA[1], r - 1e-9);
            EXPECT_LE(p.fb[k - 1].pntA[1], r + 1 + 1e-9);
        }
    }
    // Normals of the trace points are unit
    for (int32_t k = 0; k < p.nfb; ++k)
        EXPECT_NEAR(std::hypot(p.fb[k].nrmA[0], p.fb[k].nrmA[1], p.fb[k].nrmA[2]), 1.0, 1e-12);
}

TEST(KQglbSrtFFcSg, InconsistentTablesAreReported) {
    kqt::FltGrid g;
    g.unum = g.vnum = 2;
    {
        kqt::LeakCheck lc;
        Pipe p(g);
        ASSERT_EQ(p.segments(), 0);
        // Drop the last segment: the chain cannot close
        testing::internal::CaptureStdout();
        // The eight segments of the 2×2 grid form one ring; with the count cut to seven, one end
        // finds no successor.
        EXPECT_EQ(KQglbSrtFFcSg(p.m->facnum, p.fi, p.numSg - 1, p.sg), SRTFFCSG_LINK);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbSrtFFcSg ERROR(-91): bdSgInfSP TABLE Error \n");
    }
    {
        kqt::LeakCheck lc;
        Pipe p(g);
        ASSERT_EQ(p.segments(), 0);
        // No border side round the vertex ends
        for (int32_t f = 0; f < p.m->facnum; ++f)
            for (int k = 0; k < 3; ++k) p.fi[f].sdflg[k] = 0;
        testing::internal::CaptureStdout();
        EXPECT_EQ(KQglbSrtFFcSg(p.m->facnum, p.fi, p.numSg, p.sg), SRTFFCSG_VERTEX);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbSrtFFcSg ERROR(-90): facInfSP TABLE Error \n");
    }
    {
        kqt::LeakCheck lc;
        Pipe p(g);
        ASSERT_EQ(p.segments(), 0);
        // The table made by segments() is released first, because the call below puts its result
        // into the same pointer.
        RsMemFree(p.sg);
        p.sg = nullptr;
        // A border side with a flat end but no side point where one is needed
        p.fv[0] = FVTX_NOTFLAT;
        testing::internal::CaptureStdout();
        EXPECT_EQ(KQglbMakFFcSg(p.m->facnum, p.fi, p.fv, &p.numSg, &p.sg), MAKFFCSG_TABLE);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbMakFFcSg ERROR(-9): facInfSP TABLE Error \n");
        EXPECT_EQ(p.sg, nullptr);
        EXPECT_EQ(p.numSg, 0);
    }
    {
        kqt::LeakCheck lc;
        Pipe p(g);
        ASSERT_EQ(p.chains(), 0);
        RsFailAllocAt(1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(KQglbMakFTrBp(p.numSg, p.sg, p.ff, p.m->vtxnum, p.m->vtxSP, p.numBp, p.bp, p.ftolA, &p.ntr, &p.tr,
                                &p.nfb, &p.fb),
                  MAKFTRBP_NOMEM);
        testing::internal::GetCapturedStdout();
        RsFailReset();
        // Both pointers and the count must be empty after the failure, or the destructor of Pipe
        // would release something that was never handed out.
        EXPECT_EQ(p.fb, nullptr);
        EXPECT_EQ(p.tr, nullptr);
        EXPECT_EQ(p.nfb, 0);
    }
}

}  // namespace
