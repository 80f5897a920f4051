// The loop call on a plate with n circular holes on a grid against the
// bare winding tests its tree needs: eight KQglbPntInOt per hole against
// the plate's polygon.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "KQglbOutEdg.h"
#include "kqoenest.h"
#include "rtsup.h"

namespace {

constexpr double kTolA[2] = {0.01, 0.0002617993877991494};
constexpr double kPi = 3.141592653589793;

// A square plate with n holes of radius 1 (16 sides of 3 points each) on a
// grid of pitch 4; the plate's sides carry 10 points each.
std::vector<kqt::NestLoop> plate(int n) {
    const int cols = static_cast<int>(std::ceil(std::sqrt(double(n))));
    std::vector<kqt::NestLoop> loops(1);
    loops[0].corners = kqt::nestSquare(0, 0, 4.0 * cols + 2);
    loops[0].perSide = 10;
    for (int i = 0; i < n; ++i) {
        kqt::NestLoop h;
        const double cx = 3.0 + 4.0 * (i % cols), cy = 3.0 + 4.0 * (i / cols);
        for (int k = 0; k < 16; ++k) h.corners.push_back({cx + std::cos(-2 * kPi * k / 16), cy + std::sin(-2 * kPi * k / 16), 0});
        loops.push_back(h);
    }
    return loops;
}

void BM_GetEdgOt(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto loops = plate(n);
    for (auto _ : state) {
        state.PauseTiming();
        OutEdg* oe = kqt::nestRecord(loops);
        state.ResumeTiming();
        const int32_t sts = KQglbGetEdgOt(&oe, 1, kTolA, 0.01, 0.01, 0.0);
        if (sts != 0 || !oe || oe->numLop != n + 1) state.SkipWithError("KQglbGetEdgOt failed");
        state.PauseTiming();
        KQglbFreOutEdg(oe);
        state.ResumeTiming();
    }
    state.counters["per_loop"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The bare tests: per hole, eight of its points against the plate.
void BM_BareWinding(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto loops = plate(n);
    OutEdg* oe = kqt::nestRecord(loops);
    std::vector<std::vector<double>> polys;
    for (int32_t l = 0; l < oe->numLop; ++l) {
        std::vector<double> v;
        const kqt::Poly p = kqt::nestPolygon(oe->lopSP[l]);
        for (size_t i = 0; i <= p.size(); ++i) v.insert(v.end(), p[i % p.size()].begin(), p[i % p.size()].end());
        polys.push_back(v);
    }
    const std::vector<double>& outer = polys[0];
    const int32_t no = static_cast<int32_t>(outer.size() / 3);
    for (auto _ : state) {
        for (size_t h = 1; h < polys.size(); ++h) {
            const int32_t nh = static_cast<int32_t>(polys[h].size() / 3);
            for (int s = 0; s < 8; ++s) {
                int32_t idx;
                double np[3], prm, d;
                const int32_t r = KQglbPntInOt(polys[h].data() + 3 * (nh * (s % 4) / 4), no, outer.data(), oe->box, kTolA,
                                               &idx, np, &prm, &d);
                benchmark::DoNotOptimize(r);
            }
        }
    }
    KQglbFreOutEdg(oe);
    state.counters["per_loop"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_GetEdgOt)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWinding)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace
