// Cross-sections: at every station the points between the start side and
// the end side, on a straight line, an arc about the base point or an
// elliptic arc where a virtual side or an extra offset bends the corner;
// pinned stations by the pin writer, added stations interpolated between
// their own neighbours.
#include <cmath>

#include "KQglbBdInt.h"
#include "KQglbBdJob.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {78407, "KQglbBdItpCre"};

using namespace kq::bd;

// Working values of one station's corner.
struct Corner {
    double bval = 0.0;
    double avec[3] = {0, 0, 0}, bvec[3] = {0, 0, 0};
    int32_t arcsid = 0;
    bool own = false;  // the semi-axes come from this station's correction
};

void glbUnitStar(double* v) {
    if (anyAbove(v, 1e-6)) normalize(v);
}

// Bulge of the ellipse about B with semi-axis lenA along u through C:
// A and C turned so that u lies on +X and C in the XZ plane above B.
double glbCalBval(const double* A, const double* B, const double* C, const double* u,
                  const double* tolA, double* angle, double lenA, double lenC) {
    const double A90 = kPi / 2 - tolA[1];
    const double X[3] = {1, 0, 0};
    double Cp[3], App[3];
    copy3(C, Cp);
    copy3(A, App);
    bool fail = false;
    const double x = dot(u, X);
    if (!(x >= 1.0 - tolA[1] || x <= tolA[1] - 1.0)) {
        double ax[3], m[16];
        cross(u, X, ax);
        if (FkMtxRotAx(3, B, ax, acosc(x), m) != 0 || FkPntTrf(3, 1, 3, A, m, App) != 0 ||
            FkPntTrf(3, 1, 3, C, m, Cp) != 0)
            fail = true;
    }
    kq::dumpD("apntA", A, 3, 3);
    kq::dumpD("bspntA", B, 3, 3);
    kq::dumpD("cpntA", C, 3, 3);
    kq::dbgLine(" *angleP = %.6f inner = %.6f", *angle, x);
    kq::dumpD("chkPnt1", App, 3, 3);
    kq::dumpD("chkPnt2", Cp, 3, 3);
    double Cpp[3];
    copy3(Cp, Cpp);
    if (!fail) {
        const double w[3] = {0, Cp[1] - B[1], Cp[2] - B[2]};
        const double wl = len(w);
        const double z = wl > 0.0 ? w[2] / wl : 1.0;
        if (!(z >= 1.0 - tolA[1] || z <= tolA[1] - 1.0)) {
            const double ax[3] = {w[1] > 0.0 ? 1.0 : -1.0, 0, 0};
            double m[16];
            if (FkMtxRotAx(3, B, ax, acosc(z), m) != 0 || FkPntTrf(3, 1, 3, Cp, m, Cpp) != 0) fail = true;
        }
    }
    kq::dumpD("chkPnt4", Cpp, 3, 3);
    double bval;
    if (fail || *angle >= A90) {
        bval = lenC;
    } else {
        const double dx = Cpp[0] - B[0], dz = Cpp[2] - B[2];
        const double q = std::sqrt(std::fabs(lenA * lenA - dx * dx));
        if (std::fabs(lenA - dx) >= tolA[0] && q > 0.0)
            bval = std::fabs(dz * lenA / q);
        else
            bval = std::fabs(lenA - lenC);
        if (lenA > 0.0) *angle = acosc(std::fabs(dx) / lenA);
    }
    kq::dbgLine(" *bvalP = %.6f *angleP = %.6f", bval, *angle);
    return bval;
}

void glbDumpCorner(const Corner& c, double angle) {
    kq::dumpD("bval", c.bval, "%.6F");
    kq::dumpD("angle", angle);
    kq::dumpD("avecA", c.avec, 3, 3);
    kq::dumpD("bvecA", c.bvec, 3, 3);
}

// v turned a quarter about the station normal towards the other side:
// n × v for the start side, v × n for the end side (unit when it can be).
void glbQuarter(const ItpLin& L, const double* v, bool startSide, double* r) {
    if (startSide) cross(L.nvA, v, r); else cross(v, L.nvA, r);
    glbUnitStar(r);
}

