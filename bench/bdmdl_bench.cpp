// Boundary models against what they are made of: KQglbBdMdlCre on the
// sharp planar pair and the capped cylinder beside the two side
// KQglbNMdlSrf builds alone; the station-to-model stages (stations,
// sections, assembly) beside the closed-form evaluation of the same S·P
// arc points, over lines of growing station counts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqjob.h"
#include "rtsup.h"
#include "vadir.h"

namespace {

using MakePair = std::function<kqt::BdPair(kqt::ModelDb&)>;
const MakePair kPairs[] = {[](kqt::ModelDb& db) { return kqt::planarPair(db, 90); },
                           [](kqt::ModelDb& db) { return kqt::cappedCylinder(db); }};
const char* kPairNames[] = {"pair90", "capped_cylinder"};

void BM_BdMdlCre(benchmark::State& state, int pair, double chktol) {
    kqt::ModelDb db;
    kqt::JobData job;
    const kqt::BdPair pr = kPairs[pair](db);
    kqt::BdLine bl(db, pr.a, pr.shared);
    int64_t sp = 0;
    for (auto _ : state) {
        mdlSP* m = nullptr;
        if (KQglbBdMdlCre(bl.line(), 1, 2.0, 0, 0, 0, 0, 0, 0, 0, chktol, &m) < 0 || !m) {
            state.SkipWithError("no model");
            break;
        }
        sp = m->vtxnum;
        std::free(m);
    }
    state.SetLabel(kPairNames[pair]);
    state.counters["SP"] = double(sp);
}

// The two side models alone, as the request builds them.
void BM_SideModels(benchmark::State& state, int pair, double chktol) {
    kqt::ModelDb db;
    kqt::JobData job;
    const kqt::BdPair pr = kPairs[pair](db);
    const int32_t ids[2] = {db.id(pr.a), db.id(pr.b)};
    for (auto _ : state) {
        for (int32_t id : ids) {
            tolIn tol{};
            tol.tolA[0] = 0.01;
            tol.tolA[1] = 0.0002617993877991494;
            tol.segtol = 0.01;
            tol.chktol = chktol;
            tol.dia = 4.0;
            RsPool* pool = RsPoolCreate(78403, 40960);
            mdlSP* m = nullptr;
            int32_t spare = 0, cad = 0;
            VAdirRec* geo = nullptr;
            KQglbNMdlSrf(pool, id, &tol, OFS_ALONG, 0, &m, &spare, &cad, &geo);
            RsPoolDelete(pool);
            std::free(m);
        }
    }
    state.SetLabel(kPairNames[pair]);
}

// A straight line of n stations with a quarter-turn corner of radius 2.
struct Stations {
    kqt::BdArena ar;
    plylinSP *bas = nullptr, *str = nullptr, *end = nullptr;
    explicit Stations(int n) {
        std::vector<kqt::Vec3> b, s, e;
        for (int i = 0; i < n; ++i) {
            b.push_back({0.1 * i, 0, 0});
            s.push_back({0.1 * i, -2, 0});
            e.push_back({0.1 * i, 0, 2});
        }
        bas = ar.poly(b, {1, 0, 0});
        str = ar.poly(s);
        end = ar.poly(e);
    }
};

// Stations, sections and the kind-2 block for prepared side polylines;
// the arena is reset between runs as a request would start afresh.
void BM_StationsToModel(benchmark::State& state) {
    kqt::JobData job;
    const int n = int(state.range(0));
    Stations st(n);
    kqt::BdArena work;
    double tolA[2] = {0.01, 0.0002617993877991494};
    int64_t sp = 0;
    for (auto _ : state) {
        itphdrSP* hdr = nullptr;
        mdlSP* m = nullptr;
        if (KQglbBdItpCre(&work.ctr, 0, st.bas, st.str, st.end, 1, 2.0, 0, 0, 0, 0.001, tolA, &hdr) < 0 ||
            KQglbBdMdlChg(hdr, st.bas, 1, 1, 2, 0, 0, 1, &m) != 0) {
            state.SkipWithError("stages failed");
            break;
        }
        sp = m->vtxnum;
        std::free(m);
        RsMemFree(hdr->itpLinSP);
        KQglbBdMemCtr(&work.ctr, BD_MEM_RESET, 0, nullptr);
    }
    state.counters["SP"] = double(sp);
    state.counters["ns_per_point"] =
        benchmark::Counter(double(sp), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same S·P points from the closed form of the arc, into a plain array.
void BM_BareArcs(benchmark::State& state) {
    const int n = int(state.range(0));
    // The count the stations take for a quarter turn of radius 2 at 0.001.
    const int P = int((3.14159265358979323846 / 2) / (1.8 * std::acos((2.0 - 0.001) / 2.0))) + 2;
    std::vector<double> out(size_t(3 * n * P));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < P; ++k) {
                const double t = double(k) / (P - 1) * 1.5707963267948966;
                double* q = &out[size_t(3 * (k * n + i))];
                q[0] = 0.1 * i;
                q[1] = -2 * std::cos(t);
                q[2] = 2 * std::sin(t);
            }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["SP"] = double(n) * P;
    state.counters["ns_per_point"] = benchmark::Counter(double(n) * P, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(BM_BdMdlCre, pair90_01, 0, 0.01)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SideModels, pair90_01, 0, 0.01)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BdMdlCre, pair90_001, 0, 0.001)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SideModels, pair90_001, 0, 0.001)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BdMdlCre, cyl_01, 1, 0.01)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SideModels, cyl_01, 1, 0.01)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BdMdlCre, cyl_001, 1, 0.001)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SideModels, cyl_001, 1, 0.001)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StationsToModel)->RangeMultiplier(2)->Range(128, 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareArcs)->RangeMultiplier(2)->Range(128, 1024)->Unit(benchmark::kMicrosecond);
