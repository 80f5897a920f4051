// Section cut to the five points next to the modelled side.
#include <gtest/gtest.h>

#include <vector>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqtest.h"

namespace {

// hdr points at the member L of the same object, so a Sec has to stay where it was built; a copied
// header would still refer to the old section. Each point's x is its index, which makes the
// survivors readable.
struct Sec {
    kqt::BdArena ar;
    ItpLin L{};
    itphdrSP hdr{};
    explicit Sec(int n) {
        for (int k = 0; k < n; ++k) {
            double q[3] = {double(k), 0, 0};
            void* nw = nullptr;
            EXPECT_EQ(KQglbBdPntCre(&ar.ctr, BD_PNT_ITP, 0, 0, 0, q, nullptr, &nw), 0);
            EXPECT_EQ(KQglbBdPntAdd(BD_LIN_ITP, &L, BD_ADD_TAIL, nullptr, nullptr, nw), 0);
        }
        hdr.itpnum = 1;
        hdr.itpLinSP = &L;
    }
    std::vector<double> fw() const {
        std::vector<double> v;
        for (const itpPnt* p = L.spntSP; p; p = p->next) v.push_back(p->pntA[0]);
        return v;
    }
    // Walks the prev links but inserts at the front, so the result compares directly with fw() and
    // a broken back link shows up.
    std::vector<double> bw() const {
        std::vector<double> v;
        for (const itpPnt* p = L.epntSP; p; p = p->prev) v.insert(v.begin(), p->pntA[0]);
        return v;
    }
};

TEST(KQglbBdItpCut, KeepsFivePointsAtTheSide) {
    kqt::LeakCheck lc;
    Sec l(9);
    ASSERT_EQ(KQglbBdItpCut(nullptr, BD_LEFT, &l.hdr), 0);
    // BD_LEFT keeps the tail, dropping 0 to 3 of nine points; BD_RIGHT keeps the head.
    EXPECT_EQ(l.fw(), (std::vector<double>{4, 5, 6, 7, 8}));
    EXPECT_EQ(l.bw(), l.fw());
    EXPECT_EQ(l.L.npnt, 5);
    Sec r(9);
    ASSERT_EQ(KQglbBdItpCut(nullptr, BD_RIGHT, &r.hdr), 0);
    EXPECT_EQ(r.fw(), (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_EQ(r.bw(), r.fw());
    Sec s(4);
    ASSERT_EQ(KQglbBdItpCut(nullptr, BD_LEFT, &s.hdr), 0);
    EXPECT_EQ(s.fw().size(), 4u);
    // A refused side must leave all nine points in place.
    Sec b(9);
    EXPECT_EQ(KQglbBdItpCut(nullptr, BD_BOTH, &b.hdr), BDITPCUT_ARG);
    EXPECT_EQ(b.fw().size(), 9u);
}

}  // namespace
