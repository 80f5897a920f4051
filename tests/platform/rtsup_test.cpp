#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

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

// Areas released and taken again, across sizes of one step and the step
// boundaries: a cleared area is cleared over its whole length however it
// was used before, and a grown one keeps what it held.
TEST(RsMem, AreasTakenAgainAreClearedAndGrowIntact) {
    kqt::LeakCheck lc;
    const struct {
        const char* name;
        size_t used, again;
    } rows[] = {{"zero then one", 0, 1},     {"one then step", 1, 16},
                {"step then next", 16, 17},  {"same step", 24, 32},
                {"largest kept", 1000, 1024}, {"past the kept", 1024, 1025}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        for (int round = 0; round < 3; ++round) {
            auto* a = static_cast<unsigned char*>(RsMemAlloc(4712, r.used));
            ASSERT_NE(a, nullptr);
            std::memset(a, 0xEE, r.used);
            ASSERT_EQ(RsMemFree(a), 0);
            auto* b = static_cast<unsigned char*>(RsMemCAlloc(4712, r.again));
            ASSERT_NE(b, nullptr);
            size_t nonzero = 0;
            for (size_t i = 0; i < r.again; ++i) nonzero += b[i] != 0;
            EXPECT_EQ(nonzero, 0u);
            std::memset(b, 0x5A, r.again);
            auto* c = static_cast<unsigned char*>(RsMemRealloc(b, r.again + 40));
            ASSERT_NE(c, nullptr);
            size_t kept = 0;
            for (size_t i = 0; i < r.again; ++i) kept += c[i] == 0x5A;
            EXPECT_EQ(kept, r.again);
            ASSERT_EQ(RsMemFree(c), 0);
        }
    }
    EXPECT_EQ(RsMemHeld(4712), 0);
}

// Threads taking and releasing areas at once, of an owner each and of one
// shared owner: no count is lost, and each thread's owner peaks at what
// that thread held.
TEST(RsMem, CountsFromSeveralThreadsStayExact) {
    kqt::LeakCheck lc;
    constexpr int kThreads = 4, kAreas = 300, kRounds = 20;
    constexpr uint32_t kShared = 4720;
    const int64_t sharedBefore = RsMemHeld(kShared);
    const int64_t allBefore = RsMemHeldAll();
    RsMemPeakReset();
    std::vector<std::thread> ts;
    for (int t = 0; t < kThreads; ++t)
        ts.emplace_back([t] {
            std::vector<void*> mine, shared;
            for (int r = 0; r < kRounds; ++r) {
                for (int i = 0; i < kAreas; ++i) {
                    mine.push_back(RsMemAlloc(kShared + 1 + t, 8 + 8 * (i % 9)));
                    shared.push_back(RsMemCAlloc(kShared, 40));
                }
                for (void* p : mine) RsMemFree(p);
                for (void* p : shared) RsMemFree(p);
                mine.clear();
                shared.clear();
            }
        });
    for (auto& th : ts) th.join();
    EXPECT_EQ(RsMemHeld(kShared), sharedBefore);
    EXPECT_EQ(RsMemHeldAll(), allBefore);
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(RsMemHeld(kShared + 1 + t), 0);
        EXPECT_EQ(RsMemPeak(kShared + 1 + t), kAreas);
    }
    EXPECT_GE(RsMemPeak(kShared), kAreas);
    EXPECT_LE(RsMemPeak(kShared), sharedBefore + kThreads * kAreas);
    EXPECT_GE(RsMemPeakAll(), allBefore + 2 * kAreas);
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

// Peaks count what was live at the most, whatever was freed since; a
// reset starts them at what is live now.
TEST(RsMem, PeaksOfAreasAndOfAPool) {
    kqt::LeakCheck lc;
    RsMemPeakReset();
    const int64_t all0 = RsMemPeakAll(), bytes0 = RsMemPeakBytes();
    void* a = RsMemAlloc(91001, 100);
    void* b = RsMemAlloc(91001, 200);
    void* c = RsMemAlloc(91002, 50);
    ASSERT_TRUE(a && b && c);
    RsMemFree(a);
    RsMemFree(b);
    void* d = RsMemAlloc(91001, 10);
    ASSERT_TRUE(d);
    EXPECT_EQ(RsMemPeak(91001), 2);
    EXPECT_EQ(RsMemPeak(91002), 1);
    EXPECT_EQ(RsMemPeakAll(), all0 + 3);
    EXPECT_EQ(RsMemPeakBytes(), bytes0 + 350);
    void* e = RsMemRealloc(d, 1000);  // 50 + 1000 live: a new byte peak
    ASSERT_TRUE(e);
    EXPECT_EQ(RsMemPeakBytes(), bytes0 + 1050);
    RsMemPeakReset();
    EXPECT_EQ(RsMemPeak(91001), 1);
    EXPECT_EQ(RsMemPeakAll(), all0 + 2);
    RsMemFree(c);
    RsMemFree(e);

    RsPool* pool = RsPoolCreate(78403, 4096);
    ASSERT_NE(pool, nullptr);
    RsPoolUse u{};
    RsPoolUsage(pool, &u);
    EXPECT_EQ(u.pages + u.bigs + u.bytes + u.peakBigs + u.peakBytes, 0);
    ASSERT_NE(RsPoolAlloc(pool, 64), nullptr);      // one page
    void* big1 = RsPoolAlloc(pool, 100000);         // a chunk of its own
    void* big2 = RsPoolAlloc(pool, 100000);
    ASSERT_TRUE(big1 && big2);
    RsPoolFree(big1);
    RsPoolFree(big2);
    RsPoolUsage(pool, &u);
    EXPECT_EQ(u.pages, 1);
    EXPECT_EQ(u.bigs, 0);
    EXPECT_EQ(u.bytes, 4096);
    EXPECT_EQ(u.peakBigs, 2);
    EXPECT_GT(u.peakBytes, 4096 + 200000);
    RsPoolDelete(pool);
    RsPoolUsage(nullptr, &u);
    EXPECT_EQ(u.pages, 0);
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