// A corner next to an extra offset: the elliptic arc from the longer side
// (TYPE5 from the start, TYPE6 from the end); a wide one-sided corner
// turns its semi-axes to the other side.
void glbExtraCorner(ItpLin& L, Corner& c, bool start, int32_t ctyp, const double* tolA) {
    const double O90 = kPi / 2 + tolA[1];
    double* P = start ? L.spntA : L.epntA;
    double* Q = start ? L.epntA : L.spntA;
    const double* u = start ? L.svecA : L.evecA;
    const double* w = start ? L.evecA : L.svecA;
    kq::dbgLine(start ? "  TYPE5" : "  TYPE6");
    c.own = true;
    c.bval = glbCalBval(P, L.bpntA, Q, u, tolA, &L.angle, start ? L.sleng : L.eleng,
                        start ? L.eleng : L.sleng);
    if (ctyp == (start ? 6 : 7) && L.angle > O90) {
        glbQuarter(L, w, !start, c.avec);
        copy3(w, c.bvec);
    } else {
        copy3(u, c.avec);
        glbQuarter(L, u, start, c.bvec);
    }
    if (L.gujFlg == 1) neg(c.bvec);
    glbDumpCorner(c, L.angle);
}

// One side of an acute corner is virtual: the other side's point either
// projects beyond it (the section goes straight to that foot) or the
// corner becomes an elliptic arc from the virtual side. start picks the
// virtual side: the start (TYPE1, TYPE2) or the end (TYPE3, TYPE4).
void glbVirtualCorner(ItpLin& L, Corner& c, bool start, int32_t ctyp, const double* tolA) {
    double* P = start ? L.spntA : L.epntA;        // on the virtual side
    double* Q = start ? L.epntA : L.spntA;
    const double* u = start ? L.svecA : L.evecA;
    double& Lp = start ? L.sleng : L.eleng;
    const double Lq = start ? L.eleng : L.sleng;
    double QB[3];
    sub(Q, L.bpntA, QB);
    const double d = dot(QB, u);
    if (d > Lp) {
        kq::dbgLine(start ? "  TYPE1" : "  TYPE3");
        L.angle = 0.0;
        L.itptyp = ITP_STRAIGHT;
        Lp = d;
        axpy(L.bpntA, d, u, P);
        return;
    }
    kq::dbgLine(start ? "  TYPE2" : "  TYPE4");
    c.own = true;
    c.bval = glbCalBval(P, L.bpntA, Q, u, tolA, &L.angle, Lp, Lq);
    copy3(u, c.avec);
    glbQuarter(L, u, start, c.bvec);
    if (ctyp == 6 || ctyp == 7) c.arcsid = start ? 1 : 2;
    glbDumpCorner(c, L.angle);
}

void glbCorrect(ItpLin& L, Corner& c, const plylinSP* str, const plylinSP* end, int32_t ctyp,
                const double* tolA) {
    const double A90 = kPi / 2 - tolA[1];
    if (L.angle < A90 && str->hriflg == 1) {
        glbVirtualCorner(L, c, true, ctyp, tolA);
    } else if (L.angle < A90 && end->hriflg == 1) {
        glbVirtualCorner(L, c, false, ctyp, tolA);
    } else if (ctyp >= 3 && ctyp <= 7) {
        glbExtraCorner(L, c, L.sleng >= L.eleng, ctyp, tolA);
    }
}

