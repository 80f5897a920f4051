// Merge of coincident boundaries measured on their kernel curves.
#include "KQglbEdgInt.h"
#include "KQglbMem.h"
#include "entsup.h"
#include "fk.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74556, "KQglbChkEdgCa"};

// Within this distance of the other curve a boundary's middle point shows
// the two lying along each other.
constexpr double kMidTol = 0.05;

// Position codes of a nearest point (FkPntNeaCrvLst).
enum { NEA_START = 1, NEA_END = 2, NEA_INSIDE = 3 };
// End positions of a boundary end on the other curve.
enum { POS_NONE = 0, POS_START = 1, POS_END = 2, POS_BEYOND_START = 3, POS_BEYOND_END = 4 };

int32_t glbErr(int32_t sts, const char* label, int32_t callee) { return errIn(kDsc.name, sts, label, callee); }

// A curve box (min corner, max corner) against a loop box (interleaved):
// 1 apart by more than margin on some axis, 2 otherwise.
int32_t glbChkCrvBoxLp(const double crv[6], const double lop[6], double margin) {
    for (int k = 0; k < 3; ++k)
        if (lop[2 * k + 1] < crv[k] - margin || crv[3 + k] + margin < lop[2 * k]) return 1;
    return 2;
}

// Two curve boxes (min corner, max corner): 1 apart, 2 otherwise.
int32_t glbChkCrvBox2(const double a[6], const double b[6], double margin) {
    for (int k = 0; k < 3; ++k)
        if (b[3 + k] < a[k] - margin || a[3 + k] + margin < b[k]) return 1;
    return 2;
}

// A curve whose box the kernel has not made yet cannot be told apart.
bool glbCrvNearLp(const ycrvSP* c, const double lop[6], double margin) {
    return c->boxflg != 1 || glbChkCrvBoxLp(c->boxA, lop, margin) == 2;
}
bool glbCrvNear(const ycrvSP* a, const ycrvSP* b, double margin) {
    return a->boxflg != 1 || b->boxflg != 1 || glbChkCrvBox2(a->boxA, b->boxA, margin) == 2;
}

bool glbCand(const edgBndInf& b) { return b.outFlg != 0 && b.outFlg != EDG_OUT_NOT; }

// The nearest point of p on curve c: distance, end flag, position code
// and parameter of the first result; the kernel's list released at once.
struct Near {
    double dist = 0.0, prm = 0.0;
    int32_t endflg = 0, pos = 0;
};
int32_t glbNear(const double* p, const ycrvSP* c, const double* tolA, Near* n) {
    FkNeaLst* lst = nullptr;
    const int32_t rc = FkPntNeaCrvLst(3, p, c, tolA, &n->dist, &n->endflg, &lst);
    const bool got = rc == 0 && lst && lst->num > 0;
    if (got) n->pos = lst->entA[0].pos, n->prm = lst->entA[0].prm;
    EsFreeNeaLst(lst);
    return rc != 0 ? rc : got ? 0 : -1;
}

// Division records of every group, loop and boundary, undivided.
struct DivRecs {
    int32_t num = 0;
    GSfDiv* div = nullptr;
    ~DivRecs() { release(); }
    // 0, or CHKEDGCA_MEM with the line printed.
    int32_t make(int32_t numGrp, const edgGSfInf* gsf) {
        div = static_cast<GSfDiv*>(RsMemCAlloc(kDsc.trcno, sizeof(GSfDiv) * static_cast<size_t>(numGrp)));
        if (!div) return glbErr(CHKEDGCA_MEM, "RsMemAlloc GSfDiv", 0);
        num = numGrp;
        for (int32_t g = 0; g < numGrp; ++g) {
            const edgGSfInf& G = gsf[g];
            if (G.numLop <= 0 || !G.lopSP) continue;
            div[g].lopDivSP = static_cast<LopDiv*>(RsMemCAlloc(kDsc.trcno, sizeof(LopDiv) * static_cast<size_t>(G.numLop)));
            if (!div[g].lopDivSP) return glbErr(CHKEDGCA_MEM, "RsMemAlloc LopDiv", 0);
            div[g].numLop = G.numLop;
            for (int32_t l = 0; l < G.numLop; ++l) {
                const edgLopInf& L = G.lopSP[l];
                if (L.numBnd <= 0 || !L.bndSP) continue;
                LopDiv& ld = div[g].lopDivSP[l];
                ld.bndDivSP = static_cast<BndDiv*>(RsMemCAlloc(kDsc.trcno, sizeof(BndDiv) * static_cast<size_t>(L.numBnd)));
                if (!ld.bndDivSP) return glbErr(CHKEDGCA_MEM, "RsMemAlloc BndDiv", 0);
                ld.numBnd = L.numBnd;
                for (int32_t b = 0; b < L.numBnd; ++b) ld.bndDivSP[b] = BndDiv{L.bndSP[b].bndId, 1, nullptr, nullptr, nullptr, nullptr, nullptr};
            }
        }
        return 0;
    }
    // Every area tried; the label of the first failing release, or null.
    const char* release() {
        if (!div) return nullptr;
        const char* bad = nullptr;
        auto rel = [&](void* p, const char* label) {
            if (p && RsMemFree(p) != 0 && !bad) bad = label;
        };
        for (int32_t g = 0; g < num; ++g) {
            for (int32_t l = 0; l < div[g].numLop && div[g].lopDivSP; ++l) {
                LopDiv& L = div[g].lopDivSP[l];
                for (int32_t b = 0; b < L.numBnd && L.bndDivSP; ++b) {
                    rel(L.bndDivSP[b].divprm, "RsMemFree divprm");
                    rel(L.bndDivSP[b].divPly, "RsMemFree divPly");
                    rel(L.bndDivSP[b].outflg, "RsMemFree outflg");
                }
                rel(L.bndDivSP, "RsMemFree BndDiv");
            }
            rel(div[g].lopDivSP, "RsMemFree LopDiv");
        }
        rel(div, "RsMemFree GSfDiv");
        div = nullptr;
        return bad;
    }
    BndDiv* of(int32_t g, int32_t l, int32_t b) {
        LopDiv* L = div[g].lopDivSP ? &div[g].lopDivSP[l] : nullptr;
        return L && L->bndDivSP && b < L->numBnd ? &L->bndDivSP[b] : nullptr;
    }
};

