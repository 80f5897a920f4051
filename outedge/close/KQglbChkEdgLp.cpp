// Candidate boundaries chained into closed outer loops.
#include <cstdio>

#include "KQglbEdgInt.h"
#include "KQglbMem.h"

using namespace kq::oe;

namespace {

// Chains the candidate boundaries of all groups into closed loops and replaces the groups by a
// single new one that holds them. It works on copies: a chain starts at the first unused copy,
// grows end to end, is reversed once when it gets stuck, and is kept if it closes with enough
// area. The copies borrow their points from the input until glbKeep duplicates them, so the old
// groups may be released only at the very end. When no loop is kept, the input remains and pieces
// given up lose their candidate flag there.
constexpr RsTrcDsc kDsc{74579, "KQglbChkEdgLp"};

int32_t glbErr(int32_t sts, const char* label, int32_t callee) { return errIn(kDsc.name, sts, label, callee); }

// Squared distance, so the limits it is compared with have to be squared as well.
double d2(const double* a, const double* b) {
    return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
}
// The id alone is not enough, as pieces of one boundary can differ in their interval. Exact
// comparison works because the copies carry the very same values.
bool samePiece(const edgBndInf& a, const edgBndInf& b) {
    return a.bndId == b.bndId && a.prm[0] == b.prm[0] && a.prm[1] == b.prm[1];
}
// The ends of a chain member in the direction the chain runs it.
const double* runStart(const edgBndInf& b) { return b.shoriFlg ? b.epnt : b.spnt; }
const double* runEnd(const edgBndInf& b) { return b.shoriFlg ? b.spnt : b.epnt; }
uint8_t flip(uint8_t s) { return s == 0 ? EDG_SHORI_BACKWARDS : 0; }

// Everything made by one call: work copies, their flags, the chain and the
// new group, released on every way out unless handed over.
struct Work {
    // w owns its array but not the points its entries refer to, and used runs parallel to it.
    // chain holds further copies by value, while out owns its points.
    edgBndInf* w = nullptr;
    int32_t* used = nullptr;
    int32_t nw = 0;
    edgBndInf* chain = nullptr;
    int32_t nc = 0;
    edgGSfInf* out = nullptr;
    // Runs on every return, so a member that was already released or handed over must be null by
    // then, or it would be freed twice.
    ~Work() {
        RsMemFree(chain);
        if (out) KQglbFreEdgInf(1, out);
        RsMemFree(used);
        RsMemFree(w);
    }
};

// Appends the chain as a loop of the new group (own copies of points).
int32_t glbKeep(Work& W) {
    // The group is made with the first loop kept, so a null out at the end means that no loop was
    // found.
    if (!W.out) {
        W.out = static_cast<edgGSfInf*>(RsMemCAlloc(kDsc.trcno, sizeof(edgGSfInf)));
        if (!W.out) return glbErr(CHKEDGLP_MEM, "RsMemAlloc Outlop", 0);
        boxInit(W.out->box);
    }
    edgGSfInf& G = *W.out;
    const size_t bytes = sizeof(edgLopInf) * static_cast<size_t>(G.numLop + 1);
    auto* lops = static_cast<edgLopInf*>(G.lopSP ? RsMemRealloc(G.lopSP, bytes) : RsMemAlloc(kDsc.trcno, bytes));
    if (!lops) return glbErr(CHKEDGLP_MEM, G.lopSP ? "RsMemRealloc Out-1lp" : "RsMemAlloc Out-1lp", 0);
    // Stored at once, because the old block may have moved and the destructor must find the
    // current one if a later step fails.
    G.lopSP = lops;
    edgLopInf& L = lops[G.numLop++];
    L = {};
    boxInit(L.box);
    L.bndSP = static_cast<edgBndInf*>(RsMemCAlloc(kDsc.trcno, sizeof(edgBndInf) * static_cast<size_t>(W.nc)));
    if (!L.bndSP) return glbErr(CHKEDGLP_MEM, "RsMemAlloc Outbnd", 0);
    for (int32_t i = 0; i < W.nc; ++i) {
        edgBndInf b = W.chain[i];
        const edgPnt* src = b.pntsSP;
        // The borrowed pointer is cleared before the boundary enters the new group. If the
        // allocation below fails, releasing that group then cannot touch the points of the input.
        b.pntsSP = nullptr;
        L.bndSP[L.numBnd++] = b;
        if (b.numPnt > 0 && src) {
            auto* p = static_cast<edgPnt*>(RsMemAlloc(kDsc.trcno, sizeof(edgPnt) * static_cast<size_t>(b.numPnt)));
            if (!p) return glbErr(CHKEDGLP_MEM, "RsMemAlloc Outpnt", 0);
            for (int32_t j = 0; j < b.numPnt; ++j) p[j] = src[j];
            L.bndSP[L.numBnd - 1].pntsSP = p;
        }
        boxAdd(L.box, b.box);
    }
    boxAdd(G.box, L.box);
    return 0;
}

// The chain's pieces given up: their work copies are not outer.
void glbDrop(Work& W) {
    // The copies also stay marked as used, so a piece given up does not start or join another
    // chain.
    for (int32_t i = 0; i < W.nc; ++i)
        for (int32_t k = 0; k < W.nw; ++k)
            if (samePiece(W.w[k], W.chain[i])) W.w[k].outFlg = EDG_OUT_NOT;
}

}  // namespace

