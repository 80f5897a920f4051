// Slit removal of one edge-information loop.
#include <algorithm>

#include "KQglbMem.h"
#include "KQglbSlit.h"

using namespace kq::oe;

namespace {

// Removes slits from a loop by working on a copy whose boundaries are turned to run head to tail.
// KQglbChkDelBd makes the copy and runs KQglbDupDelBd on it until a pass finds nothing. If an
// earlier pass changed something, the result is turned back to the stored directions and replaces
// the caller's arrays. Until then the caller's loop is only read, so a failing pass does not alter
// it. When a pass gives the copy up, the caller's arrays are released too.
constexpr RsTrcDsc kDsc{74550, "KQglbChkDelBd"};

// Copies n point records, reversed when rev.
edgPnt* glbCopyPts(const edgPnt* src, int32_t n, bool rev) {
    auto* p = static_cast<edgPnt*>(RsMemAlloc(kDsc.trcno, sizeof(edgPnt) * static_cast<size_t>(n)));
    if (!p) return nullptr;
    // Reversed with n = 3, p[0] takes src[2] and p[2] takes src[0].
    for (int32_t i = 0; i < n; ++i) p[i] = src[rev ? n - 1 - i : i];
    return p;
}

// A boundary copied with its own point list, turned round when rev.
bool glbCopyBnd(const edgBndInf& src, edgBndInf& dst, bool rev, uint8_t shori) {
    // The plain assignment also copies the source's pointers. Both are replaced at once, since two
    // records holding the same array would free it twice.
    dst = src;
    dst.pntsSP = glbCopyPts(src.pntsSP, src.numPnt, rev);
    dst.ycvSP = nullptr;
    if (!dst.pntsSP) return false;
    if (rev) {
        copy3(dst.spnt, src.epnt);
        copy3(dst.epnt, src.spnt);
        dst.shoriFlg = shori;
    }
    return true;
}

// The work copy, oriented head to tail.
int32_t glbWorkCopy(const edgLopInf* L, edgLopInf** wkP) {
    *wkP = nullptr;
    auto* wk = static_cast<edgLopInf*>(RsMemCAlloc(kDsc.trcno, sizeof(edgLopInf)));
    if (!wk) return errIn(kDsc.name, CHKDELBD_MEM, "RsMemAlloc wklop", 0);
    *wkP = wk;
    for (int k = 0; k < 6; ++k) wk->box[k] = L->box[k];
    wk->bndSP = static_cast<edgBndInf*>(RsMemCAlloc(kDsc.trcno, sizeof(edgBndInf) * static_cast<size_t>(L->numBnd)));
    if (!wk->bndSP) return errIn(kDsc.name, CHKDELBD_MEM, "RsMemAlloc wkedgbnd", 0);
    for (int32_t k = 0; k < L->numBnd; ++k) {
        const edgBndInf& b = L->bndSP[k];
        bool rev = false;
        if (k == 0 && L->numBnd > 1) {
            // The joint of boundary 0 with boundary 1: the nearest pair of
            // ends, the later one on a tie.
            const edgBndInf& b1 = L->bndSP[1];
            const double d[4] = {dist3(b1.spnt, b.spnt), dist3(b1.spnt, b.epnt), dist3(b1.epnt, b.spnt),
                                 dist3(b1.epnt, b.epnt)};
            int m = 0;
            for (int q = 1; q < 4; ++q)
                if (d[q] <= d[m]) m = q;
            // Cases 0 and 2 measure from the start of boundary 0, so there its start is the joint
            // and it must be turned. For example, with boundary 0 from (0,0,0) to (5,0,0) and
            // boundary 1 from (0,0,0) to (0,3,0), d is 0, 5, 3 and about 5.83, m is 0 and boundary
            // 0 is reversed.
            rev = m == 0 || m == 2;
        } else if (k > 0) {
            // Compared with the end of the previous copy, which is already turned, so the
            // boundaries must be handled in order. On a tie the stored direction stays.
            const double* pe = wk->bndSP[k - 1].epnt;
            rev = dist3(pe, b.epnt) < dist3(pe, b.spnt);
        }
        if (!glbCopyBnd(b, wk->bndSP[k], rev, EDG_SHORI_BACKWARDS)) {
            // Counts only the finished copies, so that the release after a failure stays within
            // them.
            wk->numBnd = k;
            return errIn(kDsc.name, CHKDELBD_MEM, "RsMemAlloc wkpnts", 0);
        }
        wk->numBnd = k + 1;
    }
    if (kq::dbgOn()) {
        kq::dbgLine("$$%%%% PLY START");
        for (int32_t k = 0; k < wk->numBnd; ++k)
            for (int32_t i = 0; i < wk->bndSP[k].numPnt; ++i) {
                const double* p = wk->bndSP[k].pntsSP[i].pnt;
                kq::dbgLine("C %10.5f %10.5f %10.5f", p[0], p[1], p[2]);
            }
        kq::dbgLine("$$%%%% PLY END");
    }
    return 0;
}

// Releases the work copy; 0 or the failing release's label.
const char* glbFreeWork(edgLopInf* wk) {
    // Accepts null, which is what a failed first allocation in glbWorkCopy leaves behind.
    if (!wk) return nullptr;
    const char* bad = freeLoopArrays(wk, "RsMemFree wkpnts", "RsMemFree wkedgBndInf");
    if (RsMemFree(wk) != 0 && !bad) bad = "RsMemFree wklopInf";
    return bad;
}

void glbTraceBnds(const edgLopInf* L) {
    if (!kq::dbgOn()) return;
    for (int32_t k = 0; k < L->numBnd; ++k) {
        const edgBndInf& b = L->bndSP[k];
        kq::dbgLine("bndId:%d numPnt:%d", b.bndId, b.numPnt);
        for (int32_t i = 0; i < b.numPnt; ++i)
            kq::dbgLine("C %10.5f %10.5f %10.5f", b.pntsSP[i].pnt[0], b.pntsSP[i].pnt[1], b.pntsSP[i].pnt[2]);
    }
}

// The cleaned copy written back in the boundaries' stored directions. The
// new records are made before the old ones go, so that a failure leaves
// the caller's loop as it was.
int32_t glbWriteBack(const edgLopInf* wk, edgLopInf* L) {
    glbTraceBnds(wk);
    // The pointer frees only the array itself; the point lists inside it have to be freed by hand
    // on each failing way out.
    kq::RsPtr<edgBndInf> nb(static_cast<edgBndInf*>(RsMemCAlloc(kDsc.trcno, sizeof(edgBndInf) * static_cast<size_t>(wk->numBnd))));
    if (!nb) return errIn(kDsc.name, CHKDELBD_MEM, "RsMemAlloc edgBndInf", 0);
    double box[6];
    boxInit(box);
    for (int32_t k = 0; k < wk->numBnd; ++k) {
        const edgBndInf& s = wk->bndSP[k];
        kq::dbgLine("bndId:%d shoriFlg:%d delflg:%d", s.bndId, s.shoriFlg, s.delflg);
        // A boundary turned for the work copy carries the backwards flag. Turning it a second time
        // restores its stored direction, and the 0 passed along clears the flag.
        const bool rev = s.shoriFlg == EDG_SHORI_BACKWARDS;
        if (!glbCopyBnd(s, nb.get()[k], rev, 0)) {
            for (int32_t q = 0; q < k; ++q) RsMemFree(nb.get()[q].pntsSP);
            return errIn(kDsc.name, CHKDELBD_MEM, "RsMemAlloc pnts", 0);
        }
        edgBndInf& d = nb.get()[k];
        // The pass sets delflg on a boundary it has cut. This has to run before the box is added,
        // because the loop's box is gathered from the boundary boxes.
        if (d.delflg == 1) fillWhole(d);
        boxAdd(box, d.box);
    }
    if (const char* bad = freeLoopArrays(L, "RsMemFree pnts", "RsMemFree edgBnd")) {
        for (int32_t q = 0; q < wk->numBnd; ++q) RsMemFree(nb.get()[q].pntsSP);
        return errIn(kDsc.name, CHKDELBD_FREE, bad, -2);
    }
    L->numBnd = wk->numBnd;
    // From here the loop owns the new array and its point lists; the work copy still owns its own.
    L->bndSP = nb.release();
    for (int k = 0; k < 6; ++k) L->box[k] = box[k];
    glbTraceBnds(L);
    return 0;
}

}  // namespace

