// Stations: types, the common count and its guards, the station array
// held by the header from the start.
#include <gtest/gtest.h>

#include <cmath>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
double kTolA[2] = {0.01, 0.0002617993877991494};

// Base along X (tangent X) with the sides R along s and e at each point.
struct Lines {
    kqt::BdArena ar;
    plylinSP *bas = nullptr, *str = nullptr, *end = nullptr;
    Lines(int n, kqt::Vec3 s, kqt::Vec3 e, double R = 2.0, kqt::Vec3 dir = {1, 0, 0}) {
        std::vector<kqt::Vec3> b, p, q;
        for (int i = 0; i < n; ++i) {
            const kqt::Vec3 B = {dir[0] * i, dir[1] * i, dir[2] * i};
            b.push_back(B);
            p.push_back({B[0] + R * s[0], B[1] + R * s[1], B[2] + R * s[2]});
            q.push_back({B[0] + R * e[0], B[1] + R * e[1], B[2] + R * e[2]});
        }
        bas = ar.poly(b, dir);
        str = ar.poly(p);
        end = ar.poly(q);
    }
};

struct Held {
    itphdrSP* hdr = nullptr;
    ~Held() {
        if (hdr && hdr->itpLinSP) RsMemFree(hdr->itpLinSP);
    }
};

TEST(KQglbBdItpNum, CornerTypesAndCounts) {
    kqt::LeakCheck lc;
    kqt::JobData jd;
    Lines l(3, {0, -1, 0}, {0, 0, 1});
    Held h;
    ASSERT_EQ(KQglbBdItpNum(&l.ar.ctr, 0, 0, 0, 0, l.bas, l.str, l.end, 1, 2.0, 0.01, kTolA, &h.hdr), 0);
    ASSERT_NE(h.hdr, nullptr);
    EXPECT_EQ(h.hdr->itpnum, 3);
    for (int i = 0; i < 3; ++i) {
        const ItpLin& s = h.hdr->itpLinSP[i];
        EXPECT_EQ(s.itptyp, ITP_CORNER);
        EXPECT_NEAR(s.angle, kPi / 2, 1e-12);
        EXPECT_EQ(s.npnt, 10);
        EXPECT_EQ(s.nvA[0], -1.0);
        int32_t k = 0;
        for (itpPnt* p = s.spntSP; p; p = p->next) ++k;
        EXPECT_EQ(k, 10);
    }
    // A chord tolerance above the offset: every station degenerate, 2 points.
    Held d;
    ASSERT_EQ(KQglbBdItpNum(&l.ar.ctr, 0, 0, 0, 0, l.bas, l.str, l.end, 1, 2.0, 3.0, kTolA, &d.hdr), 0);
    EXPECT_EQ(d.hdr->itpLinSP[0].itptyp, ITP_DEGEN);
    EXPECT_EQ(d.hdr->itpLinSP[0].npnt, 2);
    // Straight sections on request.
    Held st;
    ASSERT_EQ(KQglbBdItpNum(&l.ar.ctr, 0, 0, 2, 0, l.bas, l.str, l.end, 1, 2.0, 0.01, kTolA, &st.hdr), 0);
    EXPECT_EQ(st.hdr->itpLinSP[1].itptyp, ITP_STRAIGHT);
}

// Sides nearer the line than half the chord tolerance would take the arc
// count's acos out of its domain: the count stays finite (2), under the
// undefined-behaviour checks too.
TEST(KQglbBdItpNum, CountGuardedNearTheLine) {
    kqt::LeakCheck lc;
    kqt::JobData jd;
    Lines l(3, {0, -1, 0}, {0, 0, 1}, 0.1);
    Held h;
    ASSERT_EQ(KQglbBdItpNum(&l.ar.ctr, 0, 0, 0, 0, l.bas, l.str, l.end, 1, 2.0, 0.5, kTolA, &h.hdr), 0);
    EXPECT_EQ(h.hdr->itpLinSP[0].itptyp, ITP_CORNER);
    EXPECT_EQ(h.hdr->itpLinSP[0].npnt, 2);
}

TEST(KQglbBdItpNum, VerticalLineTakesAnOddCount) {
    kqt::LeakCheck lc;
    kqt::JobData jd;
    // A corner of 36° on radius 2 asks for 4 points; vertical: 5.
    const double a = 0.2 * kPi;
    Lines l(3, {1, 0, 0}, {std::cos(a), std::sin(a), 0}, 2.0, {0, 0, 1});
    Held h;
    ASSERT_EQ(KQglbBdItpNum(&l.ar.ctr, 0, 0, 0, 0, l.bas, l.str, l.end, 1, 2.0, 0.01, kTolA, &h.hdr), 0);
    EXPECT_EQ(h.hdr->itpLinSP[0].npnt, 5);
}

