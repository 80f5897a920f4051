// Cost of the point-in-model test against a bare crossing-number loop over
// the same boundary points, and of the plain-polyhedron pipeline (convert,
// box and sort, group) against copying the triangles into patches; both
// over 10^3 to 10^6 elements.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQglbAna.h"
#include "kqana.h"

namespace {

// A closed loop of n boundary points on a wavy circle (points at many
// different y, as a real trimming loop).
kqt::MdlPtr loopModel(int64_t n) {
    kqt::HandModel h;
    std::vector<std::array<double, 3>> pts;
    for (int64_t i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * double(i) / double(n);
        const double r = 10.0 + 0.5 * std::sin(7.0 * a);
        pts.push_back({r * std::cos(a), r * std::sin(a), 0.0});
    }
    kqt::addLoop(h, pts);
    return h.build();
}

std::vector<std::array<double, 3>> queryPoints() {
    std::vector<std::array<double, 3>> q;
    for (int i = 0; i < 16; ++i) q.push_back({-12.0 + 1.5 * i, 0.37 + 0.9 * std::sin(double(i)), 0.0});
    return q;
}

void BM_JdgFacIO(benchmark::State& st) {
    kqt::MdlPtr m = loopModel(st.range(0));
    const auto q = queryPoints();
    for (auto _ : st)
        for (const auto& p : q) benchmark::DoNotOptimize(KQglbJdgFacIO(p.data(), m.get(), 1, 0, nullptr, 0));
    st.SetItemsProcessed(int64_t(st.iterations()) * int64_t(q.size()) * st.range(0));
}

// The bare loop: crossings of the ray along +X with every segment.
int32_t bareCrossings(const mdlSP* m, const double* p) {
    int32_t c = 0;
    const mdlBpt* b = m->bptSP;
    for (int32_t i = 0; i + 1 < m->bptnum; ++i) {
        const double yi = b[i].pntA[1], yj = b[i + 1].pntA[1];
        if ((yi > p[1]) != (yj > p[1])) {
            const double x = b[i].pntA[0] + (b[i + 1].pntA[0] - b[i].pntA[0]) * (p[1] - yi) / (yj - yi);
            c += x >= p[0];
        }
    }
    return c & 1;
}

void BM_BareCrossings(benchmark::State& st) {
    kqt::MdlPtr m = loopModel(st.range(0));
    const auto q = queryPoints();
    for (auto _ : st)
        for (const auto& p : q) benchmark::DoNotOptimize(bareCrossings(m.get(), p.data()));
    st.SetItemsProcessed(int64_t(st.iterations()) * int64_t(q.size()) * st.range(0));
}

// An all-inside grid of about n faces on a gently curved sheet.
kqt::MdlPtr gridModel(int64_t n) {
    const int32_t u = int32_t(std::sqrt(double(n) / 2.0)), v = int32_t(n / (2 * u));
    return kqt::handGrid(u, v,
                         [](int c, int r) { return std::array<double, 3>{double(c), double(r), 0.001 * c * r}; },
                         [](int, int) { return std::array<double, 3>{0, 0, 1}; })
        .build();
}

void BM_PlainPolyhedron(benchmark::State& st) {
    kqt::MdlPtr m = gridModel(st.range(0));
    std::vector<phPatch> pat(KQ_PH_CHUNK);
    std::vector<int32_t> cnt(KQ_PH_CHUNK / KQ_PH_BLOCK + 1);
    std::vector<std::array<double, 6>> box(cnt.size());
    std::vector<std::array<double, 4>> pln(cnt.size());
    double plane[4];
    KQglbPhWrkGet(0, nullptr);
    for (auto _ : st) {
        int32_t facno = 0, ng = 0;
        phPatchSet set{0, pat.data(), {}};
        while (KQglbPhChgRef(m.get(), 0.01, &facno, &set) != KQ_PHC_DONE) {
            KQglbPhSrtFac(KQ_SRT_REORDER, 0, 0.01, &set);
            KQglbPhGrpFac(&set, 0, &ng, cnt.data(), reinterpret_cast<double(*)[6]>(box.data()),
                          reinterpret_cast<double(*)[4]>(pln.data()), plane);
            benchmark::DoNotOptimize(plane[3]);
            KQglbPhWrkGet(0, nullptr);
        }
    }
    KQglbPhWrkGet(-1, nullptr);
    st.SetItemsProcessed(int64_t(st.iterations()) * m->facnum);
}

// The bare copy: every face's triangle into a patch record, chunk by chunk.
void BM_CopyTriangles(benchmark::State& st) {
    kqt::MdlPtr m = gridModel(st.range(0));
    std::vector<phPatch> pat(KQ_PH_CHUNK);
    for (auto _ : st) {
        int32_t k = 0;
        for (int32_t f = 0; f < m->facnum; ++f) {
            phPatch& p = pat[size_t(k)];
            for (int i = 0; i < 3; ++i) std::memcpy(p.vtxA[i], m->vtxSP[m->facSP[f].vtxno[i] - 1].pntA, 24);
            p.fno = f + 1;
            if (++k == KQ_PH_CHUNK) k = 0;
        }
        benchmark::DoNotOptimize(pat.data());
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * m->facnum);
}

}  // namespace

BENCHMARK(BM_JdgFacIO)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_BareCrossings)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_PlainPolyhedron)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyTriangles)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
