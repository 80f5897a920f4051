// The arena: back-to-back requests, block boundaries, reuse after a
// reset, refused sizes and release.
#include <gtest/gtest.h>

#include "KQglbBd.h"
#include "kqtest.h"

namespace {

TEST(KQglbBdMemCtr, ServesBackToBackAndAcrossBlocks) {
    kqt::LeakCheck lc;
    memctr c{};
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_EQ(KQglbBdMemCtr(&c, BD_MEM_GET, 80, &a), BDMEMCTR_OK);
    EXPECT_EQ(c.nblk, 1);
    EXPECT_EQ(a, c.fstblk->dataP);
    ASSERT_EQ(KQglbBdMemCtr(&c, BD_MEM_GET, 80, &b), BDMEMCTR_OK);
    EXPECT_EQ(static_cast<uint8_t*>(b), static_cast<uint8_t*>(a) + 80);
    // A whole block no longer fits the first: a second one serves it.
    void* big = nullptr;
    ASSERT_EQ(KQglbBdMemCtr(&c, BD_MEM_GET, BD_BLKSIZ, &big), BDMEMCTR_OK);
    EXPECT_EQ(c.nblk, 2);
    EXPECT_EQ(big, c.fstblk->nxtblk->dataP);
    EXPECT_EQ(c.curblk->remsiz, 0u);
    // Refused sizes, the wrapped one included.
    void* r = &c;
    EXPECT_EQ(KQglbBdMemCtr(&c, BD_MEM_GET, BD_BLKSIZ + 1, &r), BDMEMCTR_SIZE);
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(KQglbBdMemCtr(&c, BD_MEM_GET, 0x80000000u, &r), BDMEMCTR_SIZE);
    EXPECT_EQ(KQglbBdMemCtr(&c, BD_MEM_GET, 0xfffffff0u, &r), BDMEMCTR_SIZE);
    // A reset reuses the blocks, zero-filled, without a new allocation.
    static_cast<uint8_t*>(a)[0] = 7;
    RsFailReset();
    ASSERT_EQ(KQglbBdMemCtr(&c, BD_MEM_RESET, 0, nullptr), BDMEMCTR_OK);
    const int64_t before = RsAllocCount();
    void* again = nullptr;
    ASSERT_EQ(KQglbBdMemCtr(&c, BD_MEM_GET, 80, &again), BDMEMCTR_OK);
    EXPECT_EQ(again, a);
    EXPECT_EQ(static_cast<uint8_t*>(again)[0], 0);
    ASSERT_EQ(KQglbBdMemCtr(&c, BD_MEM_GET, BD_BLKSIZ, &big), BDMEMCTR_OK);
    EXPECT_EQ(c.nblk, 2);
    EXPECT_EQ(RsAllocCount(), before);
    ASSERT_EQ(KQglbBdMemCtr(&c, BD_MEM_FREE, 0, nullptr), BDMEMCTR_OK);
    EXPECT_EQ(c.nblk, 0);
    EXPECT_EQ(c.fstblk, nullptr);
}

TEST(KQglbBdMemCtr, AllocationAndReleaseFailures) {
    kqt::LeakCheck lc;
    for (int64_t n : {1, 2}) {
        memctr c{};
        void* p = nullptr;
        RsFailAllocAt(n);
        EXPECT_EQ(KQglbBdMemCtr(&c, BD_MEM_GET, 80, &p), BDMEMCTR_NOMEM) << n;
        RsFailReset();
        EXPECT_EQ(KQglbBdMemCtr(&c, BD_MEM_FREE, 0, nullptr), BDMEMCTR_OK);
    }
    memctr c{};
    void* p = nullptr;
    ASSERT_EQ(KQglbBdMemCtr(&c, BD_MEM_GET, 80, &p), BDMEMCTR_OK);
    RsFailFreeAt(1);
    EXPECT_EQ(KQglbBdMemCtr(&c, BD_MEM_FREE, 0, nullptr), BDMEMCTR_FREE);
    RsFailReset();
    // What could not be released is still reachable and goes now.
    EXPECT_EQ(KQglbBdMemCtr(&c, BD_MEM_FREE, 0, nullptr), BDMEMCTR_OK);
}

}  // namespace
