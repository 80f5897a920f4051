// Position of a point against a closed polygon: on it, inside or outside.
#include <numbers>

#include "KQglbEdgInt.h"
#include "fk.h"

namespace {
constexpr RsTrcDsc kDsc{74599, "KQglbPntInOt"};
constexpr double kPi = std::numbers::pi;
// A loop around the point winds by 2 pi; the band allows for the steps of
// a point close to the polygon.
constexpr double kWindLo = 1.9 * kPi, kWindHi = 2.1 * kPi;

int32_t glbErr(int32_t sts, const char* label) {
    return kq::fail(sts, "\n### %s ERROR(%d) in %s##\n", kDsc.name, sts, label);
}

void glbUnit(const double* from, const double* to, double u[3]) {
    double v[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    FkVecUnit(3, v, nullptr, u);
}
}  // namespace

// The polygon must repeat its first point at the end, because only the npol - 1 segments between
// stored points are walked. The box is used for the trace alone, and each of the four
// nearest-point outputs may be null.
extern "C" int32_t KQglbPntInOt(const double* pnt, int32_t npol, const double* pol, const double* box,
                                const double* tolA, int32_t* nearindexP, double* nearpntA,
                                double* nearprmP, double* neardstP) {
    kq::Frame frm(kDsc);
    if (npol < 3 || !pol || !pnt || !tolA) return frm.ret(glbErr(PNTINOT_FEW, "Few Point!"));
    kq::dbgLine("pntA:%9.4f,%9.4f,%9.4f", pnt[0], pnt[1], pnt[2]);
    kq::dbgLine("npolA:%d", npol);
    for (int32_t i = 0; i < npol; ++i)
        kq::dbgLine("%4d:%10.5f,%10.5f,%10.5f", i, pol[3 * i], pol[3 * i + 1], pol[3 * i + 2]);
    if (box) kq::dbgLine("boxAA:(%9.4f,%9.4f,%9.4f)-(%9.4f,%9.4f,%9.4f)", box[0], box[2], box[4], box[1], box[3], box[5]);
    kq::dbgLine("tolA:%10.6f,%10.6f", tolA[0], tolA[1]);

    double best = 1e7, total = 0.0;
    // Minus one means undecided. KQglbLpInOt takes a negative return as failure, so the position
    // codes must not be negative.
    int32_t res = -1;
    for (int32_t i = 0; i + 1 < npol; ++i) {
        const double *a = pol + 3 * i, *b = a + 3;
        kq::dbgLine("lin:(%9.4f,%9.4f,%9.4f)-(%9.4f,%9.4f,%9.4f)", a[0], a[1], a[2], b[0], b[1], b[2]);
        // The nearest point in XY; its distance in space picks the nearest.
        double foot[3], t = 0.0, d2 = 0.0;
        int32_t ef = 0;
        if (int32_t rc = FkPntNeaSeg(2, pnt, 2, a, b, tolA[0], tolA[1], foot, &t, &ef, &d2); rc < 0)
            return frm.ret(glbErr(rc, "FkPntNeaSeg"));
        double q[3];
        // The XY parameter is carried back to the segment in space, so Z is interpolated too: with
        // Z from 0 to 10 and t = 0.3, q lies at Z 3.
        for (int k = 0; k < 3; ++k) q[k] = (1.0 - t) * a[k] + t * b[k];
        const double d = kq::oe::dist3(q, pnt);
        // The strict compare keeps the earlier segment on a tie, so a shared vertex is reported as
        // the end of segment i, not the start of i + 1.
        if (d < best) {
            best = d;
            if (nearprmP) *nearprmP = t;
            if (nearpntA) kq::oe::copy3(nearpntA, q);
            if (nearindexP) *nearindexP = i;
            if (neardstP) *neardstP = d;
        }
        // On the polygon is decided by the XY distance, so a point straight above an edge counts
        // as on it. The scan stops here, and the nearest values then cover only the segments
        // visited so far.
        if (d2 < tolA[0]) {
            res = PNTINOT_ON;
            break;
        }
        // The winding step seen from +Z, in (-pi, pi].
        double ua[3], ub[3], ang = 0.0;
        glbUnit(pnt, a, ua);
        glbUnit(pnt, b, ub);
        kq::dbgLine("   v1A:%9.4f,%9.4f,%9.4f", ua[0], ua[1], ua[2]);
        kq::dbgLine("   v2A:%9.4f,%9.4f,%9.4f", ub[0], ub[1], ub[2]);
        if (FkVecAng(ua, ub, &ang) != 0) return frm.ret(glbErr(PNTINOT_ANGLE, "FkVecAng"));
        // Without this, a small clockwise step would count as almost a full turn: 350 degrees
        // becomes -10.
        if (ang > kPi) ang -= 2.0 * kPi;
        total += ang;
        kq::dbgLine("   ang:%f  totalang:%f", ang, total);
    }
    // Seen from the centre of a square, four steps of pi/2 add up to 2 pi, which is inside; from
    // outside the steps cancel to about 0. The absolute value makes the polygon's direction
    // irrelevant.
    if (res < 0) res = std::fabs(total) > kWindLo && std::fabs(total) < kWindHi ? PNTINOT_IN : PNTINOT_OUT;
    kq::dbgLine("totalang:%f", total);
    if (kq::dbgOn() && nearindexP && nearpntA && nearprmP && neardstP)
        kq::dbgLine("neardstP:%f nearindexP:%d nearprmP:%f nearpntA:%f,%f,%f", *neardstP, *nearindexP, *nearprmP,
                    nearpntA[0], nearpntA[1], nearpntA[2]);
    kq::dbgLine("return code %d", res);
    return frm.ret(res);
}