// On success the old array is released and *grpSPP holds one group, so pointers into the old one
// become invalid. CHKEDGLP_NOCAND and CHKEDGLP_NOLOOP leave the array in place. Only the first
// entry of tolA is read.
extern "C" int32_t KQglbChkEdgLp(int32_t* numGrpSrfP, edgGSfInf** grpSPP, double minlop, double* tolA,
                                 double chkTol) {
    kq::Frame frm(kDsc);
    if (!numGrpSrfP || !grpSPP || !tolA) return frm.ret(CHKEDGLP_NOCAND);
    const int32_t numGrp = *numGrpSrfP;
    edgGSfInf* gsf = *grpSPP;
    const double t = tolA[0] * tolA[0];
    // Both limits are squares: chkTol = 2.0 gives 2.02 * 2.02 = 4.0804, and anything below 1.0
    // uses 1.0.
    const double mrgdst = chkTol >= 1.0 ? (1.01 * chkTol) * (1.01 * chkTol) : 1.0;
    kq::dbgLine("chkTol:%f, mrgdst:%f", chkTol, mrgdst);
    kq::dbgLine("minlop:%f", minlop);
    auto each = [&](auto fn) {
        for (int32_t g = 0; g < numGrp && gsf; ++g)
            for (int32_t l = 0; l < gsf[g].numLop && gsf[g].lopSP; ++l)
                for (int32_t b = 0; b < gsf[g].lopSP[l].numBnd && gsf[g].lopSP[l].bndSP; ++b)
                    fn(gsf[g].lopSP[l].bndSP[b]);
    };
    Work W;
    // The count must use the same test as the copying below, since it fixes the size of w.
    each([&](const edgBndInf& b) { W.nw += b.outFlg == EDG_OUT_CAND; });
    if (W.nw == 0) {
        std::printf("\n### %s WARNING: OUTEDG Nothing\n", kDsc.name);
        std::fflush(stdout);
        return frm.ret(CHKEDGLP_NOCAND);
    }
    W.w = static_cast<edgBndInf*>(RsMemAlloc(kDsc.trcno, sizeof(edgBndInf) * static_cast<size_t>(W.nw)));
    if (!W.w) return frm.ret(glbErr(CHKEDGLP_MEM, "RsMemAlloc wBnd", 0));
    W.used = static_cast<int32_t*>(RsMemCAlloc(kDsc.trcno, sizeof(int32_t) * static_cast<size_t>(W.nw)));
    if (!W.used) return frm.ret(glbErr(CHKEDGLP_MEM, "RsMemAlloc chkflg", 0));
    {
        int32_t k = 0;
        each([&](const edgBndInf& b) {
            if (b.outFlg != EDG_OUT_CAND) return;
            // A shallow copy that still refers to the points of the input. With shoriFlg cleared
            // it runs forwards, from spnt to epnt, until the chain decides otherwise.
            edgBndInf c = b;
            c.ycvSP = nullptr;
            c.gapFlg = c.shoriFlg = 0;
            c.lopno = c.wsrfId = 0;
            W.w[k++] = c;
        });
    }
    kq::dbgLine("numBnd:%d -> num:%d", W.nw, W.nw);

    // One more member at the chain's end.
    auto grow = [&](const edgBndInf& b) -> int32_t {
        // b must not be an element of the chain, because the reallocation could move it before it
        // is copied; the callers pass a work copy or a local.
        const size_t bytes = sizeof(edgBndInf) * static_cast<size_t>(W.nc + 1);
        auto* c = static_cast<edgBndInf*>(W.chain ? RsMemRealloc(W.chain, bytes) : RsMemAlloc(kDsc.trcno, bytes));
        if (!c) return glbErr(CHKEDGLP_MEM, W.chain ? "RsMemRealloc lopBnd" : "RsMemAlloc LopBnd", 0);
        W.chain = c;
        W.chain[W.nc++] = b;
        return 0;
    };
    auto endChain = [&]() -> int32_t {
        const int32_t rc = RsMemFree(W.chain);
        W.chain = nullptr;
        W.nc = 0;
        return rc == 0 ? 0 : glbErr(CHKEDGLP_FREE, "RsMemFree lopBnd", rc);
    };

    // Each round builds one chain and marks at least its first piece as used, so the loop ends
    // after at most nw rounds.
    for (;;) {
        int32_t first = -1;
        for (int32_t k = 0; k < W.nw && first < 0; ++k)
            if (!W.used[k]) first = k;
        if (first < 0) break;
        W.used[first] = 1;
        if (int32_t rc = grow(W.w[first]); rc != 0) return frm.ret(rc);
        // S is the start of the chain and E its running end; neighbours are searched at E alone.
        double S[3], E[3];
        copy3(S, W.w[first].spnt);
        copy3(E, W.w[first].epnt);
        bool reversed = false, closed = false, skipClose = false;
        for (;;) {
            if (!skipClose) {
                const double D = d2(S, E);
                if (D <= t) {
                    closed = true;
                } else if (D <= mrgdst) {
                    // The ends are near but do not touch, so the chain closes only if no unused
                    // piece continues it better: one touching E, or one nearer to E than the start
                    // is. With a gap of 0.8, D is 0.64, and a piece 0.5 away (0.25) keeps the
                    // chain open. For a single piece any end within the merge distance counts.
                    bool more = false;
                    for (int32_t k = 0; k < W.nw && !more; ++k) {
                        if (W.used[k]) continue;
                        for (const double* p : {W.w[k].spnt, W.w[k].epnt}) {
                            const double dd = d2(p, E);
                            if (dd <= t || (dd <= mrgdst && (dd < D || W.nc == 1))) more = true;
                        }
                    }
                    closed = !more;
                }
                if (closed) break;
            }
            skipClose = false;
            // Joints first, then gaps that do not lean back to the start.
            int32_t pick = -1;
            bool back = false, gap = false;
            // The second pass, with the wider limit, runs only if nothing touches E. It refuses an
            // end that is nearer to S than to E, as bridging to it would lead back to the start.
            for (int pass = 0; pass < 2 && pick < 0; ++pass) {
                const double lim = pass == 0 ? t : mrgdst;
                double best = 1.0e9;
                for (int32_t k = 0; k < W.nw; ++k) {
                    if (W.used[k]) continue;
                    const double ds = d2(W.w[k].spnt, E), de = d2(W.w[k].epnt, E);
                    // The strict comparison lets the earlier piece win a tie, and its start win
                    // over its end.
                    if (ds < best && ds <= lim && (pass == 0 || ds <= d2(W.w[k].spnt, S)))
                        pick = k, back = false, best = ds;
                    if (de < best && de <= lim && (pass == 0 || de <= d2(W.w[k].epnt, S)))
                        pick = k, back = true, best = de;
                }
                gap = pass == 1;
            }
            if (pick >= 0) {
                edgBndInf b = W.w[pick];
                W.used[pick] = 1;
                // The far end of the piece is the one that meets E, so the chain runs it from epnt
                // to spnt.
                if (back) b.shoriFlg = EDG_SHORI_BACKWARDS;
                if (gap) {
                    edgBndInf& prev = W.chain[W.nc - 1];
                    // When the new piece begins where the previous one began, the previous one was
                    // laid the wrong way round; turning it makes them meet, and no gap is
                    // recorded.
                    if (d2(runStart(b), runStart(prev)) <= t) prev.shoriFlg = flip(prev.shoriFlg);
                    else b.gapFlg = EDG_GAP_BRIDGED;
                }
                // E moves to the far end in running direction, which is where the next search
                // begins.
                copy3(E, runEnd(b));
                if (int32_t rc = grow(b); rc != 0) return frm.ret(rc);
                continue;
            }
            if (!reversed && W.nc == 1) break;  // a lone boundary: dropped, still a candidate
            if (!reversed) {
                // A last piece reached only across a gap is taken off before turning, and E
                // returns to the end of the piece before it. A lone piece has already left the
                // loop above, so at least one member remains.
                if (W.chain[W.nc - 1].gapFlg == EDG_GAP_BRIDGED) {
                    auto* c = static_cast<edgBndInf*>(RsMemRealloc(W.chain, sizeof(edgBndInf) * static_cast<size_t>(W.nc - 1)));
                    if (!c) return frm.ret(glbErr(CHKEDGLP_MEM, "RsMemRealloc del-lopBnd", 0));
                    W.chain = c;
                    --W.nc;
                    copy3(E, runEnd(W.chain[W.nc - 1]));
                }
                kq::RsPtr<edgBndInf> rev(static_cast<edgBndInf*>(RsMemAlloc(kDsc.trcno, sizeof(edgBndInf) * static_cast<size_t>(W.nc))));
                if (!rev) return frm.ret(glbErr(CHKEDGLP_MEM, "RsMemAlloc wlopBnd", 0));
                // gapFlg describes the joint in front of a member, so on reversal it moves to the
                // neighbour: in A B C with B bridged, the turned chain is C B A and the flag is
                // now on A.
                for (int32_t j = 0; j < W.nc; ++j) {
                    edgBndInf b = W.chain[W.nc - 1 - j];
                    b.shoriFlg = flip(b.shoriFlg);
                    b.gapFlg = j == 0 ? 0 : W.chain[W.nc - j].gapFlg;
                    rev.get()[j] = b;
                }
                for (int32_t j = 0; j < W.nc; ++j) W.chain[j] = rev.get()[j];
                if (int32_t rc = RsMemFree(rev.release()); rc != 0) return frm.ret(glbErr(CHKEDGLP_FREE, "RsMemFree wlopBnd", rc));
                double tmp[3];
                // The ends trade places with the chain, so the search goes on from its former
                // start.
                copy3(tmp, S), copy3(S, E), copy3(E, tmp);
                reversed = true;
                // Swapping the ends does not change their distance, so the next round skips the
                // closing test and looks for a neighbour first.
                skipClose = true;
                kq::dbgLine("rev-numedg:%d", W.nc);
                continue;
            }
            // Reversed once and still open: given up.
            if (W.nc > 10) {
                // Only chains of 11 or more members are reported on the console, with their two
                // open ends.
                const double* a = runStart(W.chain[0]);
                const double* z = runEnd(W.chain[W.nc - 1]);
                std::printf("\n### WARNING: Not Create Loop. ###\n");
                std::printf("Pnt:( %10.5f, %10.5f, %10.5f )\n", a[0], a[1], a[2]);
                std::printf("Pnt:( %10.5f, %10.5f, %10.5f )\n", z[0], z[1], z[2]);
                std::fflush(stdout);
            }
            kq::dbgLine("nolop-numBnd:%d", W.nc);
            glbDrop(W);
            break;
        }
        if (closed) {
            // Preset because KQglbCalArea leaves the value alone for a single boundary; such a
            // closed piece then has area zero.
            double area = 0.0;
            if (int32_t rc = KQglbCalArea(W.nc, W.chain, tolA[0], &area); rc != 0) {
                if (rc == -1 || rc == -2) return frm.ret(errCallee(kDsc.name, CHKEDGLP_AREA, "KQglbCalArea", rc));
                return frm.ret(glbErr(CHKEDGLP_AREA, "KQglbCalArea", rc));
            }
            kq::dbgLine("Area:%.16f, numedg:%d", area, W.nc);
            // The area must exceed minlop, so a loop of exactly that size is dropped.
            if (area > minlop && W.nc > 1) {
                if (int32_t rc = glbKeep(W); rc != 0) return frm.ret(rc);
            } else {
                glbDrop(W);
            }
        }
        // Reached by kept, dropped and open chains alike, so the next round starts with an empty
        // chain.
        if (int32_t rc = endChain(); rc != 0) return frm.ret(rc);
    }

    if (!W.out) {
        std::printf("\n### %s WARNING: OUTLOP Nothing\n", kDsc.name);
        std::fflush(stdout);
        // Carries the dropped pieces back to the input. done limits each work copy to one input
        // boundary, and as that one is no longer a candidate, a second copy of the same piece
        // takes the next match.
        for (int32_t k = 0; k < W.nw; ++k) {
            if (W.w[k].outFlg == EDG_OUT_CAND) continue;
            bool done = false;
            each([&](edgBndInf& b) {
                if (!done && b.outFlg == EDG_OUT_CAND && samePiece(b, W.w[k])) b.outFlg = EDG_OUT_NOT, done = true;
            });
        }
        const int32_t r1 = RsMemFree(W.used), r2 = RsMemFree(W.w);
        // Cleared before the codes are checked, because the returns below run the destructor.
        W.used = nullptr, W.w = nullptr;
        if (r1 != 0) return frm.ret(glbErr(CHKEDGLP_FREE, "RsMemFree chkflg", r1));
        if (r2 != 0) return frm.ret(glbErr(CHKEDGLP_FREE, "RsMemFree wBnd", r2));
        return frm.ret(CHKEDGLP_NOLOOP);
    }
    // Work tables first: a failure there leaves the input in place.
    const int32_t r1 = RsMemFree(W.used), r2 = RsMemFree(W.w);
    W.used = nullptr, W.w = nullptr;
    if (r1 != 0) return frm.ret(glbErr(CHKEDGLP_FREE, "RsMemFree chkflg", r1));
    if (r2 != 0) return frm.ret(glbErr(CHKEDGLP_FREE, "RsMemFree wBnd", r2));
    // A failing release still releases all but the failing area, so the
    // old information is gone either way: the caller is left nothing to
    // release, and the new group goes with the work tables.
    if (int32_t rc = KQglbFreEdgInf(numGrp, gsf); rc != 0) {
        *grpSPP = nullptr;
        *numGrpSrfP = 0;
        return frm.ret(glbErr(CHKEDGLP_FREE, "KQglbFreEdgInf", rc));
    }
    *grpSPP = W.out;
    *numGrpSrfP = 1;
    // The group belongs to the caller now, so the destructor must not find it.
    W.out = nullptr;
    return frm.ret(CHKEDGLP_OK);
}
