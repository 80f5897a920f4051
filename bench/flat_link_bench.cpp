// Cost of linking the flat lines of a k×k tiling of square faces, trace
// off, against the bare brute force over the same lines: every point of
// each line against every segment of each other surface's line whose box
// overlaps, by the closed-form point-segment distance.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "KQglbFlt.h"
#include "kqfltlnk.h"

namespace {

constexpr int32_t kSide = 50;  // points a side, corners included

// Unit squares, each its own surface, counter-clockwise.
void tiling(int32_t k, kqt::LineTable& t) {
    for (int32_t i = 0; i < k; ++i)
        for (int32_t j = 0; j < k; ++j)
            kqt::addLine(t, i * k + j + 1, SRFLN_LOOP, kqt::rectPts(i, j, i + 1, j + 1, 0, kSide));
}

void BM_LnkFSfLn(benchmark::State& st) {
    kqt::LineTable t;
    tiling(int32_t(st.range(0)), t);
    kqt::LnkArgs a;
    for (auto _ : st) {
        kqt::OutTable out;
        if (kqt::lnkFSfLn(t, out, a) != LNKFSFLN_OK || out.num != 1) st.SkipWithError("link failed");
        benchmark::DoNotOptimize(out.tbl);
    }
    st.counters["squares"] = double(st.range(0) * st.range(0));
}

double segDist2(const double* p, const double* a, const double* b) {
    double d[3], q[3], dd = 0, qd = 0;
    for (int k = 0; k < 3; ++k) d[k] = b[k] - a[k], q[k] = p[k] - a[k], dd += d[k] * d[k], qd += q[k] * d[k];
    double u = dd > 0 ? qd / dd : 0;
    u = u < 0 ? 0 : (u > 1 ? 1 : u);
    double r = 0;
    for (int k = 0; k < 3; ++k) r += (q[k] - u * d[k]) * (q[k] - u * d[k]);
    return r;
}

void BM_BruteForce(benchmark::State& st) {
    kqt::LineTable t;
    tiling(int32_t(st.range(0)), t);
    const double mg = 0.01, tol2 = 0.01 * 0.01;
    for (auto _ : st) {
        int64_t on = 0;
        for (int32_t a = 0; a < t.num; ++a)
            for (int32_t b = 0; b < t.num; ++b) {
                const srfLn& A = t[a];
                const srfLn& B = t[b];
                if (A.srfNo == B.srfNo) continue;
                bool meet = true;
                for (int k = 0; k < 3; ++k)
                    meet = meet && A.minA[k] <= B.maxA[k] + mg && B.minA[k] <= A.maxA[k] + mg;
                if (!meet) continue;
                for (int32_t i = 0; i < A.numPnt; ++i)
                    for (int32_t s = 0; s + 1 < B.numPnt; ++s)
                        on += segDist2(&A.pntSP[i].x, &B.pntSP[s].x, &B.pntSP[s + 1].x) < tol2;
            }
        benchmark::DoNotOptimize(on);
    }
    st.counters["squares"] = double(st.range(0) * st.range(0));
}

}  // namespace

BENCHMARK(BM_LnkFSfLn)->DenseRange(2, 16, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BruteForce)->DenseRange(2, 16, 2)->Unit(benchmark::kMillisecond);
