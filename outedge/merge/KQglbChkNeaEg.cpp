// Resolution of the merge entries of one loop's boundaries.
#include <algorithm>
#include <vector>

#include "KQglbEdgInt.h"

using namespace kq::oe;

namespace {

// Settles which merge entries survive when a boundary has two or more of them. Boundaries are
// taken in turn: the flags are counted, then the whole-match or the partial-match resolver clears
// outflg of the losers, mainly by distance. Records refer to each other through mrgInf, so a
// cancelled entry is also cleared in its partner's record. Flags change in place and later
// boundaries see them, so the order of boundaries affects the result.
constexpr RsTrcDsc kDsc{74684, "KQglbChkNeaEg"};

// Partner entries point back to m when their record has m's edge id.
bool glbBack(const bndMrgInf* p, int32_t j, const bndMrgInf* m) {
    return p->mrgInf[j] && p->mrgInf[j]->bndId == m->bndId;
}

// Clears each entry of the partner that refers to m, as one partner may hold several; m's own flag
// is left to the caller.
void glbCancelBack(bndMrgInf* m, int32_t k) {
    bndMrgInf* p = m->mrgInf[k];
    if (!p) return;
    for (int32_t j = 0; j < p->mrgnum; ++j)
        if (glbBack(p, j, m)) p->outflg[j] = MRG_NONE;
}

void glbCancel(bndMrgInf* m, int32_t k) {
    m->outflg[k] = MRG_NONE;
    glbCancelBack(m, k);
}

void glbDump(const edgLopInf* lop, const lopMrgInf* lm) {
    if (!kq::dbgOn()) return;
    for (int32_t b = 0; b < lm->numBnd; ++b) {
        const bndMrgInf* m = lm->bndmrgInfSPP[b];
        if (!m) continue;
        kq::dbgLine("%d/%d\tbndId:[%d]", b, lm->numBnd, lop && b < lop->numBnd ? lop->bndSP[b].bndId : m->bndId);
        for (int32_t k = 0; k < m->mrgnum; ++k) {
            kq::dbgLine("%d/%d", k, m->mrgnum);
            kq::dbgLine("prm  : %f - %f", m->sdivprm[k], m->edivprm[k]);
            kq::dbgLine("dist : %f", m->dist[k]);
            kq::dbgLine("flg : %d, bndId:[%d]", m->outflg[k], m->mrgInf[k] ? m->mrgInf[k]->bndId : 0);
        }
    }
}

// Keeps one entry w, the nearest whose partner has no closer whole match elsewhere. With distances
// 0.02 and 0.05, and the first partner matched whole to another boundary at 0.01, the first entry
// is passed over and the second wins.
void glbWhole(bndMrgInf* m, int32_t bflg) {
    double best = 1.0e7;
    int32_t w = -1, wchk = 0;
    for (int32_t k = 0; k < m->mrgnum; ++k) {
        if (bflg == 1 && m->outflg[k] != MRG_WHOLE) continue;
        const bndMrgInf* p = m->mrgInf[k];
        if (!p) continue;
        int32_t chkflg = 0;
        bool eligible = true;
        for (int32_t j = 0; j < p->mrgnum; ++j) {
            if (glbBack(p, j, m)) {
                // Remembered for the clean-up below: a back entry that is not whole spares the
                // partner's other partial entries.
                if (p->outflg[j] != MRG_WHOLE) chkflg = 1;
            } else if (p->outflg[j] == MRG_WHOLE && p->dist[j] < m->dist[k]) {
                eligible = false;
            }
        }
        if (eligible && m->dist[k] < best) best = m->dist[k], w = k, wchk = chkflg;
    }
    kq::dbgLine("chkNo:%d, chkflg:%d, bndId:[%d]", w, wchk, m->bndId);
    if (w < 0) {
        for (int32_t k = 0; k < m->mrgnum; ++k) glbCancel(m, k);
        return;
    }
    for (int32_t k = 0; k < m->mrgnum; ++k)
        if (k != w) glbCancel(m, k);
    bndMrgInf* p = m->mrgInf[w];
    for (int32_t j = 0; j < p->mrgnum; ++j) {
        if (glbBack(p, j, m)) continue;
        if (wchk == 0 || p->outflg[j] == MRG_WHOLE) {
            kq::dbgLine("chk-bndId:%d", p->mrgInf[j] ? p->mrgInf[j]->bndId : 0);
            glbCancel(p, j);
        }
    }
}

struct Ivl {
    double a, b;
};

// Intervals conflict when one contains the other, with no tolerance, or when they overlap by more
// than 0.001. So 0-0.5 and 0.5-1 merely touch and pass, while 0-0.5 and 0.4-1 overlap by 0.1 and
// conflict.
bool glbConflict(const Ivl& x, const Ivl& y) {
    if ((x.a <= y.a && y.b <= x.b) || (y.a <= x.a && x.b <= y.b)) return true;
    if (x.a <= y.a && y.a <= x.b && x.b <= y.b && std::fabs(y.a - x.b) > 0.001) return true;
    if (y.a <= x.a && x.a <= y.b && y.b <= x.b && std::fabs(x.a - y.b) > 0.001) return true;
    return false;
}

void glbPartial(bndMrgInf* m, const edgBndInf* bnd) {
    int32_t ot1 = 0, ot3 = 0;
    std::vector<Ivl> iv(static_cast<size_t>(m->mrgnum));
    for (int32_t k = 0; k < m->mrgnum; ++k) {
        if (m->outflg[k] == MRG_START) ++ot1;
        if (m->outflg[k] == MRG_END) ++ot3;
        // Parameters may run backwards, so the ends are put in order; a start or end match is then
        // stretched to the boundary's own limit.
        Ivl v{std::min(m->sdivprm[k], m->edivprm[k]), std::max(m->sdivprm[k], m->edivprm[k])};
        if (bnd && m->outflg[k] == MRG_START) v.a = bnd->prm[0];
        if (bnd && m->outflg[k] == MRG_END) v.b = bnd->prm[1];
        iv[k] = v;
    }
    int32_t cflg = 0;
    for (int32_t i = 0; i < m->mrgnum && !cflg; ++i)
        for (int32_t j = 0; j < m->mrgnum && !cflg; ++j)
            if (i != j && glbConflict(iv[i], iv[j])) cflg = 1;
    kq::dbgLine("cflg:%d ot1flg:%d ot3flg:%d", cflg, ot1, ot3);
    // One start and one end match can both stand, even where they overlap.
    if (!cflg || (m->mrgnum == 2 && ot1 == 1 && ot3 == 1)) return;
    for (int32_t i = 0; i < m->mrgnum; ++i) {
        for (int32_t j = 0; j < i; ++j) {
            if (m->outflg[j] == MRG_NONE || !glbConflict(iv[i], iv[j])) continue;
            kq::dbgLine("mrgNo:%d, wMrgNo:%d", i, j);
            // The farther of two conflicting entries loses; at equal distance neither is cancelled
            // here.
            if (m->dist[i] < m->dist[j]) m->outflg[j] = MRG_NONE;
            else if (m->dist[i] > m->dist[j]) m->outflg[i] = MRG_NONE;
        }
    }
    for (int32_t k = 0; k < m->mrgnum; ++k) {
        bndMrgInf* p = m->mrgInf[k];
        if (!p) continue;
        if (m->outflg[k] == MRG_NONE) {
            glbCancelBack(m, k);
            continue;
        }
        for (int32_t j = 0; j < p->mrgnum; ++j) {
            const bndMrgInf* tgt = p->mrgInf[j];
            if (glbBack(p, j, m) || p->outflg[j] == MRG_WHOLE || !tgt) continue;
            if (tgt->mrgnum > 0 && tgt->outflg[0] != MRG_WHOLE) {
                kq::dbgLine("wMrgNo:%d chk-bndId:%d, outflgP:%d", j, tgt->bndId, p->outflg[j]);
                glbCancel(p, j);
            }
        }
    }
}

}  // namespace

