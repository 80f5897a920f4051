// The merge of coincident boundaries against the bare coincidence tests of
// the same neighbours: KQglbChkEdgPl on n × n unit squares, each its own
// group, neighbours running along each other's sides, beside KQglbChk2Edg
// on exactly the neighbouring pairs.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "KQglbOutEdg.h"
#include "kqoeref.h"
#include "rtsup.h"

namespace {

double tolA[2] = {0.01, 0.0002617993877991494};

// Sides split in four, as curved edges would give several points.
std::unique_ptr<kqt::OeInfo> grid(int n) {
    std::vector<kqt::OeInfo::Loops> g;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) g.push_back({kqt::oeSquare(i, j, j * n + i, 4)});
    return std::make_unique<kqt::OeInfo>(g);
}

void BM_ChkEdgPl(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto in = grid(n);
        state.ResumeTiming();
        if (KQglbChkEdgPl(in->num, tolA, &in->gsf, nullptr) != 0) state.SkipWithError("KQglbChkEdgPl failed");
        state.PauseTiming();
        in.reset();
        state.ResumeTiming();
    }
    state.counters["per_group"] = benchmark::Counter(
        static_cast<double>(n) * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The bare cost: one coincidence test per pair of neighbouring sides.
void BM_BarePairs(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto in = grid(n);
        std::vector<bndMrgInf> recs(static_cast<size_t>(n) * n * 4);
        std::vector<bndMrgInf*> ptr;
        for (auto& r : recs) ptr.push_back(&r);
        auto rec = [&](int i, int j, int s) -> bndMrgInf** { return &ptr[static_cast<size_t>(4 * (j * n + i) + s)]; };
        state.ResumeTiming();
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                edgBndInf* me = in->lop(j * n + i, 0).bndSP;
                if (i + 1 < n)
                    KQglbChk2Edg(&me[1], &in->lop(j * n + i + 1, 0).bndSP[3], tolA, rec(i, j, 1), rec(i + 1, j, 3));
                if (j + 1 < n)
                    KQglbChk2Edg(&me[2], &in->lop((j + 1) * n + i, 0).bndSP[0], tolA, rec(i, j, 2), rec(i, j + 1, 0));
            }
        state.PauseTiming();
        for (bndMrgInf& r : recs)
            for (void* p : {static_cast<void*>(r.sdivflg), static_cast<void*>(r.edivflg), static_cast<void*>(r.stPnt),
                            static_cast<void*>(r.edPnt), static_cast<void*>(r.sdivprm), static_cast<void*>(r.edivprm),
                            static_cast<void*>(r.dist), static_cast<void*>(r.outflg), static_cast<void*>(r.lopno),
                            static_cast<void*>(r.srfId), static_cast<void*>(r.mrgInf)})
                RsMemFree(p);
        in.reset();
        state.ResumeTiming();
    }
    state.counters["per_group"] = benchmark::Counter(
        static_cast<double>(n) * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ChkEdgPl)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePairs)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
