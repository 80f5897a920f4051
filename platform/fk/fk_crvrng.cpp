// Stretches of a trimmed curve and their boxes, shared by the trimming and
// nearest-point operations.
#include <algorithm>

#include "fk_int.h"

namespace fkint {

bool crvClosed(const FkCrvDef* def) {
    if (!def || !def->data) return false;
    if (crvClosedAngle(def)) return true;
    if (def->kind != FK_CRV_BSPL) return false;
    double a, b;
    crvNatRange(def, &a, &b);
    V3 pa, pb;
    if (crvEval(def, a, &pa, nullptr) != kOk || crvEval(def, b, &pb, nullptr) != kOk) return false;
    return norm(pa - pb) <= 1e-9 * std::max(1.0, norm(pa));
}

int32_t crvSpans(const ycrvSP* crv, double span[2][2]) {
    double ts, te;
    crvTrimRange(crv, &ts, &te);
    if (te >= ts) {
        span[0][0] = ts, span[0][1] = te;
        return 1;
    }
    const FkTrim* trm = crv->trm_p ? crv->trm_p : crv->def->trm;
    // A falling explicit range crosses the seam of a closed curve (angle
    // curves were already carried past 2π); on an open curve, and for a
    // reversed whole range, it is the range [te, ts] run backwards.
    if (trm && trm->type == FK_TRM_RANGE && crvClosed(crv->def)) {
        double a, b;
        crvNatRange(crv->def, &a, &b);
        span[0][0] = ts, span[0][1] = b;
        span[1][0] = a, span[1][1] = te;
        return 2;
    }
    span[0][0] = te, span[0][1] = ts;
    return 1;
}

namespace {

// Golden-section search of the extremum of one coordinate (sgn +1 minimum,
// -1 maximum) of the curve on [a, b].
double glbAxisExt(const FkCrvDef* def, int axis, double sgn, double a, double b) {
    auto f = [&](double t) {
        V3 p;
        if (crvEval(def, t, &p, nullptr) != kOk) return 1e300;
        const double c[3] = {p.x, p.y, p.z};
        return sgn * c[axis];
    };
    const double g = 0.6180339887498949;
    double x1 = b - g * (b - a), x2 = a + g * (b - a);
    double f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 80 && b - a > 1e-15 * std::max(1.0, std::fabs(a)); ++i) {
        if (f1 < f2) {
            b = x2, x2 = x1, f2 = f1;
            x1 = b - g * (b - a), f1 = f(x1);
        } else {
            a = x1, x1 = x2, f1 = f2;
            x2 = a + g * (b - a), f2 = f(x2);
        }
    }
    return sgn * std::min(f1, f2);
}

}  // namespace

bool crvBox(const FkCrvDef* def, int32_t nspan, const double span[2][2], double box[6]) {
    bool any = false;
    constexpr int kN = 256;
    for (int s = 0; s < nspan; ++s) {
        const double a = span[s][0], b = span[s][1];
        double tv[kN + 1];
        double cv[kN + 1][3];
        bool ok[kN + 1];
        for (int i = 0; i <= kN; ++i) {
            tv[i] = a + (b - a) * i / kN;
            V3 p;
            ok[i] = crvEval(def, tv[i], &p, nullptr) == kOk;
            cv[i][0] = p.x, cv[i][1] = p.y, cv[i][2] = p.z;
            if (!ok[i]) continue;
            for (int k = 0; k < 3; ++k) {
                if (!any || cv[i][k] < box[k]) box[k] = cv[i][k];
                if (!any || cv[i][k] > box[3 + k]) box[3 + k] = cv[i][k];
            }
            any = true;
        }
        if (!any || b <= a) continue;
        // Refine each sampled extremum between its neighbours: the box of
        // a curve bulging between samples is exact to the search precision.
        for (int k = 0; k < 3; ++k) {
            for (int i = 1; i < kN; ++i) {
                if (!ok[i - 1] || !ok[i] || !ok[i + 1]) continue;
                const double c0 = cv[i - 1][k], c1 = cv[i][k], c2 = cv[i + 1][k];
                if (c1 <= c0 && c1 <= c2)
                    box[k] = std::min(box[k], glbAxisExt(def, k, 1.0, tv[i - 1], tv[i + 1]));
                if (c1 >= c0 && c1 >= c2)
                    box[3 + k] = std::max(box[3 + k], glbAxisExt(def, k, -1.0, tv[i - 1], tv[i + 1]));
            }
        }
    }
    return any;
}

}  // namespace fkint
