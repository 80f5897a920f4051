// Outer flags per file edge and per file vertex.
#include <cstdio>

#include "KQglbEdgInt.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

// Fills two tables for one file: the outer state of its edges, with the parameter intervals of
// outer pieces, and a byte per vertex that is 1 where an outer edge ends. The boundaries are
// visited in group, loop and boundary order, and a later whole boundary overrides what earlier
// ones recorded for the same edge. Along the way numValidPnt of an outer piece changes from a
// point count to its 1-based piece number, which KQglbSetEdgLp reads afterwards. The tables stay
// with the caller on error returns and when nothing is outer, and KQglbFreEdgPl releases them.
constexpr RsTrcDsc kDsc{74571, "KQglbSetEdgPl"};

int32_t glbIdErr(int32_t sts, const char* what) {
    return kq::fail(sts, "\n### %s ERROR(%d): %s \n", kDsc.name, sts, what);
}

// The pieces of an edge are dropped when a later whole boundary resets
// it: the boundaries before `upto` that were numbered as its pieces lose
// their numbers (0), so that no number names a piece that is gone.
void glbClearPieces(int32_t numGrpSrf, edgGSfInf* gsf, int32_t bndId, const edgBndInf* upto) {
    // Walks in the same order as the main function, so exactly the boundaries already numbered are
    // reached. Those from upto on still hold point counts and must not be cleared; upto is found
    // by address and has to point into these arrays.
    for (int32_t g = 0; g < numGrpSrf; ++g)
        for (int32_t l = 0; l < gsf[g].numLop && gsf[g].lopSP; ++l) {
            edgLopInf& L = gsf[g].lopSP[l];
            for (int32_t b = 0; b < L.numBnd && L.bndSP; ++b) {
                edgBndInf& B = L.bndSP[b];
                if (&B == upto) return;
                if (B.bndId == bndId && B.outFlg == EDG_OUT_CAND) B.numValidPnt = 0;
            }
        }
}

// Drops the pieces of P (earlier boundaries of edge bndId up to `upto`
// lose their numbers) and sets it to flag. 0, or SETEDGPL_FREE.
int32_t glbResetEdge(edgpl& P, uint8_t flag, int32_t numGrpSrf, edgGSfInf* gsf, int32_t bndId, const edgBndInf* upto) {
    // Without a segment array no piece of this edge holds a number, and the walk over all
    // boundaries is spared.
    if (P.edgseg) {
        if (RsMemFree(P.edgseg) != 0) return errIn(kDsc.name, SETEDGPL_FREE, "RsMemFree edgseg ", -2);
        glbClearPieces(numGrpSrf, gsf, bndId, upto);
    }
    P = {flag, {0, 0, 0}, 0, nullptr};
    return 0;
}

}  // namespace

