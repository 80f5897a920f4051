// Judgment of one gouge section: removed when it is a thin sliver, tiny or
// short, or when it turns against the rest of the loop; kept otherwise.
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "KQglbEGau.h"
#include "KQglbGau.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {579177, "KQglbEGDelChk"};

using namespace kq::gau;

// Area below which a section is a speck (its square root, about
// 0.000481125, is compared with half the summed cross products).
constexpr double kMinArea = 2.3148148148148162e-07;

struct Judge {
    etmpPly* ply;
    egauHdr* inf;
    bool frame = false;
    double mtx[16] = {};
};

const double* glbP(Judge& j, int32_t r) { return pnt(j.ply, rec(j.inf, r).pntno).pntA; }

// Plane coordinates of a point: the frame's first two rows, or x, y.
void glbXY(const Judge& j, const double* p, double* xy) {
    if (j.frame) {
        xy[0] = j.mtx[0] * p[0] + j.mtx[1] * p[1] + j.mtx[2] * p[2];
        xy[1] = j.mtx[4] * p[0] + j.mtx[5] * p[1] + j.mtx[6] * p[2];
    } else {
        xy[0] = p[0];
        xy[1] = p[1];
    }
}

void glbSegLine(const Judge& j, const char* tag, const double* s, const double* e) {
    if (!kq::dbgOn()) return;
    double a[3], b[3];
    copy3(s, a);
    copy3(e, b);
    if (j.frame) {
        glbXY(j, s, a);
        glbXY(j, e, b);
        a[2] = j.mtx[8] * s[0] + j.mtx[9] * s[1] + j.mtx[10] * s[2];
        b[2] = j.mtx[8] * e[0] + j.mtx[9] * e[1] + j.mtx[10] * e[2];
    }
    kq::dbgLine("%s 2", tag);
    kq::dbgLine("%s 0 %f, %f, %f", tag, a[0], a[1], a[2]);
    kq::dbgLine("%s 0 %f, %f, %f", tag, b[0], b[1], b[2]);
}

// Distance from M to the segment A→B and its foot.
int32_t glbEGDelDst(const double* A, const double* B, const double* M, double* d, double* foot,
                    double tol) {
    double am[3], ab[3], dd[3], um[3];
    sub(M, A, am);
    const double r = len(am);
    if (r < tol) {
        *d = 0.0;
        copy3(A, foot);
        return 0;
    }
    sub(B, A, ab);
    unit(ab, dd);
    unit(am, um);
    const double k = std::fmin(1.0, dot(dd, um));
    if (k <= 0.0) {
        *d = r;
        copy3(A, foot);
    } else if (len(ab) > k * r) {
        *d = std::sqrt(1.0 - k * k) * r;
        for (int q = 0; q < 3; ++q) foot[q] = A[q] + dd[q] * k * r;
    } else {
        *d = dist(M, B);
        copy3(B, foot);
    }
    return 0;
}

// Plane of the section from its first and last directions; the XY plane
// when the section is close to horizontal.
int32_t glbPlane(Judge& j, int32_t a, int32_t b, double cA) {
    double d1[3], d2[3], v[3], m[3];
    sub(glbP(j, ringNext(j.inf, a)), glbP(j, a), v);
    unit(v, d1);
    int32_t x = b, steps = 0;
    sub(glbP(j, x), glbP(j, ringPrev(j.inf, x)), v);
    unit(v, d2);
    while (std::fabs(dot(d1, d2)) > cA) {
        if (++steps > j.inf->infnum) return 0;
        x = ringPrev(j.inf, x);
        sub(glbP(j, x), glbP(j, ringPrev(j.inf, x)), v);
        unit(v, d2);
    }
    cross(d1, d2, v);
    unit(v, m);
    if (std::fabs(m[2]) < std::cos(kq::kPi / 6.0)) {
        if (KQglbMtxVctTZ(m, j.mtx) != MTXVCTTZ_OK) return -1;
        j.frame = true;
    }
    return 0;
}

// Whether the section a..b is narrower than W everywhere: the midpoint of
// every segment at least W long lies closer than W to another such
// segment of the section.
bool glbNarrow(Judge& j, int32_t a, int32_t b, double W) {
    const int32_t end = rec(j.inf, b).pntno;
    for (int32_t x = a, n = 0; n <= j.inf->infnum; x = ringNext(j.inf, x), ++n) {
        const double *S = glbP(j, x), *E = glbP(j, ringNext(j.inf, x));
        if (dist(E, S) >= W) {
            double M[3], foot[3], dmin = DBL_MAX, d = 0.0;
            for (int q = 0; q < 3; ++q) M[q] = 0.5 * (S[q] + E[q]);
            for (int32_t y = a, m = 0; m <= j.inf->infnum && dmin >= W; y = ringNext(j.inf, y), ++m) {
                const double *A = glbP(j, y), *B = glbP(j, ringNext(j.inf, y));
                if (y != x && dist(B, A) >= W) {
                    glbEGDelDst(A, B, M, &d, foot, 1e-8);
                    if (dist(foot, S) > 1e-14 && dist(foot, E) > 1e-14) dmin = std::fmin(dmin, d);
                }
                if (rec(j.inf, ringNext(j.inf, y)).pntno == end) break;
            }
            if (dmin >= W) return false;
        }
        if (rec(j.inf, ringNext(j.inf, x)).pntno == end) break;
    }
    return true;
}

