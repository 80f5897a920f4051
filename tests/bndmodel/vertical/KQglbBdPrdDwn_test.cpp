// Raise, drop and strip on hand-made stations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

using kqt::Vec3;

// Stations along X, each section the given points shifted by the station.
struct Sections {
    kqt::BdArena ar;
    itphdrSP hdr{};
    std::vector<ItpLin> st;
    // Station i gets its base point at x = i and every section point shifted by the same i. Points
    // are appended at the tail, so a section keeps the order of pts. The constructor doesn't set
    // npnt itself; the checks for 2 points below rely on KQglbBdPntAdd counting.
    Sections(int n, const std::vector<Vec3>& pts, double angle = 1.0) : st(size_t(n)) {
        for (int i = 0; i < n; ++i) {
            ItpLin& L = st[size_t(i)];
            L.bpntA[0] = i;
            L.angle = angle;
            for (const auto& p : pts) {
                double q[3] = {p[0] + i, p[1], p[2]};
                void* nw = nullptr;
                EXPECT_EQ(KQglbBdPntCre(&ar.ctr, BD_PNT_ITP, 0, 0, 0, q, nullptr, &nw), 0);
                EXPECT_EQ(KQglbBdPntAdd(BD_LIN_ITP, &L, BD_ADD_TAIL, nullptr, nullptr, nw), 0);
            }
        }
        hdr.itpnum = n;
        // The header borrows the vector's storage, so st keeps the size given in the initialiser
        // list. Resizing it, or copying a Sections, would leave itpLinSP pointing at the wrong
        // stations.
        hdr.itpLinSP = st.data();
    }
    std::vector<Vec3> sec(int i) const {
        std::vector<Vec3> v;
        for (const itpPnt* p = st[size_t(i)].spntSP; p; p = p->next) v.push_back({p->pntA[0], p->pntA[1], p->pntA[2]});
        return v;
    }
};

TEST(KQglbBdPrdUp, KeepsTheFirstPointAndLiftsTheRest) {
    kqt::LeakCheck lc;
    Sections s(2, {{0, -2, 0}, {0, -1, 1}, {0, 0, 2}});
    // Lifting by 3 turns three points into four: (1,-2,0) stays, its raised copy (1,-2,3) follows,
    // and the last point goes from z 2 to z 5.
    ASSERT_EQ(KQglbBdPrdUp(&s.ar.ctr, 1, 3.0, &s.hdr), 0);
    const auto v = s.sec(1);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], (Vec3{1, -2, 0}));
    EXPECT_EQ(v[1], (Vec3{1, -2, 3}));
    EXPECT_EQ(v[3], (Vec3{1, 0, 5}));
    EXPECT_EQ(KQglbBdPrdUp(&s.ar.ctr, 3, 3.0, &s.hdr), BDPRDUP_ARG);
}

TEST(KQglbBdPrdDwn, PositionsAndTheMajorityRule) {
    kqt::LeakCheck lc;
    kqt::JobData jd;
    jd.cam.gauChkLen = 0.1;
    jd.cam.gauChkAng = 0.5;
    jd.cam.rcalR = 50;
    {
        // Start higher everywhere: a drop through the farthest end point
        // on the start side is refused, nothing changes.
        Sections s(3, {{0, 0, 5}, {0, 1, 0}});
        EXPECT_EQ(KQglbBdPrdDwn(&s.ar.ctr, 3, -1.0, &s.hdr), BDPRDDWN_REFUSED);
        EXPECT_EQ(s.st[0].npnt, 2);
    }
    {
        Sections s(2, {{0, -2, 0}, {0, 0, 2}});
        // The -4 is a level, not a distance: the section ends at z 2 and the new last point stands
        // at z -4, not at -2.
        ASSERT_EQ(KQglbBdPrdDwn(&s.ar.ctr, 2, -4.0, &s.hdr), 0);
        const auto v = s.sec(0);
        EXPECT_EQ(v.back(), (Vec3{0, 0, -4}));
    }
    {
        // Position 5 leaves a 2-point station below the angle untouched.
        Sections s(2, {{0, -2, 0}, {0, 0, 2}}, 0.2);
        // The angle 0.2 lies under gauChkAng 0.5; the default 1.0 of Sections would lie above it.
        ASSERT_EQ(KQglbBdPrdDwn(&s.ar.ctr, 5, -4.0, &s.hdr), 0);
        EXPECT_EQ(s.st[0].npnt, 2);
    }
    // The null pointers are deliberate: position 7 has to be refused before the counter or the
    // header is read.
    EXPECT_EQ(KQglbBdPrdDwn(nullptr, 7, 0.0, nullptr), BDPRDDWN_ARG);
}

