// The trace of one surface call, byte for byte, on models small enough to
// follow by hand: every step prints its lines while tracing and only then.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kqflt.h"
#include "kqtest.h"

namespace {

std::vector<uint32_t> allSteps() {
    std::vector<uint32_t> nos;
    for (uint32_t n = 74501; n <= 74524; ++n) nos.push_back(n);
    return nos;
}

// Each step's lines, in order, among the trace lines.
struct Step {
    const char* name;
    std::vector<std::string> lines;
};

void expectInOrder(const std::vector<std::string>& got, const std::vector<Step>& steps) {
    size_t at = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        kqt::expectTraceInOrder(got, s.lines, &at);
    }
}

// One cell, all flat, the face its whole square: one chain round the two
// faces, whose every corner meets the face's loop (crossings of case A,
// both loops running along each other), walked into one line.
TEST(KQglbCreFSfLn, TraceOfTheOneCellGrid) {
    kqt::FltGrid g;
    g.unum = g.vnum = 1;
    kqt::MdlPtr m = g.build();
    kqt::FltArgs a;
    kqt::LineTable t;
    kqt::TraceCapture tc(allSteps());
    ASSERT_EQ(kqt::creFSfLn(3, m.get(), a, t), CREFSFLN_OK);
    const std::vector<Step> steps = {
        {"driver arguments",
         {" tolA:  0.01000000,  0.00026180", "ftolA:  0.01000000,  0.00026180", "ptolA:  0.01000000,  0.00026180",
          " facnum=2 vtxnum=4 bptnum=5 trcnum=2 unum=1 vnum=1"}},
        {"flat vertices",
         {"revcnt=    0 samcnt=    4 (vtxnum=    4) ==> revflg=0", "chkvecA:    0.000000     0.000000     1.000000",
          "   (1st)flat-point count=4", "   (2nd)flat-point count=4",
          "(    1)    1:    0.000000     0.000000     0.000000 [0]",
          "           4:    1.000000     1.000000     0.000000 [0]",
          "           3:    0.000000     1.000000     0.000000 [0]", "revflg=0",
          "### ffacSP Table snap (facnum=     2) ###", "[    1]     1:0/    4:0/    3:0 cflg=1 sflg=0",
          "[    2]     1:0/    2:0/    4:0 cflg=1 sflg=0", "### FLAT POINT MAP ###", "00", "00"}},
        {"face information",
         {"     1:1:reffg=0", "     1:1 spno=     1 epno=     4 glbCalFSdBp=3", "     1:3:reffg=1",
          "          ==> reffg=0", "     1:3 spno=     3 epno=     1 glbCalFSdBp=3",
          "[     1] vpnoA      1(0),     4(0),     3(0)",
          "         adj/flag      2:3(0)      0:1(1)      0:2(1) (in:0)", "         inBdDt(S:     0:0 / E:     0:0)",
          "     2:3:reffg=1", "(adj)     1:1 adj_inBdflg=0", "          adj_inBdDtSP(S:     0:0 / E:     0:0)",
          "[     2] vpnoA      1(0),     2(0),     4(0)",
          "         adj/flag      0:2(1)      0:3(1)      1:1(0) (in:0)", "### facInfSP Table snap (facnum=     2) ###",
          "### fSdBpSP Table snap (numBp=     0) ###"}},
        {"boundary segments",
         {"[     1] vpno/flg      1(0),     4(0),     3(0)", "         sdflg 0 1 1 (in:0)",
          "[     1: 2] segS S:     4/-2(1) E:     3/-3(1)", "### Put Kyoukai Senbun Jouhou ###",
          "     1:fno=     1 S:pno=     4 pos=-2 fg=1 E:pno=     3 pos=-3 fg=1",
          "[     1: 3] segS S:     3/-3(1) E:     1/-1(1)", "[     2: 1] segS S:     1/-1(1) E:     2/-2(1)",
          "[     2: 2] segS S:     2/-2(1) E:     4/-3(1)", "### bdSgDtSP Table snap ###",
          "     4:fno=     2 S:pno=     2 pos=-2 fg=1 E:pno=     4 pos=-3 fg=1"}},
        {"chains: round vertex 4 the key is its index in the face found",
         {"     2:(now)fno=     1, pos=-1 (lnk)fno=     2, pos=-1", "     3 Link",
          "     4:(chk1)fno=     2, pos=-3", "     4:(adj1)fno=     1, sno= 1", "     4:(chk2)fno=     1, pos=-2",
          "     4:(now)fno=     2, pos=-3 (lnk)fno=     1, pos=-2", "Top Link", "          chnNo=     1"}},
        {"flat traces",
         {"    1:fno=    1 seflg=1 seno=    4", "      spno=     4 spos=-2 sorgfg=1",
          "<   1> prefno=     2 fno=     1 (sflg=0) nxtfno=     1", "       spno=   4 spos=-2 / epno=   3 epos=-3",
          "       st_pno=   1 st_pos=-2", "### ftrcSP Table snap ###", "    1:facno=    1 spno=    1 epno=    3",
          "    2:facno=    2 spno=    3 epno=    5", "### fbptSP Table snap ###", "    5:orgflg=1 seflg=2 seno=    1",
          "      pntA(    1.000000,    1.000000,    0.000000)", "      nrmA(    0.000000,    0.000000,    1.000000)"}},
        {"line assembly arguments", {"unum:     1 vnum=     1"}},
        {"crossing of the two bottom sides, both starting at the origin",
         {"seg1=    1 fno1=    2 uno1=    2 vno1=    1", "seg2=    3 fno2=    2 uno2=    2 vno2=    1",
          "sp1(    0.000000,    0.000000,    0.000000)", "ep1(    1.000000,    0.000000,    0.000000)",
          "sp2(    0.000000,    0.000000,    0.000000)", "ep2(    1.000000,    0.000000,    0.000000)",
          "ns1P(  0.00000000,  0.00000000,  1.00000000)", "ns2P(  0.00000000,  0.00000000,  1.00000000)",
          "presp1P(    0.000000,    1.000000,    0.000000)", "presp2P(    0.000000,    1.000000,    0.000000)",
          "s1s2_samef:1 s1e2_samef:0 e1s2_samef:0 e1e2_samef:1", "s1l2_onf:1 e1l2_onf:1 s2l1_onf:1 e2l1_onf:1",
          "e1pre2_onf:0 pres2l1_onf:0 e2pre1_onf:0 pres1l2_onf:0", "pres2pre1_onf:1 pres1pre2_onf:1",
          "ore_pre2pre1=2 ore_l2pre1:2 ore_pre2l1:1", "ore_l2l1=2 ore_pre2l2:1",
          "   1:1) sts=0 pos=1 SegPar=  1/0.00000000 P:    0.000000,    0.000000,    0.000000",
          "   1:2) sts=0 pos=1 SegPar=  3/0.00000000 P:    0.000000,    0.000000,    0.000000"}},
        {"crossing table",
         {"### crsInfSP Table snap ###",
          "   1:1) sts=0 pos=1 SegPar=  1/0.00000000 P:    0.000000,    0.000000,    0.000000",
          "     2) sts=0 pos=1 SegPar=  3/0.00000000 P:    0.000000,    0.000000,    0.000000"}},
        {"insertion into the boundary loop's points",
         {"### crsInfSP Table snap (After Sort) ###",
          "pno   1, crsno   1 lno 1 sts0 pos1 S.P.  1/0.00000000 P:    0.000000,    0.000000,    0.000000",
          "Ins crsno1 lno 1 <== cnt  1", "### lnpInfSP Table snap ###", "   1:orgpno=    1 crsno=   0 seflg=1 seno=    5",
          "        seg=  1 par=  0.00000000 pntA(    0.000000,    0.000000,    0.000000)"}},
        {"insertion into the trace's points",
         {"### crsInfSP Table snap (After Sort) ###",
          "pno   1, crsno   1 lno 2 sts0 pos1 S.P.  1/0.00000000 P:    1.000000,    1.000000,    0.000000"}},
        {"walk from the last undecided crossing",
         {"### crsInfSP Table snap ###",
          "   1:1) sts0 pos1 S.P.  3/0.00000000 P:    1.000000,    1.000000,    0.000000 pno   3",
          "     2) sts0 pos1 S.P.  1/0.00000000 P:    1.000000,    1.000000,    0.000000 pno   1", "   1:flag=0",
          "         put point =     1.0000,     0.0000,     0.0000 [1]",
          "<L 1 P   2 Crs   4> Put     1:    1.000000,    0.000000,    0.000000",
          "<L 1 P   3 Crs   1> Put     2:    1.000000,    1.000000,    0.000000",
          "(L 1 P   5 Crs   2) Put     4:    0.000000,    0.000000,    0.000000 [1]",
          "<L 1 P   2 Crs   4> Put     6:    1.000000,    0.000000,    0.000000"}},
        {"repeated points", {"### blnInfSP Info. snap ###", "### blnInfSP Info. snap ###"}},
        {"entry", {"### Entry Surface unit Area Line Data ###", "  1:srfNo=  3, status= 1, numPnt=    5",
                   "    P(    1)     1.000000,    0.000000    0.000000 [1]"}},
        {"driver's table", {"### srfLnSP Table snap ###", "  1:srfNo=  3, status= 1, numPnt=    5",
                            "    P(    5)     1.000000,    0.000000    0.000000 [1]"}},
    };
    expectInOrder(tc.lines(), steps);
}

