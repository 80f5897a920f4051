/*
 * Model dumps are run under a traced caller frame, and the captured trace lines are compared with
 * the expected text, byte for byte where a line carries Shift-JIS labels. A helper sets up capture
 * and frame, drops the frame's own entry trace and returns what the dump printed. Small grid
 * models from the fixture are altered by hand so that the changed values can be found again in the
 * records. The later tests cover when printing is suppressed, sections without records, an
 * overlong title, a null model and section dumps called on their own.
 */
#include <string>

#include "KQglbMdl.h"
#include "KQglbTrc.h"
#include "kqmdl.h"
#include "kqtest.h"

namespace {

// The dumps open no frame: they print under their caller's level.
constexpr uint32_t kCaller = 99001;
const RsTrcDsc kCallerDsc = {kCaller, "caller"};

// The frame has to be open during the call, since the dump prints at that frame's level. A null
// model is accepted. The return code is checked with EXPECT because ASSERT cannot be used in a
// function that returns a value.
std::vector<std::string> dumpUnder(bool debug, int8_t level, const mdlSP* m, const char* title) {
    kqt::TraceCapture tc({kCaller}, debug, level);
    kq::Frame f(kCallerDsc);
    tc.clear();  // the caller's own entry trace
    EXPECT_EQ(KQglbNMdlSnp(title, const_cast<mdlSP*>(m)), 0);
    return tc.lines();
}

// Compares whole lines, so column widths and padding are checked along with the values. Section
// titles carry their leading newline inside the captured line.
bool hasLine(const std::vector<std::string>& lines, const std::string& l) {
    for (const auto& s : lines)
        if (s == l) return true;
    return false;
}

TEST(KQglbNMdlSnp, WritesTheShiftJisLabelsAndRecordLines) {
    auto p = kqt::gridParts(1, 1);
    // Only the second face is marked, so its record starts with 3 where the first face has 1.
    p.fac[1].vldflg = FAC_CROSSED;
    p.bpt[0].prm = 0.25;
    p.bpt[0].outflg = 6;
    auto m = p.build();
    // Minimum and maximum alternate per axis: index 0 is the X minimum, 1 the X maximum and 3 the
    // Y maximum. The entries left alone print as 0.0000.
    m->mnmxA[0] = -1.5;
    m->mnmxA[1] = 2.0;
    m->mnmxA[3] = 1.0;
    auto lines = dumpUnder(true, 1, m.get(), "model");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "model");
    // 多面体タイプ : 1  要素タイプ : 16777221
    EXPECT_EQ(lines[1],
              "\x91\xbd\x96\xca\x91\xcc\x83\x5e\x83\x43\x83\x76 : 1  "
              "\x97\x76\x91\x66\x83\x5e\x83\x43\x83\x76 : 16777221");
    EXPECT_EQ(lines[3], "MIN_X :  -1.5000  MIN_Y :   0.0000 MIN_Z :   0.0000");
    EXPECT_EQ(lines[4], "MAX_X :   2.0000  MAX_Y :   1.0000 MAX_Z :   0.0000");
    // the face section: title, フェイスデータ数：2, heads and records
    EXPECT_TRUE(hasLine(lines, "\n=-=-=-=  \x83\x74\x83\x46\x83\x43\x83\x58\x83\x66\x81\x5b\x83\x5e  =-=-=-="));
    // The digit stands in a literal of its own because a hex escape takes every hex digit that
    // follows: joined up, \x46 and 2 would be read as \x462.
    EXPECT_TRUE(hasLine(lines, "\x83\x74\x83\x46\x83\x43\x83\x58\x83\x66\x81\x5b\x83\x5e\x90\x94\x81\x46" "2"));
    EXPECT_TRUE(hasLine(lines, "(     1)        1        0        1        4        3"));
    EXPECT_TRUE(hasLine(lines, "(     2)        3        0        1        2        4"));
    EXPECT_TRUE(hasLine(lines, "(     4) [  1.0000   1.0000   0.0000] [0.0000 0.0000 1.0000]"));
    // boundary points: 始終ﾌﾗｸﾞ in half-width katakana, two lines a point
    EXPECT_TRUE(hasLine(lines, "(   1)     1       5     [       7] [       0]   0.250000 1 1          6"));
    EXPECT_TRUE(hasLine(lines, " [  0.000000   0.000000   0.000000] [0.000000 0.000000 1.000000]"));
    bool half = false;
    // Searched as a substring, as the label is only part of its heading line.
    for (const auto& l : lines) half |= l.find("\x8e\x6e\x8f\x49\xcc\xd7\xb8\xde") != std::string::npos;
    EXPECT_TRUE(half);
    EXPECT_TRUE(hasLine(lines, "(     1)        1        1        2"));  // passage
    EXPECT_TRUE(hasLine(lines, "(     1)        7        1        5"));  // boundary line
}

