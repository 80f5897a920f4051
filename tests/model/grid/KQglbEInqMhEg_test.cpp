#include <gtest/gtest.h>

#include <string>

#include "KQglbMdl.h"
#include "kqmsh.h"
#include "kqtest.h"

namespace {

// A candidate record is sound when its edge is one of its face's edges
// other than the one the point lies on, and onedg names the face's edge
// that holds the point (type typ, number id).
void expectSound(mshRec* m, const mshEdg& c, int32_t typ, int32_t id) {
    mshEdg e[3];
    ASSERT_EQ(KQglbEInqFcEg(c.facno, m, e), 0);
    ASSERT_GE(c.onedg, 1);
    ASSERT_LE(c.onedg, 3);
    EXPECT_EQ(e[c.onedg - 1].edgtyp + 1, typ);
    EXPECT_EQ(e[c.onedg - 1].edgid, id);
    bool found = false;
    for (const mshEdg& x : e)
        if (x.edgtyp == c.edgtyp && x.edgid == c.edgid) {
            found = true;
            EXPECT_EQ(x.stvtx, c.stvtx);  // same direction as the face's own
            EXPECT_EQ(x.edvtx, c.edvtx);
            EXPECT_EQ(x.bdrflg, c.bdrflg);
        }
    EXPECT_TRUE(found);
    EXPECT_FALSE(c.edgtyp + 1 == typ && c.edgid == id);
    EXPECT_EQ(c.facpos, c.facno % 2 ? 1 : 2);
}

int32_t count(const mshEdg* r, int n) {
    int32_t k = 0;
    for (int i = 0; i < n; ++i) k += r[i].facno != 0;
    return k;
}

TEST(KQglbEInqMhEg, CandidatesAreTheFarEdgesOfTheTouchingFaces) {
    kqt::GridMsh g(3, 3);
    for (int32_t typ : {ETOP_UBND, ETOP_VBND}) {
        const int32_t nb = typ == ETOP_UBND ? 3 * 4 : 4 * 3;
        for (int32_t b = 1; b <= nb; ++b) {
            SCOPED_TRACE((typ == ETOP_UBND ? "U " : "V ") + std::to_string(b));
            mshEdg r[4];
            ASSERT_EQ(KQglbEInqMhEg(ETOP_NONE, 0, typ, b, &g.rec, r), 0);
            for (const mshEdg& c : r)
                if (c.facno) expectSound(&g.rec, c, typ, b);
            // Coming from side A's face leaves side B's records only.
            if (r[0].facno && r[2].facno) {
                mshEdg s[4];
                ASSERT_EQ(KQglbEInqMhEg(ETOP_FACE, r[0].facno, typ, b, &g.rec, s), 0);
                EXPECT_EQ(s[0].facno + s[1].facno, 0);
                EXPECT_EQ(s[2].facno, r[2].facno);
                ASSERT_EQ(KQglbEInqMhEg(ETOP_FACE, r[2].facno, typ, b, &g.rec, s), 0);
                EXPECT_EQ(s[2].facno + s[3].facno, 0);
                EXPECT_EQ(count(s, 4), 2);
            } else {
                EXPECT_EQ(count(r, 4), 2);  // a border line has one side
            }
        }
    }
}

TEST(KQglbEInqMhEg, BottomLineFromEitherEndVertexGivesTheCellAbove) {
    kqt::GridMsh g(3, 3);
    // U boundary 2 runs from vertex 2 to vertex 3 along line 0.
    for (int32_t vtx : {2, 3}) {
        mshEdg r[4];
        ASSERT_EQ(KQglbEInqMhEg(ETOP_VTX, vtx, ETOP_UBND, 2, &g.rec, r), 0);
        EXPECT_EQ(r[0].facno + r[1].facno, 0);
        EXPECT_EQ(r[2].facno, 4);  // lower face of cell 2
        EXPECT_EQ(r[3].facno, 4);
    }
}

TEST(KQglbEInqMhEg, Statuses) {
    kqt::GridMsh g(3, 3);
    struct Case {
        const char* name;
        int32_t prvtyp, prvid, curtyp, curid;
        int32_t expected;
    } cases[] = {
        {"current point on a diagonal", ETOP_NONE, 0, ETOP_DIAG, 5, -1},
        {"boundary beyond the grid", ETOP_NONE, 0, ETOP_UBND, 13, -2},
        {"previous face far away", ETOP_FACE, 18, ETOP_UBND, 5, -3},
        {"previous vertex far away", ETOP_VTX, 16, ETOP_UBND, 5, -3},
        {"previous diagonal of the cell below", ETOP_DIAG, 2, ETOP_UBND, 5, 0},
        {"previous point on the same boundary", ETOP_UBND, 5, ETOP_UBND, 5, 0},
        {"unknown placement", 9, 1, ETOP_VBND, 5, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mshEdg r[4];
        r[0].facno = 99;
        EXPECT_EQ(KQglbEInqMhEg(c.prvtyp, c.prvid, c.curtyp, c.curid, &g.rec, r), c.expected);
        if (c.expected < 0) {
            EXPECT_EQ(count(r, 4), 0);
        }
    }
}

}  // namespace
