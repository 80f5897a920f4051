// Dumped polyline file read back and every block drawn with segments and
// arcs.
#include "KQglbAna.h"
#include "KQglbPlyRd.h"
#include "KQglbTrc.h"

namespace {
// Reads a polyline file block by block: each 'C' line fills one entry in four parallel tables, and
// the end of the block passes them to KQglbDspPlCC2 with the caller's axis code. The tables are
// made when a block opens and released once it is drawn. The first failure ends the walk and its
// status reaches the caller through statusP.
const RsTrcDsc kDsc = {75831, "KQglbDspPlyC"};

// The five tables of one block.
struct Block {
    kq::PlyTbl<kq::PlyPnt> tc, cp;
    kq::PlyTbl<int32_t> ctflg, enttyp, revodir;
    bool make() {
        return tc.make(kDsc.trcno) && ctflg.make(kDsc.trcno) && enttyp.make(kDsc.trcno) &&
               revodir.make(kDsc.trcno) && cp.make(kDsc.trcno);
    }
    // cp stays as it is, since no point is stored in it. After a failure the capacities may
    // differ, with tc.cap ahead of the others, so filling must stop.
    bool grow() { return tc.grow() && ctflg.grow() && enttyp.grow() && revodir.grow(); }
    void release(bool trace) {
        struct {
            const char* what;
            bool held;
        } held[] = {{"RsMemFree for cpntSP", tc.p != nullptr},
                    {"RsMemFree for ctflgP", ctflg.p != nullptr},
                    {"RsMemFree for enttypP", enttyp.p != nullptr},
                    {"RsMemFree for revodirP", revodir.p != nullptr},
                    {"RsMemFree for tpntSP", cp.p != nullptr}};
        if (trace)
            for (const auto& h : held)
                if (h.held) kq::dbgLine("%s", h.what);
        tc.release();
        ctflg.release();
        enttyp.release();
        revodir.release();
        cp.release();
    }
};
}  // namespace

extern "C" KQGLB_API void KQglbDspPlyC(char* fnameA, int32_t* axisP, int32_t* statusP) {
    kq::Frame f(kDsc);
    int32_t sts = DSPPLY_OK;
    kq::dbgLine("fnameA = %s", fnameA ? fnameA : "");
    const int32_t axis = axisP ? *axisP : 0;
    kq::dumpI("axisP = ", axis);
    Block b;
    {
        kq::PlyFile file(fnameA);
        if (!file.ok()) {
            sts = DSPPLY_ERR_OPEN;
        } else {
            sts = kq::plyWalkExt(
                file, [&] { return b.make() ? 0 : DSPPLY_ERR_MEM; },
                [&](const kq::PlyToks& t, std::string& line, int32_t* n) {
                    // tc.cap stands for all four tables, which is why they are made and grown
                    // together.
                    if (*n == b.tc.cap && !b.grow()) return static_cast<int32_t>(DSPPLY_ERR_MEM);
                    kq::plyXyz(t, line, b.tc.p[*n].v);
                    kq::plyCext(t, line, &b.ctflg.p[*n], &b.enttyp.p[*n], &b.revodir.p[*n]);
                    ++*n;
                    return 0;
                },
                [&](int32_t n) {
                    const int32_t st = KQglbDspPlCC2(n, kq::plyXyzA(b.tc), b.ctflg.p, b.enttyp.p,
                                                     b.revodir.p, axis, 0, kq::plyXyzA(b.cp));
                    if (st == 0) b.release(false);
                    return st;
                });
        }
    }
    // Tables are still held here when a callback failed or the file ended inside a block; only
    // then does the trace name any.
    b.release(true);
    kq::dumpI("return =", sts);
    if (statusP) *statusP = sts;
}
