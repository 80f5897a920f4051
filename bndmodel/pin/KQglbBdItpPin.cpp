// Pins at sharp corners: every own station's corner between the two
// offset sides is closed by the sides' tangent lines, rounded by a pin of
// radius pinR; one-sided lines keep a corner wider than 90 degrees beyond
// the quarter as an arc about the base point. Fixes the common counts.
#include <cmath>

#include "KQglbBdPin.h"
#include "dodad.h"
#include "fk.h"

namespace {
// Builds one or two pin records for each own station and then brings all sections to one point
// count. The first loop chooses the builder by corner angle and gathers the largest partial counts
// in a shared Counts. Writing them back needs a second loop, because a later station can still
// raise a maximum. The point writer KQglbBdItPnCr reads these records and counts, so it has to run
// afterwards.
const RsTrcDsc kDsc = {567706, "KQglbBdItpPin"};

using namespace kq::bd;

// m1 belongs to the pin arc, m2 to the turn arc, m3 and m4 to the runs before and after the pin.
// m2 starts at 1 so that the - 1 in the common count cancels when no station has a turn arc.
struct Counts {
    int32_t maxPin = 0, m1 = 0, m2 = 1, m3 = 0, m4 = 0;
};

// The pin tries at pinR, pinR/2, pinR/4: the centre where the two side
// lines, moved r inwards, meet ahead of both side points.
bool glbPinTry(const double* B, const double* P, const double* g, const double* Q,
               const double* h, double pinR, const double* tolA, double* C, double* rOut) {
    double up[3], uq[3];
    sub(B, P, up);
    sub(B, Q, uq);
    if (!normalize(up) || !normalize(uq)) return false;
    // The largest radius that fits wins: pinR = 2 tries 2, 1 and 0.5. C and rOut are written only
    // on success.
    for (int k = 0; k < 3; ++k) {
        const double r = pinR / double(1 << k);
        double p1[3], p2[3], c1[3], c2[3], t1 = 0, t2 = 0, d = 0;
        axpy(P, r, up, p1);
        axpy(Q, r, uq, p2);
        const int32_t ret = FkLinLinNea(p1, g, p2, h, tolA, c1, c2, &t1, &t2, &d);
        kq::dumpI("ret", ret);
        // The small negative slack still accepts a centre level with a side point, where the run
        // has no length.
        if (ret == 0 && t1 > -1e-8 && t2 > -1e-8) {
            copy3(c1, C);
            *rOut = r;
            return true;
        }
    }
    return false;
}

void glbFromTo(pinItp& p, const double* C, const double* S, const double* E) {
    copy3(C, p.bpntA);
    copy3(S, p.spntA);
    copy3(E, p.epntA);
    p.sleng = unitDiff(S, C, 1e-8, p.svecA);
    p.eleng = unitDiff(E, C, 1e-8, p.evecA);
}

// Splits a corner beyond 90 degrees into a quarter pin and a turn arc for the rest: 150 degrees
// becomes 90 + 60. The turn arc lies on the end side for types 2 and 7, otherwise on the start
// side. Needs room for two records at pr.
void glbTwoPins(ItpLin& L, pinItp* pr, int32_t ctyp, double pinR, const double* tolA, Counts& c) {
    const double* B = L.bpntA;
    const double* n = L.nvA;
    double d[3], dd[3];
    ucross(n, L.svecA, d);
    ucross(L.evecA, n, dd);
    pinItp& p2 = pr[1];
    const bool endSide = ctyp == 2 || ctyp == 7;
    // The turn arc about the base point beyond the quarter.
    double R;
    if (endSide) {
        R = L.eleng;
        double st[3];
        axpy(B, R, d, st);  // cos(π/2)·s + sin(π/2)·d
        glbFromTo(p2, B, st, L.epntA);
    } else {
        R = L.sleng;
        double en[3];
        axpy(B, R, dd, en);
        glbFromTo(p2, B, L.spntA, en);
    }
    // Replaces the measured lengths by R, giving the turn arc one radius at both ends.
    p2.sleng = p2.eleng = R;
    p2.angle = L.angle - kPi / 2;
    if (dist(p2.spntA, p2.epntA) < tolA[0] || p2.angle < tolA[1]) {
        p2.itptyp = 1;
        p2.angle = 0.0;
    } else {
        p2.itptyp = 0;
    }
    p2.npnt = arcCount(p2.angle, R, tolA[0]);
    if (p2.npnt > c.m2) c.m2 = p2.npnt;
    kq::dumpD("hriA", endSide ? d : dd, 3, 3);
    // The pin between the side line and the turn arc's free end.
    const double *P, *Q;
    double g[3], h[3];
    if (endSide) {
        P = L.spntA;
        copy3(d, g);
        Q = p2.spntA;
        // With n = +Z and the start direction +X, d is +Y and h is +X again. The two tangent lines
        // therefore meet at a right angle, which is why the pin's angle is a fixed quarter.
        ucross(p2.svecA, n, h);
    } else {
        P = p2.epntA;
        ucross(n, p2.evecA, g);
        Q = L.epntA;
        copy3(dd, h);
    }
    pinItp& p1 = pr[0];
    double C[3], r = 0;
    if (glbPinTry(B, P, g, Q, h, pinR, tolA, C, &r)) {
        copy3(C, p1.bpntA);
        unitDiff(P, B, 0.0, p1.svecA);
        unitDiff(Q, B, 0.0, p1.evecA);
        // Going r outwards from the centre lands on the tangent lines. On the end side, with the
        // start direction along X, sleng = 10, R = 8 and r = 2, the centre is (8, 6) and the pin
        // runs from (10, 6) to (8, 8).
        axpy(C, r, p1.svecA, p1.spntA);
        axpy(C, r, p1.evecA, p1.epntA);
        p1.sleng = p1.eleng = r;
        p1.itptyp = 0;
        p1.angle = kPi / 2;
        const double tol = tolA[0];
        const int32_t m1 = arcCount(kPi / 2, R, tol);
        // Half the chord whose sagitta is tol: R = 10 and tol = 0.1 give sqrt(1.99), about 1.41.
        // The clamp keeps the root defined when tol exceeds 2R.
        const double dDist = std::sqrt(std::fmax(0.0, 2 * R * tol - tol * tol));
        p1.slnnum = runCount(dist(P, p1.spntA), dDist);
        p1.elnnum = runCount(dist(Q, p1.epntA), dDist);
        // The point writer leaves the joint with the turn arc to the adjoining run, so an empty
        // run would lose that point.
        if (p1.slnnum == 0) p1.slnnum = 1;
        if (p1.elnnum == 0) p1.elnnum = 1;
        p1.npnt = m1;
        if (m1 > c.m1) c.m1 = m1;
        if (p1.slnnum > c.m3) c.m3 = p1.slnnum;
        if (p1.elnnum > c.m4) c.m4 = p1.elnnum;
        L.npnt = p1.slnnum - 1 + m1 + p2.npnt + p1.elnnum;
        kq::dbgLine("sDist:%f sleng:%f eDist:%f eleng:%f", dist(P, p1.spntA), L.sleng,
                    dist(Q, p1.epntA), L.eleng);
        kq::dbgLine(" dist1=%f dist2=%f dDist=%f", dist(P, p1.spntA), dist(Q, p1.epntA), dDist);
    } else {
        p1.npnt = 2;
        p1.itptyp = 1;
        p1.angle = 0.0;
        glbFromTo(p1, B, P, Q);
    }
}

void glbOnePin(ItpLin& L, pinItp& p, int32_t ctyp, double pinR, const double* tolA, Counts& c) {
    const double* B = L.bpntA;
    const double* n = L.nvA;
    const double* s = L.svecA;
    const double* e = L.evecA;
    // Two points leave no room for an arc, so the record only describes the chord. Degenerate
    // sections keep their type because the point writer treats them separately.
    if (L.npnt <= 2) {
        p.npnt = 2;
        p.itptyp = 1;
        p.angle = 0.0;
        glbFromTo(p, B, L.spntA, L.epntA);
        if (L.itptyp != ITP_DEGEN) L.itptyp = ITP_STRAIGHT;
        if (p.npnt > c.m1) c.m1 = p.npnt;
        return;
    }
    double SB[3], EB[3];
    sub(L.spntA, B, SB);
    sub(L.epntA, B, EB);
    // No pin is tried when the opposite point projects to the end of this side or beyond it.
    const bool noTry = ctyp == 6 ? dot(EB, s) > L.sleng - 1e-8 : dot(SB, e) > L.eleng - 1e-8;
    double C[3], r = 0, g[3], h[3];
    ucross(n, s, g);
    ucross(e, n, h);
    if (!noTry && glbPinTry(B, L.spntA, g, L.epntA, h, pinR, tolA, C, &r)) {
        copy3(C, p.bpntA);
        axpy(C, r, s, p.spntA);
        copy3(s, p.svecA);
        axpy(C, r, e, p.epntA);
        copy3(e, p.evecA);
        p.sleng = p.eleng = r;
        p.itptyp = 0;
        p.angle = L.angle;
        // Must be taken before L.npnt grows by the runs below: this is the count of the arc alone.
        p.npnt = L.npnt;
        // Runs are stepped like chords of the section's own radius.
        const double R = L.sleng > L.eleng ? L.sleng : L.eleng, tol = tolA[0];
        const double dDist = std::sqrt(std::fmax(0.0, 2 * R * tol - tol * tol));
        p.slnnum = runCount(dist(L.spntA, p.spntA), dDist);
        p.elnnum = runCount(dist(L.epntA, p.epntA), dDist);
        if (p.slnnum == 0) p.slnnum = 1;
        if (p.elnnum == 0) p.elnnum = 1;
        if (p.npnt > c.m1) c.m1 = p.npnt;
        if (p.slnnum > c.m3) c.m3 = p.slnnum;
        if (p.elnnum > c.m4) c.m4 = p.elnnum;
        L.npnt = L.npnt + p.slnnum + p.elnnum;
        return;
    }
    p.npnt = 2;
    p.itptyp = 1;
    p.angle = 0.0;
    if (L.itptyp != ITP_DEGEN) L.itptyp = ITP_STRAIGHT;
    // Moves the side's end to the foot of the opposite point. For type 6 with the base at the
    // origin, s = +X and the end at (7, 3), sleng becomes 7 and the section runs straight from (7,
    // 0) to (7, 3).
    if (ctyp == 6) {
        L.sleng = dot(EB, s);
        axpy(B, L.sleng, s, L.spntA);
    } else if (ctyp == 7) {
        L.eleng = dot(SB, e);
        axpy(B, L.eleng, e, L.epntA);
    }
    glbFromTo(p, B, L.spntA, L.epntA);
    if (p.npnt > c.m1) c.m1 = p.npnt;
}

// Without settings both outputs and the radius are 0.
double glbPinR(double* base, double* ratio) {
    const camSet* cs = KQjobdCommon.camSetSP;
    *base = cs ? cs->rcalR + cs->rcalT : 0.0;
    *ratio = cs ? cs->pinRratio : 0.0;
    return *ratio * *base;
}

}  // namespace

