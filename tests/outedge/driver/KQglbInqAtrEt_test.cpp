// Attribute byte of one entity.
#include <gtest/gtest.h>

#include <string>

#include "KQglbOutEdg.h"
#include "kqtest.h"

namespace {

// The file number fills the top byte and the element the low 24 bits, so elem must stay within
// 0xFFFFFF or it would alter the file. idOf(200, 2) is 0xC8000002, negative as an int32_t.
int32_t idOf(uint32_t fd, uint32_t elem) { return static_cast<int32_t>((fd << 24) | elem); }

struct Case {
    const char* name;
    int32_t id;
    int32_t fd;
    int32_t maxelt;
    int32_t sts;
    int32_t atr;
    const char* msg;  // expected standard-output line, null for none
};

// Bytes: element 1 → 1, 2 → 2, 3 → 7 (neither), 4 → 0, 5 (last) → 2.
const uint8_t kAttr[8] = {1, 2, 7, 0, 2, 2, 2, 2};

// Element n is expected from kAttr[n - 1], and bytes other than 1 and 2 come back as 0. Element 6
// is past maxelt 5 but still inside the array, where the byte is 2, so a missed bound shows as a
// wrong value. File 72 is 200 without its top bit, which catches a comparison that drops that bit.
const Case kCases[] = {
    {"outerEdgeSurface", idOf(1, 1), 1, 5, 0, 1, nullptr},
    {"targetSurface", idOf(1, 2), 1, 5, 0, 2, nullptr},
    {"otherValueIsNeither", idOf(1, 3), 1, 5, 0, 0, nullptr},
    {"zeroByte", idOf(1, 4), 1, 5, 0, 0, nullptr},
    {"elementMaxeltReadsLastByte", idOf(1, 5), 1, 5, 0, 2, nullptr},
    {"elementMaxeltPlusOne", idOf(1, 6), 1, 5, -1, 0, "Atr-ID ERR"},
    {"elementZero", idOf(1, 0), 1, 5, -2, 0, "Atr-type ERR"},
    {"otherFile", idOf(2, 1), 1, 5, -1, 0, "Atr-ID ERR"},
    {"otherFileWinsOverElementZero", idOf(2, 0), 1, 5, -1, 0, "Atr-ID ERR"},
    {"fileAbove127", idOf(200, 2), 200, 5, 0, 2, nullptr},
    {"fileAbove127Mismatch", idOf(200, 2), 72, 5, -1, 0, "Atr-ID ERR"},
    {"noArray", idOf(1, 1), 1, 0, -1, 0, "Atr-ID ERR"},
    {"negativeCountHoldsNothing", idOf(1, 1), 1, -1, -1, 0, "Atr-ID ERR"},
    {"hugeElement", idOf(1, 0xFFFFFF), 1, 5, -1, 0, "Atr-ID ERR"},
};

class KQglbInqAtrEtCase : public testing::TestWithParam<Case> {};

TEST_P(KQglbInqAtrEtCase, StatusAttributeAndMessage) {
    const Case& c = GetParam();
    kqt::LeakCheck lc;
    // No row expects 99, so the failing rows also prove that the call writes 0.
    int32_t atr = 99;
    testing::internal::CaptureStdout();
    const int32_t sts = KQglbInqAtrEt(c.id, c.fd, c.maxelt, kAttr, &atr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(sts, c.sts) << c.name;
    EXPECT_EQ(atr, c.atr) << c.name;
    if (c.msg) {
        const std::string want = std::string("\n### KQglbInqAtrEt ERROR(") + std::to_string(c.sts) +
                                 "): " + c.msg + "\n";
        EXPECT_EQ(out, want) << c.name;
    } else {
        EXPECT_EQ(out, "") << c.name;
    }
}

// The row names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(KQglbInqAtrEt, KQglbInqAtrEtCase, testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(KQglbInqAtrEt, NullOutputsRefused) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(KQglbInqAtrEt(idOf(1, 1), 1, 5, kAttr, nullptr), -1);
    // Starts nonzero to show that a null array still clears the output.
    int32_t atr = 5;
    EXPECT_EQ(KQglbInqAtrEt(idOf(1, 1), 1, 5, nullptr, &atr), -1);
    EXPECT_EQ(atr, 0);
    // Ends the capture and drops its text; googletest allows just one stdout capture at a time.
    testing::internal::GetCapturedStdout();
}

TEST(KQglbInqAtrEt, TraceShowsIndexAndByte) {
    kqt::TraceCapture tc({74554});
    int32_t atr = 0;
    ASSERT_EQ(KQglbInqAtrEt(idOf(1, 5), 1, 5, kAttr, &atr), 0);
    EXPECT_TRUE(tc.has("InqEdgFlg addr =")) << tc.text();
    EXPECT_TRUE(tc.has("attrP flg =")) << tc.text();
}

}  // namespace
