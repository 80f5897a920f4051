// Points of the pinned stations, in order: straight run, pin arc,
// straight run, and the turn arc where the station has one.
#include <cmath>

#include "KQglbBdPin.h"

namespace {
// Writes the points of each own station that carries pin records into its linked point list. A
// first pass takes the largest counts over those stations; a second hands each section to a Writer
// whose cursor is shared by the run, arc and copy steps, so the order of calls is the order of the
// points. The branches are laid out to give sections the same total, because KQglbBdItpCre
// afterwards interpolates added stations by walking their neighbours' lists in step. Pin records
// and common counts must be in place before the call.
const RsTrcDsc kDsc = {567707, "KQglbBdItPnCr"};

using namespace kq::bd;

// Writes points into a section in list order, never past its last point.
struct Writer {
    itpPnt* cur;
    int32_t k = 0;
    void put(const double* p) {
        if (!cur) return;
        copy3(p, cur->pntA);
        kq::dbgLine(" (%d) %.6f,%.6f,%.6f", k, p[0], p[1], p[2]);
        cur = cur->next;
        ++k;
    }
    // m points X + (j/m)(Y - X), j = 0 .. m-1 (from), or j + 1 (after).
    void run(const double* X, const double* Y, int32_t m, bool after) {
        // One end is left out so that the neighbouring piece writes the shared point once. With m
        // = 4 the fractions are 0, 1/4, 1/2, 3/4 before an arc and 1/4, 1/2, 3/4, 1 after it.
        for (int32_t j = 0; j < m; ++j) {
            const double f = double(after ? j + 1 : j) / m;
            double p[3];
            for (int c = 0; c < 3; ++c) p[c] = X[c] + f * (Y[c] - X[c]);
            // Copied, not computed, so that the last point equals Y without rounding error.
            if (after && j == m - 1) copy3(Y, p);
            put(p);
        }
    }
    void copies(const double* X, int32_t m) {
        for (int32_t j = 0; j < m; ++j) put(X);
    }
    // Arc points j0 .. j1 of an m-point arc of the record.
    void arc(const pinItp& r, const double* u, const double* v, double phi, const double* n,
             int32_t m, int32_t j0, int32_t j1) {
        for (int32_t j = j0; j <= j1; ++j) {
            double p[3];
            // Both ends come straight from the record and so join the runs exactly. Testing j == 0
            // first also keeps m == 1 away from the division by m - 1.
            if (j == 0) copy3(r.spntA, p);
            else if (j == m - 1) copy3(r.epntA, p);
            else arcPoint(r.bpntA, u, v, r.sleng, r.eleng, phi, n, double(j) / (m - 1), p);
            put(p);
        }
    }
};

// The turn arc (second record) from point j0 to j1 of its m2 points.
void glbTurnArc(Writer& w, const ItpLin& L, const pinItp& r, bool endSide, int32_t m2, int32_t j0,
                int32_t j1) {
    // A collapsed arc still has to use up its places: inner points repeat the end that touches the
    // pin's run.
    if (r.itptyp == 1) {
        for (int32_t j = j0; j <= j1; ++j) {
            if (j == 0) w.put(r.spntA);
            else if (j == m2 - 1) w.put(r.epntA);
            else w.put(endSide ? r.spntA : r.epntA);
        }
        return;
    }
    pinItp a = r;
    copy3(L.bpntA, a.bpntA);
    double x[3];
    cross(r.svecA, r.evecA, x);
    if (!anyAbove(x, 1e-6)) {
        // Parallel ends: turn across the station normal as the side runs.
        double q[3];
        if (endSide) ucross(L.nvA, r.svecA, q); else ucross(r.evecA, L.nvA, q);
        for (int32_t j = j0; j <= j1; ++j) {
            double p[3];
            if (j == 0) copy3(r.spntA, p);
            else if (j == m2 - 1) copy3(r.epntA, p);
            else {
                // Radius and angle advance together: f = 0.5 takes the mean of sleng and eleng at
                // half the angle.
                const double f = double(j) / (m2 - 1), rad = (1 - f) * r.sleng + f * r.eleng;
                for (int c = 0; c < 3; ++c)
                    p[c] = L.bpntA[c] + rad * (std::cos(f * r.angle) * r.svecA[c] + std::sin(f * r.angle) * q[c]);
            }
            w.put(p);
        }
        return;
    }
    w.arc(a, r.svecA, r.evecA, r.angle, L.nvA, m2, j0, j1);
}

}  // namespace

