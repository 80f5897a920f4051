#include <cfloat>
#include <cmath>

#include "KQglbAna.h"
#include "KQglbTrc.h"

namespace {

const RsTrcDsc kDsc = {75621, "KQglbPhnBox01"};

}  // namespace

extern "C" KQGLB_API int32_t KQglbPhnBox01(const phnSP* set, double Pln[5]) {
    kq::Frame f(kDsc);
    if (!set || set->facnum <= 0 || !set->facA || !Pln) return KQ_BOX_ERR_EMPTY;

    // Mean normal of the usable facets.
    double s[3] = {0.0, 0.0, 0.0};
    int32_t nvld = 0;
    for (int32_t k = 0; k < set->facnum; ++k) {
        const phnFac& fc = set->facA[k];
        if (fc.vldflg == 0) continue;
        for (int a = 0; a < 3; ++a) s[a] += fc.nrmA[a];
        ++nvld;
    }
    const double len = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    // Normals that cancel leave no mean direction: reported as no usable facet.
    if (nvld == 0 || !(len > 0.0)) {
        Pln[0] = Pln[1] = Pln[2] = 0.0;
        return KQ_BOX_NOVALID;
    }
    for (int a = 0; a < 3; ++a) Pln[a] = s[a] / len;

    // Slab over every vertex, usable or not.
    Pln[3] = DBL_MAX;
    Pln[4] = -DBL_MAX;
    for (int32_t k = 0; k < set->facnum; ++k)
        for (const auto& v : set->facA[k].vtxA) {
            const double d = -(Pln[0] * v[0] + Pln[1] * v[1] + Pln[2] * v[2]);
            if (d < Pln[3]) Pln[3] = d;
            if (d > Pln[4]) Pln[4] = d;
        }
    kq::dumpD(" Pln = ", Pln, 5, 5, "%F");
    return KQ_BOX_OK;
}