// Indices of one side of a pair, for the trace.
struct Idx {
    int32_t g, l, b;
};

// The end position of a projected end: on the range's start or end
// within chkTol, or beyond one of them.
int32_t glbEndPos(const Near& n, double chkTol) {
    if (n.endflg == 0) {
        if (n.dist > chkTol) return POS_NONE;
        return n.pos == NEA_START ? POS_START : n.pos == NEA_END ? POS_END : POS_NONE;
    }
    return n.pos == NEA_START ? POS_BEYOND_START : n.pos == NEA_END ? POS_BEYOND_END : POS_NONE;
}

// The class of b against b2 from the division flags and end positions
// (first match), and whether b2 then lies wholly on b.
int32_t glbClass(int32_t sdiv, int32_t ediv, int32_t spos, int32_t epos, bool* b2Covered) {
    *b2Covered = false;
    if (sdiv && ediv) return *b2Covered = true, MRG_MIDDLE;
    if ((spos == POS_START && ediv) || (epos == POS_START && sdiv)) return *b2Covered = true, MRG_START;
    if ((spos == POS_END && ediv) || (epos == POS_END && sdiv)) return *b2Covered = true, MRG_END;
    if ((spos == POS_BEYOND_START && ediv) || (epos == POS_BEYOND_START && sdiv)) return MRG_START;
    if ((spos == POS_BEYOND_END && ediv) || (epos == POS_BEYOND_END && sdiv)) return MRG_END;
    return MRG_NONE;
}

// One ordered pair: b2's ends measured on b's curve. *inside becomes 1
// when an end of b2 fell inside b.
int32_t glbPair(edgBndInf& b, edgBndInf& b2, Idx i, Idx i2, double chkTol, const double* tolA, BndDiv* bdiv,
                int32_t* inside) {
    kq::dbgLine("bndId:[%d] - [%d]", b.bndId, b2.bndId);
    Near s, e;
    if (int32_t rc = glbNear(b2.spnt, b.ycvSP, tolA, &s); rc != 0)
        return glbErr(CHKEDGCA_NEAR, "FkPntNeaCrvLst stPnt", rc);
    kq::dbgLine("1:[%d][%d][%d] - [%d][%d][%d] sdist = %.16f", i.g, i.l, i.b, i2.g, i2.l, i2.b, s.dist);
    kq::dbgLine("ends_flag:%d", s.endflg);
    if (int32_t rc = glbNear(b2.epnt, b.ycvSP, tolA, &e); rc != 0)
        return glbErr(CHKEDGCA_NEAR, "FkPntNeaCrvLst edPnt", rc);
    kq::dbgLine("2:[%d][%d][%d] - [%d][%d][%d] edist = %.16f", i.g, i.l, i.b, i2.g, i2.l, i2.b, e.dist);
    kq::dbgLine("ends_flag:%d", e.endflg);
    const int32_t sdiv = s.endflg == 0 && s.pos == NEA_INSIDE && s.dist <= chkTol ? 1 : 0;
    const int32_t ediv = e.endflg == 0 && e.pos == NEA_INSIDE && e.dist <= chkTol ? 1 : 0;
    const int32_t spos = glbEndPos(s, chkTol), epos = glbEndPos(e, chkTol);
    const int32_t num = sdiv + ediv;
    if (num > 0) *inside = 1;
    kq::dbgLine("num:%d sdivflg:%d edivflg:%d", num, sdiv, ediv);
    kq::dbgLine("stonflg:%d edonflg:%d", spos, epos);

    if (num > 0) {
        // One end inside and the other nowhere on b: not along b.
        if (num == 1 && ((sdiv && epos == POS_NONE) || (ediv && spos == POS_NONE))) return 0;
        bool covered = false;
        const int32_t cls = glbClass(sdiv, ediv, spos, epos, &covered);
        if (covered) b2.outFlg = EDG_OUT_NOT;
        if (!bdiv) return 0;
        if (int32_t rc = KQglbCreDivInf(&b, num + bdiv->divnum, sdiv, s.prm, ediv, e.prm, cls, &bdiv); rc != 0)
            return glbErr(CHKEDGCA_CREDIV, "KQglbCreDivInf", rc);
        return 0;
    }

    // No end inside: the same edge (b2's ends on b's ends), or b2 reaching
    // past b, shows in b's middle point lying on b2.
    const bool same = (spos == POS_START && epos == POS_END) || (spos == POS_END && epos == POS_START);
    if (!same && s.pos == e.pos) return 0;
    Near m;
    if (int32_t rc = glbNear(b.mpnt, b2.ycvSP, tolA, &m); rc != 0)
        return glbErr(CHKEDGCA_NEAR, "FkPntNeaCrvLst midPnt", rc);
    kq::dbgLine("3:[%d][%d][%d] - [%d][%d][%d] mdist = %.16f", i.g, i.l, i.b, i2.g, i2.l, i2.b, m.dist);
    if (m.dist > kMidTol) return 0;
    b.outFlg = EDG_OUT_NOT;
    if (same) b2.outFlg = EDG_OUT_NOT;
    return 0;
}

