/*
 * Checks how KQglbNMshReDv refines a mesh's rows where a free-form surface twists within its
 * cells. ReDvMesh sets up patches and a mesh on equal rows and makes the call; expectRefines then
 * confirms that old values survive and new ones are evenly spaced. The status cases cover a mesh
 * left alone (1), a capped refinement (2) and failures (negative). A run changes the mesh, so each
 * case starts from a fresh ReDvMesh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "KQglbMdl.h"
#include "kqmsh.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

// The bicubic's breakpoint rows as patches, and a mesh on the same rows.
struct ReDvMesh {
    RsPool* pool = RsPoolCreate(77816, 40960);
    double U[5] = {0, 2, 5, 7.5, 10}, V[4] = {0, 3, 6, 10};
    pcRec pc{};
    mshRec m{};
    ReDvMesh() {
        pc.unum = 4;
        pc.vnum = 3;
        // The patch rows point into this object, so a copy would still refer to the original's
        // arrays, and both would delete the same pool.
        pc.uprmSP = U;
        pc.vprmSP = V;
        pc.udvtyp = pc.vdvtyp = 1;
        m.unum = 4;
        m.vnum = 3;
        m.uprmSP = static_cast<double*>(RsPoolAlloc(pool, sizeof U));
        m.vprmSP = static_cast<double*>(RsPoolAlloc(pool, sizeof V));
        // The mesh gets its own copy in the pool, so replacing or changing its rows leaves the
        // patch rows intact.
        std::copy(U, U + 5, m.uprmSP);
        std::copy(V, V + 4, m.vprmSP);
    }
    ~ReDvMesh() { RsPoolDelete(pool); }
    int32_t run(ysrfSP* s, double chktol, plopSP* lop) {
        double prmtol[2] = {1e-4, 1e-4};
        return KQglbNMshReDv(pool, &pc, s, lop, 1, 2.0, const_cast<double*>(kqt::kTolA), prmtol,
                             chktol, &m);
    }
};

// Every old row value stays, and inside each old interval the new values
// are equally spaced.
void expectRefines(const std::vector<double>& old, const double* r, int32_t n) {
    // seg collects values until the next old one turns up, then its steps are compared. For old
    // {0, 2} and new {0, 1, 2}, reaching 2 compares 2 − 1 with 1 − 0. A lost old value stops k for
    // good, and the final count shows it.
    size_t k = 0;
    std::vector<double> seg;
    for (int32_t i = 0; i <= n; ++i) {
        seg.push_back(r[i]);
        if (k < old.size() && r[i] == old[k]) {
            for (size_t j = 2; j < seg.size(); ++j)
                EXPECT_NEAR(seg[j] - seg[j - 1], seg[1] - seg[0], 1e-12);
            // The end of one interval is also the start of the next.
            seg.assign(1, r[i]);
            ++k;
        }
    }
    EXPECT_EQ(k, old.size());
}

TEST(KQglbNMshReDv, TwistedRowsAreRefinedEqually) {
    kqt::SrfPtr s(kqt::fxBicubic());
    kqt::LoopBoxes lop({{0, 0, 10, 10}});
    ReDvMesh a;
    const int32_t st = a.run(s.get(), 0.001, &lop.rec);
    ASSERT_EQ(st, 0);
    EXPECT_GT(a.m.unum, 4);
    EXPECT_GT(a.m.vnum, 3);
    expectRefines({0, 2, 5, 7.5, 10}, a.m.uprmSP, a.m.unum);
    expectRefines({0, 3, 6, 10}, a.m.vprmSP, a.m.vnum);
    // A coarser tolerance never asks for more lines.
    ReDvMesh b;
    // b starts from the original rows; running a again would refine rows that are already refined.
    ASSERT_EQ(b.run(s.get(), 0.01, &lop.rec), 0);
    EXPECT_LE(b.m.unum, a.m.unum);
    EXPECT_LE(b.m.vnum, a.m.vnum);
}

TEST(KQglbNMshReDv, Statuses) {
    kqt::LoopBoxes lop({{0, 0, 10, 10}});
    {
        SCOPED_TRACE("not free-form");
        kqt::SrfPtr s(kqt::fxPlane());
        ReDvMesh a;
        EXPECT_EQ(a.run(s.get(), 0.01, &lop.rec), 1);
        EXPECT_EQ(a.m.unum, 4);
    }
    {
        SCOPED_TRACE("already fine");
        kqt::SrfPtr s(kqt::fxBicubic());
        ReDvMesh a;
        // Just the counts are raised, to 9 × 7 cells against 4 × 3 patches; the rows still hold 5
        // and 4 values.
        a.m.unum = 9;
        a.m.vnum = 7;
        EXPECT_EQ(a.run(s.get(), 0.01, &lop.rec), 1);
    }
    {
        SCOPED_TRACE("capped");
        kqt::SrfPtr s(kqt::fxBicubic(false, 400.0));
        ReDvMesh a;
        EXPECT_EQ(a.run(s.get(), 1e-5, &lop.rec), 2);
        // Status 2 still delivers a refined mesh: at least 50 lines join the 4 cells along u.
        EXPECT_GE(a.m.unum, 4 + 50);
    }
    {
        SCOPED_TRACE("no cells");
        kqt::SrfPtr s(kqt::fxBicubic());
        ReDvMesh a;
        a.m.vnum = 0;
        EXPECT_EQ(a.run(s.get(), 0.01, &lop.rec), -2);
    }
    {
        SCOPED_TRACE("evaluation fails");
        kqt::SrfPtr s(kqt::fxBicubic());
        ReDvMesh a;
        // The third evaluation fails, so the call is already under way when it has to give up.
        PfFaultSet("FkSrfEval", 0, 3, -1);
        EXPECT_EQ(a.run(s.get(), 0.01, &lop.rec), -5);
        PfFaultClear();
        // The failure must leave the cell count along u as it was.
        EXPECT_EQ(a.m.unum, 4);
    }
}

}  // namespace
