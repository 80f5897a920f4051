// Dumped polyline files: blocks written by the library's own dump
// functions read back and drawn, the format's edge cases, line ends and
// long lines, failures, and a sweep of damaged files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KQglbAna.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"
#include "esdrw.h"
#include "kqdb.h"
#include "kqfc.h"
#include "kqsurf.h"
#include "kqtest.h"
#include "kqut.h"
#include "pb.h"
#include "vk.h"

namespace {

using kqt::DrawScope;
using P3 = std::array<double, 3>;

// Points of one block in file order: c from the C lines, t from the T lines.
struct Block {
    std::vector<P3> c, t;
};

// The blocks of trace lines, read the way the format says (independently
// of the readers): "C"/"T" lines with three numbers.
std::vector<Block> parseBlocks(const std::vector<std::string>& lines) {
    std::vector<Block> out;
    bool in = false;
    for (const auto& l : lines) {
        if (!in) {
            if (l == "$$%% PLY START") {
                in = true;
                out.emplace_back();
            }
            continue;
        }
        if (l == "$$%% PLY END") {
            in = false;
            continue;
        }
        char tag = 0;
        P3 p{};
        // Skipped separators do not count in sscanf's result, so 4 means the tag and three
        // numbers. A line with fewer is left out here, while the readers take absent values as 0.
        // The two agree on the library's dumps, which print all three.
        if (std::sscanf(l.c_str(), " %c %lf%*[ ,\t]%lf%*[ ,\t]%lf", &tag, &p[0], &p[1], &p[2]) == 4) {
            if (tag == 'C') out.back().c.push_back(p);
            if (tag == 'T') out.back().t.push_back(p);
        }
    }
    // A block without its end line is dropped, as the readers do.
    if (in) out.pop_back();
    return out;
}

std::string join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// Trace text of two library dumps with other trace lines around them: a
// working polyline and the face samples of the precision test.
std::vector<std::string> libraryDumps() {
    kqt::ModelDb db;
    kqt::Face f = kqt::areaFace(db, kqt::fxPlane());
    kqt::FlatModel fm;
    fm.unum = 3;
    fm.vnum = 2;
    fm.x0 = 1.25;
    fm.y0 = 2.5;
    // Twelve samples, which the round trip below expects back as C and T lines taken together.
    fm.h = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2};
    auto m = fm.build();
    m->facSP[3].vldflg = FAC_OUTSIDE;  // dumped as a contact point
    const RsTrcDsc dsc{1357, "dumps"};
    kqt::TraceCapture tc({1357, 33333});
    {
        // The frame has a block of its own, so it is closed before KQglbTstCkPre writes the second
        // dump.
        kq::Frame fr(dsc);
        std::vector<etmpPnt> pts(5);
        for (int i = 0; i < 5; ++i) {
            // Thirds, sevenths and ninths have no finite decimal form, so the printed text
            // generally differs from these doubles. The round trip is therefore checked against
            // the printed numbers and not against pts.
            pts[i].pntA[0] = 1.0 / 3 + i;
            pts[i].pntA[1] = -2.0 / 7 * i;
            pts[i].pntA[2] = 1e3 + i / 9.0;
        }
        etmpPly ply{1, 1, 5, 5, pts.data()};
        KQglbEWPlySnp("working polyline", &ply);
    }
    int32_t a, b, c, d;
    double e, g;
    EXPECT_EQ(KQglbTstCkPre(db.id(f), m.get(), const_cast<double*>(kqt::kTolA), 0.5, 1, 0.25, &a,
                            &b, &c, &d, &e, &g),
              0);
    return tc.lines();
}