extern "C" int32_t KQglbChkDelBd(const double* tolA, double tolLen, edgLopInf** loopP) {
    kq::Frame frm(kDsc);
    if (!tolA || !loopP || !*loopP || (*loopP)->numBnd <= 0 || !(*loopP)->bndSP)
        return frm.ret(CHKDELBD_NONE);
    edgLopInf* L = *loopP;

    // The oriented work copy.
    edgLopInf* wk = nullptr;
    if (int32_t rc = glbWorkCopy(L, &wk); rc != 0) {
        glbFreeWork(wk);
        return frm.ret(rc);
    }

    // Passes until one finds nothing.
    int32_t calls = 0;
    for (;;) {
        const int32_t r = KQglbDupDelBd(tolA, tolLen, wk);
        ++calls;
        kq::dumpI("chkflg:", calls);
        // The pass has freed the copy including its record, so wk must not be used or released
        // here. The caller's loop record itself stays, and only its arrays go.
        if (r == DUPDELBD_GIVENUP) {
            // The copy is gone; so is the loop.
            if (const char* bad = freeLoopArrays(L, "RsMemFree pnts", "RsMemFree edgBnd"))
                return frm.ret(errIn(kDsc.name, CHKDELBD_FREE, bad, -2));
            return frm.ret(CHKDELBD_GIVENUP);
        }
        if (r < 0) {
            glbFreeWork(wk);
            return frm.ret(errCallee(kDsc.name, CHKDELBD_PASS, "KQglbDupDelBd", r));
        }
        if (r == 0) break;
    }

    // Nothing found: the loop stays as it was.
    if (calls == 1) {
        if (const char* bad = glbFreeWork(wk)) return frm.ret(errIn(kDsc.name, CHKDELBD_FREE, bad, -2));
        return frm.ret(CHKDELBD_NONE);
    }
    if (int32_t rc = glbWriteBack(wk, L); rc != 0) {
        glbFreeWork(wk);
        return frm.ret(rc);
    }
    // The loop already holds the new boundaries here, so an error from this release does not mean
    // that it is unchanged.
    if (const char* bad = glbFreeWork(wk)) return frm.ret(errIn(kDsc.name, CHKDELBD_FREE, bad, -2));
    return frm.ret(CHKDELBD_REWRITTEN);
}