// A boundary loop inset in an all-flat grid: no crossing, so the loop is
// entered from the decision at its first point, whose run lies in the
// grid's second (all-flat) face, the second passage record by face order.
TEST(KQglbCreFSfLn, TraceOfAnUncrossedLoop) {
    kqt::FltGrid g;
    g.loops = {{{0.5, 0.5}, {3.5, 0.5}, {3.5, 3.5}, {0.5, 3.5}}};
    kqt::MdlPtr m = g.build();
    kqt::FltArgs a;
    kqt::LineTable t;
    kqt::TraceCapture tc(allSteps());
    ASSERT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_OK);
    expectInOrder(tc.lines(), {{"decision", {"trcno=  2:orgpno=    1 fno=   2 cflg=1"}},
                               {"entry", {"### Entry Surface unit Area Line Data ###",
                                          "  1:srfNo=  1, status= 2, numPnt=   25",
                                          "    P(    1)     0.500000,    0.500000    0.000000 [1]"}}});
}

// The flat block [2,6]² of an 8×8 grid, normals tilted 0.5 rad outside
// it: the first side points lie on the sides of cell (1,1) (faces 19 and
// 20), where the normal turns from +Z to the tilt at a rate of 0.5 rad per
// side. Halving the side until it is shorter than 0.01 puts the point at
// s = 0.349609375 from the flat end on the diagonal (8 halvings of √2) and
// 0.34765625 on the top side (7 halvings of 1), its normal at 0.5·s.
TEST(KQglbCreFSfLn, TraceOfTheFirstSidePoints) {
    kqt::MdlPtr m = kqt::fltBlockGrid(8, 2, 6).build();
    kqt::FltArgs a;
    kqt::LineTable t;
    kqt::TraceCapture tc(allSteps());
    ASSERT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_OK);
    size_t at = 0;
    kqt::expectTraceInOrder(tc.lines(),
                            {"    19:1 spno=    11 epno=    21 glbCalFSdBp=2", "### Put KYOUKAITEN Jouhou ###",
                             "(     1) pntA :     1.650391,    1.650391,    0.000000",
                             "         nrmA :   0.17391580,  0.00000000,  0.98476053",
                             "(     1) bpntA :     1.650391,    1.650391,    0.000000",
                             "         bnrmA :   0.17391580,  0.00000000,  0.98476053",
                             "    19:2 spno=    21 epno=    20 glbCalFSdBp=1",
                             "(     2) bpntA :     1.652344,    2.000000,    0.000000",
                             "         bnrmA :   0.17295404,  0.00000000,  0.98492990",
                             "[    19] vpnoA     11(1),    21(0),    20(1)",
                             "         inBdDt(S:     2:2 / E:     1:1)"},
                            &at);
}