TEST(KQglbDspPly, LibraryDumpsReadBackWithExactlyTheirPrintedPoints) {
    kqt::InTempDir td;
    const auto lines = libraryDumps();
    const auto blocks = parseBlocks(lines);
    ASSERT_EQ(blocks.size(), 2u);
    ASSERT_EQ(blocks[0].c.size(), 5u);
    ASSERT_EQ(blocks[1].c.size() + blocks[1].t.size(), 12u);
    // Without a T line in the dump the contact point checks below would compare two empty lists
    // and prove nothing.
    ASSERT_FALSE(blocks[1].t.empty());
    kqt::writeFile("dump.txt", join(lines));
    std::vector<P3> allC, allT;
    for (const auto& b : blocks) {
        allC.insert(allC.end(), b.c.begin(), b.c.end());
        allT.insert(allT.end(), b.t.begin(), b.t.end());
    }
    char name[] = "dump.txt";
    {
        // Each block once, every printed point exactly.
        DrawScope ds;
        kqt::LeakCheck lc;
        KQglbDspPly(name);
        auto pc = DrawScope::ents(2, 2), pt = DrawScope::ents(2, 7);
        ASSERT_EQ(pc.size(), allC.size());
        ASSERT_EQ(pt.size(), allT.size());
        // Exact comparison is right here: both sides turned the same decimal text into a double.
        for (size_t i = 0; i < pc.size(); ++i)
            for (int k = 0; k < 3; ++k) EXPECT_EQ(pc[i].pnt[k], allC[i][k]);
        for (size_t i = 0; i < pt.size(); ++i)
            for (int k = 0; k < 3; ++k) EXPECT_EQ(pt[i].pnt[k], allT[i][k]);
        size_t segs = 0;
        // Blocks are not joined to each other, so each gives one segment fewer than its points;
        // the first gives 5 - 1 = 4.
        for (const auto& b : blocks) segs += b.c.size() - 1;
        EXPECT_EQ(DrawScope::count(1, 2), static_cast<int32_t>(segs));
    }
    {
        DrawScope ds;
        kqt::LeakCheck lc;
        int32_t axis = DSPPL_AX_PZ, st = -1;
        KQglbDspPlyC(name, &axis, &st);
        EXPECT_EQ(st, DSPPLY_OK);
        // This reader's start markers, one per block, show which point each drawing began with.
        auto first = DrawScope::marks(-2);
        ASSERT_EQ(first.size(), blocks.size());  // contact points are not handed on
        for (size_t i = 0; i < blocks.size(); ++i)
            for (int k = 0; k < 3; ++k) EXPECT_EQ(first[i].pnt[k], blocks[i].c[0][k]);
    }
    {
        DrawScope ds;
        kqt::LeakCheck lc;
        int32_t st = -1;
        char pname[] = "roundtrip";
        KQglbDspPthC(name, pname, &st);
        EXPECT_EQ(st, DSPPLY_OK);
        ASSERT_EQ(VkPathCount(), 1);
        ASSERT_EQ(VkElmCount(0), 2);
        EXPECT_EQ(VkPathGet(0)->nelt, 2);
        // The path's total counts C points only; T lines do not reach the tool path.
        EXPECT_EQ(VkPathGet(0)->npnt, static_cast<int32_t>(allC.size()));
        for (int32_t j = 0; j < 2; ++j) {
            const PbElm* e = VkElmGet(0, j);
            ASSERT_EQ(e->hdr.npnt, static_cast<int32_t>(blocks[j].c.size()));
            for (int32_t i = 0; i < e->hdr.npnt; ++i) {
                EXPECT_EQ(e->pnt[i].x, blocks[j].c[i][0]);
                EXPECT_EQ(e->pnt[i].y, blocks[j].c[i][1]);
                EXPECT_EQ(e->pnt[i].z, blocks[j].c[i][2]);
            }
        }
        // The reader has released each element it built, even though the recorded path could still
        // be read above.
        EXPECT_EQ(PbElmLive(), 0);
    }
}

// ---- the format ------------------------------------------------------------------

struct Drawn {
    std::vector<EsDrwEnt> ents;
    std::vector<VkMark> marks;
};

// Writes t.txt to the current directory, so the caller must hold an InTempDir. The file stays
// there afterwards, and a later test reads it again by name. The records are copied before ds is
// destroyed on return.
Drawn drawPly(const std::string& text) {
    kqt::writeFile("t.txt", text);
    DrawScope ds;
    char name[] = "t.txt";
    KQglbDspPly(name);
    Drawn d;
    for (int32_t i = 0; i < EsDrwCount(); ++i) d.ents.push_back(*EsDrwGet(i));
    for (int32_t i = 0; i < VkMarkCount(); ++i) d.marks.push_back(*VkMarkGet(i));
    return d;
}

