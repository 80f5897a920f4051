/*
 * Records are registered into a doubly linked chain kept in an array, and the chain is then read
 * from both ends to check that the links agree. Record numbers count from 1 and 0 ends the chain.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KQglbMdl.h"
#include "gaufix.h"
#include "kqtest.h"

namespace {

// The size limit stops a chain that loops: the result then has more than infnum entries and fails
// the comparison.
std::vector<int32_t> order(const egauHdr& h) {
    std::vector<int32_t> o;
    for (int32_t r = h.sinfno; r && o.size() <= size_t(h.infnum); r = h.infSP[r - 1].nxtno) o.push_back(r);
    return o;
}
// Walks back from the last record but inserts at the front, so the result compares directly with
// order().
std::vector<int32_t> rorder(const egauHdr& h) {
    std::vector<int32_t> o;
    for (int32_t r = h.einfno; r && o.size() <= size_t(h.infnum); r = h.infSP[r - 1].prvno) o.insert(o.begin(), r);
    return o;
}

TEST(KQglbEGInfReg, LinksBothWaysAndGrowsByAHundred) {
    kqt::LeakCheck lc;
    gfx::Pool pool;
    egauHdr h{};
    int32_t no = 0;
    egauInf* r = nullptr;
    ASSERT_EQ(KQglbEGInfReg(pool.p, &h, 0, 1, &no, &r), EGINFREG_MOVED);
    EXPECT_EQ(h.infmax, 100);
    // A marker in record 1, read again after the array has moved.
    r->pntno = 11;
    // After the last, before the first, between two.
    ASSERT_EQ(KQglbEGInfReg(pool.p, &h, 1, 1, &no, &r), EGINFREG_OK);  // 1 2
    ASSERT_EQ(KQglbEGInfReg(pool.p, &h, 1, 0, &no, &r), EGINFREG_OK);  // 3 1 2
    ASSERT_EQ(KQglbEGInfReg(pool.p, &h, 1, 1, &no, &r), EGINFREG_OK);  // 3 1 4 2
    EXPECT_EQ(order(h), (std::vector<int32_t>{3, 1, 4, 2}));
    EXPECT_EQ(rorder(h), order(h));
    EXPECT_EQ(h.sinfno, 3);
    EXPECT_EQ(h.einfno, 2);
    // The 101st record moves the array and keeps every record.
    for (int32_t k = 5; k <= 100; ++k) ASSERT_EQ(KQglbEGInfReg(pool.p, &h, h.einfno, 1, &no, &r), EGINFREG_OK);
    ASSERT_EQ(KQglbEGInfReg(pool.p, &h, h.einfno, 1, &no, &r), EGINFREG_MOVED);
    EXPECT_EQ(no, 101);
    EXPECT_EQ(h.infmax, 200);
    EXPECT_EQ(h.infSP[0].pntno, 11);
    EXPECT_EQ(order(h).size(), 101u);
    EXPECT_EQ(rorder(h), order(h));
}

TEST(KQglbEGInfReg, FailuresLeaveTheChainAsItWas) {
    gfx::Pool pool;
    egauHdr h{};
    int32_t no = 0;
    egauInf* r = nullptr;
    // The first call returns the moved status and the rest the plain one, so any non-negative
    // result is accepted.
    for (int32_t k = 0; k < 100; ++k) ASSERT_GE(KQglbEGInfReg(pool.p, &h, h.einfno, 1, &no, &r), 0);
    auto before = order(h);
    // All 100 places are taken, so the next registration must allocate, and that allocation fails.
    RsFailAllocAt(1);
    EXPECT_EQ(KQglbEGInfReg(pool.p, &h, 5, 1, &no, &r), EGINFREG_NOMEM);
    RsFailReset();
    EXPECT_EQ(no, 0);
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(order(h), before);
    EXPECT_EQ(KQglbEGInfReg(pool.p, &h, 101, 1, &no, &r), EGINFREG_REF);
    // Reference 0 is accepted only while the chain is empty.
    EXPECT_EQ(KQglbEGInfReg(pool.p, &h, 0, 1, &no, &r), EGINFREG_REF);
    EXPECT_EQ(order(h), before);
}

}  // namespace
