// Chaining of a line's shared ranges that meet or overlap; contact groups.
#include "KQglbLnkWrk.h"

namespace {
// Joins ranges of one line that meet or overlap, and puts the two contact points at each joint
// into one group. Ranges with two unusable ends are marked first, then each range swallows its
// followers until one does not meet it. The survivors are packed to the front, and a last step
// joins the end of the line to its start. The ranges must come in the order KQglbSrtFArDu gives,
// since the search stops at the first gap.
const RsTrcDsc kDsc = {FLT_TRC_MRGFARDU, "KQglbMrgFArDu"};

// Puts contact points p and q (1-based) into one group; groups stay
// numbered 1..*numGrpP without gaps.
void glbUniFGrp(int32_t p, int32_t q, int32_t numTPt, tPt* tPtSP, int32_t* numGrpP) {
    int32_t& gp = tPtSP[p - 1].grpNo;
    int32_t& gq = tPtSP[q - 1].grpNo;
    if (gp == 0 && gq == 0) {
        gp = gq = ++*numGrpP;
    } else if (gp == 0) {
        gp = gq;
    } else if (gq == 0) {
        gq = gp;
    } else if (gp != gq) {
        // Copies are needed here, as gp and gq refer into the table that the loop rewrites. With
        // groups 2 and 5 of 6, each 5 becomes 2, 6 becomes 5, and the count drops to 5.
        const int32_t lo = gp < gq ? gp : gq, hi = gp < gq ? gq : gp;
        for (int32_t i = 0; i < numTPt; ++i) {
            if (tPtSP[i].grpNo == hi) tPtSP[i].grpNo = lo;
            else if (tPtSP[i].grpNo > hi) --tPtSP[i].grpNo;
        }
        --*numGrpP;
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbMrgFArDu(int32_t lnNo, int32_t numPnt, int32_t numTPt, tPt* tPtSP,
                                           double dtol, int32_t* numRngP, rng* rngSP,
                                           int32_t* numGrpP) {
    kq::Frame f(kDsc);
    using kq::flt::Pos;
    auto S = [&](const rng& r) { return kq::flt::pos(tPtSP[r.sTpNo - 1], lnNo); };
    auto E = [&](const rng& r) { return kq::flt::pos(tPtSP[r.eTpNo - 1], lnNo); };
    auto P = [&](int32_t tp) { return &kq::flt::half(tPtSP[tp - 1], lnNo).pnt.x; };
    const int32_t n = *numRngP;
    for (int32_t k = 0; k < n; ++k)
        if (tPtSP[rngSP[k].sTpNo - 1].flag == TPT_UNUSABLE && tPtSP[rngSP[k].eTpNo - 1].flag == TPT_UNUSABLE) {
            rngSP[k].flag = RNG_MERGED;
            kq::dbgLine("%3d: INVALID TP=%4d %4d", k + 1, rngSP[k].sTpNo, rngSP[k].eTpNo);
        }
    bool wrap = false;
    for (int32_t k = 0; k < n; ++k) {
        rng& rk = rngSP[k];
        if (rk.flag == RNG_MERGED) continue;
        if (kq::flt::before(E(rk), S(rk))) wrap = true;
        for (int32_t j = k + 1; j < n; ++j) {
            rng& rj = rngSP[j];
            if (rj.flag == RNG_MERGED) continue;
            // Read afresh for each follower, because a chained range has handed its end on to rk.
            const Pos e = E(rk);
            Pos s = S(rj);
            // A wrapping range is moved ahead of the line's start: with numPnt = 11, start segment
            // 9 becomes -1.
            if (kq::flt::before(E(rj), s)) s.seg += 1 - numPnt;
            // Either the positions overlap or the points nearly coincide; dtol is compared with a
            // squared distance.
            const bool meet = e.seg > s.seg || (e.seg == s.seg && e.par >= s.par) ||
                              kq::vec::distSq3(P(rk.eTpNo), P(rj.sTpNo)) < dtol;
            if (!meet) break;
            glbUniFGrp(rk.eTpNo, rj.sTpNo, numTPt, tPtSP, numGrpP);
            kq::dbgLine("(%3d : %3d) CHAIN TP=%4d %4d / GRP=%4d", k + 1, j + 1, rk.eTpNo, rj.sTpNo,
                        tPtSP[rj.sTpNo - 1].grpNo);
            rk.eTpNo = rj.eTpNo;
            rj.flag = RNG_MERGED;
        }
    }
    int32_t cnt = 0;
    for (int32_t k = 0; k < n; ++k)
        if (rngSP[k].flag != RNG_MERGED) rngSP[cnt++] = rngSP[k];
    // Across the seam: the last range runs on into the first
    if (wrap && cnt > 0) {
        rng& fst = rngSP[0];
        rng& lst = rngSP[cnt - 1];
        const Pos e = E(lst), s = S(fst);
        const bool near = kq::vec::distSq3(P(lst.eTpNo), P(fst.sTpNo)) < dtol;
        if (s.seg < e.seg || (s.seg == e.seg && s.par <= e.par) || near) {
            glbUniFGrp(lst.eTpNo, fst.sTpNo, numTPt, tPtSP, numGrpP);
            if (cnt == 1) {
                // One range reaching round to its own start: nothing left
                cnt = 0;
            } else {
                // The first range takes over the last one's start, so the joined range wraps and
                // the last entry falls off the count.
                fst.sTpNo = lst.sTpNo;
                --cnt;
            }
        }
    }
    *numRngP = cnt;
    return f.ret(0);
}
