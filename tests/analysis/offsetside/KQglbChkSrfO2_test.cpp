// Offset side of the faces of a work group: coplanar faces on surfaces of
// both senses, the choice of the base face, and failures part-way.
#include <gtest/gtest.h>

#include <vector>

#include "KQglbAna.h"
#include "kqdb.h"
#include "kqfc.h"
#include "kqjob.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

constexpr uint8_t kUnset = 77;

// Coplanar faces in z = 0: the plane facing up or down, with a side flag.
struct Member {
    bool down;
    int32_t srfside;
    double key;
    uint8_t fukk;
};

struct Group {
    kqt::ModelDb db;
    kqt::JobData job;
    std::vector<Member> want;
    std::vector<kqt::Face> faces;
    std::vector<wgrpMem> mem;
    wgrp grp{};

    Group(std::vector<Member> m, uint8_t side) : want(std::move(m)) {
        for (const Member& s : want)
            faces.push_back(kqt::areaFace(db, kqt::fcPlaneXY(s.down), s.srfside));
        reset(side);
    }
    void reset(uint8_t side) {
        mem.assign(want.size(), wgrpMem{});
        for (size_t i = 0; i < want.size(); ++i) {
            mem[i].memKey = want[i].key;
            mem[i].memSrfId = db.id(faces[i]);
            mem[i].fukkFlg = want[i].fukk;
            mem[i].ofsdir = kUnset;
        }
        grp = wgrp{};
        grp.memnum = static_cast<int32_t>(mem.size());
        grp.memA = mem.data();
        grp.side = side;
        grp.revflg = kUnset;
    }
    // Surface normal z of member i (the plane is horizontal).
    int surfNz(size_t i) const { return want[i].down ? -1 : 1; }
    // Face normal z: the surface normal turned by the side flag.
    int faceNz(size_t i) const { return want[i].srfside == 1 ? -surfNz(i) : surfNz(i); }
    // Offset direction z of member i.
    int offNz(size_t i) const { return mem[i].ofsdir == 1 ? -surfNz(i) : surfNz(i); }
};

TEST(KQglbChkSrfO2, EveryMemberOffsetsToTheSideOfTheBase) {
    const std::vector<Member> all = {
        {false, 0, 1, 0}, {true, 1, 2, 0}, {false, 1, 3, 0}, {true, 0, 4, 0}};
    // Each member in turn is the base (largest key).
    for (size_t b = 0; b < all.size(); ++b) {
        for (uint8_t side : {0, 1}) {
            SCOPED_TRACE("base " + std::to_string(b) + " side " + std::to_string(side));
            std::vector<Member> m = all;
            m[b].key = 10;
            Group g(m, side);
            kqt::LeakCheck lc;
            ASSERT_EQ(KQglbChkSrfO2(&g.grp), CHKSRFO2_OK);
            EXPECT_EQ(g.grp.revflg, m[b].srfside);
            EXPECT_EQ(g.mem[b].ofsdir, side);
            // Offset against the face normal the same way as the base.
            const int sameAsBase = g.offNz(b) * g.faceNz(b);
            for (size_t i = 0; i < m.size(); ++i) {
                ASSERT_TRUE(g.mem[i].ofsdir == 0 || g.mem[i].ofsdir == 1) << "member " << i;
                EXPECT_EQ(g.offNz(i) * g.faceNz(i), sameAsBase) << "member " << i;
            }
        }
    }
}

