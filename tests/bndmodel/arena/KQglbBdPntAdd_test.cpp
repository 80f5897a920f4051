// Linking points into polylines and sections; the section codes of a
// polyline follow the neighbours.
#include <gtest/gtest.h>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqtest.h"

namespace {

// c0 and c1 are put on the head and tail of a two-point line before the insertion. want0 and want1
// are the codes of those same two points afterwards, because adding at an end can change the old
// end point as well as set the new one.
struct Case {
    const char* name;
    int32_t addflg;
    uint8_t c0, c1;          // codes of the two points already there
    uint8_t want, want0, want1;  // new point, then the old ones
};

TEST(KQglbBdPntAdd, SectionCodes) {
    // At an end, the new point takes over a 1 or 2 and the old end point becomes 3: head code 1
    // gives 1, 3. Codes 6 and 7 are passed on and the old point keeps its own. Between two points
    // the neighbours never change: 1 with 2 gives 3, but 1 with 3 or 6 with 8 gives 0.
    const Case cases[] = {
        {"head next to 1", BD_ADD_HEAD, 1, 2, 1, 3, 2},
        {"head next to 2", BD_ADD_HEAD, 2, 1, 2, 3, 1},
        {"head next to 6", BD_ADD_HEAD, 6, 7, 6, 6, 7},
        {"tail next to 2", BD_ADD_TAIL, 1, 2, 2, 1, 3},
        {"tail next to 1", BD_ADD_TAIL, 2, 1, 1, 2, 3},
        {"tail next to 7", BD_ADD_TAIL, 6, 7, 7, 6, 7},
        {"between 1 2", BD_ADD_AFTER, 1, 2, 3, 1, 2},
        {"between 2 1", BD_ADD_AFTER, 2, 1, 3, 2, 1},
        {"between 3 3", BD_ADD_AFTER, 3, 3, 3, 3, 3},
        {"between 1 3", BD_ADD_AFTER, 1, 3, 0, 1, 3},
        {"between 6 8", BD_ADD_AFTER, 6, 8, 0, 6, 8},
    };
    for (const auto& c : cases) {
        // Every row gets a new arena and line, since an insertion alters codes and links. The
        // check object is declared first and so is destroyed after the arena.
        kqt::LeakCheck lc;
        kqt::BdArena ar;
        plylinSP* ply = ar.poly({{0, 0, 0}, {1, 0, 0}});
        ASSERT_NE(ply, nullptr);
        ply->spntSP->outflg = c.c0;
        ply->epntSP->outflg = c.c1;
        plyPnt* p0 = ply->spntSP;
        plyPnt* p1 = ply->epntSP;
        double p[3] = {0.5, 0, 0};
        void* nw = nullptr;
        ASSERT_EQ(KQglbBdPntCre(&ar.ctr, BD_PNT_PLY, BD_ADDED, 0, 0.5, p, nullptr, &nw), 0);
        ASSERT_EQ(KQglbBdPntAdd(BD_LIN_PLY, ply, c.addflg, p0, p1, nw), BDPNTADD_OK) << c.name;
        auto* n = static_cast<plyPnt*>(nw);
        EXPECT_EQ(n->outflg, c.want) << c.name;
        EXPECT_EQ(p0->outflg, c.want0) << c.name;
        EXPECT_EQ(p1->outflg, c.want1) << c.name;
        EXPECT_EQ(ply->npnt, 3) << c.name;
        // Links both ways.
        int32_t fw = 0, bw = 0;
        for (plyPnt* q = ply->spntSP; q; q = q->next) ++fw;
        for (plyPnt* q = ply->epntSP; q; q = q->prev) ++bw;
        EXPECT_EQ(fw, 3) << c.name;
        EXPECT_EQ(bw, 3) << c.name;
    }
}

TEST(KQglbBdPntAdd, EmptyLinesStationsAndRefusals) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    plylinSP empty{};
    double p[3] = {1, 2, 3};
    void* nw = nullptr;
    ASSERT_EQ(KQglbBdPntCre(&ar.ctr, BD_PNT_PLY, 1, 0, 0, p, p, &nw), 0);
    // On an empty line even BD_ADD_AFTER works without neighbours: the point becomes head and tail
    // at once, and with no neighbour to take a code from it stays at 0.
    ASSERT_EQ(KQglbBdPntAdd(BD_LIN_PLY, &empty, BD_ADD_AFTER, nullptr, nullptr, nw), 0);
    EXPECT_EQ(empty.spntSP, nw);
    EXPECT_EQ(empty.epntSP, nw);
    EXPECT_EQ(static_cast<plyPnt*>(nw)->outflg, 0);
    ItpLin st{};
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_EQ(KQglbBdPntCre(&ar.ctr, BD_PNT_ITP, 0, 0, 0, p, nullptr, &a), 0);
    ASSERT_EQ(KQglbBdPntCre(&ar.ctr, BD_PNT_ITP, 0, 0, 0, p, nullptr, &b), 0);
    EXPECT_EQ(KQglbBdPntAdd(BD_LIN_ITP, &st, BD_ADD_TAIL, nullptr, nullptr, a), 0);
    EXPECT_EQ(KQglbBdPntAdd(BD_LIN_ITP, &st, BD_ADD_HEAD, nullptr, nullptr, b), 0);
    EXPECT_EQ(st.npnt, 2);
    EXPECT_EQ(st.spntSP, b);
    EXPECT_EQ(st.epntSP, a);
    // The point is already linked into st, but an unknown line kind or add flag is refused.
    EXPECT_EQ(KQglbBdPntAdd(3, &st, 1, nullptr, nullptr, a), BDPNTADD_ARG);
    EXPECT_EQ(KQglbBdPntAdd(BD_LIN_ITP, &st, 4, nullptr, nullptr, a), BDPNTADD_ARG);
    // A refused creation also clears the output, which still held a valid point from above.
    EXPECT_EQ(KQglbBdPntCre(&ar.ctr, 3, 0, 0, 0, p, nullptr, &a), BDPNTCRE_ARG);
    EXPECT_EQ(a, nullptr);
}

}  // namespace
