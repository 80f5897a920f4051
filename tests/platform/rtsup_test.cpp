#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "KQglbTrc.h"
#include "kqtest.h"
#include "rtsup.h"

namespace {

TEST(RsMem, ZeroBytesNullAndOwnerCounts) {
    kqt::LeakCheck lc;
    int64_t before = RsMemHeld(4711);
    void* a = RsMemAlloc(4711, 0);
    void* b = RsMemCAlloc(4711, 64);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(RsMemHeld(4711), before + 2);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(static_cast<unsigned char*>(b)[i], 0);
    EXPECT_EQ(RsMemFree(nullptr), 0);
    EXPECT_EQ(RsMemFree(a), 0);
    EXPECT_EQ(RsMemFree(b), 0);
    EXPECT_EQ(RsMemHeld(4711), before);
}

TEST(RsMem, InjectedFailuresLeaveOldBlockOwned) {
    kqt::LeakCheck lc;
    auto* p = static_cast<char*>(RsMemAlloc(1, 8));
    ASSERT_NE(p, nullptr);
    std::memcpy(p, "abcdefg", 8);
    RsFailAllocAt(1);
    EXPECT_EQ(RsMemRealloc(p, 1000), nullptr);
    EXPECT_STREQ(p, "abcdefg");
    auto* q = static_cast<char*>(RsMemRealloc(p, 1000));
    ASSERT_NE(q, nullptr);
    EXPECT_STREQ(q, "abcdefg");
    RsFailFreeAt(1);
    EXPECT_LT(RsMemFree(q), 0);
    EXPECT_EQ(RsMemFree(q), 0);
    RsFailAllocAt(2);
    void* x = RsMemAlloc(1, 1);
    EXPECT_NE(x, nullptr);
    EXPECT_EQ(RsMemAlloc(1, 1), nullptr);
    RsMemFree(x);
}

// Every refused request counts once, of whichever kind; a granted one
// and a bad argument (not a pool) do not.
TEST(RsMem, RefusedRequestsAreCounted) {
    kqt::LeakCheck lc;
    RsPool* pool = RsPoolCreate(4711, 4096);
    ASSERT_NE(pool, nullptr);
    void* a = RsMemAlloc(4711, 8);
    ASSERT_NE(a, nullptr);
    struct Case {
        const char* name;
        void* (*req)(RsPool*, void*);
    } cases[] = {
        {"area", [](RsPool*, void*) { return RsMemAlloc(4711, 8); }},
        {"zeroed area", [](RsPool*, void*) { return RsMemCAlloc(4711, 8); }},
        {"resize", [](RsPool*, void* blk) { return RsMemRealloc(blk, 64); }},
        {"pool block", [](RsPool* p, void*) { return RsPoolAlloc(p, 8); }},
        {"large pool block", [](RsPool* p, void*) { return RsPoolCAlloc(p, 100000); }},
        {"pool", [](RsPool*, void*) { return static_cast<void*>(RsPoolCreate(4711, 4096)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t before = RsMemRefusals();
        RsFailAllocAt(1);
        EXPECT_EQ(c.req(pool, a), nullptr);
        RsFailReset();
        EXPECT_EQ(RsMemRefusals(), before + 1);
    }
    const int64_t before = RsMemRefusals();
    void* b = RsPoolAlloc(pool, 8);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(RsPoolAlloc(nullptr, 8), nullptr);  // not a pool: no refusal
    EXPECT_EQ(RsMemAlloc(4711, SIZE_MAX), nullptr);  // too large: refused
    RsMemRefused();
    EXPECT_EQ(RsMemRefusals(), before + 2);
    RsMemFree(a);
    RsPoolDelete(pool);
}

TEST(RsPool, BlocksSmallAndLargeAreReleasedWithThePool) {
    kqt::LeakCheck lc;
    RsPool* pool = RsPoolCreate(78403, 40960);
    ASSERT_NE(pool, nullptr);
    EXPECT_NE(RsPoolAlloc(pool, 0), nullptr);
    auto* z = static_cast<unsigned char*>(RsPoolCAlloc(pool, 100));
    ASSERT_NE(z, nullptr);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(z[i], 0);
    void* big = RsPoolAlloc(pool, 1 << 20);
    ASSERT_NE(big, nullptr);
    std::memset(big, 1, 1 << 20);
    EXPECT_EQ(RsPoolBlocks(pool), 3);
    RsPoolFree(big);
    RsPoolFree(nullptr);
    RsPoolFree(z);
    EXPECT_EQ(RsPoolBlocks(pool), 1);
    for (int i = 0; i < 2000; ++i) ASSERT_NE(RsPoolAlloc(pool, 64), nullptr);
    RsPoolDelete(pool);
}

const RsTrcDsc kOuter = {77001, "Outer"};
const RsTrcDsc kInner = {77002, "Inner"};

int32_t inner() {
    kq::Frame f(kInner);
    kq::dbgLine("inner line %d", 7);
    return f.ret(-3, "stat =");
}

TEST(RsTrc, FramesGateDebugOutputByLevel) {
    {
        kqt::TraceCapture cap({77001});
        kq::Frame f(kOuter);
        kq::dbgLine("outer %s", "on");
        EXPECT_EQ(inner(), -3);  // inner has level 0: no output of its own
        EXPECT_TRUE(cap.has("outer on"));
        EXPECT_FALSE(cap.has("inner line"));
        EXPECT_TRUE(cap.has(">> Outer"));
    }
    {
        kqt::TraceCapture cap({77001, 77002});
        {
            kq::Frame f(kOuter);
            inner();
        }
        EXPECT_TRUE(cap.has("inner line 7"));
        EXPECT_TRUE(cap.has("stat =\n -3"));
        EXPECT_TRUE(cap.has("<< Inner"));
        EXPECT_EQ(RsTrcCtxGet()->cur, nullptr);
        EXPECT_EQ(RsTrcCtxGet()->depth, 0);
    }
    {
        kqt::TraceCapture cap({77001}, /*debug=*/false);
        kq::Frame f(kOuter);
        kq::dbgLine("hidden");
        EXPECT_FALSE(cap.has("hidden"));
    }
}

TEST(RsTrc, DumpReadsTheTypeOfItsConversion) {
    kqt::TraceCapture cap;
    int32_t iv[5] = {1, 2, 3, 4, 5};
    double dv[2] = {1.5, -2.25};
    RsDbgDump("ints", "%d", iv, 5, 2);
    RsDbgDump("dbls", "%12.10F", dv, 2, 4);
    // Text after the conversion (and a literal percent) does not change
    // how the elements are read.
    RsDbgDump("deg", "%d deg", iv, 3, 3);
    RsDbgDump("pct", "%%%d", iv, 1, 1);
    EXPECT_EQ(cap.text(),
              "ints\n 1 2\n 3 4\n 5\ndbls\n 1.5000000000 -2.2500000000\n"
              "deg\n 1 deg 2 deg 3 deg\npct\n %1\n");
}

TEST(RsMem, SizesFromNegativeCountsAreRefused) {
    kqt::LeakCheck lc;
    const int32_t n = -1;
    EXPECT_EQ(RsMemAlloc(1, static_cast<size_t>(n) * sizeof(double)), nullptr);
    EXPECT_EQ(RsMemCAlloc(1, static_cast<size_t>(-8)), nullptr);
    void* a = RsMemAlloc(1, 8);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(RsMemRealloc(a, static_cast<size_t>(-8)), nullptr);
    EXPECT_EQ(RsMemFree(a), 0);
    RsPool* pool = RsPoolCreate(1, 40960);
    EXPECT_EQ(RsPoolAlloc(pool, static_cast<size_t>(-8)), nullptr);
    RsPoolDelete(pool);
}

}  // namespace