extern "C" int32_t KQglbSetEdgPl(int32_t numGrpSrf, edgGSfInf** grpSPP, int32_t fd, int32_t* numEdgP, edgpl** edgplP,
                                 int32_t* numVtxP, uint8_t** vtxP) {
    kq::Frame frm(kDsc);
    auto nothing = [&]() {
        std::printf("\n### %s WARNING: OUTEDG Nothing\n", kDsc.name);
        std::fflush(stdout);
        return frm.ret(SETEDGPL_NONE);
    };
    if (!numEdgP || !edgplP || !numVtxP || !vtxP || fd < 1 || fd > VADIR_MAXFILE)
        return frm.ret(glbIdErr(SETEDGPL_ID, "Atr-Id ERR"));
    const VAdirIdRow& row = KQapixIdTblBuf[fd - 1];
    // Faces and loops come before the edges in the element numbering, and the vertices follow the
    // edges. With 6 faces, 8 loops and 12 edges, element 15 is edge 1 and element 27 is vertex 1.
    const int32_t base = row.facCnt + row.lopCnt;
    kq::dbgLine("maxlop:%d maxbnd:%d", base, base + row.edgCnt);
    *numEdgP = row.edgCnt;
    *numVtxP = row.vtxCnt;
    *edgplP = static_cast<edgpl*>(RsMemCAlloc(kDsc.trcno, sizeof(edgpl) * static_cast<size_t>(row.edgCap > 0 ? row.edgCap : 1)));
    // The tables are sized by the row's capacities but reported with its counts, which is why the
    // number checks below test against both.
    if (!*edgplP) return frm.ret(errIn(kDsc.name, SETEDGPL_MEM, "RsMemAlloc edgpl", 0));
    *vtxP = static_cast<uint8_t*>(RsMemCAlloc(kDsc.trcno, static_cast<size_t>(row.vtxCap > 0 ? row.vtxCap : 1)));
    if (!*vtxP) return frm.ret(errIn(kDsc.name, SETEDGPL_MEM, "RsMemAlloc vtxoutflg", 0));
    // Tested after the allocations, so a call without groups still hands out zeroed tables.
    if (numGrpSrf <= 0 || !grpSPP || !*grpSPP) return nothing();
    edgpl* E = *edgplP;
    uint8_t* V = *vtxP;
    const int32_t vbase = base + row.edgCnt;
    // The vertex byte of a vertex id.
    auto vtx = [&](int32_t id) -> int32_t {
        if (((static_cast<uint32_t>(id) >> 24) & 0xFF) == 0) return glbIdErr(SETEDGPL_ID, "Atr-Id ERR");
        const int32_t el = id & 0xFFFFFF;
        if (el == 0) return glbIdErr(SETEDGPL_ID, "Atr-Id ERR");
        const int32_t n = el - vbase;
        if (n < 1 || n > row.vtxCnt || n > row.vtxCap) return glbIdErr(SETEDGPL_TYPE, "Atr-Type ERR");
        kq::dumpI("vtxNo:", n);
        // A vertex byte is only ever set: resetting an edge later does not take back the marks of
        // its ends.
        V[n - 1] = 1;
        return 0;
    };
    // Marks the start vertex, the end vertex or both, as s and e ask.
    auto ends = [&](int32_t edge, bool s, bool e) -> int32_t {
        int32_t sv = 0, ev = 0;
        if (int32_t rc = VAdirInqEdgVx(edge, &sv, &ev); rc < 0)
            return errIn(kDsc.name, SETEDGPL_VTX, "VAdirInqEdgVx", rc);
        if (s)
            if (int32_t rc = vtx(sv); rc != 0) return rc;
        if (e)
            if (int32_t rc = vtx(ev); rc != 0) return rc;
        return 0;
    };
    int32_t chk = 0;
    edgGSfInf* gsf = *grpSPP;
    for (int32_t g = 0; g < numGrpSrf; ++g) {
        for (int32_t l = 0; l < gsf[g].numLop && gsf[g].lopSP; ++l) {
            edgLopInf& L = gsf[g].lopSP[l];
            for (int32_t b = 0; b < L.numBnd && L.bndSP; ++b) {
                edgBndInf& B = L.bndSP[b];
                kq::dbgLine("[%d][%d][%d] bndID:%d", g, l, b, B.bndId);
                // Empty slots (no edge) carry nothing.
                if (B.bndId == 0) continue;
                // Shifted unsigned, since a file number of 128 or more makes the id negative.
                const int32_t wfd = static_cast<int32_t>((static_cast<uint32_t>(B.bndId) >> 24) & 0xFF);
                const int32_t el = B.bndId & 0xFFFFFF;
                kq::dbgLine("wfd:%d wid:%d", wfd, el);
                if (wfd == 0) return frm.ret(glbIdErr(SETEDGPL_ID, "Atr-Id ERR"));
                if (el == 0) return frm.ret(glbIdErr(SETEDGPL_TYPE, "Atr-Type ERR"));
                const int32_t no = el - base;
                if (no < 1 || no > row.edgCnt || no > row.edgCap) return frm.ret(glbIdErr(SETEDGPL_ID, "Atr-Id ERR"));
                edgpl& P = E[no - 1];
                if (B.outFlg == EDG_OUT_CAND) {
                    kq::dbgLine("bndId:%d bndNo:%d", B.bndId, no);
                    ++chk;
                    // Zero means the whole edge is outer: earlier pieces are dropped and both end
                    // vertices are marked.
                    if (B.numValidPnt == 0) {
                        if (int32_t rc = glbResetEdge(P, EDGPL_WHOLE, numGrpSrf, gsf, B.bndId, &B); rc != 0)
                            return frm.ret(rc);
                        if (int32_t rc = ends(B.bndId, true, true); rc != 0) return frm.ret(rc);
                        continue;
                    }
                    const size_t bytes = sizeof(edgseg) * static_cast<size_t>(P.numseg + 1);
                    auto* seg = static_cast<edgseg*>(P.edgseg ? RsMemRealloc(P.edgseg, bytes) : RsMemAlloc(kDsc.trcno, bytes));
                    if (!seg)
                        return frm.ret(errIn(kDsc.name, SETEDGPL_MEM, P.edgseg ? "RsMemRealloc edgseg " : "RsMemAlloc edgseg ", 0));
                    // Stored before anything else can fail, so the table holds the current array;
                    // numseg grows only once the new interval is filled in.
                    P.edgseg = seg;
                    P.outFlg = EDGPL_PIECES;
                    seg[P.numseg].prm[0] = B.prm[0];
                    seg[P.numseg].prm[1] = B.prm[1];
                    // From here on the field is the piece number: the first piece of an edge gets
                    // 1, the second 2.
                    B.numValidPnt = ++P.numseg;
                    // Only a piece that reaches an end of the edge marks that vertex. On 6 points,
                    // {0, 2.5} marks the start, {2.5, 5} the end and {1.5, 2.5} neither.
                    const bool s = B.prm[0] == 0.0, e = B.prm[1] == B.numPnt - 1;
                    if (s || e)
                        if (int32_t rc = ends(B.bndId, s, e); rc != 0) return frm.ret(rc);
                } else if ((B.outFlg == 0 || B.outFlg == EDG_OUT_NOT) && B.numValidPnt == 0) {
                    // A later not-outer whole boundary resets the edge; its
                    // pieces go with it.
                    if (int32_t rc = glbResetEdge(P, EDGPL_NONE, numGrpSrf, gsf, B.bndId, &B); rc != 0)
                        return frm.ret(rc);
                }
            }
        }
    }
    // chk counts outer boundaries as they are met, so it stays above zero even if a later boundary
    // resets the edge.
    if (chk == 0) return nothing();
    kq::dumpI("chkflg:", chk);
    return frm.ret(SETEDGPL_OK);
}
