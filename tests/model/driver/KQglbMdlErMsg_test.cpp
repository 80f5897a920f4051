/*
 * Compares the printed text and the return value of the status messages, with stdout captured
 * around each call. An ERROR text comes with 1, a WARNING with 0, and status 0 prints nothing; a
 * status without a text of its own counts as an internal error.
 */
#include <string>

#include "KQglbMdl.h"
#include "kqtest.h"

namespace {

TEST(KQglbMdlErMsg, PrintsTheMessageOfEachStatus) {
    // The file number, 42, is printed in decimal and the db number, 0xabcdef, in hexadecimal, both
    // filled up to eight digits.
    const std::string ids = " db=00abcdef file=00000042 ###\n";
    const std::string err = "### ERROR   : Surface Modeling " + ids;
    const std::string wrn = "### WARNING : Surface Modeling " + ids;
    struct Case {
        int32_t status;
        std::string out;
        int32_t expected;
    } cases[] = {
        {0, "", 0},
        {11, err + "    >>> Small Surface (Skiped)\n", 1},
        {12, wrn + "    >>> Reverse Normal Vector (Repaired)\n", 0},
        {13, wrn + "    >>> Bad Normal Vector\n", 0},
        {14, wrn + "    >>> Output Memoly Allocation Error (Adjust Tolerance)\n", 0},
        {21, wrn + "    >>> Not Enough Division Surface (Adjust Division Number)\n", 0},
        {-13, err + "    >>> Output Memoly Allocation Error (Skiped)\n", 1},
        {-14, err + "    >>> Output Memoly Allocation Error (Skiped)\n", 1},
        {-2, err + "    >>> Internal Error Status = -2 (Skiped)\n", 1},
        {-15, err + "    >>> Internal Error Status = -15 (Skiped)\n", 1},
        {1, err + "    >>> Internal Error Status = 1 (Skiped)\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        testing::internal::CaptureStdout();
        int32_t r = KQglbMdlErMsg(c.status, 42, 0xabcdef);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
        EXPECT_EQ(r, c.expected);
    }
}

// The decimal number keeps eight digits after its minus sign, while the hexadecimal one shows -1
// as the bit pattern ffffffff.
TEST(KQglbMdlErMsg, NegativeIdsKeepTheirFormat) {
    testing::internal::CaptureStdout();
    KQglbMdlErMsg(13, -1, -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "### WARNING : Surface Modeling  db=ffffffff file=-00000001 ###\n"
              "    >>> Bad Normal Vector\n");
}

}  // namespace
