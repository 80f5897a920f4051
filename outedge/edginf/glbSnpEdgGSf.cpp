// Snapshot of the edge information in the trace.
#include "KQglbEdgInt.h"
#include "KQglbOeSjis.h"

using kq::dbgLine;
namespace sj = kq::oesjis;

namespace {

// A box holds its limits in pairs per axis, minimum before maximum, so the even indices make the
// lower corner and the odd ones the upper. For {0, 10, 0, 5, 0, 2} the lines show 0, 0, 0 and then
// 10, 5, 2.
void glbBoxLines(const char* indent, const double* b) {
    dbgLine("%sMINbox: %10.5f, %10.5f, %10.5f", indent, b[0], b[2], b[4]);
    dbgLine("%sMAXbox: %10.5f, %10.5f, %10.5f", indent, b[1], b[3], b[5]);
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
// Walks surfaces, loops and boundaries without changing them, and returns 0 in every case. A null
// array at a level is passed over, but its count has been printed by then, so a count with no
// entries below it shows the array is absent.
int32_t glbSnpEdgGSf(int32_t numGrpSrf, const edgGSfInf* gsf) {
    if (!kq::dbgOn()) return 0;
    dbgLine("\n--- Snap KQglbfEdgGSfInf Start ---------------------------");
    dbgLine("numGrpSrf = %d", numGrpSrf);
    for (int32_t g = 0; gsf && g < numGrpSrf; ++g) {
        const edgGSfInf& G = gsf[g];
        // The labels are formats kept in KQglbOeSjis.h, so the arguments here must match their
        // conversions in number, order and type.
        dbgLine(sj::kGrpLop, g, G.numLop);
        glbBoxLines("", G.box);
        for (int32_t l = 0; G.lopSP && l < G.numLop; ++l) {
            const edgLopInf& L = G.lopSP[l];
            dbgLine(sj::kLopBnd, g, l, L.numBnd);
            glbBoxLines("", L.box);
            for (int32_t b = 0; L.bndSP && b < L.numBnd; ++b) {
                const edgBndInf& B = L.bndSP[b];
                dbgLine(sj::kBndId, g, l, b, B.bndId);
                dbgLine(sj::kOutFlg, B.outFlg);
                dbgLine(sj::kSpnt, B.spnt[0], B.spnt[1], B.spnt[2]);
                dbgLine(sj::kEpnt, B.epnt[0], B.epnt[1], B.epnt[2]);
                dbgLine(sj::kMpnt, B.mpnt[0], B.mpnt[1], B.mpnt[2]);
                dbgLine(sj::kPrm, B.prm[0], B.prm[1]);
                dbgLine(sj::kShori, B.gapFlg, B.shoriFlg);
                dbgLine(sj::kPnts, B.numPnt, static_cast<const void*>(B.pntsSP));
                dbgLine(sj::kValid, B.numValidPnt);
                glbBoxLines("\t", B.box);
            }
        }
    }
    dbgLine("--- Snap KQglbfEdgGSfInf End -----------------------------");
    return 0;
}
#pragma GCC diagnostic pop