// Compares whole records byte by byte and in drawing order, so a difference in any field counts,
// even 0.0 against -0.0.
bool same(const Drawn& a, const Drawn& b) {
    if (a.ents.size() != b.ents.size() || a.marks.size() != b.marks.size()) return false;
    for (size_t i = 0; i < a.ents.size(); ++i)
        if (std::memcmp(&a.ents[i], &b.ents[i], sizeof(EsDrwEnt)) != 0) return false;
    for (size_t i = 0; i < a.marks.size(); ++i)
        if (std::memcmp(&a.marks[i], &b.marks[i], sizeof(VkMark)) != 0) return false;
    return true;
}

TEST(KQglbDspPly, BlocksTextSeparatorsAndUnfinishedBlocks) {
    kqt::InTempDir td;
    kqt::LeakCheck lc;
    // Only C and T lines between a start and an end line may count. The C 9 9 9 outside a block,
    // the comment and the X line must leave no trace, and the last block never ends.
    const std::string two =
        "some text\n$$%% PLY START\nC 0 0 0\nC 1 0 0\n$$%% PLY END\nmore text\nC 9 9 9\n"
        "$$%% PLY START\n# comment\nC 5 5 5\nT 1 1 1\nX 7 7 7\nC 6 5 5\n$$%% PLY END\n"
        "$$%% PLY START\nC 8 8 8\nC 9 8 8\n";
    Drawn d = drawPly(two);
    int32_t pts = 0, lines = 0;
    // The conditional chooses which counter is raised: entities with what equal to 2 are points,
    // the others segments.
    for (const auto& e : d.ents) (e.what == 2 ? pts : lines) += 1;
    EXPECT_EQ(pts, 5);   // 2 + 2 tool-centre points, 1 contact point
    EXPECT_EQ(lines, 2); // one segment per block; the unfinished block is not drawn
    // Commas, blanks and tabs give the same point.
    const Drawn a = drawPly("$$%% PLY START\nC 1 2 3\n$$%% PLY END\n");
    // A run of separators counts as one, so ",, " leaves no empty value between. Exponents are
    // read too: 20e-1 is 2 and 0.3E1 is 3.
    for (const char* form : {"C 1,2,3", "C\t1\t2\t3", "C  1 ,\t2,, 3", "C 1.0e0, 20e-1, 0.3E1"}) {
        SCOPED_TRACE(form);
        EXPECT_TRUE(same(a, drawPly(std::string("$$%% PLY START\n") + form + "\n$$%% PLY END\n")));
    }
    // ctflg: the fifth value when a fourth follows.
    Drawn f = drawPly("$$%% PLY START\nC 1 2 3 9 1\nC 1 2 5\n$$%% PLY END\n");
    int32_t flagged = 0;
    for (const auto& m : f.marks) flagged += m.kind == 3;
    EXPECT_EQ(flagged, 1);
    // Missing and malformed values read 0; a blank line does not end the file.
    Drawn g = drawPly("$$%% PLY START\nC 1\nC x 2 q\n\n  ,\nC 4 4 4 9\n$$%% PLY END\n");
    std::vector<EsDrwEnt> gp;
    for (const auto& e : g.ents)
        if (e.what == 2) gp.push_back(e);
    ASSERT_EQ(gp.size(), 3u);
    EXPECT_EQ(gp[0].pnt[0], 1.0);
    EXPECT_EQ(gp[0].pnt[1], 0.0);
    EXPECT_EQ(gp[1].pnt[0], 0.0);
    EXPECT_EQ(gp[1].pnt[1], 2.0);
    EXPECT_EQ(gp[2].pnt[2], 4.0);
}