extern "C" int32_t KQglbBdItpPin(memctr* ctr, int32_t ctyp, double* tolA, itphdrSP** hdr) {
    kq::Frame frm(kDsc);
    if (!hdr || !*hdr || !(*hdr)->itpLinSP || !tolA) return frm.ret(BDITPPIN_NOMEM, "status = ");
    itphdrSP* H = *hdr;
    double base = 0, ratio = 0;
    const double pinR = glbPinR(&base, &ratio);
    kq::dbgLine("RCalTR:%f pinR:%f pinRratio:%f ctyp:%d", base, pinR, ratio, ctyp);
    const double O90 = kPi / 2 + tolA[1];
    Counts c;
    const int32_t n = H->itpnum;
    for (int32_t i = 0; i < n; ++i) {
        ItpLin& L = H->itpLinSP[i];
        // The outermost stations must be own, so that interpolation finds an own neighbour on
        // either side of each added one.
        if (i == 0 || i == n - 1) L.cretyp = BD_OWN;
        if (L.cretyp != BD_OWN) continue;
        const bool oneSided = ctyp == 1 || ctyp == 2 || ctyp == 6 || ctyp == 7;
        const int32_t np = oneSided && L.angle > O90 ? 2 : 1;
        if (np > c.maxPin) c.maxPin = np;
        kq::dbgLine("angle = %.8f npnt = %d", L.angle, L.npnt);
        kq::dbgLine("numPin:%d", np);
        void* mem = nullptr;
        // A station's records form one block obtained through ctr and are not released here. On
        // failure, stations handled earlier keep theirs.
        if (KQglbBdMemCtr(ctr, BD_MEM_GET, uint32_t(np) * sizeof(pinItp), &mem) != 0)
            return frm.ret(BDITPPIN_NOMEM, "status = ");
        auto* pr = static_cast<pinItp*>(mem);
        if (np == 2)
            glbTwoPins(L, pr, ctyp, pinR, tolA, c);
        else
            glbOnePin(L, pr[0], ctyp, pinR, tolA, c);
        L.numPin = np;
        L.pinSP = pr;
    }
    kq::dbgLine("maxPin=%d maxpnt1=%d maxpnt2=%d maxpnt3=%d maxpnt4=%d", c.maxPin, c.m1, c.m2, c.m3, c.m4);
    // One count for every section.
    for (int32_t i = 0; i < n; ++i) {
        ItpLin& L = H->itpLinSP[i];
        if (c.m1 != 0) {
            // Added stations get the count too. With m1 = 5, m2 = 3, m3 = m4 = 2 it is 11, the
            // joint at the turn arc counted once.
            L.npnt = c.m1 + c.m2 + c.m3 + c.m4 - 1;
            if (L.numPin > 0) {
                L.pinSP[0].npnt = c.m1;
                L.pinSP[0].slnnum = c.m3;
                L.pinSP[0].elnnum = c.m4;
                if (L.numPin > 1) L.pinSP[1].npnt = c.m2;
            }
        } else if (L.numPin > 0) {
            L.pinSP[0].npnt = L.npnt;
        }
        kq::dbgLine("npnt:%d numPin:%d", L.npnt, L.numPin);
    }
    return frm.ret(BDITPPIN_OK, "status = ");
}