TEST(KQglbChkSrfO2, ChoiceOfTheBaseFace) {
    struct Case {
        const char* name;
        std::vector<Member> m;
        int32_t sts;
        uint8_t revflg;  // the base's side flag, or kUnset
    };
    const Case cases[] = {
        {"noMembers", {}, CHKSRFO2_NOBASE, kUnset},
        {"allFukk2", {{false, 0, 5, 2}, {false, 1, 9, 2}}, CHKSRFO2_NOBASE, kUnset},
        {"equalKeysEarlierWins", {{false, 0, 5, 0}, {false, 1, 5, 0}}, CHKSRFO2_OK, 0},
        {"laterStrictlyLarger", {{false, 0, 5, 0}, {false, 1, 6, 0}}, CHKSRFO2_OK, 1},
        {"fukk0BeforeFukk1", {{false, 1, 9, 1}, {false, 0, 1, 0}}, CHKSRFO2_OK, 0},
        {"fukk1WhenNoFukk0", {{false, 0, 1, 2}, {false, 1, 3, 1}, {false, 0, 2, 1}}, CHKSRFO2_OK, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group g(c.m, 1);
        kqt::LeakCheck lc;
        EXPECT_EQ(KQglbChkSrfO2(&g.grp), c.sts);
        EXPECT_EQ(g.grp.revflg, c.revflg);
        if (c.sts == CHKSRFO2_NOBASE) {
            for (const wgrpMem& m : g.mem) EXPECT_EQ(m.ofsdir, kUnset);
        }
    }
}

TEST(KQglbChkSrfO2, SideFlagRuleOfThePart) {
    // side 0: equal flags 0, differing 1; side non-zero: the reverse; the
    // base itself gets the side.
    struct Case {
        uint8_t side;
        int32_t bside, cside;
        uint8_t ofsdir, base;
    };
    const Case cases[] = {{0, 1, 1, 0, 0}, {0, 1, 0, 1, 0}, {0, 0, 0, 0, 0}, {0, 0, 1, 1, 0},
                          {2, 1, 1, 1, 1}, {2, 1, 0, 0, 1}, {1, 0, 1, 0, 1}, {1, 0, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + "/" + std::to_string(c.bside) + "/" +
                     std::to_string(c.cside));
        Group g({{false, c.bside, 9, 0}, {false, c.cside, 1, 0}}, c.side);
        ASSERT_EQ(KQglbChkSrfO2(&g.grp), CHKSRFO2_OK);
        EXPECT_EQ(g.mem[0].ofsdir, c.base);
        EXPECT_EQ(g.mem[1].ofsdir, c.ofsdir);
    }
}

TEST(KQglbChkSrfO2, FailuresStopAtTheFailingMember) {
    struct Case {
        const char* name;
        const char* op;
        int64_t nth;  // 1: the base face's call, 2: the first other member's
        int32_t sts;
    };
    const Case cases[] = {
        {"baseGeo", "VAdirGetGeo", 1, CHKSRFO2_ERR_BGEO},
        {"baseLoops", "VAdirInqFacLp", 1, CHKSRFO2_ERR_BLOOPS},
        {"baseGetLop", "VAdirGetLop", 1, CHKSRFO2_ERR_BGETLOP},
        {"baseConv", "DOzurChgSrfSY", 1, CHKSRFO2_ERR_BCONV},
        {"memberGeo", "VAdirGetGeo", 2, CHKSRFO2_ERR_MGEO},
        {"memberLoops", "VAdirInqFacLp", 2, CHKSRFO2_ERR_MLOOPS},
        {"memberGetLop", "VAdirGetLop", 2, CHKSRFO2_ERR_MGETLOP},
        {"memberConv", "DOzurChgSrfSY", 2, CHKSRFO2_ERR_MCONV},
    };
    // Member 1 is the base; member 0 comes first, 2 and 3 after.
    const std::vector<Member> m = {{false, 1, 1, 0}, {false, 0, 9, 0}, {true, 1, 2, 0},
                                   {true, 0, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group g(m, 0);
        kqt::LeakCheck lc;
        PfFaultSet(c.op, 0, c.nth, -1);
        EXPECT_EQ(KQglbChkSrfO2(&g.grp), c.sts);
        if (c.nth == 1) {
            EXPECT_EQ(g.grp.revflg, kUnset);
            for (const wgrpMem& w : g.mem) EXPECT_EQ(w.ofsdir, kUnset);
        } else {
            // Member 0 failed: nothing after it is written.
            EXPECT_EQ(g.grp.revflg, 0);
            for (const wgrpMem& w : g.mem) EXPECT_EQ(w.ofsdir, kUnset);
        }
    }
    // A failure at the third member: the first two keep their new values.
    Group g(m, 0);
    kqt::LeakCheck lc;
    PfFaultSet("VAdirGetGeo", 0, 3, -1);
    EXPECT_EQ(KQglbChkSrfO2(&g.grp), CHKSRFO2_ERR_MGEO);
    EXPECT_EQ(g.mem[0].ofsdir, 1);
    EXPECT_EQ(g.mem[1].ofsdir, 0);
    EXPECT_EQ(g.mem[2].ofsdir, kUnset);
    EXPECT_EQ(g.mem[3].ofsdir, kUnset);
}

TEST(KQglbChkSrfO2, EveryAllocationFailureLeavesTheLaterMembersAlone) {
    const std::vector<Member> m = {{false, 1, 1, 0}, {false, 0, 9, 0}, {true, 1, 2, 0}};
    Group g(m, 1);
    std::vector<uint8_t> done;
    kqt::sweepAllocFailures(
        [&] {
            g.reset(1);
            return KQglbChkSrfO2(&g.grp);
        },
        [&](int32_t st, bool failed) {
            if (!failed) {
                ASSERT_EQ(st, CHKSRFO2_OK);
                EXPECT_GT(RsAllocCount(), 3);
                for (const wgrpMem& w : g.mem) done.push_back(w.ofsdir);
                return;
            }
            EXPECT_LT(st, 0);
            // The written members are a prefix, with their final values.
            size_t k = 0;
            while (k < g.mem.size() && g.mem[k].ofsdir != kUnset) {
                EXPECT_EQ(g.mem[k].ofsdir, done[k]) << "member " << k;
                ++k;
            }
            for (size_t i = k; i < g.mem.size(); ++i) EXPECT_EQ(g.mem[i].ofsdir, kUnset);
            if (st >= CHKSRFO2_ERR_BCONV) {
                EXPECT_EQ(g.grp.revflg, kUnset);
            }
        });
}

TEST(KQglbChkSrfO2, NullGroupOrToleranceFails) {
    EXPECT_EQ(KQglbChkSrfO2(nullptr), CHKSRFO2_ERR_ARG);
    Group g({{false, 0, 1, 0}}, 0);
    g.job.cam.tolAP = nullptr;
    EXPECT_EQ(KQglbChkSrfO2(&g.grp), CHKSRFO2_ERR_ARG);
}

TEST(KQglbChkSrfO2, TracesTheMembers) {
    Group g({{false, 0, 1, 0}, {true, 1, 2, 2}}, 0);
    kqt::TraceCapture tc({567705});
    ASSERT_EQ(KQglbChkSrfO2(&g.grp), CHKSRFO2_OK);
    EXPECT_TRUE(tc.has("bside:0"));
    EXPECT_TRUE(tc.has(" chkNo=1"));
    EXPECT_TRUE(tc.has("  cside:1"));
    EXPECT_TRUE(tc.has("(1) fukkFlg=2 ofsdir=1"));
    EXPECT_TRUE(tc.has("\tstatus ="));
}

}  // namespace