TEST(KQglbDspPly, LongLinesCrlfAndAFinalLineReadAsTheirShortForms) {
    kqt::InTempDir td;
    kqt::LeakCheck lc;
    const std::string shortLf = "$$%% PLY START\nC 1 2 3 0 1\nC 4 5 6\n$$%% PLY END\n";
    const Drawn a = drawPly(shortLf);
    // Two points and one segment. Checking this first keeps the comparisons below from passing on
    // two empty drawings.
    ASSERT_EQ(a.ents.size(), 3u);
    // The padding pushes the 2, the 3 and the flag more than 300 characters into the line. A
    // reader that took the line in pieces would lose them or put them in the wrong place.
    std::string pad(300, ' ');
    const std::string longC = "$$%% PLY START\nC 1" + pad + "2 3 0 1\nC 4 5 6\n$$%% PLY END\n";
    ASSERT_GT(longC.find('2') - longC.find('C'), 300u);
    EXPECT_TRUE(same(a, drawPly(longC)));
    std::string crlf;
    // Each end line must still be recognised with a carriage return behind it, or no block would
    // be closed.
    for (char c : shortLf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(same(a, drawPly(crlf)));
    // Only the final newline is cut off, so the end line closes its block at the end of the file
    // as well.
    EXPECT_TRUE(same(a, drawPly(shortLf.substr(0, shortLf.size() - 1))));
}

TEST(KQglbDspPly, ThousandsOfPointsGrowTheTables) {
    kqt::InTempDir td;
    kqt::LeakCheck lc;
    std::string s = "$$%% PLY START\n";
    // C and T lines alternate, so both tables grow during the same read and neither may disturb
    // the other.
    for (int i = 0; i < 1500; ++i) s += "C " + std::to_string(i) + " 0 0\nT 0 " + std::to_string(i) + " 0\n";
    s += "$$%% PLY END\n";
    Drawn d = drawPly(s);
    int32_t tc = 0, cp = 0;
    for (const auto& e : d.ents)
        if (e.what == 2) (e.colour == 2 ? tc : cp) += 1;
    EXPECT_EQ(tc, 1500);
    EXPECT_EQ(cp, 1500);
    int32_t st = -1, axis = 5;
    // Reads the file that drawPly left behind.
    char name[] = "t.txt";
    {
        DrawScope ds;
        KQglbDspPlyC(name, &axis, &st);
        EXPECT_EQ(st, 0);
        EXPECT_EQ(DrawScope::count(1, 2), 1499);
    }
    {
        DrawScope ds;
        char pname[] = "p";
        KQglbDspPthC(name, pname, &st);
        EXPECT_EQ(st, 0);
        ASSERT_EQ(VkElmCount(0), 1);
        EXPECT_EQ(VkElmGet(0, 0)->hdr.npnt, 1500);
        // The last point's x equals its index, which shows that the entries kept their order and
        // values as the table grew.
        EXPECT_EQ(VkElmGet(0, 0)->pnt[1499].x, 1499.0);
    }
}

TEST(KQglbDspPlyC, ExtendedLinesGiveFlagsArcsAndDirections) {
    kqt::InTempDir td;
    kqt::LeakCheck lc;
    // The centre line carries nine values: after x, y, z comes one that is passed over, then ctflg
    // 1, two more, the 2 that marks an arc centre and the direction 1.
    kqt::writeFile("a.txt",
                   "$$%% PLY START\nC 10 0 0\nC 0 0 0 0 1 0 0 2 1\nC 0 10 0\n T 1 1 1\n$$%% PLY END\n");
    char name[] = "a.txt";
    {
        DrawScope ds;
        int32_t axis = DSPPL_AX_PZ, st = -1;
        KQglbDspPlyC(name, &axis, &st);
        EXPECT_EQ(st, 0);
        auto c = DrawScope::ents(1);
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(c[0].crvkind, FK_CRV_CIRCLE);
        EXPECT_NEAR(c[0].sweep, 3.141592653589793 / 2, 1e-12);  // revodir 1: first to third
        ASSERT_EQ(DrawScope::marks(3).size(), 1u);                // ctflg 1
        EXPECT_EQ(DrawScope::marks(3)[0].pnt[0], 0.0);
    }
    {
        DrawScope ds;
        int32_t st = -1;
        char pname[] = "a path name far longer than the tool-path library takes";
        KQglbDspPthC(name, pname, &st);
        EXPECT_EQ(st, 0);
        const PbPath* p = VkPathGet(0);
        // The name is cut to one character less than PB_NAME_LEN, which leaves room for the
        // terminating zero.
        EXPECT_EQ(std::string(p->name), std::string(pname).substr(0, PB_NAME_LEN - 1));
        EXPECT_EQ(p->set.rval, 10.0);
        EXPECT_EQ(p->set.ival, 12);
        EXPECT_EQ(p->set.dir[2], 1.0);
        EXPECT_EQ(p->set.ival2, 3);
        // The box runs over the C points (10, 0, 0), (0, 0, 0) and (0, 10, 0), so x starts at 0
        // and y ends at 10.
        EXPECT_EQ(p->boxMin[0], 0.0);
        EXPECT_EQ(p->boxMax[1], 10.0);
        const PbElm* e = VkElmGet(0, 0);
        ASSERT_EQ(e->hdr.npnt, 3);
        EXPECT_EQ(e->hdr.dir[2], 1.0);
        EXPECT_EQ(e->pnt[0].flag, 0u);
        // The 2 from the file becomes a single arc bit, with the direction in a bit of its own.
        // The comparison is for equality, so the point's ctflg of 1 must not appear in this word.
        EXPECT_EQ(e->pnt[1].flag, (1u << PB_FLG_ARC_SHIFT) | (1u << PB_FLG_REV_SHIFT));
    }
}

TEST(KQglbDspPthC, OnePointBlockGivesTwoEqualPoints) {
    kqt::InTempDir td;
    kqt::LeakCheck lc;
    kqt::writeFile("o.txt", "$$%% PLY START\nC 3 4 5 0 0 0 0 2 1\n$$%% PLY END\n$$%% PLY START\n$$%% PLY END\n");
    DrawScope ds;
    int32_t st = -1;
    char name[] = "o.txt";
    KQglbDspPthC(name, nullptr, &st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(VkElmCount(0), 1);  // the empty block makes no element
    const PbElm* e = VkElmGet(0, 0);
    // A lone point is doubled so that the element has two. The copy takes the coordinates but not
    // the arc flags, and the path's total counts it as well.
    ASSERT_EQ(e->hdr.npnt, 2);
    EXPECT_EQ(e->pnt[1].x, 3.0);
    EXPECT_EQ(e->pnt[1].z, 5.0);
    EXPECT_NE(e->pnt[0].flag, 0u);
    EXPECT_EQ(e->pnt[1].flag, 0u);
    EXPECT_EQ(VkPathGet(0)->npnt, 2);
}

TEST(KQglbDspPthC, MissingFilesAndFailingLibraries) {
    kqt::InTempDir td;
    kqt::writeFile("f.txt", "$$%% PLY START\nC 0 0 0\nC 1 0 0\n$$%% PLY END\n");
    char none[] = "no such file", name[] = "f.txt";
    const int fds = kqt::openDescriptors();
    {
        DrawScope ds;
        kqt::LeakCheck lc;
        int32_t st = -1, axis = 5;
        KQglbDspPly(none);
        // The plain reader has no status to report through, so for an absent file or a null name
        // it must simply return.
        KQglbDspPly(nullptr);
        KQglbDspPlyC(none, &axis, &st);
        EXPECT_EQ(st, DSPPLY_ERR_OPEN);
        KQglbDspPthC(none, name, &st);
        EXPECT_EQ(st, DSPPLY_ERR_OPEN);
        EXPECT_EQ(VkPathCount(), 1);  // the empty path was made first
    }
    struct Case {
        const char* op;
        int32_t sts;
    };
    // Each case lets a different library call fail, and each has a status of its own, so the
    // status tells which step stopped the reader.
    for (const Case& c : {Case{"PbPathNew", DSPPTH_ERR_PATH}, Case{"VkPathCre", DSPPTH_ERR_PCRE},
                          Case{"PbElmNew", DSPPTH_ERR_ELM}, Case{"VkElmAdd", DSPPTH_ERR_EADD},
                          Case{"VkPathUpd", DSPPTH_ERR_PUPD}}) {
        SCOPED_TRACE(c.op);
        DrawScope ds;
        kqt::LeakCheck lc;
        PfFaultSet(c.op, 0, 1, -1);
        int32_t st = 0;
        KQglbDspPthC(name, name, &st);
        EXPECT_EQ(st, c.sts);
        // When VkElmAdd or VkPathUpd fails, an element has been made already, and it must be
        // released on that way out too.
        EXPECT_EQ(PbElmLive(), 0);
    }
    EXPECT_EQ(kqt::openDescriptors(), fds);
}

// Every allocation failing in turn: the reader's status (102 for its
// tables), no area, element or descriptor held.
TEST(KQglbDspPlyC, AllocationSweepsOfTheReaders) {
    kqt::InTempDir td;
    // The file has an arc, a flag, a contact point and a block with one point, so the sweeps also
    // reach the allocations those need.
    kqt::writeFile("s.txt",
                   "$$%% PLY START\nC 10 0 0\nC 0 0 0 0 1 0 0 2 1\nC 0 10 0\nT 1 1 1\n$$%% PLY END\n"
                   "$$%% PLY START\nC 1 1 1\n$$%% PLY END\n");
    char name[] = "s.txt";
    const int fds = kqt::openDescriptors();
    // One scope spans all three sweeps, so their drawings pile up; nothing here counts them.
    DrawScope ds;
    // The plain reader returns nothing, so the 0 is a filler and no status is checked.
    kqt::sweepAllocFailures([&] { KQglbDspPly(name); return 0; }, [](int32_t, bool) {});
    kqt::sweepAllocFailures(
        [&] {
            int32_t st = -1, axis = 5;
            KQglbDspPlyC(name, &axis, &st);
            return st;
        },
        [](int32_t st, bool failed) {
            // Status 0 is allowed after a failed allocation because drawing calls that fail only
            // make the picture poorer. DSPPLY_ERR_MEM is for the reader's own tables.
            if (failed) EXPECT_TRUE(st == 0 || st == DSPPLY_ERR_MEM) << st;
            else EXPECT_EQ(st, 0);
        });
    kqt::sweepAllocFailures(
        [&] {
            int32_t st = -1;
            KQglbDspPthC(name, name, &st);
            EXPECT_EQ(PbElmLive(), 0);
            return st;
        },
        [](int32_t st, bool failed) {
            if (failed)
                EXPECT_TRUE(st == DSPPLY_ERR_MEM || st == DSPPTH_ERR_PATH || st == DSPPTH_ERR_ELM) << st;
            else EXPECT_EQ(st, 0);
        });
    EXPECT_EQ(kqt::openDescriptors(), fds);
}

// The reference file cut after every byte, and each byte replaced by
// characters that matter to the format: clean statuses, nothing held.
TEST(KQglbDspPly, DamagedFilesSweep) {
    kqt::InTempDir td;
    const std::string ref =
        "x\n$$%% PLY START\nC 1.5 -2e1 3\nC 0,0,0 0 1 0 0 2 1\nT 1 1 1\nC 2 2 2\n$$%% PLY END\n"
        "$$%% PLY START\nC 4 4 4 9 1\n$$%% PLY END\n";
    std::vector<std::string> files;
    // Goes from the empty file to the whole one. With 119 bytes that makes 120 cut files, and
    // seven replacements for each byte add 833 more, 953 in all.
    for (size_t n = 0; n <= ref.size(); ++n) files.push_back(ref.substr(0, n));
    for (size_t i = 0; i < ref.size(); ++i)
        for (char c : {'\n', ',', '-', 'e', 'C', '$', '\0'}) {
            std::string s = ref;
            s[i] = c;
            files.push_back(s);
        }
    const int fds = kqt::openDescriptors();
    char name[] = "m.txt";
    for (size_t k = 0; k < files.size(); ++k) {
        kqt::writeFile(name, files[k]);
        DrawScope ds;
        kqt::LeakCheck lc;
        KQglbDspPly(name);
        int32_t st = -1, axis = DSPPL_AX_PZ;
        KQglbDspPlyC(name, &axis, &st);
        // The arc error is a proper answer even for the undamaged text: its arc ends at z 3 and z
        // 2 while the centre is at z 0, so it does not lie square to +Z.
        EXPECT_TRUE(st == 0 || st == DSPPL_ERR_ARC) << "file " << k << " status " << st;
        axis = DSPPL_AX_PLANE;
        KQglbDspPlyC(name, &axis, &st);
        EXPECT_TRUE(st == 0 || st == DSPPL_ERR_ARC) << "file " << k << " status " << st;
        KQglbDspPthC(name, name, &st);
        // The path reader passes arcs on as flags without building them, so no damage to the
        // geometry may change its status from 0.
        EXPECT_EQ(st, 0) << "file " << k;
        EXPECT_EQ(PbElmLive(), 0);
        // Stops at the first bad file, since one broken rule could otherwise be reported for
        // hundreds of them.
        if (::testing::Test::HasFailure()) break;
    }
    // Compared once after all the files, so a descriptor left open by any one of them shows here.
    EXPECT_EQ(kqt::openDescriptors(), fds);
}

}  // namespace