TEST(KQglbBdItpNum, RefusalsAndTheArrayHeldOnFailure) {
    kqt::LeakCheck lc;
    kqt::JobData jd;
    Lines l(3, {0, -1, 0}, {0, 0, 1});
    Lines m(2, {0, -1, 0}, {0, 0, 1});
    itphdrSP* h = reinterpret_cast<itphdrSP*>(&l);
    EXPECT_EQ(KQglbBdItpNum(&l.ar.ctr, 0, 0, 0, 0, l.bas, m.str, l.end, 1, 2.0, 0.01, kTolA, &h), BDITPNUM_ARG);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(KQglbBdItpNum(&l.ar.ctr, 0, 0, 0, 0, l.bas, l.str, l.end, 1, 2.0, 0.0, kTolA, &h), BDITPNUM_ARG);
    // Every allocation failing in turn: the header, once made, holds the
    // station array, so the caller releases it and nothing stays.
    kqt::sweepAllocFailures(
        [&] {
            kqt::BdArena own;
            Held held;
            return KQglbBdItpNum(&own.ctr, 0, 0, 0, 0, l.bas, l.str, l.end, 1, 2.0, 0.01, kTolA, &held.hdr);
        },
        [](int32_t st, bool failed) { EXPECT_TRUE(failed ? st == BDITPNUM_NOMEM : st == 0); });
}

// Pins only for an edge of the file: a pin byte index outside the file's
// edges is not read (the id does not name an edge).
TEST(KQglbBdItpNum, PinByteIndexBoundedByTheEdges) {
    kqt::LeakCheck lc;
    kqt::ModelDb db;
    kqt::JobData jd;
    const kqt::BdPair pr = kqt::planarPair(db, 90);
    jd.pinFlags(std::vector<uint8_t>(64, 1));
    jd.cam.pinRratio = 1, jd.cam.rcalR = 0.5;
    Lines l(3, {0, -1, 0}, {0, 0, 1});
    Held on, off;
    ASSERT_EQ(KQglbBdItpNum(&l.ar.ctr, db.id(pr.shared), 0, 0, 0, l.bas, l.str, l.end, 1, 2.0, 0.01, kTolA, &on.hdr), 0);
    EXPECT_EQ(on.hdr->itpLinSP[0].numPin, 1);
    // A face id instead of an edge id: negative index, no pins.
    ASSERT_EQ(KQglbBdItpNum(&l.ar.ctr, db.id(pr.a), 0, 0, 0, l.bas, l.str, l.end, 1, 2.0, 0.01, kTolA, &off.hdr), 0);
    EXPECT_EQ(off.hdr->itpLinSP[0].numPin, 0);
}

// The gouge test needs a work group; with none it is skipped.
TEST(KQglbBdItpNum, GougeFlagNeedsAWorkGroup) {
    kqt::LeakCheck lc;
    kqt::ModelDb db;
    kqt::JobData jd;
    const kqt::BdPair pr = kqt::planarPair(db, 90);
    jd.flg.crnFlg = 1;
    Lines l(3, {0, -1, 0}, {0, 0, 1});
    Held none;
    ASSERT_EQ(KQglbBdItpNum(&l.ar.ctr, db.id(pr.shared), 0, 0, 0, l.bas, l.str, l.end, 1, 2.0, 0.01, kTolA, &none.hdr), 0);
    EXPECT_EQ(none.hdr->itpLinSP[0].gujFlg, 0);
    const int32_t g = jd.group({db.id(pr.a), db.id(pr.b)}, 0);
    Held g0;
    ASSERT_EQ(KQglbBdItpNum(&l.ar.ctr, db.id(pr.shared), 0, 0, 0, l.bas, l.str, l.end, 1, 2.0, 0.01, kTolA, &g0.hdr), 0);
    // Side 0, offset along the normals: the sides turned a quarter point
    // apart (inner < 0), no gouge; the group on the other side makes one.
    EXPECT_EQ(g0.hdr->itpLinSP[0].gujFlg, 0);
    jd.wtbl.wgrpA[g].side = 1;
    Held g1;
    ASSERT_EQ(KQglbBdItpNum(&l.ar.ctr, db.id(pr.shared), 0, 0, 0, l.bas, l.str, l.end, 1, 2.0, 0.01, kTolA, &g1.hdr), 0);
    EXPECT_EQ(g1.hdr->itpLinSP[0].gujFlg, 1);
    EXPECT_EQ(g1.hdr->itpLinSP[0].npnt, 3);
}

}  // namespace
