// Surface groups of a file to edge information, against the builder's own
// topology.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "KQglbOutEdg.h"
#include "kqoe.h"
#include "kqoetest.h"

namespace {

using namespace kqt;

// The call and what it handed out, released when done.
struct Built {
    int32_t sts = 0, num = 0;
    edgGSfInf* gsf = nullptr;
    grpSrfInf* sf = nullptr;
    Built(int32_t maxelt = 0, const uint8_t* attr = nullptr, int32_t fd = 1) {
        sts = KQglbCreEdgInf(&num, &gsf, fd, maxelt, attr, kTolA, 0.01, &sf);
    }
    ~Built() {
        EXPECT_EQ(KQglbFreEdgInf(num, gsf), 0);
        EXPECT_EQ(KQglbFreSfInf(sf), 0);
    }
};

struct ModelCase {
    const char* name;
    // Builds the model, returns the member faces of each group.
    std::function<std::vector<std::vector<int32_t>>(OeModel&)> make;
};

std::vector<std::vector<int32_t>> membersOf(std::initializer_list<std::vector<int32_t>> g) { return g; }

const ModelCase kModels[] = {
    {"openBoxWhole", [](OeModel& m) {
         auto b = oeOpenBox(m, false);
         return membersOf({{b.top, b.sides[0], b.sides[1], b.sides[2], b.sides[3]}});
     }},
    {"openBoxSplit", [](OeModel& m) {
         auto b = oeOpenBox(m, true);
         return membersOf({{b.top}, {b.sides[0], b.sides[1], b.sides[2], b.sides[3]}});
     }},
    {"pocketWhole", [](OeModel& m) {
         auto p = oeSteppedPocket(m, false);
         std::vector<int32_t> all(p.upper, p.upper + 4);
         all.push_back(p.ring);
         all.insert(all.end(), p.lower, p.lower + 4);
         all.push_back(p.floor);
         return membersOf({all});
     }},
    {"pocketSplit", [](OeModel& m) {
         auto p = oeSteppedPocket(m, true);
         std::vector<int32_t> a(p.upper, p.upper + 4), b(p.lower, p.lower + 4);
         a.push_back(p.ring);
         b.push_back(p.floor);
         return membersOf({a, b});
     }},
    {"squaresShared", [](OeModel& m) {
         auto s = oeTwoSquares(m, OeTouch::Shared);
         return membersOf({{s.a}, {s.b}});
     }},
    {"squaresOpposite", [](OeModel& m) {
         auto s = oeTwoSquares(m, OeTouch::Opposite);
         return membersOf({{s.a}, {s.b}});
     }},
    {"squaresShifted", [](OeModel& m) {
         auto s = oeTwoSquares(m, OeTouch::Shifted);
         return membersOf({{s.a}, {s.b}});
     }},
};

class KQglbCreEdgInfModel : public testing::TestWithParam<ModelCase> {};

// Without targets each group gets exactly the loops of its free edges,
// with the group as surface, outer flag 3 and the exact geometry.
TEST_P(KQglbCreEdgInfModel, LoopsAreTheFreeEdgeChains) {
    ModelDb db;
    OeModel m(db);
    const auto groups = GetParam().make(m);
    StdoutCapture out;
    LeakCheck lc;
    int64_t chains = 0;
    {
        Built b;
        std::vector<std::vector<std::vector<int32_t>>> want;
        for (const auto& g : groups) {
            want.push_back(m.freeChains(g));
            chains += static_cast<int64_t>(want.back().size());
        }
        ASSERT_EQ(b.sts, chains ? 0 : 1);
        if (chains == 0) return;
        ASSERT_EQ(b.num, static_cast<int32_t>(groups.size()));
        for (size_t g = 0; g < groups.size(); ++g) {
            SCOPED_TRACE("group " + std::to_string(g));
            const edgGSfInf& G = b.gsf[g];
            ASSERT_EQ(G.numLop, static_cast<int32_t>(want[g].size()));
            double gbox[6] = {1e9, -1e9, 1e9, -1e9, 1e9, -1e9};
            for (int32_t l = 0; l < G.numLop; ++l) {
                std::vector<int32_t> ids;
                for (int32_t e : want[g][static_cast<size_t>(l)]) ids.push_back(m.edgeId(e));
                // Loop order may start anywhere: find the matching chain.
                bool found = false;
                for (int32_t k = 0; k < G.numLop && !found; ++k) found = sameCycle(loopIds(G.lopSP[k]), ids);
                EXPECT_TRUE(found) << "chain " << l << " not among the loops";
                const edgLopInf& L = G.lopSP[l];
                expectOnEdges(m, L, kTolA[0]);
                double lbox[6] = {1e9, -1e9, 1e9, -1e9, 1e9, -1e9};
                for (int32_t i = 0; i < L.numBnd; ++i) {
                    EXPECT_EQ(L.bndSP[i].outFlg, EDG_OUT_CAND);
                    EXPECT_EQ(L.bndSP[i].srfId, db.id(Group{1, static_cast<int32_t>(g)}));
                    const auto eb = m.edgeBox(m.edgeIndex(L.bndSP[i].bndId));
                    for (int k = 0; k < 3; ++k)
                        lbox[2 * k] = std::min(lbox[2 * k], eb[2 * k]), lbox[2 * k + 1] = std::max(lbox[2 * k + 1], eb[2 * k + 1]);
                }
                for (int k = 0; k < 6; ++k) EXPECT_NEAR(L.box[k], lbox[k], kTolA[0]) << "loop box " << k;
                for (int k = 0; k < 3; ++k)
                    gbox[2 * k] = std::min(gbox[2 * k], lbox[2 * k]), gbox[2 * k + 1] = std::max(gbox[2 * k + 1], lbox[2 * k + 1]);
            }
            if (G.numLop > 0) {
                for (int k = 0; k < 6; ++k) EXPECT_NEAR(G.box[k], gbox[k], kTolA[0]) << "group box " << k;
            }
        }
        // One surface record per group that had outer loops.
        ASSERT_NE(b.sf, nullptr);
        std::set<int32_t> ids;
        for (int32_t i = 0; i < b.sf->numSrf; ++i) ids.insert(b.sf->srfInfSPP[i]->srfId);
        for (size_t g = 0; g < groups.size(); ++g)
            EXPECT_EQ(ids.count(db.id(Group{1, static_cast<int32_t>(g)})), want[g].empty() ? 0u : 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(KQglbCreEdgInf, KQglbCreEdgInfModel, testing::ValuesIn(kModels),
                         [](const auto& i) { return std::string(i.param.name); });

// A group with several outer loops is rebuilt from its faces: boundaries
// carry their face, and the adjacency components are those of the faces
// over shared edges.
TEST(KQglbCreEdgInf, FaceLoopModeGivesFaceSurfacesAndComponents) {
    ModelDb db;
    OeModel m(db);
    // Plate with the island, and two squares sharing an edge in the same
    // group as a third, far one.
    auto p = oePlateIsland(m);
    const int32_t a = m.polyFace({{30, 0, 0}, {31, 0, 0}, {31, 1, 0}, {30, 1, 0}});
    const int32_t b = m.polyFace({{31, 0, 0}, {32, 0, 0}, {32, 1, 0}, {31, 1, 0}});
    const int32_t c = m.polyFace({{40, 0, 0}, {41, 0, 0}, {41, 1, 0}, {40, 1, 0}});
    m.group({a, b, c});
    StdoutCapture out;
    LeakCheck lc;
    {
        Built r;
        ASSERT_EQ(r.sts, 0);
        ASSERT_EQ(r.num, 2);
        const std::vector<std::vector<int32_t>> members{{p.plate, p.island}, {a, b, c}};
        for (int g = 0; g < 2; ++g) {
            const auto want = m.freeChains(members[g]);
            ASSERT_EQ(r.gsf[g].numLop, static_cast<int32_t>(want.size()));
            for (const auto& ch : want) {
                std::vector<int32_t> ids;
                for (int32_t e : ch) ids.push_back(m.edgeId(e));
                bool found = false;
                for (int32_t k = 0; k < r.gsf[g].numLop && !found; ++k) found = sameCycle(loopIds(r.gsf[g].lopSP[k]), ids);
                EXPECT_TRUE(found);
            }
            for (int32_t l = 0; l < r.gsf[g].numLop; ++l) {
                const edgLopInf& L = r.gsf[g].lopSP[l];
                expectOnEdges(m, L, kTolA[0]);
                // Each boundary names the face whose loop it comes from.
                for (int32_t i = 0; i < L.numBnd; ++i) {
                    const int32_t e = m.edgeIndex(L.bndSP[i].bndId);
                    bool owner = false;
                    for (int32_t f : members[g])
                        if (m.faceId(f) == L.bndSP[i].srfId)
                            for (const auto& lp : m.faces[f].loops)
                                for (const auto& u : lp) owner = owner || u.edge == e;
                    EXPECT_TRUE(owner) << "boundary " << i << " of loop " << l;
                }
            }
        }
        // Adjacency components equal the union-find of the faces.
        std::map<int32_t, const srfInf*> rec;
        for (int32_t i = 0; i < r.sf->numSrf; ++i) rec[r.sf->srfInfSPP[i]->srfId] = r.sf->srfInfSPP[i];
        for (const auto& mem : members)
            for (const auto& comp : m.components(mem))
                for (int32_t f : comp) {
                    ASSERT_TRUE(rec.count(m.faceId(f)));
                    int32_t n = 0;
                    int32_t* ids = nullptr;
                    ASSERT_EQ(KQglbInqSfInf(m.faceId(f), r.sf, &n, &ids), 0);
                    std::set<int32_t> got(ids, ids + n), want;
                    for (int32_t g2 : comp) want.insert(m.faceId(g2));
                    EXPECT_EQ(got, want);
                    RsMemFree(ids);
                }
    }
}

TEST(KQglbCreEdgInf, Statuses) {
    struct Row {
        const char* name;
        std::function<void(ModelDb&, OeModel&)> make;
        const char* op;  // fault to set, or null
        int32_t sts;
    };
    const Row rows[] = {
        {"noGroupList", [](ModelDb&, OeModel& m) { m.polyFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}); }, nullptr, -3},
        {"emptyGroupList", [](ModelDb& db, OeModel&) { db.groupList(); }, nullptr, 2},
        {"listInquiryFails", [](ModelDb&, OeModel& m) { oeOpenBox(m, false); }, "VAdirInqSeq01", -3},
        {"listGeometryFails", [](ModelDb&, OeModel& m) { oeOpenBox(m, false); }, "VAdirGetGeo", -4},
        {"noGroupHasOuterLoops", [](ModelDb&, OeModel& m) { oeOpenBox(m, true); m.group({0}); }, "VAdirInqEdgOt", 1},
        {"builderFails", [](ModelDb&, OeModel& m) { oeOpenBox(m, false); }, "VAdirGetTop", -6},
    };
    for (const Row& r : rows) {
        ModelDb db;
        OeModel m(db);
        r.make(db, m);
        StdoutCapture out;
        LeakCheck lc;
        // "No outer loops" answers 1 for every group.
        if (r.op) PfFaultSet(r.op, 0, std::string(r.op) == "VAdirGetGeo" ? 1 : 0, std::string(r.op) == "VAdirInqEdgOt" ? 1 : -9);
        int32_t num = 7;
        edgGSfInf* gsf = reinterpret_cast<edgGSfInf*>(&num);
        grpSrfInf* sf = reinterpret_cast<grpSrfInf*>(&num);
        EXPECT_EQ(KQglbCreEdgInf(&num, &gsf, 1, 0, nullptr, kTolA, 0.01, &sf), r.sts) << r.name;
        EXPECT_EQ(num, 0) << r.name;
        EXPECT_EQ(gsf, nullptr) << r.name;
        EXPECT_EQ(sf, nullptr) << r.name;
    }
}

// The target-mode scan reads the padded word: a 2 at index 6 with maxelt
// 5 switches target mode on, and with no in-range target nothing is left.
TEST(KQglbCreEdgInf, TargetScanReadsThePaddedWord) {
    ModelDb db;
    OeModel m(db);
    oeOpenBox(m, false);
    StdoutCapture out;
    LeakCheck lc;
    uint8_t attr[8] = {1, 1, 1, 1, 1, 0, 0, 0};
    {
        Built plain(5, attr);
        EXPECT_EQ(plain.sts, 0);
    }
    attr[6] = ATR_TARGET;
    const int64_t before = PfCalls("VAdirInqFacLp");
    {
        Built tar(5, attr);
        EXPECT_EQ(tar.sts, 1);  // target mode, no member a target
    }
    EXPECT_EQ(PfCalls("VAdirInqFacLp"), before);  // mixed group without targets: no face asked
}

TEST(KQglbCreEdgInf, EveryAllocationFailureGivesAFailureAndHoldsNothing) {
    ModelDb db;
    OeModel m(db);
    oePlateIsland(m);
    oeOpenBox(m, true);
    StdoutCapture out;
    // The database works out its curve boxes on the first reading: warm it
    // up so that every run counts the same allocations.
    { Built warm; }
    sweepAllocFailures(
        [] {
            int32_t num = 0;
            edgGSfInf* gsf = nullptr;
            grpSrfInf* sf = nullptr;
            const int32_t sts = KQglbCreEdgInf(&num, &gsf, 1, 0, nullptr, kTolA, 0.01, &sf);
            if (sts == 0) {
                EXPECT_EQ(KQglbFreEdgInf(num, gsf), 0);
                EXPECT_EQ(KQglbFreSfInf(sf), 0);
            } else {
                EXPECT_EQ(gsf, nullptr);
                EXPECT_EQ(sf, nullptr);
            }
            return sts;
        },
        [](int32_t sts, bool failed) {
            if (failed) {
                EXPECT_LT(sts, 0);
            } else {
                EXPECT_EQ(sts, 0);
            }
        });
}

}  // namespace

namespace {

TEST(KQglbCreEdgInf, EveryReleaseFailureIsContained) {
    ModelDb db;
    OeModel m(db);
    oePlateIsland(m);
    oeOpenBox(m, false);
    StdoutCapture out;
    struct St {
        int32_t num = 0;
        edgGSfInf* gsf = nullptr;
        grpSrfInf* sf = nullptr;
    };
    const int32_t runs = sweepFreeWith(
        [] { return St{}; },
        [](St& s) { return KQglbCreEdgInf(&s.num, &s.gsf, 1, 0, nullptr, kTolA, 0.01, &s.sf); },
        [](St& s, int32_t) {
            KQglbFreEdgInf(s.num, s.gsf);
            KQglbFreSfInf(s.sf);
        },
        // Releases of the database's id lists are not tested (a release
        // failure there leaves the list held and the result good).
        [](int32_t sts) { return sts <= 0; });
    EXPECT_GT(runs, 5);
}

}  // namespace
