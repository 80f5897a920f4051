// Circular arc through three points of a surface section, and the side of
// the surface its centre lies on.
#include <cmath>
#include <cstring>

#include "KQglbAna.h"
#include "KQglbTrc.h"
#include "entsup.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77776, "KQglbChkArc"};
}  // namespace

// Evaluates the surface at three parameter pairs, fits a circle through the points and compares
// the direction to its centre with the normal at the middle one. Points that give no circle are
// not an error: the status is CHKARC_OK and *arctyp stays CHKARC_NONE.
extern "C" KQGLB_API int32_t KQglbChkArc(ysrfSP* srf, double suvA[2], double cuvA[2],
                                         double euvA[2], double* tolA, int32_t* arctyp,
                                         double* rad, double cpntA[3], double spntA[3],
                                         double epntA[3]) {
    kq::Frame f(kDsc);
    auto ret = [&f](int32_t sts) { return f.ret(sts, "stat ="); };
    if (!srf) return ret(CHKARC_ERR_SRF);
    if (!suvA || !cuvA || !euvA || !tolA || !arctyp || !rad || !cpntA || !spntA || !epntA)
        return ret(CHKARC_ERR_ARG);
    *arctyp = CHKARC_NONE;

    // The three surface points, the normal at the middle
    double mid[3], n[3];
    // The middle point goes to a local because cpntA is to receive the centre, not a point of the
    // section.
    if (KQglbCSfPtNrm(srf, suvA, 0, tolA, spntA, nullptr) < 0 ||
        KQglbCSfPtNrm(srf, cuvA, 1, tolA, mid, n) < 0 ||
        KQglbCSfPtNrm(srf, euvA, 0, tolA, epntA, nullptr) < 0)
        return ret(CHKARC_ERR_PNT);
    kq::dumpD("suvA  =", suvA, 2, 2);
    kq::dumpD("cuvA  =", cuvA, 2, 2);
    kq::dumpD("euvA  =", euvA, 2, 2);
    kq::dumpD("spntA  =", spntA, 3, 3);
    kq::dumpD("cpntA  =", mid, 3, 3);
    kq::dumpD("epntA  =", epntA, 3, 3);
    kq::dumpD("nmlA  =", n, 3, 3);

    // Circle through them
    ycrvSP* crv = nullptr;
    const int32_t st = FkCirThruPnt(3, spntA, mid, epntA, tolA, &crv);
    if (st < 0) return ret(CHKARC_ERR_FIT);
    // No circle here: *rad and cpntA are left unwritten, so callers must look at *arctyp before
    // using them.
    if (st > 0 || !crv) {
        kq::dumpI("arctyp =", *arctyp);
        return ret(CHKARC_OK);
    }
    if (crv->def && crv->def->kind == FK_CRV_CIRCLE && crv->def->data) {
        const auto* c = static_cast<const FkCirDat*>(crv->def->data);
        // Centre and radius are copied out before EsFreeCrv, since c points into the curve's own
        // data.
        std::memcpy(cpntA, c->cen, sizeof(double) * 3);
        *rad = c->rad;
        EsFreeCrv(crv);
        // Side of the centre: along the normal turned to point upwards.
        const double d[3] = {cpntA[0] - mid[0], cpntA[1] - mid[1], cpntA[2] - mid[2]};
        const double dl = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // With the centre closer than the tolerance to the middle point there is no usable
        // direction; *arctyp stays CHKARC_NONE although centre and radius are set.
        if (dl >= tolA[0]) {
            const double dd = (d[0] * n[0] + d[1] * n[1] + d[2] * n[2]) / dl;
            const bool along = dd > 0.0;
            // A normal pointing down swaps the answer: with n = (0,0,-1) and the centre 2 below
            // the middle point, dd is 1, yet the result is CHKARC_OSIDE. A horizontal normal is
            // handled like a downward one.
            if (n[2] > 0.0)
                *arctyp = along ? CHKARC_NSIDE : CHKARC_OSIDE;
            else
                *arctyp = along ? CHKARC_OSIDE : CHKARC_NSIDE;
        }
        kq::dumpI("arctyp =", *arctyp);
        kq::dumpD("rad  =", *rad);
        kq::dumpD("spntA  =", spntA, 3, 3);
        kq::dumpD("cpntA  =", cpntA, 3, 3);
        kq::dumpD("epntA  =", epntA, 3, 3);
    } else {
        EsFreeCrv(crv);
        kq::dumpI("arctyp =", *arctyp);
    }
    return ret(CHKARC_OK);
}