// Printing needs both the debug switch and a caller level above zero; each silent row breaks just
// one of the two.
TEST(KQglbNMdlSnp, PrintsNothingUnlessDebugIsOnAndTheCallerTraces) {
    auto m = kqt::gridParts(2, 1).build();
    struct Case {
        const char* name;
        bool debug;
        int8_t level;
        bool prints;
    } cases[] = {
        {"on", true, 1, true},
        {"on, higher level", true, 3, true},
        {"switch off", false, 1, false},
        {"level 0", true, 0, false},
        {"entry-only level", true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = dumpUnder(c.debug, c.level, m.get(), "t");
        // The bound is loose on purpose of the check: it tells a full dump from a bare title
        // without fixing the line count.
        if (c.prints)
            EXPECT_GT(lines.size(), 20u);
        else
            EXPECT_TRUE(lines.empty());
    }
    // and outside any frame
    kqt::TraceCapture tc({}, true);
    // Debug is on here, but no frame is open to lend the dump a level.
    EXPECT_EQ(KQglbNMdlSnp("t", m.get()), 0);
    EXPECT_TRUE(tc.lines().empty());
}

// The argument of build decides whether the model keeps its parameter rows. Without them the whole
// section is left out, title included, unlike the empty sections tested below.
TEST(KQglbNMdlSnp, RowsOnlyWhenTheModelKeptThem) {
    auto p = kqt::gridParts(6, 1);
    const std::string uvTitle = "\n=-=-=-=  UV\x83\x70\x83\x89\x83\x81\x83\x5e\x97\xf1  =-=-=-=";
    auto with = p.build(1);
    auto lines = dumpUnder(true, 1, with.get(), "t");
    EXPECT_TRUE(hasLine(lines, uvTitle));
    // seven U values: five, then two, each line led by its first index
    EXPECT_TRUE(hasLine(lines, "(     1)     0.000000     1.000000     2.000000     3.000000     4.000000"));
    // Indices count from 1, so the second line starts at 6 and holds the values 5 and 6. Six cells
    // in U give seven values, and one cell in V gives two.
    EXPECT_TRUE(hasLine(lines, "(     6)     5.000000     6.000000"));
    EXPECT_TRUE(hasLine(lines, "V\x95\xfb\x8c\xfc\x83\x70\x83\x89\x83\x81\x83\x5e\x90\x94\x81\x46" "2"));
    auto without = p.build(0);
    EXPECT_FALSE(hasLine(dumpUnder(true, 1, without.get(), "t"), uvTitle));
}

TEST(KQglbNMdlSnp, EmptySectionsPrintTitleCountAndHeads) {
    // a boundary model: no rows, passages or boundary lines
    auto m = kqt::gridParts(1, 1).build(0);
    m->mdltyp = MDL_BOUNDARY;
    // Count and pointer are cleared together, so that the model describes an empty list
    // consistently.
    m->trcnum = 0;
    m->trcSP = nullptr;
    m->blnnum = 0;
    m->blnSP = nullptr;
    auto lines = dumpUnder(true, 1, m.get(), "t");
    const std::string trcTitle = "\n=-=-=-=  \x8b\xab\x8a\x45\x90\xfc\x92\xca\x89\xdf\x8f\xee\x95\xf1  =-=-=-=";
    const std::string blnTitle = "\n=-=-=-=  \x8b\xab\x8a\x45\x90\xfc\x8f\xee\x95\xf1  =-=-=-=";
    size_t t = 0;
    while (t < lines.size() && lines[t] != trcTitle) ++t;
    // If the title is missing, t stops at lines.size() and this assertion ends the test before the
    // lines after it are read.
    ASSERT_LT(t + 2, lines.size());
    EXPECT_EQ(lines[t + 1], "\x92\xca\x89\xdf\x8f\xee\x95\xf1\x90\x94\x81\x46" "0");
    EXPECT_EQ(lines[t + 2],
              "\x8f\xee\x95\xf1\x94\xd4\x8d\x86 \x83\x74\x83\x46\x83\x43\x83\x58\x94\xd4\x8d\x86 "
              "\x8a\x4a\x8e\x6e\x92\xb8\x93\x5f\x94\xd4\x8d\x86 \x8f\x49\x97\xb9\x92\xb8\x93\x5f\x94\xd4\x8d\x86");
    // rfind with position 0 matches only at the start of the line, so this shows that the next
    // section's title follows the heads directly.
    EXPECT_NE(lines[t + 3].rfind("\n=-=-=-=", 0), std::string::npos) << "no record line";
    // the boundary-line section closes the dump with its three lines
    ASSERT_GE(lines.size(), 3u);
    // Title, count and heads are the last three lines; a record would push the title further up.
    EXPECT_EQ(lines[lines.size() - 3], blnTitle);
    EXPECT_EQ(lines.back(),
              "\x8f\xee\x95\xf1\x94\xd4\x8d\x86 \x8b\xab\x8a\x45\x90\xfcID \x8a\x4a\x8e\x6e\x93\x5f\x94\xd4\x8d\x86 "
              "\x8f\x49\x97\xb9\x93\x5f\x94\xd4\x8d\x86");
}

TEST(KQglbNMdlSnp, LongTitleIsCutNotOverrun) {
    auto m = kqt::gridParts(1, 1).build();
    std::string title(100000, 'x');
    auto lines = dumpUnder(true, 1, m.get(), title.c_str());
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines[0].size(), title.size());
    // The length of the cut is left open; what remains must consist of the title's own characters,
    // with no stray bytes at the end.
    EXPECT_EQ(lines[0], std::string(lines[0].size(), 'x'));
    EXPECT_TRUE(dumpUnder(true, 1, nullptr, "only").size() == 1);
}

// Each section dump takes its count and array directly, without a model. The capture is cleared
// between calls so that every line count belongs to one dump.
TEST(KQglbNMdlSnp, SectionDumpsStandAlone) {
    auto p = kqt::gridParts(1, 1);
    kqt::TraceCapture tc({kCaller});
    kq::Frame f(kCallerDsc);
    tc.clear();
    EXPECT_EQ(KQglbNVtxSnp("v", 0, nullptr), 0);
    EXPECT_EQ(tc.lines().size(), 3u);
    tc.clear();
    EXPECT_EQ(KQglbNBptSnp("b", 1, p.bpt.data()), 0);
    // Two of the six lines are the point's own record, the others title, count and heads.
    EXPECT_EQ(tc.lines().size(), 6u);
    tc.clear();
    // Five values just fill one line; a sixth would start another.
    std::vector<double> five = {1, 2, 3, 4, 5};
    EXPECT_EQ(KQglbNUVpSnp("uv", 0, nullptr, 5, five.data()), 0);
    EXPECT_EQ(tc.lines().size(), 4u);  // title, U count, V count, one V line
}

}  // namespace
