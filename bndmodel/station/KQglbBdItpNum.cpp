// Stations of a boundary line: one per base point, joining it with the
// matching points of the two sides; corner angle, type, the common number
// of section points, the pin request and the gouge flag of the corner.
#include <cmath>

#include "KQglbBdInt.h"
#include "KQglbBdJob.h"
#include "fk.h"
#include "vadir.h"

namespace {
// Makes the station array in two passes. The first joins base, start and end points, classifies
// each corner and finds the largest point count needed; the second allocates linked section
// points, the same number for every station. Between them the gouge test and the pins may change
// that common count, with a gouge ruling out pins. The header is handed to the caller before the
// stations are filled, so a later failure leaves a partly built result there.
const RsTrcDsc kDsc = {kq::bd::kOwnItpNum, "KQglbBdItpNum"};

// Whether the line takes pins: from the stored outer-edge result when the
// first flag byte says so, else from the line's own byte, whose index must
// name an edge of the file (the flag array has one byte per edge).
int32_t glbPinFlg(int32_t bndid) {
    const flgInf* f = kq::bd::jobFlags();
    if (!f || !f->pinFlgP) return 0;
    if (f->pinFlgP[0] == 2) {
        const OutEdg* oe = KQjobdCommon.camSetSP->outEdgSP;
        if (!oe || !oe->lopSP) return 0;
        for (int32_t l = 0; l < oe->numLop; ++l) {
            const EdgLop& lp = oe->lopSP[l];
            for (int32_t b = 0; lp.bndSP && b < lp.numBnd; ++b)
                if (lp.bndSP[b].bndId == bndid) return 1;
        }
        return 0;
    }
    if (f->fdNo < 1 || f->fdNo > VADIR_MAXFILE) return 0;
    const VAdirIdRow& row = KQapixIdTblBuf[f->fdNo - 1];
    const int32_t maxlop = row.facCnt + row.lopCnt;
    // Element numbers run through faces, then loops, then edges: with 6 faces and 6 loops, element
    // 13 is the first edge and gives index 0.
    const int32_t idx = (bndid & 0xffffff) - maxlop - 1;
    kq::dbgLine("wid:%d maxlop:%d", bndid & 0xffffff, maxlop);
    if (idx < 0 || idx >= row.edgCnt) return 0;
    return f->pinFlgP[idx] == 1 ? 1 : 0;
}

// The gouge flag of the corner (0, 1 or 2) from the widest station and
// the offset side of the work group that holds one of the two faces.
uint8_t glbGujFlg(int32_t bndid, int32_t ctyp, int32_t ofsdir, const ItpLin* st, int32_t n) {
    using namespace kq::bd;
    int32_t right = 0, o2 = 0, left = 0, o4 = 0;
    if (VAdirInqEdgFc(bndid, &right, &o2, &left, &o4) != 0) return 0;
    const wgrpTbl* wt = KQjobdCommon.wgrpTblSP;
    // Without any work group there is no side to judge by: no gouge test.
    if (!wt || wt->nwgrp < 1 || !wt->wgrpA) return 0;
    int32_t no = -1;
    for (int32_t g = 0; g < wt->nwgrp && no < 0; ++g) {
        const wgrp& gr = wt->wgrpA[g];
        for (int32_t m = 0; gr.memA && m < gr.memnum; ++m)
            if (gr.memA[m].memSrfId != 0 && (gr.memA[m].memSrfId == right || gr.memA[m].memSrfId == left)) {
                no = g;
                break;
            }
    }
    // The first group holding either face decides; if none does, the last group is used.
    const wgrp& gr = wt->wgrpA[no >= 0 ? no : wt->nwgrp - 1];
    kq::dbgLine("wgrpNo:%d side:%d revflg:%d ofsdir:%d", no, gr.side, gr.revflg, ofsdir);
    // Starts at station 0 and moves only to a strictly larger angle, so the first of equal
    // stations wins.
    int32_t w = 0;
    for (int32_t i = 1; i < n; ++i)
        if (st[i].angle > st[w].angle) w = i;
    const double* s = st[w].svecA;
    const double* e = st[w].evecA;
    const double* nv = st[w].nvA;
    double a1[3], b1[3];
    // Turns the two side directions a quarter in opposite senses. For nv (0,0,1), s (1,0,0) and e
    // (0,1,0), this branch gives (0,-1,0) and (-1,0,0), the other one (0,1,0) and (1,0,0).
    if ((gr.side == 0 && ofsdir == 1) || (gr.side == 1 && ofsdir == 2)) {
        ucross(s, nv, a1);
        ucross(nv, e, b1);
    } else {
        ucross(nv, s, a1);
        ucross(e, nv, b1);
    }
    double a[3], b[3];
    for (int k = 0; k < 3; ++k) a[k] = s[k] + a1[k], b[k] = e[k] + b1[k];
    normalize(a);
    normalize(b);
    // Each sum lies halfway between a side and its turned direction. In the example above the sums
    // oppose each other in the first branch, inner -1 and no gouge, and coincide in the second,
    // inner 1 and a gouge.
    const double inner = dot(a, b);
    uint8_t g = 0;
    if (inner > 0.0) g = (ctyp == 0 || ctyp == 3) ? 1 : 2;
    kq::dbgLine("inner:%.10f gujFlg:%d", inner, g);
    return g;
}

}  // namespace

