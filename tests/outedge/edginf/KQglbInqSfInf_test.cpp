// The surface adjacency list: links, connected surfaces, release; the
// release of the edge information and its snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KQglbEdgInt.h"
#include "KQglbOutEdg.h"
#include "kqoetest.h"
#include "kqtest.h"

namespace {

using namespace kqt;

// An adjacency list of surfaces with the given ids, made as the builders
// make it (runtime-support areas throughout).
grpSrfInf* makeList(const std::vector<int32_t>& ids) {
    // The areas come back zeroed, so every record starts with numNst 0 and no neighbour array. The
    // list owns all of this, and KQglbFreSfInf releases it.
    auto* s = static_cast<grpSrfInf*>(RsMemCAlloc(1, sizeof(grpSrfInf)));
    s->numSrf = static_cast<int32_t>(ids.size());
    // An empty list still gets room for one pointer, so no request has size zero and the list can
    // be released like the others.
    s->srfInfSPP = static_cast<srfInf**>(RsMemCAlloc(1, sizeof(srfInf*) * (ids.size() ? ids.size() : 1)));
    for (size_t i = 0; i < ids.size(); ++i) {
        s->srfInfSPP[i] = static_cast<srfInf*>(RsMemCAlloc(1, sizeof(srfInf)));
        s->srfInfSPP[i]->srfId = ids[i];
    }
    return s;
}

// The count goes in as the number of ids already held and comes out as the total. The list is
// passed by address because the call may have to make or grow it. The caller owns the list and
// releases it here once it is copied.
std::vector<int32_t> inq(int32_t id, const grpSrfInf* s, std::vector<int32_t> start = {}) {
    int32_t n = static_cast<int32_t>(start.size());
    int32_t* ids = nullptr;
    if (n) {
        ids = static_cast<int32_t*>(RsMemAlloc(1, sizeof(int32_t) * start.size()));
        for (int32_t i = 0; i < n; ++i) ids[i] = start[i];
    }
    EXPECT_EQ(KQglbInqSfInf(id, s, &n, &ids), 0);
    std::vector<int32_t> v(ids, ids + n);
    RsMemFree(ids);
    return v;
}

TEST(KQglbAddSfInf, LinksBothWaysOnce) {
    LeakCheck lc;
    grpSrfInf* s = makeList({1, 2});
    srfInf* a = s->srfInfSPP[0];
    srfInf* b = s->srfInfSPP[1];
    ASSERT_EQ(KQglbAddSfInf(a, b), 0);
    // Neither the repeated call nor the one with its arguments swapped may add an entry, so both
    // counts are still 1 after three calls.
    ASSERT_EQ(KQglbAddSfInf(a, b), 0);
    ASSERT_EQ(KQglbAddSfInf(b, a), 0);
    ASSERT_EQ(a->numNst, 1);
    ASSERT_EQ(b->numNst, 1);
    EXPECT_EQ(a->nstsfInfSPP[0], b);
    EXPECT_EQ(b->nstsfInfSPP[0], a);
    // The next allocation is the growth of a's neighbour array for c. The record c is on the stack
    // and not part of s, so the failed link must leave a's count at 1, or the list would keep a
    // pointer to a local.
    RsFailAllocAt(1);
    srfInf c{3, 0, nullptr};
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbAddSfInf(a, &c), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n### KQglbAddSfInf ERROR(-1): in RsMemRealloc nstsfInf return sts=0\n");
    RsFailReset();
    EXPECT_EQ(a->numNst, 1);
    EXPECT_EQ(KQglbFreSfInf(s), 0);
}

TEST(KQglbInqSfInf, BreadthFirstFromTheGivenSurface) {
    LeakCheck lc;
    grpSrfInf* s = makeList({1, 2, 3, 4});
    srfInf** r = s->srfInfSPP;
    KQglbAddSfInf(r[0], r[1]);  // chain 1 - 2 - 3, 4 alone
    KQglbAddSfInf(r[1], r[2]);
    EXPECT_EQ(inq(3, s), (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(inq(4, s), (std::vector<int32_t>{4}));
    // No record has id 9, so nothing is appended, not even the id asked for.
    EXPECT_EQ(inq(9, s), (std::vector<int32_t>{}));
    // Ids already held count as visited: their neighbours are not followed.
    EXPECT_EQ(inq(1, s, {2}), (std::vector<int32_t>{2, 1}));
    // The given surface is followed even when its own id is already held, unlike the held
    // neighbour 2 above. The 3 is not repeated, and 2 and then 1 are appended behind it.
    EXPECT_EQ(inq(3, s, {3}), (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(KQglbFreSfInf(s), 0);
}

TEST(KQglbInqSfInf, EmptyListAndFailures) {
    LeakCheck lc;
    grpSrfInf* s = makeList({});
    EXPECT_EQ(inq(1, s), (std::vector<int32_t>{}));
    EXPECT_EQ(KQglbFreSfInf(s), 0);
    s = makeList({1, 2});
    KQglbAddSfInf(s->srfInfSPP[0], s->srfInfSPP[1]);
    testing::internal::CaptureStdout();
    // The work list, the caller's list, its growth.
    const int32_t kept[3] = {0, 0, 1};
    // With 1 and 2 linked, a search from 1 appends two ids. The second allocation fails while id 1
    // is being appended, so nothing is kept. The third fails for id 2, when id 1 is already in the
    // list, so one id stays.
    for (int64_t n = 1; n <= 3; ++n) {
        int32_t num = 0;
        int32_t* ids = nullptr;
        RsFailAllocAt(n);
        EXPECT_EQ(KQglbInqSfInf(1, s, &num, &ids), -1) << n;
        RsFailReset();
        EXPECT_EQ(num, kept[n - 1]) << "ids appended before the failure stay";
        RsMemFree(ids);
    }
    // The text is dropped on purpose. The call only ends the capture, because this test checks
    // statuses and counts rather than the error lines.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(KQglbFreSfInf(s), 0);
    EXPECT_EQ(KQglbFreSfInf(nullptr), 0);
}

TEST(KQglbFreSfInf, AFailingReleaseKeepsOnlyItsArea) {
    LeakCheck lc;
    grpSrfInf* s = makeList({1});
    // The address is saved now because the list that leads to it is gone after the release.
    srfInf* rec = s->srfInfSPP[0];
    // Three areas belong to the list here: the record, the pointer array and the header. With the
    // record's release failing, the count must drop by exactly two.
    const int64_t held = RsMemHeldAll();
    RsFailFreeAt(1);  // the first record (its neighbour list is none)
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbFreSfInf(s), -2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbFreSfInf ERROR(-2): in RsMemFree srfInf return sts=-1\n");
    RsFailReset();
    // The pointer array and the header went all the same.
    EXPECT_EQ(RsMemHeldAll(), held - 2);
    // The record whose release failed is still a held area, so the test gives it back itself.
    EXPECT_EQ(RsMemFree(rec), 0);
}

// Edge information of one group, one loop, one two-point boundary, and an
// empty group beside it.
edgGSfInf* makeInfo() {
    // The zeroed array of two leaves the second group without loops. The first group adds a loop
    // array, a boundary array and a point list, so the whole information is four areas.
    auto* g = static_cast<edgGSfInf*>(RsMemCAlloc(1, sizeof(edgGSfInf) * 2));
    g[0].numLop = 2;
    // Only the first loop gets a boundary. The second keeps numBnd 0 and no boundary array, which
    // the release has to pass over.
    g[0].lopSP = static_cast<edgLopInf*>(RsMemCAlloc(1, sizeof(edgLopInf) * 2));
    g[0].lopSP[0].numBnd = 1;
    g[0].lopSP[0].bndSP = static_cast<edgBndInf*>(RsMemCAlloc(1, sizeof(edgBndInf)));
    edgBndInf& b = g[0].lopSP[0].bndSP[0];
    b.bndId = 77;
    b.numPnt = 2;
    b.pntsSP = static_cast<edgPnt*>(RsMemCAlloc(1, sizeof(edgPnt) * 2));
    b.pntsSP[1].pnt[0] = 1;
    kq::oe::fillWhole(b);
    b.outFlg = EDG_OUT_CAND;
    return g;
}

TEST(KQglbFreEdgInf, ReleasesEverythingAndSkipsDeletedLoops) {
    LeakCheck lc;
    EXPECT_EQ(KQglbFreEdgInf(2, makeInfo()), 0);
    EXPECT_EQ(KQglbFreEdgInf(0, nullptr), 0);
    edgGSfInf* g = makeInfo();
    edgPnt* pts = g[0].lopSP[0].bndSP[0].pntsSP;
    // Four areas belong to this information. Only the point list's release fails, so the count
    // must fall by three.
    const int64_t before = RsMemHeldAll();
    RsFailFreeAt(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbFreEdgInf(2, g), -2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n### KQglbFreEdgInf ERROR(-2): in RsMemFree pntsSP error sts=-1\n");
    RsFailReset();
    // The rest was released all the same: only the point list is left.
    EXPECT_EQ(RsMemHeldAll(), before - 3);
    EXPECT_EQ(RsMemFree(pts), 0);
}

// Each release failing in turn: the failure status, its line, and every
// other area released.
TEST(KQglbFreEdgInf, AFailingReleaseKeepsOnlyItsArea) {
    const char* labels[] = {"pntsSP", "Bnd", "Lop", "GSf"};
    // Releases run from the inside out: points, boundaries, loops, groups. The n-th release
    // therefore matches the n-th label and the n-th entry of areas, and all three orders must
    // change together.
    for (int64_t n = 1; n <= 4; ++n) {
        SCOPED_TRACE(labels[n - 1]);
        LeakCheck lc;
        // This is taken before the information is made, so after the failing release exactly one
        // area more than this may be held.
        const int64_t base = RsMemHeldAll();
        edgGSfInf* g = makeInfo();
        // The addresses are collected before the release, since the structures that lead to them
        // are released with it.
        void* areas[] = {g[0].lopSP[0].bndSP[0].pntsSP, g[0].lopSP[0].bndSP, g[0].lopSP, g};
        RsFailFreeAt(n);
        testing::internal::CaptureStdout();
        EXPECT_EQ(KQglbFreEdgInf(2, g), -2);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string("\n### KQglbFreEdgInf ERROR(-2): in RsMemFree ") + labels[n - 1] + " error sts=-1\n");
        RsFailReset();
        EXPECT_EQ(RsMemHeldAll(), base + 1);
        EXPECT_EQ(RsMemFree(areas[n - 1]), 0);
    }
}

TEST(glbSnpEdgGSf, SnapshotLinesInShiftJis) {
    LeakCheck lc;
    edgGSfInf* g = makeInfo();
    static const RsTrcDsc dsc{74589, "snap"};
    {
        // The number enabled here has to be the one in dsc for the snapshot lines to be captured.
        // Each clear() below drops earlier lines, so the checks see only the call that follows it.
        TraceCapture tc(std::vector<uint32_t>{74589});
        kq::Frame f(dsc);
        tc.clear();
        glbSnpEdgGSf(0, nullptr);
        EXPECT_EQ(tc.lines().size(), 3u);
        EXPECT_TRUE(tc.has("numGrpSrf = 0"));
        tc.clear();
        glbSnpEdgGSf(2, g);
        // "[0]最外郭ループ線数：2" in Shift-JIS.
        EXPECT_TRUE(tc.has("[0]\x8d\xc5\x8a\x4f\x8a\x73\x83\x8b\x81\x5b\x83\x76\x90\xfc\x90\x94\x81\x46" "2")) << tc.text();
        // The literal is broken before 77 because a hex escape takes in every hex digit that
        // follows, and \x46 joined to 77 would be read as one escape. The three indices are group,
        // loop and boundary, and 77 is the bndId set in makeInfo.
        EXPECT_TRUE(tc.has("[0][0][0]\x8b\xab\x8a\x45\x90\xfc" "ID  \x81\x46" "77")) << tc.text();
        EXPECT_TRUE(tc.has("--- Snap KQglbfEdgGSfInf End -----------------------------"));
    }
    {
        TraceCapture off(std::vector<uint32_t>{}, false);
        glbSnpEdgGSf(2, g);
        EXPECT_TRUE(off.lines().empty());
    }
    EXPECT_EQ(KQglbFreEdgInf(2, g), 0);
}

}  // namespace
