// Whole surface-model builds against the bare kernel cost of the same
// vertices: KQglbNMdlSrf on sample faces at two chord tolerances, and
// FkSrfEval (point and normal) at the model's own grid parameters.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "KQglbMdl.h"
#include "kqsample.h"
#include "kqjob.h"
#include "rtsup.h"
#include "vadir.h"

namespace {

// The sample face's handle, or an empty one when the builder failed.
using MakeFace = std::function<kqt::Face(kqt::SampleDb&)>;

template <class M, class Make>
MakeFace glbFace(Make make) {
    return [make](kqt::SampleDb& db) {
        M m;
        return make(db, &m) == kqt::KQS_OK ? m.face : kqt::Face{};
    };
}

struct Sample {
    const char* name;
    MakeFace make;
};

const Sample kSamples[] = {
    {"plane_hole", [](kqt::SampleDb& db) {
         kqt::PlaneHole m;
         return kqt::makePlaneHole(db, &m) == kqt::KQS_OK ? m.face : kqt::Face{};
     }},
    {"sphere_cap", glbFace<kqt::SphereCap>(kqt::makeSphereCap)},
    {"bicubic", glbFace<kqt::Bicubic>(kqt::makeBicubic)},
};

mdlSP* buildOnce(int32_t id, double chktol, int32_t* st) {
    tolIn tol = kqt::usualTol(chktol);
    RsPool* pool = RsPoolCreate(78403, 40960);
    mdlSP* m = nullptr;
    int32_t spare = 0, cad = 0;
    VAdirRec* geo = nullptr;
    *st = KQglbNMdlSrf(pool, id, &tol, OFS_ALONG, 1, &m, &spare, &cad, &geo);
    RsPoolDelete(pool);
    return m;
}

void BM_ModelBuild(benchmark::State& state, int sample, double chktol) {
    kqt::SampleDb db;
    kqt::JobData job;
    kqt::Face face = kSamples[sample].make(db);
    if (db.status() != kqt::KQS_OK) {
        state.SkipWithError(db.failure().c_str());
        return;
    }
    int32_t id = db.id(face);
    int64_t vtx = 0;
    for (auto _ : state) {
        int32_t st = 0;
        mdlSP* m = buildOnce(id, chktol, &st);
        if (!m) {
            state.SkipWithError("no model");
            break;
        }
        vtx = m->vtxnum;
        std::free(m);
    }
    state.counters["vertices"] = static_cast<double>(vtx);
    state.counters["vtx_per_s"] =
        benchmark::Counter(static_cast<double>(vtx), benchmark::Counter::kIsIterationInvariantRate);
}

// The kernel alone: point and normal at every grid parameter pair of the
// model that the build makes.
void BM_BareEval(benchmark::State& state, int sample, double chktol) {
    kqt::SampleDb db;
    kqt::JobData job;
    kqt::Face face = kSamples[sample].make(db);
    if (db.status() != kqt::KQS_OK) {
        state.SkipWithError(db.failure().c_str());
        return;
    }
    int32_t id = db.id(face);
    int32_t st = 0;
    mdlSP* m = buildOnce(id, chktol, &st);
    if (!m) {
        state.SkipWithError("no model");
        return;
    }
    std::vector<double> u(m->uprmSP, m->uprmSP + m->unum + 1), v(m->vprmSP, m->vprmSP + m->vnum + 1);
    std::free(m);
    const ysrfSP* srf = db.surface(face);
    for (auto _ : state) {
        for (double vv : v)
            for (double uu : u) {
                double uv[2] = {uu, vv}, nrm[3];
                FkSrfEvl ev;
                benchmark::DoNotOptimize(FkSrfEval(srf, uv, 1, &ev, nrm));
                benchmark::DoNotOptimize(nrm);
            }
    }
    double n = static_cast<double>(u.size() * v.size());
    state.counters["vertices"] = n;
    state.counters["vtx_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate);
}

void registerAll() {
    for (int s = 0; s < 3; ++s)
        for (double c : {0.01, 0.001}) {
            std::string tag = std::string(kSamples[s].name) + (c == 0.01 ? "/0.01" : "/0.001");
            benchmark::RegisterBenchmark(("ModelBuild/" + tag).c_str(), BM_ModelBuild, s, c)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BareEval/" + tag).c_str(), BM_BareEval, s, c)
                ->Unit(benchmark::kMillisecond);
        }
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
