// Edge information of many surface groups against the bare kernel cost of
// the same edges: KQglbCreEdgInf on n plates with a through-hole, each its
// own group, beside DOzurChgCrvSY + FkCrvPlyApx of their edge curves.
#include <benchmark/benchmark.h>

#include "KQglbOutEdg.h"
#include "kqoe.h"
#include "outedge_bare.h"

namespace {

constexpr double kTolA[2] = {0.01, 0.0002617993877991494};

// n plates of 10 × 10 on a grid, each with a hole of radius 3.
void plates(kqt::OeModel& m, int n) {
    for (int i = 0; i < n; ++i) {
        const double x = 20.0 * (i % 16), y = 20.0 * (i / 16);
        const int32_t f = m.squareWithCircles(x, y, 10, 0, {{{x + 5, y + 5, 0}, 3.0}});
        m.group({f});
    }
}

void BM_CreEdgInf(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    kqt::ModelDb db;
    kqt::OeModel m(db);
    plates(m, n);
    for (auto _ : state) {
        int32_t num = 0;
        edgGSfInf* gsf = nullptr;
        grpSrfInf* sf = nullptr;
        const int32_t sts = KQglbCreEdgInf(&num, &gsf, 1, 0, nullptr, kTolA, 0.01, &sf);
        if (sts != 0) state.SkipWithError("KQglbCreEdgInf failed");
        KQglbFreEdgInf(num, gsf);
        KQglbFreSfInf(sf);
    }
    // Seconds per group (shown with its SI prefix, u = microseconds).
    state.counters["per_group"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The bare cost: each edge's curve record converted and discretised.
void BM_BareCurves(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    kqt::ModelDb db;
    kqt::OeModel m(db);
    plates(m, n);
    const kqb::EdgeCurves curves(db, m);
    for (auto _ : state) curves.convert(kTolA);
    // Seconds per group (shown with its SI prefix, u = microseconds).
    state.counters["per_group"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_CreEdgInf)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCurves)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