// Middle point k of npnt by the first rule that applies.
void glbMiddle(const ItpLin& L, const Corner& c, int32_t ctyp, uint8_t crn, double t,
               const double* tolA, bool dbg, double* p) {
    const double* B = L.bpntA;
    const double* s = L.svecA;
    const double* e = L.evecA;
    const double* n = L.nvA;
    const double Ls = L.sleng, Le = L.eleng, a = L.angle, O90 = kPi / 2 + tolA[1];
    if (L.itptyp == ITP_DEGEN) {
        copy3(L.spntA, p);
    } else if (L.gujFlg == 2) {
        copy3(B, p);
    } else if (L.itptyp == ITP_STRAIGHT) {
        double d[3];
        sub(L.epntA, L.spntA, d);
        if (!anyAbove(d, 1e-6)) set3(d, 0, 0, 0);
        axpy(L.spntA, t, d, p);
    } else if (L.itptyp == ITP_HALF && ctyp != 6 && ctyp != 7) {
        const double th = t * a, r = (1 - t) * Ls + t * Le;
        double w[3];
        ucross(n, s, w);
        for (int k = 0; k < 3; ++k) p[k] = B[k] + r * (std::cos(th) * s[k] + std::sin(th) * w[k]);
    } else if (ctyp <= 3 || !c.own) {
        // Without a correction of its own (no corner flag) a station of an
        // extra-offset or one-sided type takes the arc about its base point.
        const double th = t * a, r = (1 - t) * Ls + t * Le;
        double m[3], q[3];
        ucross(s, e, m);
        if (!anyAbove(m, 0.0)) copy3(n, m);
        if (dot(m, n) < 0) neg(m);
        ucross(m, s, q);
        if (crn == 1 && L.gujFlg > 0) neg(q);
        for (int k = 0; k < 3; ++k) p[k] = B[k] + r * (std::cos(th) * s[k] + std::sin(th) * q[k]);
        if (dbg) kq::dumpD("angl", th);
    } else if (a <= O90) {
        const bool fwd = c.arcsid == 1 || (c.arcsid == 0 && Ls >= Le);
        const double th = fwd ? t * a : (1 - t) * a, R = fwd ? Ls : Le;
        for (int k = 0; k < 3; ++k)
            p[k] = B[k] + R * std::cos(th) * c.avec[k] + c.bval * std::sin(th) * c.bvec[k];
        if (dbg) kq::dumpD("angl", th);
    } else if (ctyp == 4 || ctyp == 6) {
        const double u = (1 - t) * a, th = Ls >= Le ? kPi / 2 - u : u;
        for (int k = 0; k < 3; ++k)
            p[k] = u > O90 ? B[k] + Ls * (std::cos(th) * c.avec[k] + std::sin(th) * c.bvec[k])
                           : B[k] + Le * std::cos(th) * c.avec[k] + c.bval * std::sin(th) * c.bvec[k];
        if (dbg) kq::dumpD("angl", th);
    } else {
        const double u = t * a, th = Ls >= Le ? u : kPi / 2 - u, Lf = Ls >= Le ? Ls : Le;
        for (int k = 0; k < 3; ++k)
            p[k] = u > O90 ? B[k] + Le * (std::cos(th) * c.avec[k] + std::sin(th) * c.bvec[k])
                           : B[k] + Lf * std::cos(th) * c.avec[k] + c.bval * std::sin(th) * c.bvec[k];
        if (dbg) kq::dumpD("angl", th);
    }
}

void glbPlace(ItpLin& L, const Corner& c, int32_t ctyp, uint8_t crn, const double* tolA) {
    const int32_t n = L.npnt;
    // Debugging cannot start inside the call: one test serves its points.
    const bool dbg = kq::dbgOn();
    int32_t k = 0;
    for (itpPnt* q = L.spntSP; q && k < n; q = q->next, ++k) {
        if (k == 0) copy3(L.spntA, q->pntA);
        else if (k == n - 1) copy3(L.epntA, q->pntA);
        else glbMiddle(L, c, ctyp, crn, double(k) / (n - 1), tolA, dbg, q->pntA);
        if (dbg && k > 0 && k < n - 1) kq::dumpD("pntA", q->pntA, 3, 3);
    }
}

// Added stations between their own neighbours, by chord along both sides.
void glbInterpolate(itphdrSP* H, int32_t ctyp) {
    ItpLin* st = H->itpLinSP;
    const int32_t n = H->itpnum;
    for (int32_t i = 1; i < n - 1; ++i) {
        ItpLin& L = st[i];
        if (L.cretyp == BD_OWN) continue;
        int32_t P = i - 1, Q = i + 1;
        while (P > 0 && st[P].cretyp != BD_OWN) --P;
        while (Q < n - 1 && st[Q].cretyp != BD_OWN) ++Q;
        double sS = 0, sE = 0;
        for (int32_t j = P; j < Q; ++j) {
            sS += dist(st[j].spntA, st[j + 1].spntA);
            sE += dist(st[j].epntA, st[j + 1].epntA);
        }
        const double nS = dist(L.spntA, st[P].spntA), nE = dist(L.epntA, st[P].epntA);
        const double rS = (nS < 1e-14 || sS < 1e-14) ? 0.0 : nS / sS;
        const double rE = (nE < 1e-14 || sE < 1e-14) ? 0.0 : nE / sE;
        const bool straightNb = st[P].itptyp == ITP_STRAIGHT || st[Q].itptyp == ITP_STRAIGHT;
        const itpPnt* a = st[P].spntSP;
        const itpPnt* b = st[Q].spntSP;
        int32_t k = 0;
        const int32_t np = L.npnt;
        for (itpPnt* q = L.spntSP; q && a && b && k < np; q = q->next, a = a->next, b = b->next, ++k) {
            if (k == 0 && !(ctyp == 6 && straightNb)) {
                copy3(L.spntA, q->pntA);
            } else if (k == np - 1 && !(ctyp == 7 && straightNb)) {
                copy3(L.epntA, q->pntA);
            } else {
                const double f = rS + k * (rE - rS) / (np > 1 ? np - 1 : 1);
                for (int c = 0; c < 3; ++c) q->pntA[c] = a->pntA[c] + f * (b->pntA[c] - a->pntA[c]);
            }
        }
    }
}

}  // namespace

