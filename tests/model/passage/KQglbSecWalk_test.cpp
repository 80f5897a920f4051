// The section-state walk: every row of the transition table, driven
// through the walk of a loop, gives its code and leaves the walk where the
// row says; and whatever the stages left on the points, the walked loop
// reads as sections opened and closed in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KQglbMdl.h"
#include "KQglbSecWalk.h"

namespace {

using kq::sec::Walk;

mdlBpt glbPoint(uint8_t code, bool vertex) {
    mdlBpt b{};
    b.outflg = code;
    b.vtxid = vertex ? 7 : 0;
    return b;
}

// Points that put a walk from outside into `w`.
std::vector<mdlBpt> glbPrefix(Walk w) {
    if (w == Walk::In3) return {glbPoint(SEC3_FIRST, false)};
    if (w == Walk::InO) return {glbPoint(SECO_FIRST, false)};
    return {};
}

// Where a walk is, read off the code a plain point between vertices with
// no state of its own takes after it.
Walk glbProbe(uint8_t code) {
    return code == SEC3_IN ? Walk::In3 : code == SECO_IN ? Walk::InO : Walk::Out;
}

// The walked codes read as a sequence of sections: outside, a section
// opens (flag-3 or other), continues, switches kind, closes. Empty when
// they do; else the first offence.
std::string glbGrammar(const std::vector<mdlBpt>& b) {
    Walk w = Walk::Out;
    for (size_t i = 0; i < b.size(); ++i) {
        const uint8_t c = b[i].outflg;
        bool ok = true;
        switch (w) {
        case Walk::Out:
            if (c == SEC3_FIRST) w = Walk::In3;
            else if (c == SECO_FIRST) w = Walk::InO;
            else ok = c == SEC_OUT;
            break;
        case Walk::In3:
            if (c == SEC3_LAST) w = Walk::Out;
            else if (c == SEC3_TO_O) w = Walk::InO;
            else ok = c == SEC3_IN || c == SEC3_VTX;
            break;
        case Walk::InO:
            if (c == SECO_LAST) w = Walk::Out;
            else if (c == SECO_TO_3) w = Walk::In3;
            else ok = c == SECO_IN || c == SECO_VTX;
            break;
        }
        if (!ok) return "code " + std::to_string(c) + " at point " + std::to_string(i);
    }
    return {};
}

class KQglbSecWalkRow : public ::testing::TestWithParam<size_t> {};

TEST_P(KQglbSecWalkRow, GivesItsCodeAndState) {
    const kq::sec::Row& r = kq::sec::kWalk[GetParam()];
    for (uint8_t code = 0; code <= SECO_VTX; ++code) {
        if (!(r.in >> code & 1u)) continue;
        SCOPED_TRACE("code " + std::to_string(code));
        std::vector<mdlBpt> b = glbPrefix(r.from);
        const size_t at = b.size();
        b.push_back(glbPoint(code, r.vertex));
        b.push_back(glbPoint(SEC_OUT, false));  // the probe
        kq::sec::walk(b.data(), static_cast<int32_t>(b.size()), 0);
        EXPECT_EQ(b[at].outflg, r.to == kq::sec::SEC_KEEP ? code : r.to);
        EXPECT_EQ(glbProbe(b[at + 1].outflg), r.next);
        EXPECT_EQ(glbGrammar(b), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KQglbSecWalkRow,
                         ::testing::Range(size_t{0}, kq::sec::kWalkRows),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             return std::string(kq::sec::kWalk[i.param].name);
                         });

// For every state and vertex flag each code has exactly one row.
TEST(KQglbSecWalk, EveryCodeHasOneRow) {
    for (Walk w : {Walk::Out, Walk::In3, Walk::InO})
        for (bool vertex : {false, true})
            for (uint8_t code = 0; code <= SECO_VTX; ++code) {
                int n = 0;
                for (size_t i = 0; i < kq::sec::kWalkRows; ++i) {
                    const kq::sec::Row& r = kq::sec::kWalk[i];
                    n += r.from == w && r.vertex == vertex && (r.in >> code & 1u);
                }
                EXPECT_EQ(n, 1) << "state " << int(w) << " vertex " << vertex << " code " << int(code);
            }
}

// Every sequence of three points, any codes, at vertices or not, walks
// into a grammatical sequence.
TEST(KQglbSecWalk, AnyLoopWalksIntoSections) {
    for (int a = 0; a < 24; ++a)
        for (int b = 0; b < 24; ++b)
            for (int c = 0; c < 24; ++c) {
                std::vector<mdlBpt> p = {glbPoint(uint8_t(a % 12), a >= 12),
                                         glbPoint(uint8_t(b % 12), b >= 12),
                                         glbPoint(uint8_t(c % 12), c >= 12)};
                kq::sec::walk(p.data(), 3, 0);
                const std::string bad = glbGrammar(p);
                ASSERT_EQ(bad, "") << "from " << a << " " << b << " " << c;
            }
}

// A code the stages never write keeps itself and leaves the walk alone.
TEST(KQglbSecWalk, UnknownCodeKeepsItself) {
    std::vector<mdlBpt> b = {glbPoint(SEC3_FIRST, false), glbPoint(42, false), glbPoint(SEC_OUT, false)};
    kq::sec::walk(b.data(), 3, 0);
    EXPECT_EQ(b[1].outflg, 42);
    EXPECT_EQ(b[2].outflg, SEC3_IN);
}

}  // namespace
