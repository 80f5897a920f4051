// Set-up, tear-down and the work arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "KQglbAna.h"
#include "kqtest.h"
#include "rtsup.h"

namespace {

constexpr uint32_t kBlock = 75601, kArena = 75603, kFacet = 75620;

// Every test starts and ends with nothing held by the three owners.
class KQglbPhWrkGet_Arena : public ::testing::Test {
protected:
    void SetUp() override { KQglbTrm(); }
    void TearDown() override {
        KQglbTrm();
        EXPECT_EQ(RsMemHeld(kBlock), 0);
        EXPECT_EQ(RsMemHeld(kArena), 0);
        EXPECT_EQ(RsMemHeld(kFacet), 0);
        RsFailReset();
    }
    static void* get(int32_t n) {
        void* p = nullptr;
        EXPECT_EQ(KQglbPhWrkGet(n, &p), KQ_WRK_OK) << n;
        return p;
    }
};

TEST_F(KQglbPhWrkGet_Arena, RoundingAndTheFirstBlock) {
    ASSERT_EQ(KQglbPhWrkGet(0, nullptr), KQ_WRK_OK);
    EXPECT_EQ(RsMemHeld(kArena), 1);
    char* a = static_cast<char*>(get(8));
    char* b = static_cast<char*>(get(9));
    char* c = static_cast<char*>(get(1));
    EXPECT_EQ(b - a, 8) << "8 bytes take 8";
    EXPECT_EQ(c - b, 16) << "9 bytes take 16";
    // Reset keeps the first block and starts at its beginning again.
    get(2500001);
    EXPECT_EQ(RsMemHeld(kArena), 3);
    ASSERT_EQ(KQglbPhWrkGet(0, nullptr), KQ_WRK_OK);
    EXPECT_EQ(RsMemHeld(kArena), 1);
    EXPECT_EQ(get(8), a);
}

TEST_F(KQglbPhWrkGet_Arena, ExactFitGoesToTheNextBlockAndLargeRequestsGetTheirOwn) {
    ASSERT_EQ(KQglbPhWrkGet(0, nullptr), KQ_WRK_OK);
    char* first = static_cast<char*>(get(KQ_ARENA_BLOCK - 16));
    // 16 bytes free: a request of 16 does not fit, one of 8 does.
    char* next = static_cast<char*>(get(16));
    EXPECT_TRUE(next < first || next >= first + KQ_ARENA_BLOCK) << "served by a new block";
    EXPECT_EQ(RsMemHeld(kArena), 3);
    EXPECT_EQ(static_cast<char*>(get(8)), first + KQ_ARENA_BLOCK - 16);
}

TEST_F(KQglbPhWrkGet_Arena, LargeRequestsGetBlocksOfTheNextMillionAbove) {
    struct Case { int32_t n, rounded, block; };
    for (const Case c : {Case{2500001, 2500008, 3000000}, Case{2000008, 2000008, 3000000},
                         Case{3000000, 3000000, 4000000}, Case{2000000, 2000000, 2000000}}) {
        SCOPED_TRACE(c.n);
        ASSERT_EQ(KQglbPhWrkGet(0, nullptr), KQ_WRK_OK);
        get(KQ_ARENA_BLOCK - 8);  // the first block serves nothing more
        char* big = static_cast<char*>(get(c.n));
        const int32_t rest = c.block - c.rounded;
        if (rest > 8) {
            // What is left of the block serves a request 8 bytes smaller.
            EXPECT_EQ(static_cast<char*>(get(rest - 8)), big + c.rounded);
        }
        // Now exactly 8 bytes (or nothing) are free: the next request needs a new block.
        const int64_t before = RsMemHeld(kArena);
        get(8);
        EXPECT_EQ(RsMemHeld(kArena), before + 2);
    }
}

TEST_F(KQglbPhWrkGet_Arena, BeforeCreationRequestsGetChainedBlocksAndCreationFreesThem) {
    char* p = static_cast<char*>(get(100));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(RsMemHeld(kArena), 2) << "a node and its block; the head stays empty";
    ASSERT_EQ(KQglbPhWrkGet(0, nullptr), KQ_WRK_OK);
    EXPECT_EQ(RsMemHeld(kArena), 1) << "creation starts an empty chain";
}

TEST_F(KQglbPhWrkGet_Arena, RandomRequestsAreAlignedDisjointAndInsideTheirBlocks) {
    ASSERT_EQ(KQglbPhWrkGet(0, nullptr), KQ_WRK_OK);
    std::mt19937 rng(19);
    std::uniform_int_distribution<int32_t> small(1, 5000), pick(0, 99);
    struct R { uintptr_t b, e; };
    std::vector<R> got;
    for (int i = 0; i < 3000; ++i) {
        const int32_t n = pick(rng) == 0 ? 2000000 + small(rng) * 300 : small(rng);
        auto* p = static_cast<unsigned char*>(get(n));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
        p[0] = 1, p[n - 1] = 2;  // inside its block (ASan checks)
        got.push_back({reinterpret_cast<uintptr_t>(p), reinterpret_cast<uintptr_t>(p) + size_t(n)});
    }
    std::sort(got.begin(), got.end(), [](const R& a, const R& b) { return a.b < b.b; });
    for (size_t i = 1; i < got.size(); ++i) EXPECT_LE(got[i - 1].e, got[i].b) << i;
    ASSERT_EQ(KQglbPhWrkGet(-1, nullptr), KQ_WRK_OK);
    EXPECT_EQ(RsMemHeld(kArena), 0);
}

TEST_F(KQglbPhWrkGet_Arena, FailuresServeNothingAndLeaveTheArenaUsable) {
    kqt::LeakCheck lc;
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbPhWrkGet(0, nullptr), KQ_WRK_ERR_MEM);
    EXPECT_EQ(RsMemHeld(kArena), 0);
    ASSERT_EQ(KQglbPhWrkGet(0, nullptr), KQ_WRK_OK);
    get(KQ_ARENA_BLOCK - 8);
    for (int64_t n : {1, 2}) {  // the node, then its block
        void* p = reinterpret_cast<void*>(1);
        RsFailAllocAt(n);
        EXPECT_EQ(KQglbPhWrkGet(64, &p), KQ_WRK_ERR_MEM) << n;
        EXPECT_EQ(p, nullptr) << "a failed request hands back null";
        EXPECT_EQ(RsMemHeld(kArena), 1) << n;
    }
    RsFailReset();
    EXPECT_NE(get(64), nullptr);
    // Sizes whose rounding or block would overflow are refused.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(KQglbPhWrkGet(INT32_MAX, &p), KQ_WRK_ERR_MEM);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(KQglbPhWrkGet(KQ_ARENA_MAXREQ + 1, &p), KQ_WRK_ERR_MEM);
    EXPECT_EQ(KQglbPhWrkGet(-1, nullptr), KQ_WRK_OK);
}

TEST_F(KQglbPhWrkGet_Arena, SetUpAndTearDownInAnyOrderHoldNothing) {
    KQglbTrm();  // without set-up
    KQglbTrm();
    KQglbInt();
    EXPECT_EQ(RsMemHeld(kBlock), 1);
    ASSERT_EQ(KQglbPhWrkGet(0, nullptr), KQ_WRK_OK);
    get(3000000);
    KQglbInt();  // again: what the first made is released
    EXPECT_EQ(RsMemHeld(kBlock), 1);
    EXPECT_EQ(RsMemHeld(kArena), 0);
    ASSERT_EQ(KQglbPhWrkGet(0, nullptr), KQ_WRK_OK);
    KQglbTrm();
    EXPECT_EQ(RsMemHeld(kBlock), 0);
    EXPECT_EQ(RsMemHeld(kArena), 0);
    // A set-up that cannot make its block leaves nothing behind either.
    RsFailAllocAt(1);
    KQglbInt();
    EXPECT_EQ(RsMemHeld(kBlock), 0);
}

}  // namespace