extern "C" int32_t KQglbBdItpCre(memctr* ctr, int32_t bndid, plylinSP* basplySP,
                                 plylinSP* strplySP, plylinSP* endplySP, int32_t ofsdir,
                                 double ofsval, int32_t ctyp, int32_t ctyp2, int32_t ctyp3,
                                 double chktol, double* tolA, itphdrSP** out) {
    kq::Frame frm(kDsc);
    if (out) *out = nullptr;
    if (!out || !tolA || !basplySP || !strplySP || !endplySP || basplySP->npnt < 1 ||
        strplySP->npnt != basplySP->npnt || endplySP->npnt != basplySP->npnt || !(chktol > 0.0))
        return frm.ret(BDITPCRE_ARG, "stat = ");
    KQglbBdPlySnp("##### basplySP_IN [KQglbBdItpCre] #####", BD_LIN_PLY, basplySP);
    KQglbBdPlySnp("##### strplySP_IN [KQglbBdItpCre] #####", BD_LIN_PLY, strplySP);
    KQglbBdPlySnp("##### endplySP_IN [KQglbBdItpCre] #####", BD_LIN_PLY, endplySP);
    kq::dbgLine("ctyp=%d,ctyp2=%d,ctyp3=%d", ctyp, ctyp2, ctyp3);
    kq::dumpD("chktol = ", chktol);
    const int32_t ns = KQglbBdItpNum(ctr, bndid, ctyp, ctyp2, ctyp3, basplySP, strplySP, endplySP,
                                     ofsdir, ofsval, chktol, tolA, out);
    if (ns == BDITPNUM_NOMEM) return frm.ret(BDITPCRE_NOMEM, "stat = ");
    if (ns < 0) return frm.ret(BDITPCRE_NUM, "stat = ");
    itphdrSP* H = *out;
    const uint8_t crn = crnFlg();
    Corner c;
    bool allDegen = true;
    for (int32_t i = 0; i < H->itpnum; ++i) {
        ItpLin& L = H->itpLinSP[i];
        if (i == 0 || i == H->itpnum - 1) L.cretyp = BD_OWN;
        if (L.numPin > 0 && L.npnt >= 4) continue;
        if (L.cretyp != BD_OWN) continue;
        c.bval = 0.0;
        c.arcsid = 0;
        c.own = false;
        if (crn != 0 && L.itptyp != ITP_DEGEN && ctyp2 != 2 && L.gujFlg != 2) glbCorrect(L, c, strplySP, endplySP, ctyp, tolA);
        glbPlace(L, c, ctyp, crn, tolA);
    }
    const flgInf* f = jobFlags();
    if (f && f->pinFlgP && KQglbBdItPnCr(ctyp, chktol, tolA, out) < 0)
        return frm.ret(BDITPCRE_PIN, "stat = ");
    glbInterpolate(H, ctyp);
    for (int32_t i = 0; i < H->itpnum; ++i) allDegen = allDegen && H->itpLinSP[i].itptyp == ITP_DEGEN;
    KQglbBdItpSnp("##### itphdrSPP_OUT [KQglbBdItpCre] #####", H);
    return frm.ret(allDegen ? BDITPCRE_DEGEN : BDITPCRE_OK, "stat = ");
}
