// The boundary model of one boundary line: side models, side polylines
// aligned to common stations, cross-sections with pins, cut and vertical
// extension, assembled into one kind-2 model block.
#include <cmath>
#include <cstdlib>

#include "KQglbBdInt.h"
#include "KQglbBdJob.h"

namespace {
const RsTrcDsc kDsc = {78413, "KQglbBdMdlCre"};
constexpr const char* kName = "KQglbBdMdlCre";

// Everything a request holds until it returns: released on every path.
struct Request {
    // Has to start zeroed: the arena makes its first block when curblk is null, and nblk tells the
    // destructor whether there is anything to release.
    memctr arena{};
    // The side models are released with std::free, so whatever fills these two pointers must hand
    // over malloc memory.
    mdlSP* lft = nullptr;
    mdlSP* rgt = nullptr;
    itphdrSP* hdr = nullptr;
    ~Request() {
        std::free(lft);
        std::free(rgt);
        // hdr gets no release of its own, but its section array does. This runs before the arena
        // goes, while hdr can still be read.
        if (hdr && hdr->itpLinSP) RsMemFree(hdr->itpLinSP);
        if (arena.nblk > 0) KQglbBdMemCtr(&arena, BD_MEM_FREE, 0, nullptr);
    }
};

// The decisions of one request.
struct Flags {
    // sflg tells which side models exist: 1 both, 2 left, 3 right. cflg tells which of them lie on
    // offset-flagged faces: 0 none, 1 right, 2 left and 3 both for two sides, 4 right and 5 left
    // for one side. wctyp is cretyp, or 3 to 7 once a flagged side is found.
    int32_t chkflg = BD_CHK_NONE, sflg = 0, cflg = 0, wctyp = 0;
    bool fbk = false, ldir = false, rdir = false;
};

// Goes by the side models that were really made, not by cretyp: a BD_BOTH request with only a left
// model is handled as left-sided. If its face is flagged, the result is sflg 2, cflg 5, wctyp 6.
// At least one model must exist, as two null pointers would pass for two sides.
void glbSides(const Request& q, int32_t cretyp, const bndlinSP* line, Flags& f) {
    f.wctyp = cretyp;
    const bool lf = kq::bd::ofsFlagged(line->lsfid), rf = kq::bd::ofsFlagged(line->rsfid);
    if (q.lft && !q.rgt) {
        f.sflg = 2;
        if (lf) f.cflg = 5, f.wctyp = 6;
    } else if (!q.lft && q.rgt) {
        f.sflg = 3;
        if (rf) f.cflg = 4, f.wctyp = 7;
    } else {
        f.sflg = 1;
        if (lf && rf) f.cflg = 3, f.wctyp = 3;
        else if (lf) f.cflg = 2, f.wctyp = 4;
        else if (rf) f.cflg = 1, f.wctyp = 5;
    }
    kq::dbgLine("sflg:%d cflg:%d wctyp:%d", f.sflg, f.cflg, f.wctyp);
}

int32_t glbErr(int32_t sts, const char* label) { return kq::bd::failAt(kName, sts, label); }

// A sampled side; 10 notes the fall-back on the line itself.
int32_t glbSmp(Request& q, bndlinSP* line, mdlSP* m, int32_t lr, int32_t ofsdir, double ofsval,
               int32_t dir, double* tolA, plylinSP** out, Flags& f, bool* vert = nullptr) {
    const int32_t st = KQglbBdPlySmp(&q.arena, line, m, lr, ofsdir, ofsval, dir, tolA, out);
    // Only negative codes are failures; the positive ones tested below still come with a polyline.
    if (st < 0) return glbErr(BDMDLCRE_SMP, "KQglbBdPlySmp");
    // Set but never cleared, so one fall-back among several samplings is remembered for the result
    // code.
    if (st == BDPLYSMP_FALLBACK) f.fbk = true;
    if (vert) *vert = st == BDPLYSMP_VERTICAL;
    return 0;
}

int32_t glbVct(bndlinSP* line, double* tolA, plylinSP* bas) {
    return KQglbBdPlyVct(line->bndid, line, 0, tolA, bas) != 0 ? glbErr(BDMDLCRE_VCT, "KQglbBdPlyVct") : 0;
}

int32_t glbHri(Request& q, int32_t lr, int32_t ofsdir, double ofsval, double* tolA, plylinSP* bas,
               plylinSP* side, plylinSP** out, int32_t* prdflg) {
    const int32_t st = KQglbBdPlyHri(&q.arena, lr, ofsdir, ofsval, tolA, bas, side, out);
    if (st < 0) return glbErr(BDMDLCRE_HRI, "KQglbBdPlyHri");
    // A vertical side cancels the drop; the request's own prdflg is changed through the pointer,
    // and the drop step later sees 0.
    if (st == BDPLYHRI_VERTICAL) *prdflg = 0;
    return 0;
}

// The virtual other side of a flagged one-sided model.
int32_t glbVirtual(Request& q, bndlinSP* line, int32_t lr, int32_t ofsdir, double ofsval,
                   double* tolA, plylinSP* side, plylinSP** bas, plylinSP** other, int32_t* prdflg) {
    // The missing side has no model to sample, so its polyline is derived from the line and the
    // sampled side. The base and that side go through KQglbBdPlyCpy in both directions before the
    // other side is built from the two.
    if (KQglbBdPlyChg(&q.arena, line, bas) != 0) return glbErr(BDMDLCRE_CHG, "KQglbBdPlyChg");
    // At 1e-14 only added points that practically coincide with a neighbour go. Either measure is
    // enough: an added point at the same station parameter as its neighbour is unlinked whatever
    // the distance.
    if (KQglbBdPlyDel(side, 1e-14, 1e-14) != 0) return glbErr(BDMDLCRE_DEL, "KQglbBdPlyDel");
    if (KQglbBdPlyCpy(&q.arena, *bas, side) != 0 || KQglbBdPlyCpy(&q.arena, side, *bas) != 0)
        return glbErr(BDMDLCRE_CPY, "KQglbBdPlyCpy");
    if (int32_t e = glbVct(line, tolA, *bas)) return e;
    return glbHri(q, lr, ofsdir, ofsval, tolA, *bas, side, other, prdflg);
}

// The polylines live in the request's arena and must not be used after the Request is gone.
struct Plys {
    plylinSP* bas = nullptr;
    plylinSP* lft = nullptr;
    plylinSP* rgt = nullptr;
};

// Side polylines of a one-sided request: side lr (1 left, 2 right).
int32_t glbOneSided(Request& q, bndlinSP* line, int32_t lr, int32_t ofsdir, double ofsval,
                    int32_t cretyp2, double* tolA, Plys& p, Flags& f, int32_t* prdflg) {
    mdlSP* m = lr == 1 ? q.lft : q.rgt;
    const int32_t dir = lr == 1 ? 0 : 1;
    // References, so that filling own and other fills the matching members of p for either side.
    plylinSP*& own = lr == 1 ? p.lft : p.rgt;
    plylinSP*& other = lr == 1 ? p.rgt : p.lft;
    if (int32_t e = glbSmp(q, line, m, lr, ofsdir, ofsval, dir, tolA, &own, f)) return e;
    // 5 is the flagged left side and 4 the flagged right one, as glbSides sets them.
    if (f.cflg == (lr == 1 ? 5 : 4))
        return glbVirtual(q, line, lr == 1 ? 3 : 4, ofsdir, ofsval, tolA, own, &p.bas, &other, prdflg);
    if (cretyp2 == 1) {
        // The other side comes from the same side model with the offset turned round, so
        // KQglbBdPlyHri is not needed and prdflg stays as it is.
        const int32_t opp = ofsdir == BD_OFS_ALONG ? BD_OFS_AGAINST : BD_OFS_ALONG;
        if (int32_t e = glbSmp(q, line, m, lr, opp, ofsval, dir, tolA, &other, f)) return e;
        if (int32_t e = glbSmp(q, line, m, lr, BD_OFS_NONE, 0.0, dir, tolA, &p.bas, f)) return e;
        return glbVct(line, tolA, p.bas);
    }
    // In the plain case the base is the side sampled without offset, and the missing side is
    // derived from it and the offset side.
    if (int32_t e = glbSmp(q, line, m, lr, BD_OFS_NONE, 0.0, dir, tolA, &p.bas, f)) return e;
    if (int32_t e = glbVct(line, tolA, p.bas)) return e;
    return glbHri(q, lr, ofsdir, ofsval, tolA, p.bas, own, &other, prdflg);
}

int32_t glbTwoSided(Request& q, bndlinSP* line, int32_t ofsdir, double ofsval, double* tolA,
                    Plys& p, Flags& f) {
    // The order matters: the left side is thinned and matched with the base before the right one
    // is sampled, the two sides are then merged, and the base is matched with the merged left side
    // last. Each step works on the stations left by the one before.
    if (KQglbBdPlyChg(&q.arena, line, &p.bas) != 0) return glbErr(BDMDLCRE_CHG, "KQglbBdPlyChg");
    if (int32_t e = glbSmp(q, line, q.lft, 1, ofsdir, ofsval, 0, tolA, &p.lft, f, &f.ldir)) return e;
    if (KQglbBdPlyDel(p.lft, 1e-14, 1e-14) != 0) return glbErr(BDMDLCRE_DEL, "KQglbBdPlyDel");
    if (KQglbBdPlyCpy(&q.arena, p.bas, p.lft) != 0) return glbErr(BDMDLCRE_CPY, "KQglbBdPlyCpy");
    if (int32_t e = glbSmp(q, line, q.rgt, 2, ofsdir, ofsval, 1, tolA, &p.rgt, f, &f.rdir)) return e;
    const int32_t mr = KQglbBdPlyMrg(&q.arena, p.lft, p.rgt);
    if (mr < 0) return glbErr(BDMDLCRE_MRG, "KQglbBdPlyMrg");
    // Replaces an earlier flatness result, so such a line is no longer treated as flat.
    if (mr == BDPLYMRG_EXTENDED) f.chkflg = BD_CHK_EXTEND;
    if (KQglbBdPlyCpy(&q.arena, p.lft, p.bas) != 0) return glbErr(BDMDLCRE_CPY, "KQglbBdPlyCpy");
    return glbVct(line, tolA, p.bas);
}

// The vertical strip of a request without offset.
int32_t glbStrip(Request& q, bndlinSP* line, const Flags& f, int32_t prdflg, double prdpos,
                 double uplval, double uprval, double* tolA, mdlSP** out) {
    Flags g = f;
    plylinSP* bas = nullptr;
    if (f.sflg == 2) {
        if (int32_t e = glbSmp(q, line, q.lft, 1, BD_OFS_NONE, 0.0, 0, tolA, &bas, g)) return e;
    } else if (f.sflg == 3) {
        if (int32_t e = glbSmp(q, line, q.rgt, 2, BD_OFS_NONE, 0.0, 1, tolA, &bas, g)) return e;
    } else if (KQglbBdPlyChg(&q.arena, line, &bas) != 0) {
        return glbErr(BDMDLCRE_CHG, "KQglbBdPlyChg");
    }
    // The argument rules let at most one of the two heights be above 0, so this picks the one that
    // was given.
    if (uplval <= 0.0) uplval = uprval;
    int32_t pos = 0;
    double val = uplval;
    // The sign of pos carries the side, negative for a right-sided request. With sflg 3, prdflg 1
    // and prdpos -10 the call gets pos -2 and val -10. Other prdflg values than 1 and 2 keep pos 0
    // and the raise height.
    if (prdflg == 1) pos = f.sflg == 3 ? -2 : 2, val = prdpos;
    else if (prdflg == 2) pos = f.sflg == 3 ? -1 : 1, val = prdpos;
    line->pos = 1;
    kq::dbgLine("pos:%d", line->pos);
    if (KQglbBdPlnUp(line, bas, pos, val, out) != 0) return glbErr(BDMDLCRE_STRIP, "KQglbBdPlnUp");
    return 0;
}

// Reads line without a null test, so it has to come after the caller's check.
void glbTraceArgs(const bndlinSP* line, int32_t ofsdir, double ofsval, int32_t cretyp,
                  int32_t cretyp2, int32_t cretyp3, int32_t prdflg, double prdpos, double uplval,
                  double uprval) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("\tofsdir=%d ofsval=%g cretyp=%d cretyp2=%d cretyp3=%d", ofsdir, ofsval, cretyp, cretyp2, cretyp3);
    kq::dbgLine("\tprdflg=%d prdpos=%g uplval=%g uprval=%g", prdflg, prdpos, uplval, uprval);
    kq::dbgLine("\tlsfid=%d rsfid=%d svtxid=%d evtxid=%d", line->lsfid, line->rsfid, line->svtxid, line->evtxid);
    kq::dbgLine("\tbndid=%d npnt=%d", line->bndid, line->npnt);
    for (int32_t i = 0; line->pntSP && i < line->npnt; ++i) {
        const bndlinPnt& p = line->pntSP[i];
        kq::dbgLine("(%3d)pntA = %g %g %g", i, p.pntA[0], p.pntA[1], p.pntA[2]);
        kq::dbgLine("lnrmflg:%d rnrmflg:%d", p.lnrmflg, p.rnrmflg);
        if (line->lsfid) kq::dbgLine(" lsnrmA = %g %g %g", p.lsnrmA[0], p.lsnrmA[1], p.lsnrmA[2]);
        if (line->rsfid) kq::dbgLine(" rsnrmA = %g %g %g", p.rsnrmA[0], p.rsnrmA[1], p.rsnrmA[2]);
        kq::dbgLine(" zflg:%d vecflg:%d", p.zflg, p.vecflg);
    }
}