extern "C" int32_t KQglbBdItPnCr(int32_t ctyp, double chktol, double* tolA, itphdrSP** hdr) {
    (void)tolA;
    kq::Frame frm(kDsc);
    kq::dbgLine("ctyp=%d", ctyp);
    kq::dumpD("chktol = ", chktol);
    // The negated test refuses NaN as well as zero and negative values.
    if (!(chktol > 0.0)) return frm.ret(BDITPNCR_ARG, "stat = ");
    if (!hdr || !*hdr || !(*hdr)->itpLinSP) return frm.ret(BDITPNCR_OK, "stat = ");
    itphdrSP* H = *hdr;
    // The counts again, over the own stations that carry pins.
    int32_t m1 = 0, m2 = 0, m3 = 0, m4 = 0;
    for (int32_t i = 0; i < H->itpnum; ++i) {
        const ItpLin& L = H->itpLinSP[i];
        if (L.cretyp != BD_OWN || L.numPin < 1 || !L.pinSP) continue;
        if (L.pinSP[0].npnt > m1) m1 = L.pinSP[0].npnt;
        if (L.pinSP[0].slnnum > m3) m3 = L.pinSP[0].slnnum;
        if (L.pinSP[0].elnnum > m4) m4 = L.pinSP[0].elnnum;
        // Without any second record m2 stays 0; the m2 - 1 copies below then write nothing.
        if (L.numPin > 1 && L.pinSP[1].npnt > m2) m2 = L.pinSP[1].npnt;
    }
    kq::dbgLine("maxpnt1=%d maxpnt2=%d maxpnt3=%d maxpnt4=%d", m1, m2, m3, m4);
    if (m1 == 0) return frm.ret(BDITPNCR_OK, "stat = ");
    const bool endSide = ctyp == 2 || ctyp == 7;
    const bool startSide = ctyp == 1 || ctyp == 6;
    for (int32_t i = 0; i < H->itpnum; ++i) {
        ItpLin& L = H->itpLinSP[i];
        if (L.cretyp != BD_OWN || L.numPin < 1 || !L.pinSP) continue;
        kq::dbgLine("(%d) numPin:%d", i, L.numPin);
        const pinItp& p = L.pinSP[0];
        Writer w{L.spntSP};
        if (L.numPin > 1) {
            const pinItp& q = L.pinSP[1];
            if (endSide) {
                // The turn arc starts at index 1 because the run before it already ends on
                // q.spntA. With m1 = 5, m2 = 3, m3 = m4 = 2 this writes 2 + 5 + 2 + 2 = 11 points.
                w.run(L.spntA, p.spntA, m3, false);
                w.arc(p, p.svecA, p.evecA, p.angle, L.nvA, m1, 0, m1 - 1);
                w.run(p.epntA, q.spntA, m4, true);
                glbTurnArc(w, L, q, true, m2, 1, m2 - 1);
            } else {
                // Mirrored: the turn arc stops at m2 - 2, since the next run begins on q.epntA.
                glbTurnArc(w, L, q, false, m2, 0, m2 - 2);
                w.run(q.epntA, p.spntA, m3, false);
                w.arc(p, p.svecA, p.evecA, p.angle, L.nvA, m1, 0, m1 - 1);
                w.run(p.epntA, L.epntA, m4, true);
            }
            continue;
        }
        const int32_t wn = m1 + m3 + m4;
        kq::dbgLine("wrknum(maxpnt1)=%d", wn);
        // A section without a turn arc is padded on the side where others have one, so equal
        // indexes keep meaning the same part of the section.
        if (startSide) w.copies(L.spntA, m2 - 1);
        if (L.itptyp == ITP_STRAIGHT) {
            double d[3];
            sub(L.epntA, L.spntA, d);
            const bool still = !anyAbove(d, 1e-6);
            for (int32_t j = 0; j < wn; ++j) {
                double q[3];
                if (still || j == 0) copy3(L.spntA, q);
                else if (j == wn - 1) copy3(L.epntA, q);
                else axpy(L.spntA, double(j) / (wn - 1), d, q);
                w.put(q);
            }
        } else if (L.itptyp == ITP_DEGEN) {
            // The padding repeats the opposite end, so both ends still appear when m2 exceeds 1.
            w.copies(startSide ? L.epntA : L.spntA, wn);
        } else {
            w.run(L.spntA, p.spntA, m3, false);
            w.arc(p, L.svecA, L.evecA, p.angle, L.nvA, m1, 0, m1 - 1);
            w.run(p.epntA, L.epntA, m4, true);
        }
        if (endSide) w.copies(L.epntA, m2 - 1);
    }
    KQglbBdItpSnp("##### itphdrSPP_OUT [KQglbBdItpCre] #####", H);
    return frm.ret(BDITPNCR_OK, "stat = ");
}
