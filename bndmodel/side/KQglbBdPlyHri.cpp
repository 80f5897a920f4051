// Virtual side: where no surface model exists on one side, its points are
// made from the base polyline and the existing side, turned a quarter
// about the base tangent (or set straight where the tangent is vertical).
#include <cmath>

#include "KQglbBdInt.h"
#include "KQglbMem.h"
#include "KQglbBdJob.h"
#include "fk.h"

namespace {
// Builds one virtual point per base point in a single pass: it finds the direction x to the
// reference point, derives the opposite side's direction y, and sets the point along y. The
// tangents in vecA must be filled beforehand. Where the corner flag is off, points with a vertical
// tangent get a provisional position and a mark, and KQglbBdPlyCrc turns them afterwards. The
// result shares one block of linked points, allocated through the caller's memory control.
const RsTrcDsc kDsc = {kq::bd::kOwnPlyHri, "KQglbBdPlyHri"};

}  // namespace

extern "C" int32_t KQglbBdPlyHri(memctr* ctr, int32_t lrflg, int32_t ofsdir, double rdia,
                                 double* tolA, plylinSP* basplySP, plylinSP* refplySP,
                                 plylinSP** out) {
    using namespace kq::bd;
    kq::Frame frm(kDsc);
    kq::dumpI("lrflg", lrflg);
    kq::dumpI("ofsdir", ofsdir);
    if (out) *out = nullptr;
    if (lrflg < 1 || lrflg > 4 || !basplySP || !refplySP || !tolA || !out || basplySP->npnt < 2 ||
        basplySP->npnt != refplySP->npnt)
        return frm.ret(BDPLYHRI_ARG);
    KQglbBdPlySnp("##### basplySP_IN [KQglbBdPlyHri] #####", BD_LIN_PLY, basplySP);
    KQglbBdPlySnp("##### refplySP_IN [KQglbBdPlyHri] #####", BD_LIN_PLY, refplySP);
    const int32_t n = basplySP->npnt;
    auto flags = kq::rsAlloc<int32_t>(kOwnPlyHri, size_t(n), true);
    if (!flags) return frm.ret(BDPLYHRI_NOMEM);
    void* hm = nullptr;
    void* pm = nullptr;
    if (KQglbBdMemCtr(ctr, BD_MEM_GET, sizeof(plylinSP), &hm) != 0 ||
        KQglbBdMemCtr(ctr, BD_MEM_GET, uint32_t(n) * sizeof(plyPnt), &pm) != 0)
        return frm.ret(BDPLYHRI_NOMEM);
    auto* hri = static_cast<plylinSP*>(hm);
    auto* ha = static_cast<plyPnt*>(pm);
    const double tau = tolA[0] * tolA[0];
    const double Z[3] = {0, 0, 1};
    const uint8_t crn = kq::bd::crnFlg();
    // Values 1 and 3 select the left cross order, 2 and 4 the right one. Independently of that, 1
    // and 2 use the measured reference distance and 3 and 4 use rdia.
    const bool left = lrflg == 1 || lrflg == 3;
    int32_t nvert = 0;
    // Direction and distance carry over from the point before when a
    // reference point coincides with its base point (the first point of
    // the polyline then keeps the direction across the base tangent).
    double x[3] = {0, 0, 0}, D = rdia;
    bool haveX = false;
    const plyPnt* b = basplySP->spntSP;
    const plyPnt* r = refplySP->spntSP;
    for (int32_t i = 0; i < n && b && r; ++i, b = b->next, r = r->next) {
        plyPnt& h = ha[i];
        h.prev = i > 0 ? &ha[i - 1] : nullptr;
        h.next = i + 1 < n ? &ha[i + 1] : nullptr;
        h.cretyp = b->cretyp;
        h.addpos = 0;
        h.angFlg = 0;
        h.prm = b->prm;
        double xd[3];
        sub(r->pntA, b->pntA, xd);
        if (anyAbove(xd, 1e-8)) {
            const double L = len(xd);
            D = lrflg <= 2 ? L : rdia;
            copy3(xd, x);
            scale(1.0 / L, x);
            haveX = true;
        }
        kq::dumpD("xvcA", x, 3, 3);
        double t[3];
        copy3(b->vecA, t);
        kq::dumpD("tanA", t, 3, 3);
        // Zero for a vertical tangent, 1 for a level one. With tolA[0] = 0.01, tau is 0.0001, so
        // tangents within about 0.8 degrees of Z count as vertical.
        const double dt = 1.0 - std::fabs(dot(t, Z));
        const bool vert = dt < tau;
        kq::dbgLine("rdia:%.10f", rdia);
        kq::dbgLine("dot:%.10f", dt);
        double w[3];
        copy3(t, w);
        if (ofsdir == BD_OFS_AGAINST) neg(w);
        double g1[3], g2[3];
        if (left) {
            // Z is parallel to a vertical tangent and would give no cross product, so x replaces
            // it and g1 equals g2 there.
            ucross(w, vert ? x : Z, g1);
            ucross(w, x, g2);
        } else {
            ucross(vert ? x : Z, w, g1);
            ucross(x, w, g2);
        }
        kq::dumpD("gai1", g1, 3, 3);
        kq::dumpD("gai2", g2, 3, 3);
        double y[3];
        if (!haveX) {
            // No direction yet: across the tangent, level.
            if (left) ucross(t, Z, y); else ucross(Z, t, y);
        } else if (crn == 1) {
            const double d1 = vert ? dot(g2, x) : dot(g2, Z), d2 = std::fabs(dot(g1, x)), d3 = dot(x, Z);
            kq::dbgLine("dot1:%.6f dot2:%.6f dot3:%.6f", d1, d2, d3);
            // x already lies level on the side wanted. Left side, w (1,0,0) and x (0,-1,0): g1 is
            // (0,-1,0) and g2 is (0,0,-1), so d1 is -1, d2 is 1 and y becomes x.
            if (d1 < 0.0 && d2 > 1.0 - tau) {
                copy3(x, y);
            } else if (d3 >= -tau || g2[2] >= tau) {
                if (d1 > 0.0 && d2 > 1.0 - tau) set3(y, -x[0], -x[1], 0.0);
                else copy3(g1, y);
            } else {
                const double d4 = dot(g2, g1);
                kq::dumpD("dot4", d4);
                if (d4 >= 0.0) copy3(g1, y);
                else set3(y, -g1[0], -g1[1], g1[2]);
            }
            // Dropping the z part of x can leave a vector that is shorter than one or has no
            // length; g1 then serves as the direction.
            if (!normalize(y)) copy3(g1, y);
            if (!vert) {
                const double adist = dot(g2, y);
                double ax[3], ang = kPi;
                cross(x, g2, ax);
                // Nearly opposite directions keep the preset half turn, and a failed angle call
                // gives 0, which leaves the flag off. KQglbBdItpNum reads angFlg to take the
                // larger angle of the corner.
                if (adist >= tau - 1.0 && FkVecAngAx(g2, y, ax, &ang) != 0) ang = 0.0;
                if (ang > kPi / 2 + tau && ang < 3 * kPi / 2 - tau) h.angFlg = 1;
                kq::dbgLine("adist:%.6f angl:%.6f angFlg:%d", adist, ang, h.angFlg);
            }
        } else if (vert) {
            // Provisional position straight across from the reference; the mark makes
            // KQglbBdPlyCrc replace it unless the whole line is vertical.
            set3(y, -x[0], -x[1], -x[2]);
            flags.get()[i] = 1;
        } else {
            const double d1 = dot(g2, Z), d2 = std::fabs(dot(x, g1));
            if (d1 < 0.0 && d2 > 1.0 - tau) {
                copy3(x, y);
            } else if (d1 > 0.0 && d2 > 1.0 - tau) {
                set3(y, -x[0], -x[1], 0.0);
                normalize(y);
            } else {
                if (left) ucross(t, Z, y); else ucross(Z, t, y);
                // The cross product with Z has no z part, so changing the signs of x and y
                // reverses it fully.
                if (ofsdir == BD_OFS_AGAINST) y[0] = -y[0], y[1] = -y[1];
            }
        }
        if (vert) ++nvert;
        kq::dumpD("yvcA", y, 3, 3);
        // When y agrees with x, the virtual point is the reference point itself and is copied
        // exactly, even if D is rdia and differs from the measured distance.
        if (dot(x, y) <= 1.0 - tau || !haveX)
            axpy(b->pntA, D, y, h.pntA);
        else
            copy3(r->pntA, h.pntA);
        kq::dumpD("rtnv", h.pntA, 3, 3);
    }
    hri->npnt = n;
    hri->hriflg = 1;
    hri->spntSP = &ha[0];
    hri->epntSP = &ha[n - 1];
    // A wholly vertical line keeps its provisional points and skips the quarter turn; the separate
    // status tells the caller so.
    if (nvert == n) {
        *out = hri;
        return frm.ret(BDPLYHRI_VERTICAL);
    }
    if (crn == 0 && nvert > 0 &&
        KQglbBdPlyCrc(left ? 1 : 2, ofsdir, n, flags.get(), basplySP, refplySP, hri) != 0)
        return frm.ret(BDPLYHRI_CRC);
    KQglbBdPlySnp("##### hriplySPP_OUT [KQglbBdPlyHri] #####", BD_LIN_PLY, hri);
    *out = hri;
    return frm.ret(BDPLYHRI_OK);
}