// Drop position of a request, or 0 when the sides cannot tell it.
int32_t glbDropPos(const Flags& f, int32_t prdflg, int32_t cretyp2) {
    // On a flat line the drop moves to position 1 for prdflg 3 and to 2 for prdflg 4.
    if (f.chkflg == BD_CHK_FLAT && (prdflg == 3 || prdflg == 4)) return prdflg - 2;
    // Value 2 cannot come from a caller, as the argument rules allow 0 and 1; KQglbBdMdlCre sets
    // it when cflg is 1 or 2, and cflg then serves as the position.
    if (cretyp2 == 2) return f.cflg;
    if (prdflg >= 3) return prdflg;
    // Left with prdflg 1, a one-sided request drops at its own side; two sides give 0, which the
    // caller refuses.
    return f.sflg == 2 ? 1 : f.sflg == 3 ? 2 : 0;
}

}  // namespace

// Runs the request as one chain: check the arguments, get the side models, bring the side
// polylines to common stations, build the sections, then cut, raise, drop and assemble. The
// Request object holds the intermediate memory, so each step may simply return on failure. The
// output pointer is cleared at the start and set only when a model is complete. Positive outcomes
// such as flat or extended still deliver one.
extern "C" int32_t KQglbBdMdlCre(bndlinSP* line, int32_t ofsdir, double ofsval, int32_t cretyp,
                                 int32_t cretyp2, int32_t cretyp3, int32_t prdflg, double prdpos,
                                 double uplval, double uprval, double chktol,
                                 mdlSP** bndmdlSPP) {
    using namespace kq::bd;
    kq::Frame frm(kDsc);
    if (bndmdlSPP) *bndmdlSPP = nullptr;
    if (!line || !bndmdlSPP || !line->pntSP || line->npnt < 1) return frm.ret(glbErr(BDMDLCRE_ARG, "line"));
    glbTraceArgs(line, ofsdir, ofsval, cretyp, cretyp2, cretyp3, prdflg, prdpos, uplval, uprval);
    const int32_t bndid = line->bndid, lsfid = line->lsfid, rsfid = line->rsfid;
    // The first entry is the distance limit, used by the flatness test and again for the end
    // points below.
    double tolA[2] = {0.01, 0.0002617993877991494};

    // Arguments and flatness.
    int32_t errtyp = 0;
    if (KQglbBdArgChk(bndid, lsfid, rsfid, ofsdir, ofsval, cretyp, cretyp2, cretyp3, prdflg, prdpos,
                      uplval, uprval, chktol, &errtyp) != 0) {
        kq::dumpI("errtyp", errtyp);
        return frm.ret(BDMDLCRE_ARG);
    }
    Flags f;
    if (cretyp == BD_BOTH && lsfid != 0 && rsfid != 0) KQglbBdFltChk(line, ofsdir, ofsval, tolA, &f.chkflg);
    kq::dumpI("chkflg", f.chkflg);

    // Side models.
    Request q;
    const int32_t sm = KQglbBdSrcMdl(line, cretyp, ofsdir, ofsval, chktol, &q.lft, &q.rgt);
    // Tested ahead of the general failure so that it keeps its own result code.
    if (sm == BDSRCMDL_POOL) return frm.ret(glbErr(BDMDLCRE_POOL, "KQglbBdSrcMdl"));
    if (sm < 0) return frm.ret(glbErr(BDMDLCRE_SIDE, "KQglbBdSrcMdl"));
    if (!q.lft && !q.rgt) return frm.ret(glbErr(BDMDLCRE_SIDE, "no side model"));
    glbSides(q, cretyp, line, f);

    // No offset, only an extension: the vertical strip.
    if (ofsdir == BD_OFS_NONE && prdflg > 0 && f.wctyp < 3) {
        mdlSP* strip = nullptr;
        if (int32_t e = glbStrip(q, line, f, prdflg, prdpos, uplval, uprval, tolA, &strip)) return frm.ret(e);
        *bndmdlSPP = strip;
        // The strip is not a member of Request and so outlives it, while the side models and the
        // arena are released on return.
        return frm.ret(f.chkflg == BD_CHK_FLAT ? BDMDLCRE_FLAT : f.chkflg == BD_CHK_DEGEN ? BDMDLCRE_DEGEN
                       : f.fbk ? BDMDLCRE_FALLBACK : BDMDLCRE_OK);
    }

    // Side polylines on common stations.
    Plys p;
    int32_t e = 0;
    // prdflg goes in by address because a vertical side may cancel the drop.
    if (f.sflg == 2) e = glbOneSided(q, line, 1, ofsdir, ofsval, cretyp2, tolA, p, f, &prdflg);
    else if (f.sflg == 3) e = glbOneSided(q, line, 2, ofsdir, ofsval, cretyp2, tolA, p, f, &prdflg);
    else e = glbTwoSided(q, line, ofsdir, ofsval, tolA, p, f);
    if (e) return frm.ret(e);
    kq::dbgLine("rdirflg = %d ldirflg = %d", f.rdir, f.ldir);
    // One flagged face on a flat line switches to the internal type 2 and clears the flat mark.
    // With only the left face flagged, cflg is 2 and a drop later goes to position 2. This must
    // come before the mark is copied to the base polyline.
    if ((f.cflg == 1 || f.cflg == 2) && f.chkflg == BD_CHK_FLAT) cretyp2 = 2, f.chkflg = BD_CHK_NONE;
    kq::dbgLine("cretyp2 = %d", cretyp2);
    // Drop 3 belongs to the right side and 4 to the left; each is cancelled if its side came out
    // vertical. The next line does the same for drop 1 at the single flagged side. A one-sided
    // request never sets rdir or ldir.
    if ((prdflg == 3 && f.rdir) || (prdflg == 4 && f.ldir)) prdflg = 0;
    if ((f.cflg == 1 && prdflg == 1 && f.rdir) || (f.cflg == 2 && prdflg == 1 && f.ldir)) prdflg = 0;

    // Stations and cross-sections.
    p.bas->chkflg = uint8_t(f.chkflg);
    int32_t prov = 0;
    // The right polyline is passed before the left one here, the reverse of the order used
    // elsewhere in this function.
    const int32_t ic = KQglbBdItpCre(&q.arena, bndid, p.bas, p.rgt, p.lft, ofsdir, ofsval, f.wctyp,
                                     cretyp2, cretyp3, chktol, tolA, &q.hdr);
    if (ic < 0) return frm.ret(glbErr(BDMDLCRE_ITP, "KQglbBdItpCre"));
    // Kept apart from chkflg because a drop can still withdraw it; otherwise the result is
    // reported as flat.
    if (ic == BDITPCRE_DEGEN) prov = 1;
    // A gouge flag on the first station cancels the drop for the whole model, except for type 2.
    if (q.hdr->itpnum > 0 && q.hdr->itpLinSP[0].gujFlg != 0 && cretyp2 != 2) prdflg = 0;
    kq::dbgLine("prdflg=%d chkflg=%d cretyp2=%d sflg=%d", prdflg, f.chkflg, cretyp2, f.sflg);

    // Cut and raise.
    if (cretyp3 == 1 && KQglbBdItpCut(&q.arena, cretyp, q.hdr) != 0)
        return frm.ret(glbErr(BDMDLCRE_CUT, "KQglbBdItpCut"));
    // Raising follows the cut, so it works on the sections as the cut left them.
    if (uplval > 0.0) {
        if (KQglbBdPrdUp(&q.arena, 1, uplval, q.hdr) != 0) return frm.ret(glbErr(BDMDLCRE_UP, "KQglbBdPrdUp"));
    } else if (uprval > 0.0) {
        if (KQglbBdPrdUp(&q.arena, 2, uprval, q.hdr) != 0) return frm.ret(glbErr(BDMDLCRE_UP, "KQglbBdPrdUp"));
    }

    // Drop.
    if (prdflg == 1 || (prdflg >= 3 && prdflg <= 6)) {
        // prdflg 2 does not come this far; it has a meaning only for the strip.
        const int32_t pos = glbDropPos(f, prdflg, cretyp2);
        if (pos == 0) return frm.ret(glbErr(BDMDLCRE_ARG, "drop position"));
        line->pos = uint8_t(pos);
        kq::dbgLine("pos:%d", pos);
        // Non-negative codes are all accepted; only a negative one ends the request.
        if (KQglbBdPrdDwn(&q.arena, pos, prdpos, q.hdr) < 0) return frm.ret(glbErr(BDMDLCRE_DWN, "KQglbBdPrdDwn"));
        // A drop ends the flat outcome: the model now reaches the level.
        prov = 0;
        // Without this the switch at the end would still report a flat model.
        if (f.chkflg == BD_CHK_FLAT) f.chkflg = BD_CHK_NONE;
    }

    // Assembly.
    int32_t l = lsfid, r = rsfid;
    // With cretyp2 1 both sides were sampled from one face, so the model names it twice: lsfid 12
    // and rsfid 0 are stored as 12 and 12.
    if (cretyp2 == 1 && f.sflg == 2) r = lsfid;
    if (cretyp2 == 1 && f.sflg == 3) l = rsfid;
    mdlSP* m = nullptr;
    // Refused unless there is one section per base point and all sections have the same number of
    // points, so the steps above must treat every station alike.
    if (KQglbBdMdlChg(q.hdr, p.bas, bndid, l, r, line->svtxid, line->evtxid, ofsdir, &m) != 0)
        return frm.ret(glbErr(BDMDLCRE_ASM, "KQglbBdMdlChg"));

    // How far a one-sided base is off the line's ends.
    if (f.sflg == 2 || f.sflg == 3) {
        // Sampling on the side model can move the base away from the line. With distances 0.02 and
        // 0.005 and the limit 0.01, the start alone is reported as off. Such a finding replaces
        // whatever chkflg held before.
        const double d1 = dist(p.bas->spntSP->pntA, line->pntSP[0].pntA);
        const double d2 = dist(p.bas->epntSP->pntA, line->pntSP[line->npnt - 1].pntA);
        if (d1 > tolA[0] && d2 > tolA[0]) f.chkflg = BD_CHK_OFFBOTH;
        else if (d1 > tolA[0]) f.chkflg = BD_CHK_OFFSTART;
        else if (d2 > tolA[0]) f.chkflg = BD_CHK_OFFEND;
        kq::dbgLine("dist1 = %g dist2 = %g chkflg = %d", d1, d2, f.chkflg);
    }
    *bndmdlSPP = m;
    // Outranks the end-point findings, which may have overwritten chkflg just above.
    if (prov == 1) return frm.ret(BDMDLCRE_FLAT);
    switch (f.chkflg) {
        case BD_CHK_FLAT: return frm.ret(BDMDLCRE_FLAT);
        case BD_CHK_DEGEN: return frm.ret(BDMDLCRE_DEGEN);
        case BD_CHK_EXTEND: return frm.ret(BDMDLCRE_EXTENDED);
        case BD_CHK_OFFBOTH: return frm.ret(BDMDLCRE_OFFBOTH);
        case BD_CHK_OFFSTART: return frm.ret(BDMDLCRE_OFFSTART);
        case BD_CHK_OFFEND: return frm.ret(BDMDLCRE_OFFEND);
        default: break;
    }
    // The fall-back is reported only if no other outcome applies.
    return frm.ret(f.fbk ? BDMDLCRE_FALLBACK : BDMDLCRE_OK);
}
