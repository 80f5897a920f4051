#include <algorithm>
#include <cmath>
#include <cstring>

#include "KQglbAna.h"
#include "KQglbAnaSjis.h"
#include "KQglbAnaWrk.h"
#include "KQglbPhPin.h"
#include "KQglbTrc.h"

namespace {

const RsTrcDsc kDsc = {75765, "KQglbPhChgRef"};

// Position codes of a point in the triangle A, B, C.
enum { P_IN = 0, P_AB = 1, P_BC = 2, P_CA = 3, P_A = 4, P_B = 5, P_C = 6 };
// Run end states.
enum { S_PERIM = 1, S_OPEN = 2, S_JOINED = 0, E_PERIM = -1 };

constexpr double kSnap = 1e-8;
constexpr double kSnapHi = 0.99999999;

struct V {
    double x, y, z;
};
V vsub(const double* a, const double* b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V vsub(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double vdot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V vcross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double vlen(V a) { return std::sqrt(vdot(a, a)); }
double vl1(V a) { return std::fabs(a.x) + std::fabs(a.y) + std::fabs(a.z); }
V vp(const double* p) { return {p[0], p[1], p[2]}; }

struct Pt {
    int32_t code;
    int32_t live;   // 0 live, -1 dropped
    int32_t mark;   // 1 enters, -1 leaves, 0 none
    double s, t;
    int32_t bpt;    // 0-based boundary point
};

struct Run {
    int32_t spno, sflg;
    double st[2];
    int32_t epno, eflg;
    double et[2];
    int32_t flg1;
    int32_t joinTo;  // run whose start this run's end was joined to, -1
};

struct Per {
    double pin, pout;
    int32_t ipin, ipout;  // first and last point in the second table
    int32_t next;
    int32_t used;
};

// The triangle of one crossed face and its mapping.
struct Tri {
    const double* A;
    const double* B;
    const double* C;
    V e1, e2, e3, nrm;  // nrm = unit(e1 × e2)
    double a, b, c, det;
    double l1, l2, l3;
    double eps, lo, hi;
    double box[6];
};

struct Ctx {
    const mdlSP* m;
    double tol;
    kq::PinFlags pin;
    bool lost = false;
};

// (s, t) of P by the normal equations, with the fall-backs onto the edges
// at A, then snapped.
void glbMap(const Tri& T, const double* P, double& s, double& t) {
    const V d = vsub(P, T.A);
    const double p = vdot(d, T.e1), q = vdot(d, T.e2);
    s = (p * T.c - q * T.b) / T.det;
    t = (q * T.a - p * T.b) / T.det;
    if (s < 0.0) t = q / T.c;
    if (t < 0.0) s = p / T.a;
    if (s < kSnap) s = 0.0;
    if (s > kSnapHi) s = 1.0;
    if (t < kSnap) t = 0.0;
    if (t > kSnapHi) t = 1.0;
}

int32_t glbClassify(double& s, double& t) {
    if (s == 0.0 && t == 0.0) return P_A;
    if (s == 0.0 && t > 0.0 && t < 1.0) return P_CA;
    if (s == 0.0 && t == 1.0) return P_C;
    if (s > 0.0 && s < 1.0 && t == 0.0) return P_AB;
    if (s == 1.0 && t == 0.0) return P_B;
    const double sum = s + t;
    if (sum > kSnapHi && sum <= 1.0) {
        s += (1.0 - s - t) / 2.0;
        t = 1.0 - s;
        return P_BC;
    }
    if (sum > 1.0) {
        s -= (s + t - 1.0) / 2.0;
        t = 1.0 - s;
        return P_BC;
    }
    return P_IN;
}

double glbPerim(int32_t code, double s, double t) {
    switch (code) {
    case P_AB: return s;
    case P_BC: return 1.0 + t;
    case P_CA: return 3.0 - t;
    case P_B: return 1.0;
    case P_C: return 2.0;
    default: return 0.0;
    }
}

// Neighbours along a loop, wrapping at its ends through seno (a closing
// point repeats the first, so the step past it is the point after the
// first, and the step before a first point the one before the closing).
int32_t glbNext(const mdlSP* m, int32_t i) {
    const mdlBpt& b = m->bptSP[i];
    if (b.seflg == 2 && b.seno >= 1 && b.seno <= m->bptnum) return b.seno;  // (seno-1)+1
    return i + 1 < m->bptnum ? i + 1 : -1;
}
int32_t glbPrev(const mdlSP* m, int32_t i) {
    const mdlBpt& b = m->bptSP[i];
    if (b.seflg == 1 && b.seno >= 2 && b.seno <= m->bptnum) return b.seno - 2;  // (seno-1)-1
    return i > 0 ? i - 1 : -1;
}

// pFlg byte of boundary point j.
uint8_t glbPinByte(const Ctx& c, int32_t j) {
    const mdlSP* m = c.m;
    const int32_t pj = j > 0 ? j - 1 : m->bptnum - 2;
    const uint8_t fj = kq::pinOf(c.pin, m->bptSP[j].bndid);
    if (pj < 0 || m->bptSP[pj].bndid == m->bptSP[j].bndid) return fj;
    return fj == kq::pinOf(c.pin, m->bptSP[pj].bndid) ? 3 : 2;
}

bool glbInWide(const Tri& T, double s, double t) { return s > T.lo && t > T.lo && s + t < T.hi; }

// Raw (s, t) without the edge fall-backs, for the widened inside test.
void glbMapRaw(const Tri& T, const double* P, double& s, double& t) {
    const V d = vsub(P, T.A);
    const double p = vdot(d, T.e1), q = vdot(d, T.e2);
    s = (p * T.c - q * T.b) / T.det;
    t = (q * T.a - p * T.b) / T.det;
}

bool glbBoxMeets(const Tri& T, const double* P, const double* Q, double w) {
    for (int a = 0; a < 3; ++a) {
        const double lo = std::min(P[a], Q[a]) - w, hi = std::max(P[a], Q[a]) + w;
        if (hi < T.box[2 * a] || lo > T.box[2 * a + 1]) return false;
    }
    return true;
}

// Where the segment P→Q meets an edge line of the triangle: closest points
// of the two lines, both parameters within (lo, hi), less than tol apart
// (sum of coordinate differences). The one nearer to ref when two edges
// answer. False when none does.
bool glbEdgeCross(const Ctx& c, const Tri& T, const double* P, const double* Q, const double* ref,
                  double out[3]) {
    const V d1 = vsub(Q, P);
    const double* org[3] = {T.A, T.B, T.C};
    const V dir[3] = {T.e1, T.e3, vsub(T.A, T.C)};
    bool found = false;
    double best = HUGE_VAL;
    for (int k = 0; k < 3; ++k) {
        const V d2 = dir[k];
        const V r = vsub(P, org[k]);
        const double a = vdot(d1, d1), b = vdot(d1, d2), e = vdot(d2, d2);
        const double cc = vdot(d1, r), f = vdot(d2, r);
        const double den = a * e - b * b;
        if (!(std::fabs(den) > 1e-300) || a == 0.0 || e == 0.0) continue;
        const double u = (b * f - cc * e) / den;  // along P→Q
        const double w = (a * f - b * cc) / den;  // along the edge
        if (!(u > T.lo && u < T.hi && w > T.lo && w < T.hi)) continue;
        const V p1{P[0] + u * d1.x, P[1] + u * d1.y, P[2] + u * d1.z};
        const V p2{org[k][0] + w * d2.x, org[k][1] + w * d2.y, org[k][2] + w * d2.z};
        if (!(vl1(vsub(p1, p2)) < c.tol)) continue;
        const double dist = vl1(vsub(p2, vp(ref)));
        if (!found || dist < best) {
            found = true;
            best = dist;
            out[0] = p2.x, out[1] = p2.y, out[2] = p2.z;
        }
    }
    return found;
}

// Extension of one run end lying inside the triangle to where the boundary
// crosses the triangle's perimeter: from the end point along the boundary
// (backwards for a start, forwards for an end, reversed when the point
// lies outside the widened triangle), over segments near the face, until
// the boundary leaves the face's plane.
bool glbExtend(const Ctx& c, const Tri& T, int32_t from, bool backwards, double out[3]) {
    const mdlSP* m = c.m;
    double s, t;
    glbMapRaw(T, m->bptSP[from].pntA, s, t);
    if (!glbInWide(T, s, t)) backwards = !backwards;
    bool met = false;
    int32_t i = from;
    for (int32_t guard = 0; guard < m->bptnum; ++guard) {
        const int32_t j = backwards ? glbPrev(m, i) : glbNext(m, i);
        if (j < 0 || j == from) return false;
        const double* P = m->bptSP[i].pntA;
        const double* Q = m->bptSP[j].pntA;
        if (std::fabs(vdot(vsub(Q, T.A), T.nrm)) >= c.tol) return false;
        // Segments away from the face are passed over until one meets it.
        const bool meets = glbBoxMeets(T, P, Q, T.eps);
        if (!meets) {
            if (met) return false;
            i = j;
            continue;
        }
        met = true;
        double s1, t1, s2, t2;
        glbMapRaw(T, P, s1, t1);
        glbMapRaw(T, Q, s2, t2);
        if (glbInWide(T, s1, t1) != glbInWide(T, s2, t2))
            return glbEdgeCross(c, T, P, Q, m->bptSP[from].pntA, out);
        i = j;
    }
    return false;
}

bool glbOneEdge(int32_t code, const int32_t* set3) {
    return code == set3[0] || code == set3[1] || code == set3[2];
}

// Direction of the boundary through the joint of a loop at point i (its
// first or closing point): the next distinct point after the first minus
// the previous distinct point before the closing one (distinct: squared
// distance above eps). d is left as it was when either is missing.
void glbBptDir(const mdlSP* m, int32_t i, double eps, V& d) {
    const mdlBpt& b = m->bptSP[i];
    const int32_t first = b.seflg == 1 ? i : b.seno - 1;
    const int32_t close = b.seflg == 1 ? b.seno - 1 : i;
    if (first < 0 || close >= m->bptnum || close <= first) return;
    const V q = vsub(m->bptSP[first].pntA, m->bptSP[close].pntA);
    if (vdot(q, q) > 1e-12) return;
    const double* pi = m->bptSP[first].pntA;
    auto far = [&](int32_t k) {
        const V r = vsub(m->bptSP[k].pntA, pi);
        return vdot(r, r) > eps;
    };
    int32_t pv = -1, nx = -1;
    for (int32_t k = close - 1; k > first && pv < 0; --k)
        if (far(k)) pv = k;
    for (int32_t k = first + 1; k < close && nx < 0; ++k)
        if (far(k)) nx = k;
    if (pv >= 0 && nx >= 0) d = vsub(m->bptSP[nx].pntA, m->bptSP[pv].pntA);
}

// Whether the face's centroid lies on the kept side of its passages (for a
// face whose runs were all dropped).
bool glbCentroidKept(const Ctx& c, const Tri& T, const mdlTrc* trc, int32_t ntrc) {
    const mdlSP* m = c.m;
    const V cen{(T.A[0] + T.B[0] + T.C[0]) / 3, (T.A[1] + T.B[1] + T.C[1]) / 3,
                (T.A[2] + T.B[2] + T.C[2]) / 3};
    const V n12 = vcross(T.e1, T.e2);
    for (int32_t r = 0; r < ntrc; ++r) {
        int32_t F = trc[r].spno - 1, L = trc[r].epno - 1;
        V d = vsub(m->bptSP[L].pntA, m->bptSP[F].pntA);
        const bool last = r == ntrc - 1;
        if (vl1(d) < 1e-6 && !last) continue;
        if (F == L || vl1(d) < 1e-6) {
            for (int32_t guard = 0; guard < m->bptnum && vl1(d) < c.tol / 10.0; ++guard) {
                const int32_t nl = glbNext(m, L), pf = glbPrev(m, F);
                if (nl < 0 && pf < 0) break;
                const double dn = nl >= 0 ? vl1(vsub(vp(m->bptSP[nl].pntA), cen)) : HUGE_VAL;
                const double dp = pf >= 0 ? vl1(vsub(vp(m->bptSP[pf].pntA), cen)) : HUGE_VAL;
                if (dn <= dp) L = nl;
                else F = pf;
                d = vsub(m->bptSP[L].pntA, m->bptSP[F].pntA);
            }
        }
        // At a loop's closing point the direction comes from the loop's
        // distinct neighbours of the joint, searched inside the loop.
        if (vl1(d) < 1e-6 && m->bptSP[F].seflg != 0) glbBptDir(m, F, c.tol * c.tol, d);
        const V P = vp(m->bptSP[F].pntA);
        if (vdot(vcross(d, vsub(cen, P)), n12) < 0.0) return false;
    }
    return true;
}

// The template patch of face f into slot.
void glbTemplate(const mdlSP* m, int32_t f, phPatch& p) {
    const mdlFac& fc = m->facSP[f];
    std::memset(&p, 0, sizeof p);
    for (int i = 0; i < 3; ++i)
        std::memcpy(p.vtxA[i], m->vtxSP[fc.vtxno[i] - 1].pntA, sizeof(double[3]));
    const V n = vcross(vsub(p.vtxA[1], p.vtxA[0]), vsub(p.vtxA[2], p.vtxA[0]));
    if (vl1(n) >= 1e-14) {
        const double l = vlen(n);
        double u[3] = {n.x / l, n.y / l, n.z / l};
        if (u[2] < 0.0) u[0] = -u[0], u[1] = -u[1], u[2] = -u[2];
        std::memcpy(p.nrmA, u, sizeof u);
        p.vldflg = 1;
        p.nrmz = u[2];
        p.nrmxy = std::sqrt(u[0] * u[0] + u[1] * u[1]);
        p.plnd = -(u[0] * p.vtxA[0][0] + u[1] * p.vtxA[0][1] + u[2] * p.vtxA[0][2]);
    } else {
        p.nrmA[0] = n.x, p.nrmA[1] = n.y, p.nrmA[2] = n.z;
        p.vldflg = 0;
    }
    p.fno = f + 1;
    p.fackind = fc.vldflg == FAC_CROSSED ? 2 : 1;
}

// Outcome of one crossed face.
enum class Out { Whole, None, Patches, Overflow };

struct FaceRes {
    Out out = Out::None;
    int32_t made = 0;
};

// Clipping of a crossed face f into patches from slot set->patnum on.
FaceRes glbClipFace(Ctx& c, int32_t f, const mdlTrc* trc, int32_t ntrc, phPatchSet* set) {
    const mdlSP* m = c.m;
    const mdlFac& fc = m->facSP[f];
    phPatch& tpl = set->patA[set->patnum];
    Tri T{};
    T.A = tpl.vtxA[0], T.B = tpl.vtxA[1], T.C = tpl.vtxA[2];
    kq::dumpD("vtx1", T.A, 3, 3, "%.16F");
    kq::dumpD("vtx2", T.B, 3, 3, "%.16F");
    kq::dumpD("vtx3", T.C, 3, 3, "%.16F");
    (void)fc;
    T.e1 = vsub(T.B, T.A), T.e2 = vsub(T.C, T.A), T.e3 = vsub(T.C, T.B);
    T.l1 = vlen(T.e1), T.l2 = vlen(T.e2), T.l3 = vlen(T.e3);
    T.a = vdot(T.e1, T.e1), T.b = vdot(T.e1, T.e2), T.c = vdot(T.e2, T.e2);
    T.det = T.a * T.c - T.b * T.b;
    // Degenerate faces are left out.
    const double tmin = c.tol / 10.0;
    if (T.l1 < tmin || T.l2 < tmin || T.l3 < tmin || std::fabs(T.det) < 1e-14) return {Out::None, 0};
    if (ntrc == 0) return {Out::Whole, 0};
    {
        const V n = vcross(T.e1, T.e2);
        const double l = vlen(n);
        T.nrm = {n.x / l, n.y / l, n.z / l};
    }
    T.eps = std::min({c.tol / T.l1, c.tol / T.l2, c.tol / T.l3, c.tol / 10.0});
    T.lo = -T.eps, T.hi = 1.0 + T.eps;
    for (int a = 0; a < 3; ++a) {
        T.box[2 * a] = std::min({T.A[a], T.B[a], T.C[a]});
        T.box[2 * a + 1] = std::max({T.A[a], T.B[a], T.C[a]});
    }

    // Work tables from the arena.
    int32_t n = 0;
    for (int32_t r = 0; r < ntrc; ++r) n += trc[r].epno - trc[r].spno + 1;
    Pt* p1 = kq::arenaGet<Pt>(size_t(n));
    Pt* p2 = kq::arenaGet<Pt>(size_t(n));
    uint8_t* f1 = nullptr;
    uint8_t* f2 = nullptr;
    if (c.pin.flg) {
        f1 = kq::arenaGet<uint8_t>(size_t(n));
        f2 = kq::arenaGet<uint8_t>(size_t(n));
    }
    Run* run = kq::arenaGet<Run>(size_t(ntrc));
    if (!p1 || !p2 || !run || (c.pin.flg && (!f1 || !f2))) {
        c.lost = true;
        return {Out::None, 0};
    }
    if (f1) std::memset(f1, 0, size_t(n)), std::memset(f2, 0, size_t(n));

    // Points in triangle coordinates.
    int32_t k = 0;
    for (int32_t r = 0; r < ntrc; ++r) {
        run[r].spno = k;
        for (int32_t b = trc[r].spno - 1; b <= trc[r].epno - 1; ++b, ++k) {
            Pt& q = p1[k];
            q.bpt = b;
            q.live = 0;
            q.mark = 0;
            glbMap(T, m->bptSP[b].pntA, q.s, q.t);
            q.code = glbClassify(q.s, q.t);
            kq::dbgLine("s:%f t:%f flg1:%d", q.s, q.t, q.code);
            if (f1) f1[k] = glbPinByte(c, b);
        }
        run[r].epno = k - 1;
    }
    // The model's last boundary point takes the byte of the face's first point.
    if (f1)
        for (int32_t q = 0; q < n; ++q)
            if (p1[q].bpt == m->bptnum - 1) f1[q] = f1[0];

    // Run ends: on the perimeter, at a loop joint, or extended to the perimeter.
    auto isJoint = [&](int32_t b) {
        if (ntrc < 2 || m->bptSP[b].seflg == 0) return false;
        const int32_t partner = m->bptSP[b].seno;
        for (int32_t r = 0; r < ntrc; ++r)
            if (partner == trc[r].spno || partner == trc[r].epno) return true;
        return false;
    };
    for (int32_t r = 0; r < ntrc; ++r) {
        Run& R = run[r];
        R.flg1 = -1;
        R.joinTo = -1;
        Pt& ps = p1[R.spno];
        Pt& pe = p1[R.epno];
        R.sflg = ps.code != P_IN ? S_PERIM : S_OPEN;
        R.eflg = pe.code != P_IN ? E_PERIM : S_OPEN;
        if (R.sflg == S_PERIM) ps.mark = 1;
        if (R.eflg == E_PERIM) pe.mark = -1;
        double x[3];
        if (R.sflg == S_OPEN && !isJoint(ps.bpt) && glbExtend(c, T, ps.bpt, true, x)) {
            glbMap(T, x, ps.s, ps.t);
            ps.code = glbClassify(ps.s, ps.t);
            if (ps.code != P_IN) ps.mark = 1, R.sflg = S_PERIM;
        }
        if (R.eflg == S_OPEN && !isJoint(pe.bpt) && glbExtend(c, T, pe.bpt, false, x)) {
            glbMap(T, x, pe.s, pe.t);
            pe.code = glbClassify(pe.s, pe.t);
            if (pe.code != P_IN) pe.mark = -1, R.eflg = E_PERIM;
        }
    }

    // Runs along one edge, single points and runs without extent go.
    static const int32_t kEdges[3][3] = {{P_A, P_AB, P_B}, {P_B, P_BC, P_C}, {P_C, P_CA, P_A}};
    for (int32_t r = 0; r < ntrc; ++r) {
        Run& R = run[r];
        R.st[0] = p1[R.spno].s, R.st[1] = p1[R.spno].t;
        R.et[0] = p1[R.epno].s, R.et[1] = p1[R.epno].t;
        bool drop = R.spno == R.epno;
        for (const auto& e : kEdges) {
            bool all = true;
            for (int32_t q = R.spno; q <= R.epno && all; ++q) all = glbOneEdge(p1[q].code, e);
            drop = drop || all;
        }
        double span = 0.0;
        for (int32_t q = R.spno; q < R.epno; ++q)
            span += std::fabs(p1[q + 1].s - p1[q].s) + std::fabs(p1[q + 1].t - p1[q].t);
        drop = drop || span < 1e-8;
        if (drop) {
            for (int32_t q = R.spno; q <= R.epno; ++q) p1[q].live = -1, p1[q].code = 0, p1[q].mark = 0;
            R.flg1 = 1, R.sflg = S_PERIM, R.eflg = E_PERIM;
        }
    }

    // Joins of a run's end to the start of another (or its own).
    for (int32_t r = 0; r < ntrc; ++r) {
        Run& R = run[r];
        if (R.flg1 == 1 || R.eflg == S_JOINED) continue;
        for (int32_t q = 0; q < ntrc; ++q) {
            Run& Q = run[q];
            if (Q.flg1 == 1 || Q.sflg == S_JOINED) continue;
            if (std::fabs(Q.st[0] - R.et[0]) + std::fabs(Q.st[1] - R.et[1]) > 1e-8) continue;
            R.eflg = S_JOINED, Q.sflg = S_JOINED, R.joinTo = q;
            p1[R.epno].code = 0, p1[R.epno].mark = 0;
            p1[Q.spno].code = 0, p1[Q.spno].mark = 0;
            break;
        }
    }

    // Ends still open go onto the nearest edge.
    auto place = [&](Pt& q) {
        const double d1 = q.t * T.l2, d3 = q.s * T.l1;
        const double d2 = std::fabs(1.0 - q.s - q.t) * std::min(T.l1, T.l2);
        if (d2 <= d1 && d2 <= d3) return P_BC;
        return d1 <= d3 ? P_AB : P_CA;
    };
    for (int32_t r = 0; r < ntrc; ++r) {
        Run& R = run[r];
        if (R.flg1 == 1) continue;
        if (R.sflg == S_OPEN) p1[R.spno].code = place(p1[R.spno]), p1[R.spno].mark = 1, R.sflg = S_PERIM;
        if (R.eflg == S_OPEN) p1[R.epno].code = place(p1[R.epno]), p1[R.epno].mark = -1, R.eflg = E_PERIM;
    }
    for (int32_t r = 0; r < ntrc; ++r)
        kq::dbgLine("(%d) trSP -> spno:%d epno:%d sflg:%d eflg:%d flg1:%d", r, run[r].spno,
                    run[r].epno, run[r].sflg, run[r].eflg, run[r].flg1);

    int32_t nlive = 0;
    bool anyMark = false;
    for (int32_t q = 0; q < n; ++q) {
        if (p1[q].live != 0) continue;
        ++nlive;
        anyMark = anyMark || p1[q].mark != 0;
    }
    // Every run dropped: the centroid decides.
    if (nlive == 0) return {glbCentroidKept(c, T, trc, ntrc) ? Out::Whole : Out::None, 0};

    const int32_t room = KQ_PH_CHUNK - set->patnum;
    // Loops wholly inside the triangle: an island is the outline, a hole
    // (clockwise in the triangle's coordinates) is not cut out.
    if (!anyMark) {
        if (nlive < 3) return {Out::None, 0};
        double area = 0.0;
        int32_t prev = -1, first = -1;
        for (int32_t q = 0; q < n; ++q) {
            if (p1[q].live != 0) continue;
            if (prev >= 0) area += p1[prev].s * p1[q].t - p1[q].s * p1[prev].t;
            else first = q;
            prev = q;
        }
        area += p1[prev].s * p1[first].t - p1[first].s * p1[prev].t;
        if (area < 0.0) return {Out::Whole, 0};
        auto* seg = kq::arenaGet<double[2]>(size_t(nlive));
        uint8_t* pf = c.pin.flg ? kq::arenaGet<uint8_t>(size_t(nlive)) : nullptr;
        if (!seg || (c.pin.flg && !pf)) {
            c.lost = true;
            return {Out::None, 0};
        }
        int32_t w = 0;
        for (int32_t q = 0; q < n; ++q)
            if (p1[q].live == 0) seg[w][0] = p1[q].s, seg[w][1] = p1[q].t, ++w;
        if (pf) std::memset(pf, 0, size_t(nlive));
        tpl.segnum = nlive;
        tpl.segprmA = seg;
        tpl.pFlg = pf;
        return {Out::Patches, 1};
    }

    // Chains from each run entering through the perimeter, following joins.
    Per* per = kq::arenaGet<Per>(size_t(ntrc));
    int8_t* seen = kq::arenaGet<int8_t>(size_t(ntrc));
    if (!per || !seen) {
        c.lost = true;
        return {Out::None, 0};
    }
    std::memset(seen, 0, size_t(ntrc));
    int32_t np2 = 0, nper = 0;
    for (int32_t r = 0; r < ntrc; ++r) {
        if (run[r].flg1 == 1 || run[r].sflg != S_PERIM || seen[r]) continue;
        const int32_t first = np2;
        int32_t cur = r;
        while (cur >= 0 && !seen[cur]) {
            seen[cur] = 1;
            const Run& R = run[cur];
            for (int32_t q = R.spno; q <= R.epno; ++q) {
                if (p1[q].live != 0) continue;
                if (q == R.spno && np2 > first && R.sflg == S_JOINED) {
                    const Pt& l = p2[np2 - 1];
                    if (std::fabs(l.s - p1[q].s) + std::fabs(l.t - p1[q].t) <= 1e-8) continue;
                }
                if (np2 >= n) break;
                p2[np2] = p1[q];
                if (f2) f2[np2] = f1[q];
                ++np2;
            }
            cur = R.eflg == S_JOINED ? R.joinTo : -1;
            if (R.eflg == E_PERIM) break;
        }
        if (np2 == first) continue;
        Per& P = per[nper];
        P.ipin = first, P.ipout = np2 - 1;
        P.pin = glbPerim(p2[first].code, p2[first].s, p2[first].t);
        const Pt& last = p2[np2 - 1];
        P.pout = glbPerim(last.code, last.s, last.t);
        P.next = -1, P.used = 0;
        // Sorted by entry: a later record moves ahead only when strictly smaller.
        int32_t at = nper;
        while (at > 0 && per[at - 1].pin > P.pin) --at;
        const Per tmp = P;
        for (int32_t q = nper; q > at; --q) per[q] = per[q - 1];
        per[at] = tmp;
        ++nper;
    }
    // Joined cycles that never touch the perimeter are holes or islands
    // beside crossing boundaries; they are not cut out.
    if (nper == 0) return {Out::Whole, 0};

    for (int32_t q = 0; q < nper; ++q) {
        per[q].next = 0;
        for (int32_t r = 0; r < nper; ++r)
            if (per[r].pin > per[q].pout) {
                per[q].next = r;
                break;
            }
    }
    // Patches the walk will make: each walk from an unused record stops at
    // a record already used, so the count is exact.
    int32_t ncyc = 0;
    {
        int8_t* u = seen;
        std::memset(u, 0, size_t(ntrc));
        for (int32_t q = 0; q < nper; ++q) {
            if (u[q]) continue;
            ++ncyc;
            for (int32_t r = q; !u[r]; r = per[r].next) u[r] = 1;
        }
    }
    if (ncyc > room && set->patnum > 0) return {Out::Overflow, 0};
    ncyc = std::min(ncyc, room);

    // One patch per cycle: the chains with the corners passed between them.
    const double cornerS[3] = {0.0, 1.0, 0.0}, cornerT[3] = {0.0, 0.0, 1.0};
    const phPatch base = tpl;
    int32_t made = 0;
    for (int32_t q0 = 0; q0 < nper && made < ncyc; ++q0) {
        if (per[q0].used) continue;
        const int32_t cap = np2 + 3 * nper;
        auto* seg = kq::arenaGet<double[2]>(size_t(cap));
        uint8_t* pf = c.pin.flg ? kq::arenaGet<uint8_t>(size_t(cap)) : nullptr;
        if (!seg || (c.pin.flg && !pf)) {
            c.lost = true;
            break;
        }
        int32_t w = 0;
        bool closed = false;
        for (int32_t r = q0, guard = 0; guard < nper; ++guard) {
            Per& P = per[r];
            P.used = 1;
            for (int32_t x = P.ipin; x <= P.ipout && w < cap; ++x) {
                seg[w][0] = p2[x].s, seg[w][1] = p2[x].t;
                if (pf) pf[w] = f2[x];
                ++w;
            }
            const Per& N = per[P.next];
            double pn = N.pin;
            if (pn <= P.pout) pn += 3.0;
            for (int kk = 1; kk <= 6 && w < cap; ++kk) {
                if (double(kk) <= P.pout || double(kk) >= pn) continue;
                seg[w][0] = cornerS[kk % 3], seg[w][1] = cornerT[kk % 3];
                if (pf) pf[w] = 0;
                ++w;
            }
            r = P.next;
            if (r == q0) {
                closed = true;
                break;
            }
            if (per[r].used) break;
        }
        if (!closed) {
            kq::dbgLine("%s", kq::anasjis::kPhLoop);
            kq::dbgLine("effectflg:%d", 0);
            kq::dbgLine("(1) [%8.4f,%8.4f,%8.4f]", T.A[0], T.A[1], T.A[2]);
            kq::dbgLine("(2) [%8.4f,%8.4f,%8.4f]", T.B[0], T.B[1], T.B[2]);
            kq::dbgLine("(3) [%8.4f,%8.4f,%8.4f]", T.C[0], T.C[1], T.C[2]);
        }
        phPatch& pat = set->patA[set->patnum + made];
        pat = base;
        pat.segnum = w;
        pat.segprmA = seg;
        pat.pFlg = pf;
        ++made;
    }
    return {made > 0 ? Out::Patches : Out::None, made};
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbPhChgRef(const mdlSP* model, double tol, int32_t* facno,
                                           phPatchSet* set) {
    kq::Frame fr(kDsc);
    if (!set) return KQ_PHC_ERR_ARG;
    set->patnum = 0;
    if (!model || !facno || !set->patA || *facno < 0 || model->facnum < 0 ||
        (model->facnum > 0 && (!model->facSP || !model->vtxSP)) ||
        (model->trcnum > 0 && (!model->trcSP || !model->bptSP)))
        return KQ_PHC_ERR_ARG;
    if (*facno >= model->facnum) return KQ_PHC_DONE;

    Ctx c{model, tol, kq::pinFlags()};
    const mdlTrc* trc = model->trcSP;
    int32_t cur = 0;  // passage cursor, only moves forward
    int32_t f = *facno;
    bool overflow = false;
    for (; f < model->facnum; ++f) {
        const mdlFac& fc = model->facSP[f];
        if (fc.vldflg == FAC_OUTSIDE || fc.smlflg == 1) continue;
        phPatch& tpl = set->patA[set->patnum];
        glbTemplate(model, f, tpl);
        if (fc.vldflg == FAC_INSIDE) {
            ++set->patnum;
        } else {
            while (cur < model->trcnum && trc[cur].fno < f + 1) ++cur;
            int32_t end = cur;
            while (end < model->trcnum && trc[end].fno == f + 1) ++end;
            const FaceRes r = glbClipFace(c, f, trc + cur, end - cur, set);
            if (r.out == Out::Overflow) {
                overflow = true;
                break;
            }
            if (r.out == Out::Whole) {
                set->patA[set->patnum].segnum = 0;
                set->patA[set->patnum].segprmA = nullptr;
                set->patA[set->patnum].pFlg = nullptr;
                ++set->patnum;
            } else if (r.out == Out::Patches) {
                set->patnum += r.made;
            }
        }
        if (set->patnum >= KQ_PH_CHUNK) {
            ++f;
            break;
        }
    }
    *facno = overflow ? f : std::min(f, model->facnum);
    if (kq::dbgOn()) KQglbPhd2Snp(kq::anasjis::kPhTitle, set);
    return c.lost ? KQ_PHC_LOST : KQ_PHC_CHUNK;
}
