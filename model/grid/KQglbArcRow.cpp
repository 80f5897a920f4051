#include "KQglbArcRow.h"

#include <cmath>
#include <cstring>

#include "KQglbTrc.h"
#include "entsup.h"

namespace kq {

namespace {

// At most this many points on one arc: the chord tolerance is met long
// before it for any radius the model is made for.

void arcPnt(const ArcDef& arc, const double yax[3], double t, double p[3]) {
    for (int k = 0; k < 3; ++k)
        p[k] = arc.cen[k] + arc.r1 * std::cos(t) * arc.xax[k] + arc.r2 * std::sin(t) * yax[k];
}

// Owners of the kernel's curve and work arrays for the length of a call.
struct CrvHold {
    ycrvSP* crv = nullptr;
    ~CrvHold() { EsFreeCrv(crv); }
};
struct WorkHold {
    double* pnts = nullptr;
    double* prms = nullptr;
    ~WorkHold() {
        if (pnts) EsFreeWork(pnts);
        if (prms) EsFreeWork(prms);
    }
};

}  // namespace

double* poolRow(RsPool* pool, const double* val, int32_t n) {
    auto* row = static_cast<double*>(RsPoolAlloc(pool, sizeof(double) * size_t(n > 0 ? n : 0)));
    if (row && n > 0) std::memcpy(row, val, sizeof(double) * size_t(n));
    return row;
}

int32_t arcRow(RsPool* pool, const ArcDef& arc, const double tolA[2], double plytol,
               double** row, int32_t* num) {
    // The arc's end points in its frame
    double yax[3] = {arc.nrm[1] * arc.xax[2] - arc.nrm[2] * arc.xax[1],
                     arc.nrm[2] * arc.xax[0] - arc.nrm[0] * arc.xax[2],
                     arc.nrm[0] * arc.xax[1] - arc.nrm[1] * arc.xax[0]};
    double sp[3], ep[3];
    arcPnt(arc, yax, arc.a, sp);
    arcPnt(arc, yax, arc.b, ep);

    // The arc curve
    CrvHold c;
    int32_t st = arc.kind == FK_CRV_ELLIPSE
                     ? FkElpCrvCre(3, arc.cen, arc.xax, arc.r1, arc.r2, arc.nrm, sp, ep, tolA, &c.crv)
                     : FkArcCrvCre(3, arc.cen, arc.nrm, sp, ep, tolA, &c.crv);
    if (st != 0 || !c.crv) return NINPC_ARC;

    // Its polyline within the chord tolerance
    const double apxtol[2] = {plytol, tolA[1]};
    WorkHold w;
    int32_t unread = 0, n = 0;
    st = FkCrvPlyApx(c.crv, 1, 0.0, 0.0, 0, 0.0, 1, apxtol, kArcMaxPnt, &unread, &n, &w.pnts,
                     &w.prms);
    if (st < 0 || st == 4 || st == 5 || n < 1 || !w.prms) return NINPC_APX;

    // The row: the kernel's arc starts its parameter at 0 on the start
    // point, so the row is moved onto the range it stands for (the sweep
    // is b - a)
    double* r = poolRow(pool, w.prms, n);
    if (!r) return NINPC_NOMEM;
    KQglbNExPrRng(n, r, arc.fa, arc.fb);
    *row = r;
    *num = n - 1;
    return NINPC_OK;
}

int32_t rvlFarPt(const ycrvSP* prof, const double org[3], const double zax[3],
                 const double tolA[2], uint32_t dspOwner, double far[3], double foot[3],
                 double* dist) {
    if (!prof || !prof->def) return FARPT_NOCAND;
    bool have = false;
    double best = 0.0;
    auto consider = [&](const double* p) {
        double f[3], prm = 0.0, d = 0.0;
        FkPntPrjLin(3, p, 3, org, zax, tolA, f, &prm, &d);
        if (have && !(d > best)) return;
        have = true;
        best = d;
        std::memcpy(far, p, sizeof(double) * 3);
        std::memcpy(foot, f, sizeof(double) * 3);
    };
    auto ctlPnts = [&](const ycrvSP* crv) {
        const auto* b = static_cast<const FkBspCrvDat*>(crv->def->data);
        if (!b || !b->cpA) return;
        const int32_t stride = b->wflg == 1 ? 4 : 3;
        for (int32_t i = 0; i < b->ncp; ++i) consider(b->cpA + size_t(i) * stride);
    };

    switch (prof->def->kind) {
        case FK_CRV_LINE:
            for (int32_t end = 0; end < 2; ++end) {
                double p[3];
                if (int32_t st = FkCrvEndPnt(prof, end, p); st != 0) return st < 0 ? st : -1;
                consider(p);
            }
            break;
        case FK_CRV_CIRCLE:
        case FK_CRV_ELLIPSE: {
            // The conversion's control points hull the conic, so the far
            // one bounds the profile's radius from above.
            CrvHold conv;
            int32_t st = FkFcrvApx(prof->def->kind, prof, 1, tolA, &conv.crv);
            if (st != 0 || !conv.crv) return st < 0 ? st : -1;
            if (dspOwner && dbgOn()) EsDspCrv(dspOwner, "FkFcrvApx(fcrvSP)", conv.crv);
            ctlPnts(conv.crv);
            break;
        }
        case FK_CRV_BSPL: ctlPnts(prof); break;
        default: break;
    }
    if (!have) return FARPT_NOCAND;
    *dist = best;
    return 0;
}

void senseAxis(int32_t sense, const double zax[3], double out[3]) {
    const double s = sense == 2 ? -1.0 : 1.0;
    for (int k = 0; k < 3; ++k) out[k] = s * zax[k];
}

void unitCross(const double a[3], const double b[3], double out[3]) {
    double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    double l = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    for (int k = 0; k < 3; ++k) out[k] = l > 0.0 ? c[k] / l : 0.0;
}

ArcDef frameArc(const double org[3], const double xax[3], const double yax[3], double r,
                double a, double b) {
    ArcDef arc{};
    arc.kind = FK_CRV_CIRCLE;
    std::memcpy(arc.cen, org, sizeof arc.cen);
    std::memcpy(arc.xax, xax, sizeof arc.xax);
    unitCross(xax, yax, arc.nrm);
    arc.r1 = arc.r2 = r;
    arc.a = arc.fa = a;
    arc.b = arc.fb = b;
    return arc;
}

void trimRange(const ycrvSP* crv, double* ts, double* te) {
    const FkTrim* t = crv->trm_p ? crv->trm_p : crv->def ? crv->def->trm : nullptr;
    double s = t ? t->tsprm : 0.0, e = t ? t->teprm : 0.0;
    *ts = s < e ? s : e;
    *te = s < e ? e : s;
}

bool conicArc(const ycrvSP* crv, double ofs, double fa, double fb, ArcDef* arc) {
    if (!crv || !crv->def || !crv->def->data) return false;
    ArcDef a{};
    a.kind = crv->def->kind;
    if (a.kind == FK_CRV_CIRCLE) {
        const auto* c = static_cast<const FkCirDat*>(crv->def->data);
        std::memcpy(a.cen, c->cen, sizeof a.cen);
        std::memcpy(a.xax, c->xax, sizeof a.xax);
        unitCross(c->xax, c->yax, a.nrm);
        a.r1 = a.r2 = c->rad + ofs;
    } else if (a.kind == FK_CRV_ELLIPSE) {
        const auto* e = static_cast<const FkElpDat*>(crv->def->data);
        std::memcpy(a.cen, e->cen, sizeof a.cen);
        std::memcpy(a.xax, e->xax, sizeof a.xax);
        unitCross(e->xax, e->yax, a.nrm);
        a.r1 = e->rad1 + ofs;
        a.r2 = e->rad2 + ofs;
    } else {
        return false;
    }
    trimRange(crv, &a.a, &a.b);
    a.fa = fa;
    a.fb = fb;
    *arc = a;
    return true;
}

}  // namespace kq
