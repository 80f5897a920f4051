// Fillet recognition: circular sections of one parameter direction with a
// radius in the given range.
#include <cmath>
#include <cstring>

#include "KQglbAna.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77775, "KQglbChkFlt"};

// What one direction's middle section gave.
struct glbMid {
    // These stay zero unless glbDirection finds a middle arc inside the radius range.
    double rad = 0;
    double cen[3] = {0, 0, 0}, sp[3] = {0, 0, 0}, ep[3] = {0, 0, 0};
};

// The three sections of direction dir (0: constant u, 1: constant v);
// arc types counted as 0 outside the radius range. Negative on a failed
// arc fit, else the direction's fillet type (0 when it does not qualify).
int32_t glbDirection(ysrfSP* srf, int32_t dir, const double* rrng, double* tolA, glbMid& mid) {
    const double us = srf->prmA[0], ue = srf->prmA[1], vs = srf->prmA[2], ve = srf->prmA[3];
    int32_t typ[3];
    double rad[3];
    // The sections sit at 1/4, 1/2 and 3/4 of the range, so the patch borders are not sampled: us
    // = 0 and ue = 8 give u = 2, 4 and 6.
    for (int32_t k = 1; k <= 3; ++k) {
        double s[2], c[2], e[2];
        if (dir == 0) {
            const double u = us + (ue - us) * k / 4;
            s[0] = c[0] = e[0] = u;
            s[1] = vs, c[1] = 0.5 * (vs + ve), e[1] = ve;
        } else {
            const double v = vs + (ve - vs) * k / 4;
            s[1] = c[1] = e[1] = v;
            s[0] = us, c[0] = 0.5 * (us + ue), e[0] = ue;
        }
        int32_t at = CHKARC_NONE;
        double r = 0, cp[3], sp[3], ep[3];
        // One failed fit ends the whole check, even when the other direction could still qualify.
        if (KQglbChkArc(srf, s, c, e, tolA, &at, &r, cp, sp, ep) < 0) return CHKFLT_ERR_ARC;
        // Both range ends count as inside. With rrng 2 to 5 a radius of 5 keeps its type, while
        // 5.1 becomes CHKARC_NONE and so rules out the whole direction further down.
        if (at != CHKARC_NONE && (r < rrng[0] || r > rrng[1])) at = CHKARC_NONE;
        typ[k - 1] = at;
        rad[k - 1] = r;
        if (k == 2 && at != CHKARC_NONE) {
            mid.rad = r;
            std::memcpy(mid.cen, cp, sizeof cp);
            std::memcpy(mid.sp, sp, sizeof sp);
            std::memcpy(mid.ep, ep, sizeof ep);
        }
    }
    if (typ[0] == CHKARC_NONE || typ[0] != typ[1] || typ[1] != typ[2]) return CHKFLT_NONE;
    const double t = tolA[0];
    // All three pairs are compared because small steps add up: with t = 0.01 the radii 5.000,
    // 5.008 and 5.016 agree neighbour to neighbour, but first and last differ by 0.016, so the
    // fillet counts as varying.
    const bool same = std::fabs(rad[1] - rad[0]) < t && std::fabs(rad[2] - rad[1]) < t &&
                      std::fabs(rad[0] - rad[2]) < t;
    if (typ[0] == CHKARC_NSIDE) return same ? CHKFLT_CONST_N : CHKFLT_VAR_N;
    return same ? CHKFLT_CONST_O : CHKFLT_VAR_O;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbChkFlt(ysrfSP* srf, double rrng[2], double* tolA, int32_t* type,
                                         int32_t* fltuv, double* rad, double cpnt[3],
                                         double spnt[3], double epnt[3]) {
    kq::Frame f(kDsc);
    auto ret = [&f](int32_t sts) { return f.ret(sts, "stat ="); };
    if (!srf) return ret(CHKFLT_ERR_SRF);
    // These early returns write no output, not even type.
    if (!rrng || !tolA || !type || !fltuv || !rad || !cpnt || !spnt || !epnt || !srf->prmA)
        return ret(CHKFLT_ERR_ARG);
    *type = CHKFLT_NONE;
    *fltuv = CHKFLT_ARCS_IN_V;
    const double areasA[2] = {srf->prmA[0], srf->prmA[2]}, areaeA[2] = {srf->prmA[1], srf->prmA[3]};
    kq::dumpD("areasA =", areasA, 2, 2);
    kq::dumpD("areaeA =", areaeA, 2, 2);

    // Both directions
    glbMid mid[2];
    int32_t ft[2];
    for (int32_t dir = 0; dir < 2; ++dir) {
        ft[dir] = glbDirection(srf, dir, rrng, tolA, mid[dir]);
        if (ft[dir] < 0) return ret(CHKFLT_ERR_ARC);
    }

    // A fillet only when exactly one direction qualifies
    if ((ft[0] != CHKFLT_NONE) != (ft[1] != CHKFLT_NONE)) {
        // A patch that is circular both ways, such as part of a torus with both radii in range,
        // does not get here and keeps CHKFLT_NONE.
        const int32_t d = ft[0] != CHKFLT_NONE ? 0 : 1;
        *type = ft[d];
        *fltuv = d;
        *rad = mid[d].rad;
        std::memcpy(cpnt, mid[d].cen, sizeof mid[d].cen);
        std::memcpy(spnt, mid[d].sp, sizeof mid[d].sp);
        std::memcpy(epnt, mid[d].ep, sizeof mid[d].ep);
    }
    kq::dumpI("type =", *type);
    kq::dumpI("fltuv =", *fltuv);
    // rad and the three points are written only for a found fillet, so callers must test type
    // before reading them.
    if (*type != CHKFLT_NONE) {
        kq::dumpD("rad =", *rad);
        kq::dumpD("cpnt =", cpnt, 3, 3);
        kq::dumpD("spnt =", spnt, 3, 3);
        kq::dumpD("epnt =", epnt, 3, 3);
    }
    return ret(CHKFLT_OK);
}