extern "C" int32_t KQglbChkNeaEg(edgLopInf* lop, lopMrgInf** mrgPP) {
    kq::Frame frm(kDsc);
    if (!mrgPP || !*mrgPP || !(*mrgPP)->bndmrgInfSPP) return frm.ret(0);
    lopMrgInf* lm = *mrgPP;
    kq::dbgLine("-----ChkNeaEg Start-----");
    glbDump(lop, lm);
    for (int32_t b = 0; b < lm->numBnd; ++b) {
        bndMrgInf* m = lm->bndmrgInfSPP[b];
        if (!m || m->mrgnum < 2) continue;
        // Without a matching loop boundary bnd stays null, and the partial intervals keep the
        // entries' own limits.
        const edgBndInf* bnd = lop && lop->bndSP && b < lop->numBnd ? &lop->bndSP[b] : nullptr;
        int32_t aflg = 0, bflg = 0, outnum = 0;
        double divdst = 0.0, chkdst = 1.0e7;
        for (int32_t k = 0; k < m->mrgnum; ++k) {
            const int32_t c = m->outflg[k];
            if (c == MRG_WHOLE) aflg = 1;
            // divdst holds the last partial distance, which is the survivor's own when just one
            // entry is left.
            if (c != MRG_NONE && c != MRG_WHOLE) bflg = 1, divdst = m->dist[k];
            if (c == MRG_NONE) {
                ++outnum;
                chkdst = std::min(chkdst, m->dist[k]);
                glbCancelBack(m, k);
            }
        }
        kq::dbgLine("aflg:%d, bflg:%d, outnum:%d", aflg, bflg, outnum);
        kq::dbgLine("chkdst:%f, divdst:%f", chkdst, divdst);
        if (outnum > 0) {
            if (outnum == m->mrgnum) continue;
            // A lone partial survivor must not be farther than the nearest cancelled entry: at
            // 0.04 against a cancelled 0.01 it is dropped too, while a lone whole match stays.
            if (m->mrgnum - outnum == 1) {
                if (aflg == 0 && bflg == 1 && divdst > chkdst)
                    for (int32_t k = 0; k < m->mrgnum; ++k)
                        if (m->outflg[k] != MRG_NONE && m->outflg[k] != MRG_WHOLE) glbCancel(m, k);
                continue;
            }
        }
        if (aflg == 1) glbWhole(m, bflg);
        else if (bflg == 1) glbPartial(m, bnd);
    }
    glbDump(lop, lm);
    kq::dbgLine("-----ChkNeaEg End-----");
    return frm.ret(0);
}
