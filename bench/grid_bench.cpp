// Cost of the grid of a surface model: patch rows, mesh with its density
// and grid vertices, against the bare kernel evaluation of as many points
// and normals.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "KQglbMdl.h"
#include "entsup.h"
#include "kqsurf.h"
#include "rtsup.h"

namespace {

constexpr double kOfs = 2.0;
// The usual distance and angle tolerance (0.015 degrees).
double kTolA[2] = {0.01, 0.0002617993877991494};

// The loop list of a face whose one loop is the whole area: all the grid
// reads of it is the loop's parameter box.
struct AreaLoop {
    lopLn lop{};
    plopSP rec{};
    explicit AreaLoop(const double* area) {
        lop.uvmin[0] = rec.uvmin[0] = area[0];
        lop.uvmin[1] = rec.uvmin[1] = area[2];
        lop.uvmax[0] = rec.uvmax[0] = area[1];
        lop.uvmax[1] = rec.uvmax[1] = area[3];
        rec.nlop = 1;
        rec.lopSP = &lop;
    }
};

ysrfSP* makeSurface(int64_t which) { return which == 0 ? kqt::fxSphere() : kqt::fxBicubic(); }

// One grid build; the vertex count, or -1 when a stage failed.
int32_t buildGrid(ysrfSP* s, double chktol) {
    double* tolA = kTolA;
    double prmtol[2];
    if (KQglbNPrTolEx(s, tolA, std::fmin(chktol, 0.001), 1, kOfs, prmtol) != 0) return -1;
    const double plytol = chktol - (s->bsrf_p->kind == FK_SRF_SPHERE ? 0.5 : 0.25) * chktol;
    AreaLoop lop(s->prmA);
    RsPool* pool = RsPoolCreate(77723, 40960);
    pcRec* pc = nullptr;
    mshRec* m = nullptr;
    int32_t n = -1;
    if (KQglbNInPcCre(pool, s, 1, kOfs, tolA, prmtol, chktol, plytol, &pc) == 0 &&
        KQglbNInMhCre(pool, pc, s, &lop.rec, 1, kOfs, tolA, prmtol, chktol, plytol, &m) >= 0 &&
        KQglbEVtxCre(pool, s, tolA, 1e-4, 1, m) >= 0)
        n = m->vtxnum;
    if (m) {
        std::free(m->facflgSP);
        std::free(m->vtxSP);
        std::free(m->dgnfacSP);
    }
    RsPoolDelete(pool);
    return n;
}

// args: surface (0 sphere r 10, 1 twisted bicubic), chord tolerance ×1e-3
void BM_GridBuild(benchmark::State& st) {
    kqt::SrfPtr s(makeSurface(st.range(0)));
    const double chktol = st.range(1) * 1e-3;
    int64_t vtx = 0;
    for (auto _ : st) {
        const int32_t n = buildGrid(s.get(), chktol);
        if (n < 0) {
            st.SkipWithError("grid build failed");
            return;
        }
        vtx += n;
    }
    st.SetItemsProcessed(vtx);
    st.counters["vertices"] = double(vtx) / double(st.iterations());
}

// The same number of points and normals from the kernel alone, on a
// regular grid over the area.
void BM_KernelEval(benchmark::State& st) {
    kqt::SrfPtr s(makeSurface(st.range(0)));
    const int32_t n = buildGrid(s.get(), st.range(1) * 1e-3);
    const int32_t side = int32_t(std::ceil(std::sqrt(double(n))));
    const double* a = s->prmA;
    int64_t done = 0;
    for (auto _ : st) {
        int32_t k = 0;
        for (int32_t j = 0; j < side && k < n; ++j)
            for (int32_t i = 0; i < side && k < n; ++i, ++k) {
                const double uv[2] = {a[0] + (a[1] - a[0]) * i / (side - 1),
                                      a[2] + (a[3] - a[2]) * j / (side - 1)};
                FkSrfEvl e;
                double nrm[3];
                benchmark::DoNotOptimize(FkSrfEval(s->bsrf_p, uv, 1, &e, nrm));
            }
        done += k;
    }
    st.SetItemsProcessed(done);
}

}  // namespace

BENCHMARK(BM_GridBuild)->Args({0, 10})->Args({0, 1})->Args({1, 10})->Args({1, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelEval)->Args({0, 10})->Args({0, 1})->Args({1, 10})->Args({1, 1})->Unit(benchmark::kMillisecond);
