/*
 * Checks the inquiry that lists, in six fixed places around a vertex, the faces there with their
 * edges opposite the vertex, and the six boundaries or diagonals that meet in it. The first test
 * compares the lists with each face's own edges and with the vertex positions. The others pass the
 * element a path came from and expect the faces touching it to be left out, except at a corner
 * with a single face.
 */
#include <gtest/gtest.h>

#include <string>

#include "KQglbMdl.h"
#include "kqmsh.h"
#include "kqtest.h"

namespace {

// Does one of the face's edges have this type and number, and with it the
// vertex as an end?
bool edgeAt(mshRec* m, int32_t fac, int32_t typ, int32_t id, int32_t vtx, bool* hasVtx) {
    // hasVtx is written only when the edge is found, so the caller sets it to false beforehand.
    mshEdg e[3];
    if (KQglbEInqFcEg(fac, m, e) != 0) return false;
    for (const mshEdg& x : e)
        if (x.edgtyp == typ && x.edgid == id) {
            *hasVtx = x.stvtx == vtx || x.edvtx == vtx;
            return true;
        }
    return false;
}

TEST(KQglbEInqVtEg, OppositeEdgesRunClockwiseAroundEveryVertex) {
    kqt::GridMsh g({0, 1, 3, 6}, {0, 2, 3, 7});
    // Clockwise from below the vertex: V boundary below, lower-left diagonal, U boundary left, V
    // boundary above, upper-right diagonal, U boundary right. Face k lies between slots k and k +
    // 1, and the last face closes the ring with slot 0.
    const uint8_t radial[6] = {MSH_EDG_VBND, MSH_EDG_DIAG, MSH_EDG_UBND,
                               MSH_EDG_VBND, MSH_EDG_DIAG, MSH_EDG_UBND};
    for (int32_t n = 1; n <= 16; ++n) {
        SCOPED_TRACE("vertex " + std::to_string(n));
        mshEdg r[6];
        int32_t ve[6];
        ASSERT_EQ(KQglbEInqVtEg(ETOP_NONE, 0, n, &g.rec, r, ve), 0);
        const double* V = g.pnt(n);
        int32_t faces = 0;
        for (int k = 0; k < 6; ++k) {
            // Border vertices have empty places, marked by face number 0.
            if (!r[k].facno) continue;
            ++faces;
            EXPECT_NE(r[k].stvtx, n);
            EXPECT_NE(r[k].edvtx, n);
            const double* a = g.pnt(r[k].stvtx);
            const double* b = g.pnt(r[k].edvtx);
            // A negative cross product means a to b turns clockwise about V. With V = (1, 2), a =
            // (1, 0) and b = (0, 0) it is 0·(-2) - (-2)·(-1) = -2.
            EXPECT_LT((a[0] - V[0]) * (b[1] - V[1]) - (a[1] - V[1]) * (b[0] - V[0]), 0.0);
            mshEdg e[3];
            ASSERT_EQ(KQglbEInqFcEg(r[k].facno, &g.rec, e), 0);
            // onedg counts the face's edges from 1.
            EXPECT_TRUE(e[r[k].onedg - 1].stvtx == n || e[r[k].onedg - 1].edvtx == n);
            // The face's two radial edges are listed beside it.
            for (int32_t slot : {k, (k + 1) % 6}) {
                bool hasVtx = false;
                EXPECT_TRUE(edgeAt(&g.rec, r[k].facno, radial[slot], ve[slot], n, &hasVtx))
                    << "slot " << slot;
                EXPECT_TRUE(hasVtx) << "slot " << slot;
            }
        }
        const int32_t i = (n - 1) % 4, j = (n - 1) / 4;
        const bool inner = i > 0 && i < 3 && j > 0 && j < 3;
        if (inner) {
            EXPECT_EQ(faces, 6);
        }
    }
}

TEST(KQglbEInqVtEg, ThePreviousPointExcludesTheFacesItTouches) {
    kqt::GridMsh g(3, 3);
    const int32_t n = 6;  // inner vertex (column 2, line 1)
    mshEdg all[6];
    int32_t ve[6];
    ASSERT_EQ(KQglbEInqVtEg(ETOP_NONE, 0, n, &g.rec, all, ve), 0);
    const int32_t ediag = ve[1], eleft = ve[2], eup = ve[3];
    struct Case {
        const char* name;
        int32_t prvtyp, prvid;
        // Places count from 1, so a 0 here matches no face.
        int32_t excluded[2];
    } cases[] = {
        {"face 4", ETOP_FACE, all[3].facno, {4, 0}},
        {"neighbour below", ETOP_VTX, n - 4, {6, 1}},
        {"neighbour upper-right", ETOP_VTX, n + 5, {4, 5}},
        {"neighbour left", ETOP_VTX, n - 1, {2, 3}},
        {"U boundary to the left", ETOP_UBND, eleft, {2, 3}},
        {"V boundary above", ETOP_VBND, eup, {3, 4}},
        {"lower-left diagonal", ETOP_DIAG, ediag, {1, 2}},
        {"far edge of face 1", ETOP_UBND, all[0].edgid, {1, 0}},
        {"far edge of face 3", ETOP_DIAG, all[2].edgid, {3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assertion ends this row only.
        [&] {
            mshEdg r[6];
            ASSERT_EQ(KQglbEInqVtEg(c.prvtyp, c.prvid, n, &g.rec, r, ve), 0);
            for (int k = 1; k <= 6; ++k) {
                const bool ex = k == c.excluded[0] || k == c.excluded[1];
                EXPECT_EQ(r[k - 1].facno, ex ? 0 : all[k - 1].facno) << "face " << k;
            }
        }();
    }
    mshEdg r[6];
    // Vertex 16 is the far corner and touches no face around vertex 6.
    EXPECT_EQ(KQglbEInqVtEg(ETOP_VTX, 16, n, &g.rec, r, ve), -5);
    EXPECT_EQ(r[0].facno, 0);
    EXPECT_EQ(KQglbEInqVtEg(ETOP_NONE, 0, 17, &g.rec, r, ve), -4);
}

TEST(KQglbEInqVtEg, CornerFromItsOnlyFaceKeepsThatFace) {
    kqt::GridMsh g(3, 3);
    // Vertex 4 (bottom-right corner) is the lower-right corner of cell 3
    // and lies in its lower face 6 only (position 3 around the vertex).
    mshEdg r[6];
    int32_t ve[6];
    ASSERT_EQ(KQglbEInqVtEg(ETOP_FACE, 6, 4, &g.rec, r, ve), 0);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r[k].facno, k == 2 ? 6 : 0);
    EXPECT_EQ(r[2].edgtyp, MSH_EDG_DIAG);
    EXPECT_EQ(r[2].edgid, 3);
}

}  // namespace
