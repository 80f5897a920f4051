// Temporary entities of the debugging displays.
#include "KQglbDspDrw.h"

#include <cmath>

#include "KQglbAna.h"
#include "KQglbTrc.h"
#include "KQglbUtlSjis.h"
#include "entsup.h"
#include "esdrw.h"
#include "fk.h"
#include "vk.h"

namespace kq {
namespace {

// Style values of every drawn entity.
constexpr int32_t kStyle1 = 3, kStyle2 = 3;

// Wraps the curve in a header, creates the entity from it and returns the creation status, or -1
// without a header. The curve is freed on both paths, so a caller must not touch it afterwards.
int32_t drwCurve(ycrvSP* crv, int32_t col) {
    EsCrvHdr* h = EsCrvHdrNew(crv);
    int32_t st = -1;
    if (h) {
        h->style1 = kStyle1;
        h->style2 = kStyle2;
        h->kind = ES_KIND_CURVE;
        h->colour = col;
        int32_t o1 = 0, o2 = 0;
        st = EsDrwCrvCre(h, 0, 0, 1, 0, 1, &o1, &o2);
        // The entity keeps what it shows; the header no longer needs the curve.
        h->crv = nullptr;
    }
    EsFreeCrv(crv);
    return st;
}

double dist3(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

int32_t drwLine(const double sp[3], const double ep[3], const double tol[2], int32_t col,
                int32_t* drw) {
    ycrvSP* crv = nullptr;
    const int32_t st = FkLinCrvCre(3, sp, ep, tol, &crv);
    // Success reported without a curve becomes -1, so a return of 0 means that a curve was there
    // to draw.
    if (st != 0 || !crv) return st != 0 ? st : -1;
    const int32_t d = drwCurve(crv, col);
    if (drw) *drw = d;
    return 0;
}

int32_t drwArc(const double cen[3], const double n[3], const double sp[3], const double ep[3],
               const double tol[2], int32_t col) {
    ycrvSP* crv = nullptr;
    const int32_t st = FkArcCrvCre(3, cen, n, sp, ep, tol, &crv);
    if (st != 0 || !crv) return st != 0 ? st : -1;
    // The entity's own status is dropped here; 0 tells only that the kernel built the arc.
    drwCurve(crv, col);
    return 0;
}

void drwPnt(const double p[3], int32_t col) {
    EsPntRec* r = EsPntRecNew();
    if (!r) return;
    for (int k = 0; k < 3; ++k) r->pnt[k] = p[k];
    r->style1 = kStyle1;
    r->style2 = kStyle2;
    r->kind = ES_KIND_POINT;
    r->colour = col;
    int32_t o = 0;
    EsDrwPntCre(r, 0, 0, 1, 0, 1, &o);
}

void drwMark(const Mark& m, const double p[3]) { VkMarkShow(0, 0, 0, 0, 0, m.kind, m.size, 1, p); }

void drwChain(int32_t n, const double* p, int32_t col) {
    // A list of no or one point draws nothing, so p may be null when n is 0.
    for (int32_t i = 0; i + 1 < n; ++i) drwLine(p + 3 * i, p + 3 * (i + 1), kDspTol, col);
}

void drwTcMarks(int32_t n, const double* p, const int32_t* ctflg, bool pnts) {
    for (int32_t i = 0; i < n; ++i) {
        const double* q = p + 3 * i;
        if (pnts) drwPnt(q, kColTc);
        if (i == 0) {
            drwMark(kMarkFirst, q);
        } else {
            // q - 3 is the preceding point of the flat list; the branch for i == 0 keeps this from
            // reading before its start.
            const double d = dist3(q, q - 3);
            dumpD("dist = ", d);
            if (d < kSamePnt) {
                dbgLine("%s", utl::kDouitsu);
                drwMark(kMarkSame, q);
            }
        }
        // Tested apart from the first point, so a list of one point gets both the first and the
        // last marker.
        if (i == n - 1) drwMark(kMarkLast, q);
        if (ctflg && ctflg[i] == 1) drwMark(kMarkFlag, q);
    }
}

void drwCpList(int32_t n, const double* p, bool pnts) {
    drwChain(n, p, kColCp);
    for (int32_t i = 0; i < n; ++i) {
        const double* q = p + 3 * i;
        if (pnts) drwPnt(q, kColCp);
        if (i == 0) drwMark(kMarkFirst, q);
        if (i == n - 1) drwMark(kMarkLast, q);
    }
}

int32_t dspPlArc(int32_t ntc, const double* tcA, const int32_t* ctflg, const int32_t* enttyp,
                 const int32_t* revodir, int32_t axis, int32_t ncp, const double* cpA,
                 bool single, bool pnts) {
    if (dbgOn()) {
        dbgLine(utl::kTcCnt, ntc);
        for (int32_t i = 0; tcA && i < ntc; ++i) {
            dbgLine(utl::kNthC, i + 1, tcA[3 * i], tcA[3 * i + 1], tcA[3 * i + 2]);
            dbgLine(utl::kKubun, enttyp ? enttyp[i] : 0, revodir ? revodir[i] : 0);
        }
        dbgLine(utl::kCtCnt, ncp);
        for (int32_t i = 0; cpA && i < ncp; ++i)
            dbgLine(utl::kNth, i + 1, cpA[3 * i], cpA[3 * i + 1], cpA[3 * i + 2]);
    }
    // A null list counts as empty, whatever count came with it, so the walks below do not read it.
    if (!tcA) ntc = 0;
    if (!cpA) ncp = 0;
    // A lone point is drawn without markers, and the contact points are left out too.
    if (single && ntc == 1) {
        drwPnt(tcA, kColTc);
        return DSPPL_OK;
    }

    // The arcs' normal by the axis code; other codes leave none.
    static const double kAx[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                     {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const bool axFixed = axis >= DSPPL_AX_PX && axis <= DSPPL_AX_MZ;
    for (int32_t i = 0; i + 1 < ntc;) {
        // The type is looked up at the next point: an arc entry there is the centre, with the
        // arc's ends before and after it. For P0, C, P2, P3 with C typed as arc, i = 0 draws the
        // arc P0 to P2 and i = 2 the segment P2 to P3. A centre in last place has no end point and
        // is joined by a segment.
        const bool arc = enttyp && enttyp[i + 1] == DSPPL_ENT_ARC && i + 2 < ntc;
        if (!arc) {
            if (drwLine(tcA + 3 * i, tcA + 3 * (i + 1), kDspTol, kColTc) != 0)
                dbgLine("%s", utl::kLinFail);
            ++i;
            continue;
        }
        const double* c = tcA + 3 * (i + 1);
        // The arc runs in list order when the centre's revodir is 1, otherwise its ends are
        // swapped. In the plane case the flag is ignored, as the normal is worked out from these
        // same ends.
        const bool fwd = (revodir && revodir[i + 1] == 1) || axis == DSPPL_AX_PLANE;
        const double* s = fwd ? tcA + 3 * i : tcA + 3 * (i + 2);
        const double* e = fwd ? tcA + 3 * (i + 2) : tcA + 3 * i;
        double n[3] = {0, 0, 0};
        bool haveN = axFixed;
        if (axFixed) {
            // The row is axis - 1, so the codes from DSPPL_AX_PX to DSPPL_AX_MZ must run from 1 to
            // 6 in the order of kAx.
            for (int k = 0; k < 3; ++k) n[k] = kAx[axis - 1][k];
        } else if (axis == DSPPL_AX_PLANE) {
            const double a[3] = {s[0] - c[0], s[1] - c[1], s[2] - c[2]};
            const double b[3] = {e[0] - c[0], e[1] - c[1], e[2] - c[2]};
            haveN = FkVecPlnNrm(3, a, b, n) == 0;
            if (!haveN) dbgLine("%s", utl::kPlnNrmFail);
        }
        // Without a normal the arc is left out, but the walk still moves past it.
        if (haveN) {
            const int32_t rtnv = drwArc(c, n, s, e, kDspTol, kColTc);
            if (rtnv != 0) {
                dumpI("rtnv =", rtnv);
                dbgLine("%s", utl::kArcFail);
                // This status alone ends the drawing, before the markers and contact points; other
                // arc failures are traced and the walk goes on.
                if (rtnv == DSPPL_ERR_ARC) {
                    dbgLine("%s", utl::kNotSquare);
                    return DSPPL_ERR_ARC;
                }
            }
        }
        // Two entries are used up, the centre and the step to the arc's end, which starts the next
        // piece.
        i += 2;
    }
    drwTcMarks(ntc, tcA, ctflg, pnts);
    drwCpList(ncp, cpA, pnts);
    return DSPPL_OK;
}

}  // namespace kq