// Every examined pair of boundaries of the edge information, in the
// order of groups, loops and boundaries, both ways round.
int32_t glbPairs(int32_t numGrp, edgGSfInf* gsf, double chkTol, const double* tolA, DivRecs& dr, int32_t* inside) {
    for (int32_t g = 0; g < numGrp; ++g) {
        edgGSfInf& G = gsf[g];
        if (G.numLop <= 0 || !G.lopSP) continue;
        for (int32_t g2 = 0; g2 < numGrp; ++g2) {
            edgGSfInf& G2 = gsf[g2];
            if (G2.numLop <= 0 || !G2.lopSP || glbChkBoxOvl(G.box, G2.box, chkTol) != 2) continue;
            for (int32_t l = 0; l < G.numLop; ++l) {
                edgLopInf& L = G.lopSP[l];
                if (L.numBnd <= 0 || !L.bndSP || glbChkBoxOvl(L.box, G2.box, chkTol) != 2) continue;
                for (int32_t l2 = 0; l2 < G2.numLop; ++l2) {
                    edgLopInf& L2 = G2.lopSP[l2];
                    if (L2.numBnd <= 0 || !L2.bndSP || glbChkBoxOvl(L2.box, L.box, chkTol) != 2) continue;
                    for (int32_t b = 0; b < L.numBnd; ++b) {
                        edgBndInf& B = L.bndSP[b];
                        if (!B.ycvSP || !glbCrvNearLp(B.ycvSP, L2.box, chkTol)) continue;
                        for (int32_t b2 = 0; b2 < L2.numBnd; ++b2) {
                            if (g2 == g && l2 == l && b2 == b) continue;
                            edgBndInf& B2 = L2.bndSP[b2];
                            if (!B2.ycvSP || !(glbCand(B) || glbCand(B2)) || !glbCrvNear(B.ycvSP, B2.ycvSP, chkTol))
                                continue;
                            if (int32_t rc = glbPair(B, B2, {g, l, b}, {g2, l2, b2}, chkTol, tolA, dr.of(g, l, b), inside);
                                rc != 0)
                                return rc;
                        }
                    }
                }
            }
        }
    }
    return 0;
}

}  // namespace

extern "C" int32_t KQglbChkEdgCa(int32_t numGrpSrf, double chkTol, double* tolA, edgGSfInf** grpSPP) {
    kq::Frame frm(kDsc);
    kq::dbgLine("numGrpSrf = %d, chkTol = %f", numGrpSrf, chkTol);
    if (!tolA || !grpSPP || !*grpSPP || numGrpSrf <= 0) return frm.ret(CHKEDGCA_OK);
    edgGSfInf* gsf = *grpSPP;

    // Division records of every boundary.
    DivRecs dr;
    if (int32_t rc = dr.make(numGrpSrf, gsf); rc != 0) return frm.ret(rc);

    // Every pair measured; then the divided boundaries replaced by their
    // pieces.
    int32_t inside = 0;
    if (int32_t rc = glbPairs(numGrpSrf, gsf, chkTol, tolA, dr, &inside); rc != 0) return frm.ret(rc);
    if (int32_t rc = KQglbSetDivInf(numGrpSrf, tolA, dr.div, grpSPP); rc < 0)
        return frm.ret(glbErr(CHKEDGCA_SETDIV, "KQglbSetDivInf", rc));

    // The division records go.
    if (const char* bad = dr.release()) return frm.ret(glbErr(CHKEDGCA_FREE, bad, -2));
    return frm.ret(inside ? CHKEDGCA_INSIDE : CHKEDGCA_OK);
}