// Walks from record a to the record whose point is record b's, adding
// the signed area terms (and, for the section, the cross products and the
// length). False when the walk does not arrive.
bool glbSum(Judge& j, int32_t a, int32_t b, const char* tag, double* area, double* crs,
            double* length) {
    const int32_t end = rec(j.inf, b).pntno;
    *area = 0.0;
    if (crs) crs[0] = crs[1] = crs[2] = 0.0;
    if (length) *length = 0.0;
    if (rec(j.inf, a).pntno == end) return true;
    for (int32_t x = a, n = 0;; x = ringNext(j.inf, x)) {
        if (++n > j.inf->infnum) return false;
        const double *S = glbP(j, x), *E = glbP(j, ringNext(j.inf, x));
        glbSegLine(j, tag, S, E);
        double s2[2], e2[2];
        glbXY(j, S, s2);
        glbXY(j, E, e2);
        *area += s2[0] * e2[1] - s2[1] * e2[0];
        if (crs) {
            double c[3];
            cross(S, E, c);
            for (int q = 0; q < 3; ++q) crs[q] += c[q];
        }
        if (length) *length += dist(E, S);
        if (rec(j.inf, ringNext(j.inf, x)).pntno == end) return true;
    }
}

void glbEGDelSnp(int32_t keep, int32_t a, int32_t b, etmpPly* ply, egauHdr* inf) {
    if (!kq::dbgOn()) return;
    Judge j{ply, inf};
    const char* tag = keep ? "OUTGAU01" : "DELGAU01";
    const int32_t end = rec(inf, b).pntno;
    for (int32_t x = a, n = 0; n <= inf->infnum && rec(inf, x).pntno != end; x = ringNext(inf, x), ++n)
        glbSegLine(j, tag, glbP(j, x), glbP(j, ringNext(inf, x)));
}

void glbReport(int32_t keep, const double* pa) {
    std::printf("### Gauji Removal Judgment Information ###\n");
    std::printf("\tGauji Target Surface ID : %d\n", kq::gauSrfId);
    std::printf("\tGauji Point : %10.4f, %10.4f, %10.4f\n", pa[0], pa[1], pa[2]);
    std::printf(keep ? "\tGauji Judgment : Removal -> Not Removal\n"
                     : "\tGauji Judgment : Removal -> Removal\n");
    std::fflush(stdout);
}

int32_t glbJudge(Judge& j, int32_t a, int32_t b, int32_t* keep) {
    const camSet& cs = settings();
    const double W = cs.gauDelWid;
    if (glbPlane(j, a, b, std::cos(cs.gauChkAng)) != 0) return EGDELCHK_FRAME;

    // The section: narrow, tiny or short goes.
    double area = 0.0, crs[3], length = 0.0;
    if (!glbSum(j, a, b, "SGAU01", &area, crs, &length)) return EGDELCHK_SECTION;
    const bool narrow = glbNarrow(j, a, b, W);
    if (narrow || 0.5 * len(crs) < std::sqrt(kMinArea) || length < 0.1) return EGDELCHK_OK;

    // The rest of the loop: the section stays when it turns the same way.
    double rest = 0.0;
    if (!glbSum(j, b, a, "HGAU01", &rest, nullptr, nullptr)) return EGDELCHK_REST;
    if ((area >= 0.0) == (rest >= 0.0)) {
        *keep = 1;
        kq::gauKeepFlg = 1;
    }
    return EGDELCHK_OK;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEGDelChk(int32_t ra, int32_t rb, etmpPly* ply2, egauHdr* inf,
                                           int32_t* keep) {
    kq::Frame f(kDsc);
    *keep = 0;
    if (!ply2 || !inf || ra < 1 || rb < 1 || ra > inf->infnum || rb > inf->infnum)
        return f.ret(EGDELCHK_SECTION);
    Judge j{ply2, inf};

    // Judge, then report whatever came of it.
    const int32_t st = glbJudge(j, ra, rb, keep);
    glbReport(*keep, glbP(j, ra));
    glbEGDelSnp(*keep, ra, rb, ply2, inf);
    return f.ret(st);
}
