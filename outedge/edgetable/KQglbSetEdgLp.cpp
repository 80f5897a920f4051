// Every loop as a sequence of file edge numbers.
#include "KQglbEdgInt.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

// Writes one edgNoLop per loop, in group and loop order, listing the file edge number and piece
// number of its boundaries. The piece numbers come from numValidPnt, where KQglbSetEdgPl stores
// them, so that function has to run first. On an error the table built so far stays in the
// outputs, counted by *numLopP, for the caller to release with KQglbFreEdgPl.
constexpr RsTrcDsc kDsc{74578, "KQglbSetEdgLp"};

}  // namespace

extern "C" int32_t KQglbSetEdgLp(int32_t numGrpSrf, edgGSfInf* gsf, int32_t fd, int32_t* numLopP, edgNoLop** lopP) {
    kq::Frame frm(kDsc);
    if (numLopP) *numLopP = 0;
    if (lopP) *lopP = nullptr;
    if (!numLopP || !lopP || fd < 1 || fd > VADIR_MAXFILE) return frm.ret(errIn(kDsc.name, SETEDGPL_ID, "Atr-Id ERR", 0));
    const VAdirIdRow& row = KQapixIdTblBuf[fd - 1];
    // Elements are numbered faces, loops, then edges: with 6 faces and 8 loops the base is 14, and
    // element 15 is edge 1.
    const int32_t base = row.facCnt + row.lopCnt;
    for (int32_t g = 0; g < numGrpSrf && gsf; ++g) {
        for (int32_t l = 0; l < gsf[g].numLop && gsf[g].lopSP; ++l) {
            const edgLopInf& L = gsf[g].lopSP[l];
            const size_t bytes = sizeof(edgNoLop) * static_cast<size_t>(*numLopP + 1);
            auto* lops = static_cast<edgNoLop*>(*lopP ? RsMemRealloc(*lopP, bytes) : RsMemAlloc(kDsc.trcno, bytes));
            if (!lops) return frm.ret(errIn(kDsc.name, SETEDGPL_MEM, *lopP ? "RsMemRealloc EdgLop" : "RsMemAlloc EdgLop", 0));
            *lopP = lops;
            // The entry is counted and its pointers nulled before its arrays are allocated, so a
            // failure in between leaves a table that can still be released.
            edgNoLop& N = lops[(*numLopP)++];
            N = {0, 0, nullptr, nullptr};
            int32_t cap = L.numBnd > 0 ? L.numBnd : 1;
            N.bndNo = static_cast<int32_t*>(RsMemAlloc(kDsc.trcno, sizeof(int32_t) * static_cast<size_t>(cap)));
            if (!N.bndNo) return frm.ret(errIn(kDsc.name, SETEDGPL_MEM, "RsMemAlloc bnd", 0));
            N.segNo = static_cast<int32_t*>(RsMemAlloc(kDsc.trcno, sizeof(int32_t) * static_cast<size_t>(cap)));
            if (!N.segNo) return frm.ret(errIn(kDsc.name, SETEDGPL_MEM, "RsMemAlloc seg", 0));
            auto push = [&](int32_t bno, int32_t sno) -> int32_t {
                // The arrays start with one place per boundary; only gap entries need more. Four
                // boundaries with one bridged gap make five entries, and the fifth grows both
                // arrays by one.
                if (N.numBnd == cap) {
                    auto* nb = static_cast<int32_t*>(RsMemRealloc(N.bndNo, sizeof(int32_t) * static_cast<size_t>(cap + 1)));
                    if (!nb) return errIn(kDsc.name, SETEDGPL_MEM, "RsMemRealloc bnd", 0);
                    // Stored at once, so that the entry holds the current array even if growing
                    // the second one fails.
                    N.bndNo = nb;
                    auto* ns = static_cast<int32_t*>(RsMemRealloc(N.segNo, sizeof(int32_t) * static_cast<size_t>(cap + 1)));
                    if (!ns) return errIn(kDsc.name, SETEDGPL_MEM, "RsMemRealloc seg", 0);
                    N.segNo = ns;
                    ++cap;
                }
                N.bndNo[N.numBnd] = bno;
                N.segNo[N.numBnd] = sno;
                ++N.numBnd;
                return 0;
            };
            for (int32_t b = 0; b < L.numBnd && L.bndSP; ++b) {
                const edgBndInf& B = L.bndSP[b];
                // A bridged gap puts the pair -1, 0 ahead of the boundary's own entry.
                if (B.gapFlg == EDG_GAP_BRIDGED)
                    if (int32_t rc = push(-1, 0); rc != 0) return frm.ret(rc);
                // The shift is done unsigned because ids of files from 128 on are negative.
                const int32_t wfd = static_cast<int32_t>((static_cast<uint32_t>(B.bndId) >> 24) & 0xFF);
                const int32_t el = B.bndId & 0xFFFFFF;
                if (wfd == 0) return frm.ret(errIn(kDsc.name, SETEDGPL_ID, "Atr-Id ERR", 0));
                if (el == 0) return frm.ret(errIn(kDsc.name, SETEDGPL_VTX, "Atr-Type ERR", 0));
                const int32_t no = el - base;
                if (no < 1 || no > row.edgCnt) return frm.ret(errIn(kDsc.name, SETEDGPL_ID, "Atr-Id ERR", 0));
                if (int32_t rc = push(no, B.numValidPnt); rc != 0) return frm.ret(rc);
            }
        }
    }
    kq::dumpI("nlop:", *numLopP);
    return frm.ret(SETEDGPL_OK);
}