// A single flat vertex inside a 2×2 grid has no flat neighbour: demoted
// whatever its normal, and nothing is left.
TEST(KQglbCreFSfLn, TraceOfADemotion) {
    kqt::FltGrid g;
    g.unum = g.vnum = 2;
    g.normal = [](double u, double v) {
        return (u == 1 && v == 1) ? kqt::P3{0, 0, 1} : kqt::P3{std::sin(0.5), 0, std::cos(0.5)};
    };
    kqt::MdlPtr m = g.build();
    kqt::FltArgs a;
    kqt::LineTable t;
    kqt::TraceCapture tc(allSteps());
    ASSERT_EQ(kqt::creFSfLn(1, m.get(), a, t), CREFSFLN_OK);
    EXPECT_EQ(t.num, 0);
    size_t at = 0;
    kqt::expectTraceInOrder(tc.lines(),
                            {"   (1st)flat-point count=1", "   change flat point no=     5(u=   2,v=   2)",
                             "   (2nd)flat-point count=0", "### FLAT POINT MAP ###", "111", "121", "111"},
                            &at);
}

// With the debug switch off, or the levels 0, nothing but nothing.
TEST(KQglbCreFSfLn, NoTraceWhenOff) {
    kqt::FltGrid g;
    g.unum = g.vnum = 1;
    kqt::MdlPtr m = g.build();
    kqt::FltArgs a;
    struct Row {
        const char* name;
        bool debug;
        int8_t level;
    } rows[] = {{"debug switch off", false, 1}, {"levels 0", true, 0}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.name);
        kqt::LineTable t;
        kqt::TraceCapture tc(allSteps(), w.debug, w.level);
        ASSERT_EQ(kqt::creFSfLn(3, m.get(), a, t), CREFSFLN_OK);
        for (const std::string& l : tc.lines())
            EXPECT_TRUE(l.find(">> ") != std::string::npos || l.find("<< ") != std::string::npos)
                << "only entry and exit traces: \"" << l << "\"";
    }
}

}  // namespace
