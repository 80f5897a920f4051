#include "fk_int.h"

using namespace fkint;

// Statuses: 0 done, 1 parallel within tol[1] (outputs: p1 and its foot on
// line 2), 2 a direction without length, kErrArg bad arguments.
extern "C" int32_t FkLinLinNea(const double p1[3], const double d1[3], const double p2[3],
                               const double d2[3], const double tol[2], double c1[3], double c2[3],
                               double* t1, double* t2, double* dist) {
    int32_t sts = 0;
    if (PfFault("FkLinLinNea", 0, &sts)) return sts;
    if (t1) *t1 = 0.0;
    if (t2) *t2 = 0.0;
    if (dist) *dist = 0.0;
    if (!finite3(p1) || !finite3(d1) || !finite3(p2) || !finite3(d2)) return kErrArg;
    const V3 a = unit(v3(d1)), b = unit(v3(d2));
    if (norm(a) == 0.0 || norm(b) == 0.0) return 2;
    const V3 w = v3(p1) - v3(p2);
    const double c = dot(a, b), da = dot(a, w), db = dot(b, w);
    const double sn = norm(cross(a, b));
    const double atol = tol && tol[1] > 0.0 ? std::sin(std::min(tol[1], 0.5 * kPi)) : 1e-12;
    double s, t;
    int32_t res = kOk;
    if (sn <= atol) {
        // Parallel: any pair is closest; p1 and its foot on line 2.
        s = 0.0;
        t = db;
        res = 1;
    } else {
        const double den = 1.0 - c * c;
        s = (c * db - da) / den;
        t = (db - c * da) / den;
    }
    const V3 q1 = v3(p1) + s * a, q2 = v3(p2) + t * b;
    if (c1) put(q1, c1);
    if (c2) put(q2, c2);
    if (t1) *t1 = s;
    if (t2) *t2 = t;
    if (dist) *dist = norm(q1 - q2);
    return res;
}
