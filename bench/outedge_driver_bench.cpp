// The outer-edge call end to end against the bare kernel cost of the same
// edges: KQglbSetEdgOt (check distance above the joining distance) on
// n × n unit squares, each its own group with edges of its own, neighbours
// running along each other's sides, beside DOzurChgCrvSY + FkCrvPlyApx of
// their edge curves.
#include <benchmark/benchmark.h>

#include "KQglbOutEdg.h"
#include "kqoe.h"
#include "outedge_bare.h"

namespace {

double tolA[2] = {0.01, 0.0002617993877991494};

// n × n unit squares at z 0, each a group of one face whose four sides
// are edges of its own (so every side is a free edge of its group and
// coincides with its neighbour's, run the other way).
void squares(kqt::OeModel& m, int n) {
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double x = i, y = j;
            const int32_t e0 = m.freshLine({x, y, 0}, {x + 1, y, 0});
            const int32_t e1 = m.freshLine({x + 1, y, 0}, {x + 1, y + 1, 0});
            const int32_t e2 = m.freshLine({x + 1, y + 1, 0}, {x, y + 1, 0});
            const int32_t e3 = m.freshLine({x, y + 1, 0}, {x, y, 0});
            const int32_t f = m.faceOfUses({x, y, 0}, {1, 0, 0}, {0, 1, 0}, 1, 1,
                                           {{e0, false}, {e1, false}, {e2, false}, {e3, false}});
            m.group({f});
        }
}

void perGroup(benchmark::State& state, int n) {
    // Seconds per group (shown with its SI prefix, u = microseconds).
    state.counters["per_group"] = benchmark::Counter(
        static_cast<double>(n) * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SetEdgOt(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    kqt::ModelDb db;
    kqt::OeModel m(db);
    squares(m, n);
    // One call before the timing: the database works out each curve's box
    // on its first reading (the bare loop reads its records beforehand).
    OutEdg* warm = nullptr;
    KQglbSetEdgOt(1, 0, nullptr, tolA, 0.01, 0.05, 0.0, 0.0, 0, &warm);
    KQglbFreOutEdg(warm);
    for (auto _ : state) {
        OutEdg* oe = nullptr;
        if (KQglbSetEdgOt(1, 0, nullptr, tolA, 0.01, 0.05, 0.0, 0.0, 0, &oe) != 0 || !oe || oe->numLop != 1)
            state.SkipWithError("KQglbSetEdgOt did not give the one outer loop");
        KQglbFreOutEdg(oe);
    }
    perGroup(state, n);
}

// The bare cost: each edge's curve record converted and discretised.
void BM_BareCurves(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    kqt::ModelDb db;
    kqt::OeModel m(db);
    squares(m, n);
    const kqb::EdgeCurves curves(db, m);
    for (auto _ : state) curves.convert(tolA);
    perGroup(state, n);
}

BENCHMARK(BM_SetEdgOt)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCurves)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
