// Cost of the flat-area lines of one surface model, trace off, against the
// bare pass over the same model: one parallel test per vertex and one read
// of each face's state.
#include <benchmark/benchmark.h>

#include <cmath>

#include "KQglbFlt.h"
#include "fk.h"
#include "kqflt.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A sphere cap of radius 10 on an n×n grid (gnomonic: the direction of
// (x, y, 1), x and y up to tan 40°): the flat cap lies inside.
kqt::MdlPtr cap(int32_t n) {
    kqt::FltGrid g;
    g.unum = g.vnum = n;
    const double t = std::tan(40 * kPi / 180), h = 2 * t / n;
    auto dir = [t, h](double u, double v) {
        const double x = -t + u * h, y = -t + v * h, l = std::sqrt(x * x + y * y + 1);
        return kqt::P3{x / l, y / l, 1 / l};
    };
    g.normal = dir;
    g.point = [dir](double u, double v) {
        const kqt::P3 d = dir(u, v);
        return kqt::P3{10 * d[0], 10 * d[1], 10 * d[2]};
    };
    return g.build();
}

// The egg box z = sin x sin y over [0, kπ]², 16 cells per bump and side;
// with a flat angle of 20° every top, bottom and saddle is a flat spot
// a few vertices wide.
kqt::MdlPtr eggBox(int32_t k) {
    kqt::FltGrid g;
    g.unum = g.vnum = 16 * k;
    const double h = kPi / 16;
    g.point = [h](double u, double v) { return kqt::P3{u * h, v * h, std::sin(u * h) * std::sin(v * h)}; };
    g.normal = [h](double u, double v) {
        const double x = u * h, y = v * h, a = -std::cos(x) * std::sin(y), b = -std::sin(x) * std::cos(y);
        const double l = std::sqrt(a * a + b * b + 1);
        return kqt::P3{a / l, b / l, 1 / l};
    };
    return g.build();
}

kqt::MdlPtr model(int64_t kind, int64_t size) { return kind == 0 ? cap(int32_t(size)) : eggBox(int32_t(size)); }

kqt::FltArgs settings(int64_t kind) {
    kqt::FltArgs a;
    if (kind == 1) a.epsang = 20 * kPi / 180;
    return a;
}

// args: model (0 cap, 1 egg box), size (cells per side, or bumps per side)
void BM_CreFSfLn(benchmark::State& st) {
    kqt::MdlPtr m = model(st.range(0), st.range(1));
    kqt::FltArgs a = settings(st.range(0));
    int64_t lines = 0;
    for (auto _ : st) {
        kqt::LineTable t;
        if (kqt::creFSfLn(1, m.get(), a, t) != CREFSFLN_OK) {
            st.SkipWithError("KQglbCreFSfLn failed");
            return;
        }
        lines = t.num;
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * m->vtxnum);
    st.counters["vertices"] = m->vtxnum;
    st.counters["lines"] = double(lines);
    st.counters["ns/vertex"] = benchmark::Counter(double(st.iterations()) * m->vtxnum,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BarePass(benchmark::State& st) {
    kqt::MdlPtr m = model(st.range(0), st.range(1));
    kqt::FltArgs a = settings(st.range(0));
    for (auto _ : st) {
        int64_t flat = 0;
        for (int32_t v = 0; v < m->vtxnum; ++v) flat += FkVecParChk(3, a.fltvec, m->vtxSP[v].nrmA, a.epsang) == 0;
        for (int32_t f = 0; f < m->facnum; ++f) flat += m->facSP[f].vldflg;
        benchmark::DoNotOptimize(flat);
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * m->vtxnum);
    st.counters["ns/vertex"] = benchmark::Counter(double(st.iterations()) * m->vtxnum,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void args(benchmark::internal::Benchmark* b) {
    for (int64_t n : {50, 100, 200, 400}) b->Args({0, n});
    for (int64_t k : {4, 8, 16, 32}) b->Args({1, k});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CreFSfLn)->Apply(args);
BENCHMARK(BM_BarePass)->Apply(args);

}  // namespace