// Through the farthest point: the points after it stand under it, their
// heights evenly spaced down to the level.
TEST(KQglbBdPrdDwn, UnderTheFarthestPoint) {
    kqt::LeakCheck lc;
    kqt::JobData jd;
    jd.cam.gauChkLen = 0.1;
    jd.cam.rcalR = 50;
    Sections s(3, {{0, 0, 4}, {0, 3, 3}, {0, 4, 2}, {0, 2, 1}, {0, 1, 0}});
    // The three points after index 2 become four places to fill down to z -6, less the farthest
    // point itself: z -0.667, -3.333 and -6, so the section grows from 5 to 6 points.
    ASSERT_EQ(KQglbBdPrdDwn(&s.ar.ctr, 4, -6.0, &s.hdr), 0);
    for (int i = 0; i < 3; ++i) {
        const auto v = s.sec(i);
        ASSERT_EQ(v.size(), 6u);
        // The farthest point (y 4, index 2) and everything after it.
        EXPECT_EQ(v[2], (Vec3{double(i), 4, 2}));
        for (size_t k = 3; k < v.size(); ++k) {
            EXPECT_EQ(v[k][0], double(i));
            EXPECT_EQ(v[k][1], 4.0);
            EXPECT_NEAR(v[k][2], 2.0 - (k - 2) * 8.0 / 3.0, 1e-12);
        }
    }
}

TEST(KQglbBdPlnUp, TwoRowsAndTheirFaces) {
    kqt::LeakCheck lc;
    kqt::BdArena ar;
    plylinSP* base = ar.poly({{0, 0, 5}, {10, 0, 5}});
    bndlinSP ln{};
    ln.bndid = 77;
    mdlSP* m = nullptr;
    // Mode 2 takes the value as a level and mode 0 as a height: base z 5 gives rows at 0 and 5
    // here, and at 5 and 6.5 below. The lower row comes first both times.
    ASSERT_EQ(KQglbBdPlnUp(&ln, base, 2, 0.0, &m), 0);
    kqt::BdMdlPtr mp(m);
    EXPECT_TRUE(kqt::bdModelViolations(m, &ln).empty());
    EXPECT_EQ(m->vtxSP[0].pntA[2], 0.0);
    EXPECT_EQ(m->vtxSP[1].pntA[2], 0.0);
    EXPECT_EQ(m->vtxSP[2].pntA[2], 5.0);
    EXPECT_EQ(m->facSP[0].vtxno[1], 4);
    EXPECT_EQ(m->facSP[1].vtxno[1], 2);
    mdlSP* r = nullptr;
    ASSERT_EQ(KQglbBdPlnUp(&ln, base, 0, 1.5, &r), 0);
    kqt::BdMdlPtr rp(r);
    EXPECT_EQ(r->vtxSP[0].pntA[2], 5.0);
    EXPECT_EQ(r->vtxSP[2].pntA[2], 6.5);
    // Here r still holds the address of the model that rp releases, so the null check at the end
    // shows that a failing call clears the slot itself.
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbBdPlnUp(&ln, base, 0, 1.5, &r), BDPLNUP_NOMEM);
    RsFailReset();
    EXPECT_EQ(r, nullptr);
}

}  // namespace
