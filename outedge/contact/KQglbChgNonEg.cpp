// Short contacts given back: the runs turned into outer candidates again.
#include <cstdio>

#include "KQglbEdgInt.h"
#include "rtsup.h"

using namespace kq::oe;

namespace {

// Walks the runs that KQglbCreNonEg made for one loop and gives back those whose mrgflg is set. A
// run starts on one boundary, may pass over others and stops on another. Wholly covered boundaries
// become EDG_OUT_CAND and lose their division record, while a divided boundary at either end keeps
// its record and only has piece flags rewritten to DIV_CAND.
constexpr RsTrcDsc kDsc{74584, "KQglbChgNonEg"};

// The boundary's division record back to one piece; 0, or the failing
// release's result (reported with the nameless line).
int32_t glbReset(BndDiv* d) {
    if (!d) return 0;
    struct Arr {
        void** slot;
        const char* label;
    } arrs[] = {{reinterpret_cast<void**>(&d->divprm), "RsMemFree divprm"},
                {reinterpret_cast<void**>(&d->divPly), "RsMemFree divPly"},
                {reinterpret_cast<void**>(&d->outflg), "RsMemFree outflg"},
                {reinterpret_cast<void**>(&d->lopno), "RsMemFree lopno"},
                {reinterpret_cast<void**>(&d->srfId), "RsMemFree srfId"}};
    // The first failing release ends the loop: slots before it are already null, the failing one
    // keeps its pointer and divnum stays as it was.
    for (Arr& a : arrs) {
        if (!*a.slot) continue;
        if (int32_t rc = RsMemFree(*a.slot); rc != 0) {
            std::printf("\n### ERROR(%d): %s\n", rc, a.label);
            std::fflush(stdout);
            return rc;
        }
        *a.slot = nullptr;
    }
    // Must agree with the nulled arrays, since readers take divnum > 1 as the sign that cuts and
    // piece flags exist.
    d->divnum = 1;
    return 0;
}

}  // namespace

extern "C" int32_t KQglbChgNonEg(edgLopInf** lopPP, LopDiv** lopDivPP, int32_t num, EdgSeg* seg) {
    kq::Frame frm(kDsc);
    if (!lopPP || !*lopPP || !seg || num <= 0) return frm.ret(NONEG_OK);
    edgLopInf& L = **lopPP;
    LopDiv* ld = lopDivPP ? *lopDivPP : nullptr;
    const int32_t nb = L.numBnd;
    auto div = [&](int32_t i) -> BndDiv* {
        return ld && ld->bndDivSP && i >= 0 && i < ld->numBnd ? &ld->bndDivSP[i] : nullptr;
    };
    bool bad = false;
    // Only EDG_OUT_NOT is turned back here; another outFlg value survives, though the division
    // record is reset either way.
    auto inside = [&](int32_t i) {
        if (i < 0 || i >= nb) return;
        if (L.bndSP[i].outFlg == EDG_OUT_NOT) L.bndSP[i].outFlg = EDG_OUT_CAND;
        if (glbReset(div(i)) != 0) bad = true;
    };
    auto whole = [&](int32_t i) {
        if (i < 0 || i >= nb) return;
        L.bndSP[i].outFlg = EDG_OUT_CAND;
        if (glbReset(div(i)) != 0) bad = true;
    };
    // Pieces of boundary i from piece seg (1-based) onwards (tail) or up
    // to it (head), in traversal order.
    auto pieces = [&](int32_t i, int32_t segNo, bool tail) {
        BndDiv* d = div(i);
        if (!d || d->divnum <= 1 || !d->outflg || segNo < 1) return;
        const bool back = L.bndSP[i].shoriFlg == EDG_SHORI_BACKWARDS;
        const int32_t k = segNo - 1;
        // Backwards boundaries are traversed from the highest index down. With five pieces and
        // segNo 3, the tail is indices 2, 3, 4 forwards but 2, 1, 0 backwards.
        const bool up = tail != back;  // indices ascending from k
        if (up)
            for (int32_t j = k; j < d->divnum; ++j) d->outflg[j] = DIV_CAND;
        else
            for (int32_t j = k; j >= 0; --j) d->outflg[j] = DIV_CAND;
    };
    for (int32_t r = 0; r < num && !bad; ++r) {
        const EdgSeg& s = seg[r];
        if (s.posflg == EDGSEG_POS_ABSORBED || s.mrgflg == 0) continue;
        kq::dbgLine("bndNo:[%d] - [%d]", s.bndNo[0], s.bndNo[1]);
        if (s.posflg == EDGSEG_POS_BOTH && (s.bndNo[0] == 0 || num == 1)) {
            for (int32_t i = 0; i < nb; ++i) inside(i);
            continue;
        }
        // segNo 0 stands for an undivided boundary; otherwise it is the stored piece index plus
        // one.
        if (s.segNo[0] == 0) whole(s.bndNo[0]);
        else pieces(s.bndNo[0], s.segNo[0], true);
        if (s.posflg == EDGSEG_POS_BOTH) {
            // The run passes the loop's start: with six boundaries and bndNo 4 to 1, boundaries 5
            // and 0 lie between.
            for (int32_t i = s.bndNo[0] + 1; i < nb; ++i) inside(i);
            for (int32_t i = 0; i < s.bndNo[1]; ++i) inside(i);
        } else {
            for (int32_t i = s.bndNo[0] + 1; i < s.bndNo[1]; ++i) inside(i);
        }
        if (s.segNo[1] == 0) whole(s.bndNo[1]);
        else pieces(s.bndNo[1], s.segNo[1], false);
    }
    if (bad) return frm.ret(kq::fail(NONEG_FREE, "\n### %s ERROR(%d): %s\n", kDsc.name, NONEG_FREE, "Free DivInf"));
    return frm.ret(NONEG_OK);
}