extern "C" int32_t KQglbBdItpNum(memctr* ctr, int32_t bndid, int32_t ctyp, int32_t ctyp2,
                                 int32_t ctyp3, plylinSP* basplySP, plylinSP* strplySP,
                                 plylinSP* endplySP, int32_t ofsdir, double ofsval, double chktol,
                                 double* tolA, itphdrSP** out) {
    using namespace kq::bd;
    kq::Frame frm(kDsc);
    auto err = [&](int32_t st) {
        std::printf("KQglbBdItpNum ERR: stat=%d\n", st);
        std::fflush(stdout);
        RsTrcErrSts(st);
        return frm.ret(st);
    };
    if (out) *out = nullptr;
    // Rounding tolerances of the corner (only traced when the offset is 0).
    const double angtol = 2.0 * acosc(ofsval > 0.0 ? (ofsval - chktol) / ofsval : 1.0);
    double rodtol = std::sin(angtol) * std::sin(angtol);
    if (tolA) {
        // Keeps rodtol between the square of tolA[0] and tolA[0]. Offset 5 with chktol 0.01 gives
        // about 0.016, which tolA[0] = 0.01 cuts to 0.01.
        if (rodtol < tolA[0] * tolA[0]) rodtol = tolA[0] * tolA[0];
        if (rodtol > tolA[0]) rodtol = tolA[0];
    }
    kq::dumpD("angtol = ", angtol);
    kq::dumpD("rodtol = ", rodtol);
    if (!ctr || !out || !tolA || !basplySP || !strplySP || !endplySP || basplySP->npnt < 1 ||
        strplySP->npnt != basplySP->npnt || endplySP->npnt != basplySP->npnt || !(chktol > 0.0))
        return err(BDITPNUM_ARG);

    // A nonzero ctyp3 rules out pins without reading the flags.
    int32_t PinFlg = ctyp3 == 0 ? glbPinFlg(bndid) : 0;
    kq::dbgLine("PinFlg = %d", PinFlg);

    // Header first, holding the station array from the start so that the
    // caller can release it whatever fails later.
    void* hm = nullptr;
    if (KQglbBdMemCtr(ctr, BD_MEM_GET, sizeof(itphdrSP), &hm) != 0) return err(BDITPNUM_NOMEM);
    auto* hdr = static_cast<itphdrSP*>(hm);
    hdr->itpnum = basplySP->npnt;
    hdr->itpLinSP = nullptr;
    *out = hdr;
    const int32_t n = hdr->itpnum;
    auto* st = static_cast<ItpLin*>(RsMemCAlloc(kOwnItpNum, size_t(n) * sizeof(ItpLin)));
    if (!st) return err(BDITPNUM_NOMEM);
    hdr->itpLinSP = st;

    int32_t maxpnt = 0;
    bool allVert = true;
    const double tol2 = tolA[0] * tolA[0];
    const plyPnt* b = basplySP->spntSP;
    const plyPnt* s = strplySP->spntSP;
    const plyPnt* e = endplySP->spntSP;
    for (int32_t i = 0; i < n && b && s && e; ++i, b = b->next, s = s->next, e = e->next) {
        ItpLin& L = st[i];
        L.cretyp = b->cretyp;
        copy3(b->pntA, L.bpntA);
        copy3(s->pntA, L.spntA);
        copy3(e->pntA, L.epntA);
        L.sleng = unitDiff(L.spntA, L.bpntA, 1e-8, L.svecA);
        L.eleng = unitDiff(L.epntA, L.bpntA, 1e-8, L.evecA);
        bool counted = false;
        // The order of these cases matters: a forced straight section wins over coinciding side
        // points, and those win over a forced half turn.
        if (ctyp2 == 2) {
            L.itptyp = ITP_STRAIGHT;
            L.angle = 0.0;
        } else if (dist2(L.spntA, L.epntA) < tol2 || chktol > ofsval) {
            // Side points closer than tolA[0], or an offset below the chord tolerance, leave no
            // arc to divide.
            L.itptyp = ITP_DEGEN;
            L.angle = 0.0;
        } else if (ctyp2 == 1) {
            L.itptyp = ITP_HALF;
            L.angle = kPi;
            counted = true;
        } else {
            double nn[3];
            cross(L.svecA, L.evecA, nn);
            // Squared sine of the corner angle, taken before nn is normalized because the
            // near-opposite test below needs it.
            const double n2 = dot(nn, nn);
            const double d = dot(L.svecA, L.evecA);
            const bool flatType = ctyp == 4 || ctyp == 5;
            if (anyAbove(nn, 1e-6)) {
                normalize(nn);
                double ang = 0.0;
                // The axis is the normal of the two sides themselves, so the angle comes out below
                // a half turn; larger corners arise only through angFlg.
                if (FkVecAngAx(L.svecA, L.evecA, nn, &ang) == 0) {
                    L.itptyp = ITP_CORNER;
                    L.angle = ang;
                } else {
                    L.itptyp = flatType ? ITP_STRAIGHT : ITP_DEGEN;
                    L.angle = 0.0;
                }
            } else if (d > 1.0 - rodtol) {
                L.itptyp = flatType ? ITP_STRAIGHT : ITP_DEGEN;
                L.angle = 0.0;
            } else {
                // The sides are parallel but not alike in direction, so no axis can be derived and
                // a half turn is assumed.
                L.itptyp = ITP_HALF;
                L.angle = kPi;
            }
            // Catches sides that are almost opposite though a normal exists: rodtol 0.01 means
            // within about 5.7 degrees. The type changes, but a measured angle below a half turn
            // is kept.
            if (n2 < rodtol && d < 0.0) {
                L.itptyp = ITP_HALF;
                if (L.angle > kPi) L.angle = kPi;
            }
            // Takes the way round the other side of the corner, as marked by KQglbBdPlyHri: 60
            // degrees becomes 300.
            if (s->angFlg == 1 || e->angFlg == 1) L.angle = 2.0 * kPi - L.angle;
            kq::dbgLine("angFlg: %d,%d", s->angFlg, e->angFlg);
            kq::dumpD("svecA", L.svecA, 3, 3);
            kq::dumpD("evecA", L.evecA, 3, 3);
            kq::dumpD("nvA", nn, 3, 3);
            kq::dumpD("angle", L.angle, "%.16F");
            counted = true;
        }
        // Added points do not raise the common count, though they receive it later like the
        // others.
        if (counted && b->cretyp == BD_OWN && b->addpos == 0 && s->addpos == 0 && e->addpos == 0) {
            // The longer side is the radius that needs the finer division to stay within chktol.
            const int32_t m = arcCount(L.angle, L.sleng > L.eleng ? L.sleng : L.eleng, chktol);
            if (m > maxpnt) maxpnt = m;
            kq::dbgLine("npnt(%d) = %d", i + 1, m);
        }
        // Moves the centre midway between the side points. The lengths and directions above stay
        // measured from the original base point.
        if (ctyp2 == 1 && L.itptyp == ITP_HALF)
            for (int k = 0; k < 3; ++k) L.bpntA[k] = (L.spntA[k] + L.epntA[k]) * 0.5;
        copy3(b->vecA, L.nvA);
        // The section normal is the base tangent, reversed unless the offset runs against.
        if (ofsdir != BD_OFS_AGAINST) neg(L.nvA);
        kq::dumpD(ofsdir != BD_OFS_AGAINST ? "nvA(1)" : "nvA(2)", L.nvA, 3, 3);
        // A normal whose z part is below 0.999 in size makes the line count as not vertical.
        if (!(1.0 - std::fabs(L.nvA[2]) <= 0.001)) allVert = false;
    }
    if (maxpnt < 2) maxpnt = 2;
    // An odd count gives the section a middle point: 6 becomes 7, while the minimum of 2 stays.
    if (allVert && maxpnt % 2 == 0 && maxpnt > 2) ++maxpnt;

    // Gouge flag of the corner.
    uint8_t guj = 0;
    const flgInf* f = kq::bd::jobFlags();
    // The test needs the corner flag and an offset above tolA[0], and is skipped for forced
    // straight sections.
    if (f && f->crnFlg == 1 && ctyp2 != 2 && (basplySP->chkflg == 0 || basplySP->chkflg > 3) &&
        (ctyp == 0 || ctyp == 3 || ctyp == 4 || ctyp == 5) && ofsval > tolA[0]) {
        guj = glbGujFlg(bndid, ctyp, ofsdir, st, n);
        if (guj) PinFlg = 0;
    }

    // Pins decide their own counts.
    if (PinFlg == 1 && ofsval >= chktol) {
        // The stations carry the common count into KQglbBdItpPin; the largest count found
        // afterwards becomes the new common one.
        for (int32_t i = 0; i < n; ++i) st[i].npnt = maxpnt;
        if (KQglbBdItpPin(ctr, ctyp, tolA, out) != 0) return err(BDITPNUM_PIN);
        maxpnt = 0;
        for (int32_t i = 0; i < n; ++i)
            if (st[i].npnt > maxpnt) maxpnt = st[i].npnt;
    }
    // A gouged corner has three points per station, whatever the arc division or the vertical rule
    // gave.
    if (guj) maxpnt = 3;

    // Section points, back to back per station.
    for (int32_t i = 0; i < n; ++i) {
        ItpLin& L = st[i];
        L.gujFlg = guj;
        void* pm = nullptr;
        // A count above kMaxSecPnt ends with the same status as a failed allocation, before any
        // memory is requested for that station.
        if (maxpnt > kMaxSecPnt ||
            KQglbBdMemCtr(ctr, BD_MEM_GET, uint32_t(maxpnt) * sizeof(itpPnt), &pm) != 0)
            return err(BDITPNUM_NOMEM);
        auto* pa = static_cast<itpPnt*>(pm);
        for (int32_t k = 0; k < maxpnt; ++k) {
            // The points of a station are one block as well as a linked list, so index and pointer
            // walks give the same order.
            pa[k].prev = k > 0 ? &pa[k - 1] : nullptr;
            pa[k].next = k + 1 < maxpnt ? &pa[k + 1] : nullptr;
        }
        L.npnt = maxpnt;
        L.spntSP = &pa[0];
        L.epntSP = &pa[maxpnt - 1];
    }
    return frm.ret(BDITPNUM_OK, "stat = ");
}
