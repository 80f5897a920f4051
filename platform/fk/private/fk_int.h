// Kernel internals shared by the operation files: small vector algebra, the
// record builders and releasers, and the evaluation cores that the exported
// operations and the projections share.
//
// Ownership rule of every record the kernel makes: each pointer field is a
// runtime-support area of FK_OWNER of its own (record, definition, trim,
// kind data, each array, the dgnInf, the loops and their curves), so a
// record can be released part by part whoever assembled it. The kind data
// pointer of a free-form surface is its B-spline data (word 1 and word 3
// share one area).
#ifndef KQ_PLATFORM_FK_INT_H
#define KQ_PLATFORM_FK_INT_H

#include <cmath>
#include <vector>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "fk.h"
#include "pffault.h"
#include "rtsup.h"

// The inside-test cache belongs to the inside-test operations; a weak
// reference keeps the kernel linkable without them.
extern "C" void FkUvCacheFree(struct FkUvCache* uvc) __attribute__((weak));

namespace fkint {

// ---- statuses shared by the operations -----------------------------------
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kErrArg = -1;    // bad or missing argument
inline constexpr int32_t kErrKind = -2;   // unknown kind or broken record
inline constexpr int32_t kErrNoConv = -3; // an iteration did not converge
inline constexpr int32_t kErrMem = -10;   // allocation failure

// Highest B-spline degree: the evaluation works in fixed stack buffers.
inline constexpr int32_t kMaxDeg = 15;

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * kPi;

// ---- vectors ----------------------------------------------------------------
struct V3 {
    double x, y, z;
};
inline V3 v3(const double* p) { return {p[0], p[1], p[2]}; }
inline void put(const V3& a, double* p) {
    p[0] = a.x;
    p[1] = a.y;
    p[2] = a.z;
}
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator-(V3 a) { return {-a.x, -a.y, -a.z}; }
inline V3 operator*(double s, V3 a) { return {s * a.x, s * a.y, s * a.z}; }
inline double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double norm(V3 a) { return std::sqrt(dot(a, a)); }
// Unit vector, or zero when a has no length.
inline V3 unit(V3 a) {
    double n = norm(a);
    return n > 0.0 ? (1.0 / n) * a : V3{0.0, 0.0, 0.0};
}

// Orthonormal X, Y from the given axes (Y made square to X); false when
// either has no length or they are parallel.
inline bool orthoFrame(const double* x, const double* y, V3& X, V3& Y) {
    if (!x || !y) return false;
    X = unit(v3(x));
    V3 yy = v3(y);
    yy = yy - dot(yy, X) * X;
    Y = unit(yy);
    return norm(X) > 0.0 && norm(Y) > 0.0 && norm(yy) > 1e-12 * norm(v3(y));
}
inline bool finite3(const double* p) {
    return p && std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

// ---- areas ---------------------------------------------------------------------
void* alloc(size_t bytes);  // zero-filled area of FK_OWNER, null on failure

// Kind data of the framed kinds (cylinder, cone, sphere): sense, origin,
// the frame stored orthonormal and the radius. Null when the frame is
// unusable or no memory; the radius is the caller's to check.
template <class D>
D* newFrameDat(const double org[3], const double xax[3], const double yax[3],
               const double zax[3], double rad, int32_t sense) {
    V3 x, y;
    if (!finite3(org) || !orthoFrame(xax, yax, x, y) || !finite3(zax) || norm(v3(zax)) == 0.0)
        return nullptr;
    auto* d = static_cast<D*>(alloc(sizeof(D)));
    if (!d) return nullptr;
    d->sense = sense;
    for (int k = 0; k < 3; ++k) d->org[k] = org[k];
    put(x, d->xax);
    put(y, d->yax);
    put(unit(v3(zax)), d->zax);
    d->rad = rad;
    return d;
}
double* dupArr(const double* src, size_t count);
void freeArea(void* p);

// ---- record kinds -------------------------------------------------------------
// A definition starts with a small kind code, a record with a pointer: the
// low word of an aligned heap pointer is never 1 to 7. Nothing more can be
// told from the low word (sanitizer and thread heaps hand out addresses
// whose low word is small), so a definition with an unknown kind cannot be
// told from a record; records are checked for a known kind behind them.
inline int32_t word0(const void* p) {
    int32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
inline bool isSrfDef(const void* p) {
    const int32_t w = word0(p);
    return w >= FK_SRF_PLANE && w <= FK_SRF_BSPL;
}
inline bool isCrvDef(const void* p) {
    const int32_t w = word0(p);
    return w >= FK_CRV_LINE && w <= FK_CRV_BSPL;
}
// The definition and (when a record was given) the record; null def when
// neither reading gives a known kind.
struct SrfRef {
    const FkSrfDef* def;
    const ysrfSP* srf;
};
SrfRef srfRef(const void* p);
// Releases the projection start grid a record keeps (null accepted).
void prjCacheFree(ysrfSP* srf);
// The largest partial speeds of a record over an area, kept beside the
// projection grid: false when none are kept for that area.
bool stpCacheGet(const ysrfSP* srf, const double area[4], double* su, double* sv);
void stpCachePut(ysrfSP* srf, const double area[4], double su, double sv);
const FkCrvDef* crvDef(const void* p);

// ---- building and releasing -----------------------------------------------------
// A record around a definition of kind with data (taken over); trim type 1
// over [ts, te]. Null (data released) on failure.
ycrvSP* newCrv(int32_t kind, void* data, double ts, double te);
ycrvSP* newLin(V3 p0, V3 p1);
ycrvSP* newCir(V3 cen, V3 xax, V3 yax, double rad, double t0, double t1);
ycrvSP* newElp(V3 cen, V3 xax, V3 yax, double r1, double r2, double t0, double t1);
// Arrays copied; stride 3 or 4; knots clamped at both ends.
ycrvSP* newBspCrv(int32_t deg, int32_t ncp, const double* cpA, int32_t wflg, const double* kntA);
void freeCrv(ycrvSP* crv);
ycrvSP* copyCrv(const ycrvSP* crv);

// A record around a surface definition of kind with data (taken over);
// area copied, dgnInf made for kinds 3, 5, 6, 7.
ysrfSP* newSrf(int32_t kind, void* data, const double area[4]);
void freeSrfData(int32_t kind, void* data);
void freeLoops(int32_t nlop, FkTrmLop* lopA);
void freeSrf(ysrfSP* srf);
// Fills the dgnInf of a surface of kind 3, 5, 6 or 7 from its geometry and area.
void makeDgn(const FkSrfDef* def, const double area[4], dgnInf* dgn);
// B-spline data with copied arrays, breakpoints derived; null on failure.
FkBspSrfDat* newBspSrfDat(int32_t degU, int32_t degV, int32_t ncpU, int32_t ncpV,
                          const double* cpA, int32_t wflg, const double* kntU,
                          const double* kntV);
FkBspCrvDat* copyBspCrvDat(const FkBspCrvDat* b);

// ---- curves ------------------------------------------------------------------
// Point and derivative of the definition at t (der may be null); 0, or 2
// outside a B-spline's knot range, negative for a broken definition.
int32_t crvEval(const FkCrvDef* def, double t, V3* pnt, V3* der);
// The whole natural range of the definition (knot range, [0, len], or the
// trim of circles and ellipses, which define their own range).
void crvNatRange(const FkCrvDef* def, double* ts, double* te);
// The trimmed range in curve order (start, end); te may be below ts.
void crvTrimRange(const ycrvSP* crv, double* ts, double* te);
bool crvClosedAngle(const FkCrvDef* def);
// A closed curve: a circle or ellipse, or a B-spline whose ends meet.
bool crvClosed(const FkCrvDef* def);
// The ascending parameter stretches the trimmed curve covers: one, or two
// for a range across the seam of a closed curve ([ts, end], [start, te]).
int32_t crvSpans(const ycrvSP* crv, double span[2][2]);
// Box (min x, y, z, max x, y, z) of the curve over the stretches, from
// dense samples with every extremum refined; false when nothing evaluates.
bool crvBox(const FkCrvDef* def, int32_t nspan, const double span[2][2], double box[6]);

// ---- B-splines -----------------------------------------------------------------
int32_t findSpan(int32_t ncp, int32_t deg, double t, const double* knt);
// Values N[0..deg] and first derivatives D[0..deg] of the basis functions
// that are non-zero on span.
void basisDers(int32_t span, double t, int32_t deg, const double* knt, double* N, double* D);
// The steps of a free-form surface point, shared by the single-point and
// the row evaluation so that both give the same bits: the sums over u of
// control row j at span spU (homogeneous point r, u derivative ru); the
// share of one row in the sums over v; the point and partials from those.
inline void bspSumU(const FkBspSrfDat* b, int32_t j, int32_t spU, const double* Nu, const double* Du,
                    double* r, double* ru) {
    const int32_t stride = b->wflg == 1 ? 4 : 3;
    for (int32_t q = 0; q <= b->degU; ++q) {
        const int32_t i = spU - b->degU + q;
        const double* cp = b->cpA + (static_cast<size_t>(j) * b->ncpU + i) * stride;
        const double w = stride == 4 ? cp[3] : 1.0;
        const double h[4] = {w * cp[0], w * cp[1], w * cp[2], w};
        for (int k = 0; k < 4; ++k) {
            r[k] += Nu[q] * h[k];
            ru[k] += Du[q] * h[k];
        }
    }
}
inline void bspAddV(double Nv, double Dv, const double* r, const double* ru, double* a, double* au,
                    double* av) {
    for (int k = 0; k < 4; ++k) {
        a[k] += Nv * r[k];
        au[k] += Nv * ru[k];
        av[k] += Dv * r[k];
    }
}
// false when the weight sum is zero.
inline bool bspPoint(const double* a, const double* au, const double* av, V3& S, V3& Su, V3& Sv) {
    if (a[3] == 0.0) return false;
    const double iw = 1.0 / a[3];
    S = iw * V3{a[0], a[1], a[2]};
    Su = iw * (V3{au[0], au[1], au[2]} - au[3] * S);
    Sv = iw * (V3{av[0], av[1], av[2]} - av[3] * S);
    return true;
}
// Knots finite, non-decreasing, with a non-empty range [knt[deg], knt[ncp]].
bool knotsValid(int32_t deg, int32_t ncp, const double* knt);
// Distinct knot values between the clamped ends: sgm + 1 breakpoints.
int32_t countBreaks(int32_t nknt, const double* knt, int32_t deg, double* brk);

// ---- surfaces -------------------------------------------------------------------
// Point and partials; 0 regular, 3 singular, 2 no point, negative failure.
// When nrm is given it receives the unit normal (the limit normal at
// singular points, found a step towards the middle of area).
int32_t srfEval(const FkSrfDef* def, double u, double v, FkSrfEvl* res, double* nrm,
                const double* area);
// The points srfEval gives along rows of constant v at fixed u values,
// the work that depends on u only (angles, directrix points) done once for
// all rows and the work that depends on v only (profile points) once per
// row. ok[i] is 0 where srfEval gives no point (negative or 2).
class SrfRowPts {
public:
    SrfRowPts(const FkSrfDef* def, const double* us, int nu);
    void row(double v, V3* pts, char* ok) const;

private:
    const FkSrfDef* def_;
    const double* us_;
    int nu_;
    std::vector<double> cu_, su_;  // turning kinds
    std::vector<V3> cp_;           // directrix points, or turning kinds' column values
    std::vector<char> cok_;
    // Free-form surface with few control rows: per column its homogeneous
    // sums over u for every control row (4 each), so a point adds up only
    // the sums over v.
    std::vector<double> sums_;
};
// The natural area of a definition; false when it has none (plane, cylinder).
bool srfNatArea(const FkSrfDef* def, double area[4]);
// The area of a reference: the record's, else the natural one, else a
// unit square around the origin.
void srfArea(const SrfRef& r, double area[4]);
// Period of u (2π) when the kind is periodic in u, else 0.
double srfPeriodU(const FkSrfDef* def);

// ---- curve projection -----------------------------------------------------------
// Foot of pnt on a curve record or definition (over its trimmed range),
// from the best of a sampling, or downhill from *start when given: 0, 1 no
// foot beyond an end, negative failure.
int32_t prjCrv(const void* crv, const double pnt[3], const double* start, const double tol[2],
               double* prm, double foot[3]);
// The frame of a cylinder, cone or sphere with the sense applied.
V3 frameZ(int32_t sense, const double* zax);

// ---- projection -------------------------------------------------------------------
// Foot of p on the surface from the start st (null: from a sampled grid).
// 0 with uv and foot, kErrNoConv when a started search found no true foot,
// negative failure. Non-periodic directions stay in the bounds of the area
// (the record's, or the definition's natural range where it has one),
// periodic u is reduced into the period nearest the area.
int32_t prjSrf(const SrfRef& r, V3 p, const double* st, double uv[2], V3* foot);
// u + k·period nearest the interval [a0, a1].
double nearPeriod(double u, double period, double a0, double a1);

}  // namespace fkint

#endif
