// Cross-sections on hand-made side polylines: arcs, half turns, straight
// and degenerate sections, interpolated added stations, corrections next
// to a virtual side, and two pins on a one-sided wide corner.
#include <gtest/gtest.h>

#include <cmath>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
double kTolA[2] = {0.01, 0.0002617993877991494};
using kqt::Vec3;

double d3(const double* a, const Vec3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

struct Lines {
    kqt::BdArena ar;
    plylinSP *bas = nullptr, *str = nullptr, *end = nullptr;
    itphdrSP* hdr = nullptr;
    Lines(int n, Vec3 s, Vec3 e, double Rs = 2.0, double Re = 2.0) {
        std::vector<Vec3> b, p, q;
        for (int i = 0; i < n; ++i) {
            b.push_back({double(i), 0, 0});
            p.push_back({double(i) + Rs * s[0], Rs * s[1], Rs * s[2]});
            q.push_back({double(i) + Re * e[0], Re * e[1], Re * e[2]});
        }
        bas = ar.poly(b, {1, 0, 0});
        str = ar.poly(p);
        end = ar.poly(q);
    }
    ~Lines() {
        if (hdr && hdr->itpLinSP) RsMemFree(hdr->itpLinSP);
    }
    int32_t cre(int32_t ctyp, int32_t ctyp2 = 0, double ofs = 2.0) {
        return KQglbBdItpCre(&ar.ctr, 0, bas, str, end, 1, ofs, ctyp, ctyp2, 0, 0.01, kTolA, &hdr);
    }
    std::vector<const double*> sec(int i) const {
        std::vector<const double*> v;
        for (const itpPnt* p = hdr->itpLinSP[i].spntSP; p; p = p->next) v.push_back(p->pntA);
        return v;
    }
};

TEST(KQglbBdItpCre, ArcsStraightHalfTurnsAndDegenerate) {
    kqt::LeakCheck lc;
    kqt::JobData jd;
    {
        Lines l(3, {0, -1, 0}, {0, 0, 1});
        ASSERT_EQ(l.cre(0), BDITPCRE_OK);
        for (const double* p : l.sec(1)) EXPECT_NEAR(d3(p, {1, 0, 0}), 2.0, 1e-12);
    }
    {
        // Straight on request: evenly from S to E.
        Lines l(3, {0, -1, 0}, {0, 0, 1});
        ASSERT_EQ(l.cre(0, 2), BDITPCRE_OK);
        const auto s = l.sec(0);
        for (size_t k = 0; k < s.size(); ++k) {
            const double t = double(k) / (s.size() - 1);
            EXPECT_NEAR(s[k][1], -2 * (1 - t), 1e-12);
            EXPECT_NEAR(s[k][2], 2 * t, 1e-12);
        }
    }
    {
        // The two sides opposite: a half circle about the base point.
        Lines l(2, {0, 0, -1}, {0, 0, 1});
        ASSERT_EQ(l.cre(1, 1), BDITPCRE_OK);
        const auto s = l.sec(0);
        EXPECT_GT(s.size(), 10u);
        for (const double* p : s) EXPECT_NEAR(d3(p, {0, 0, 0}), 2.0, 1e-12);
        EXPECT_NEAR(std::fabs(s[s.size() / 2][1]), 2.0, 0.05);
    }
    {
        // Coincident sides: status 1, every point on S.
        Lines l(3, {0, 0, 1}, {0, 0, 1});
        ASSERT_EQ(l.cre(0), BDITPCRE_DEGEN);
        for (const double* p : l.sec(2)) EXPECT_NEAR(d3(p, {2, 0, 2}), 0.0, 1e-12);
    }
}

TEST(KQglbBdItpCre, AddedStationsAreInterpolated) {
    kqt::LeakCheck lc;
    kqt::JobData jd;
    Lines l(3, {0, -1, 0}, {0, 0, 1});
    l.bas->spntSP->next->cretyp = BD_ADDED;
    ASSERT_EQ(l.cre(0), BDITPCRE_OK);
    const auto a = l.sec(0), m = l.sec(1), b = l.sec(2);
    ASSERT_EQ(a.size(), m.size());
    for (size_t k = 0; k < a.size(); ++k)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(m[k][c], 0.5 * (a[k][c] + b[k][c]), 1e-12);
}

TEST(KQglbBdItpCre, VirtualStartSideBeyondTheEndGoesStraight) {
    kqt::LeakCheck lc;
    kqt::JobData jd;
    jd.flg.crnFlg = 1;
    // An acute corner of 60° whose end projects beyond the start point.
    const double a = kPi / 3;
    Lines l(2, {1, 0, 0}, {std::cos(a), std::sin(a), 0}, 0.5, 3.0);
    l.str->hriflg = 1;
    l.bas->spntSP->vecA[0] = 0, l.bas->spntSP->vecA[2] = 1;
    l.bas->epntSP->vecA[0] = 0, l.bas->epntSP->vecA[2] = 1;
    ASSERT_GE(l.cre(0), 0);
    const ItpLin& s = l.hdr->itpLinSP[0];
    EXPECT_EQ(s.itptyp, ITP_STRAIGHT);
    EXPECT_NEAR(s.sleng, 1.5, 1e-12);  // the foot of E on the start direction
    EXPECT_NEAR(l.sec(0).front()[0], 1.5, 1e-12);
}

// Next to an extra offset the sides stand at different distances: with
// the corner flag the section is the ellipse about the base point with
// the longer side's semi-axis along it, through both side points.
TEST(KQglbBdItpCre, ExtraOffsetCornerIsAnEllipse) {
    kqt::LeakCheck lc;
    kqt::JobData jd;
    jd.flg.crnFlg = 1;
    for (bool longStart : {true, false}) {
        const double Rs = longStart ? 2.2 : 2.0, Re = longStart ? 2.0 : 2.2;
        Lines l(3, {0, -1, 0}, {0, 0, 1}, Rs, Re);
        ASSERT_EQ(l.cre(4), 0);
        for (int i = 0; i < 3; ++i) {
            const auto sec = l.sec(i);
            EXPECT_NEAR(d3(sec.front(), {double(i), -Rs, 0}), 0, 1e-12);
            EXPECT_NEAR(d3(sec.back(), {double(i), 0, Re}), 0, 1e-12);
            for (const double* p : sec) {
                const double a = -p[1] / Rs, b = p[2] / Re;
                EXPECT_NEAR(a * a + b * b, 1.0, 1e-9) << (longStart ? "start" : "end") << " longer";
            }
        }
    }
}

// One side only, a corner of 150°: a quarter-turn pin and the rest as an
// arc about the base point; every section of one count.
TEST(KQglbBdItpCre, OneSidedWideCornerTakesTwoPins) {
    kqt::LeakCheck lc;
    kqt::JobData jd;
    jd.cam.rcalR = 0.5, jd.cam.pinRratio = 1.0;
    const double al = 5 * kPi / 6;
    const Vec3 s = {0, -std::sin(al), std::cos(al)}, e = {0, 0, 1};
    Lines l(3, s, e);
    // A pin request through the outer-edge result: first byte 2.
    jd.pinFlags({2});
    EdgBnd bnd{};
    bnd.bndId = 0x01000009;
    EdgLop lop{};
    lop.numBnd = 1;
    lop.bndSP = &bnd;
    OutEdg oe{};
    oe.numLop = 1;
    oe.lopSP = &lop;
    jd.outEdg(&oe);
    ASSERT_EQ(KQglbBdItpCre(&l.ar.ctr, 0x01000009, l.bas, l.str, l.end, 1, 2.0, 2, 0, 0, 0.01, kTolA, &l.hdr), 0);
    const ItpLin& st = l.hdr->itpLinSP[0];
    ASSERT_EQ(st.numPin, 2);
    const pinItp& pin = st.pinSP[0];
    ASSERT_EQ(pin.itptyp, 0);
    EXPECT_NEAR(pin.sleng, 0.5, 1e-12);
    for (int i = 0; i < 3; ++i) {
        const auto sec = l.sec(i);
        EXPECT_EQ(int32_t(sec.size()), l.hdr->itpLinSP[i].npnt);
        EXPECT_EQ(sec.size(), l.sec(0).size());
        const Vec3 B = {double(i), 0, 0};
        EXPECT_NEAR(d3(sec.front(), {B[0] + 2 * s[0], 2 * s[1], 2 * s[2]}), 0, 1e-12);
        EXPECT_NEAR(d3(sec.back(), {B[0], 0, 2}), 0, 1e-12);
        const Vec3 C = {B[0], pin.bpntA[1], pin.bpntA[2]};
        for (const double* p : sec) {
            const double onStart = (p[1] * s[1] + p[2] * s[2]) - 2.0;  // offset line of the start
            const bool a = std::fabs(onStart) < 1e-9;
            const bool b = std::fabs(d3(p, C) - 0.5) < 1e-9;
            const bool c = std::fabs(d3(p, B) - 2.0) < 1e-9;
            // The tangent of the turn arc at its start, a quarter from s.
            const double dd = -p[1] * std::sin(al - kPi / 2) + p[2] * std::cos(al - kPi / 2);
            const bool t = std::fabs(dd - 2.0) < 1e-9;
            EXPECT_TRUE(a || b || c || t) << "station " << i;
            // Never beyond the square corner of the two tangent lines.
            EXPECT_LE(d3(p, B), 2.0 * std::sqrt(2.0) + 1e-9);
        }
    }
}

TEST(KQglbBdItPnCr, NoPinsTouchesNothing) {
    kqt::LeakCheck lc;
    kqt::JobData jd;
    Lines l(3, {0, -1, 0}, {0, 0, 1});
    ASSERT_EQ(l.cre(0), 0);
    const auto before = l.sec(1);
    std::vector<Vec3> copy;
    for (const double* p : before) copy.push_back({p[0], p[1], p[2]});
    EXPECT_EQ(KQglbBdItPnCr(0, 0.01, kTolA, &l.hdr), BDITPNCR_OK);
    const auto after = l.sec(1);
    for (size_t k = 0; k < copy.size(); ++k) EXPECT_EQ(d3(after[k], copy[k]), 0.0);
    EXPECT_EQ(KQglbBdItPnCr(0, 0.0, kTolA, &l.hdr), BDITPNCR_ARG);
}

}  // namespace
