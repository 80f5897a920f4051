// Whole surface-model builds against the bare kernel cost of what they
// make: KQglbNMdlSrf on the eight sample faces at four chord tolerances,
// and FkSrfEval (point and unit normal, nothing else) at the model's own
// grid vertices and boundary points. The first-build case rebuilds the
// database before every build.
//
// Read the ratio ModelBuild / BareEval of one face and tolerance; the
// counters give the model's vertices and boundary points.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KQglbMdl.h"
#include "kqjob.h"
#include "kqsample.h"
#include "rtsup.h"
#include "vadir.h"

namespace {

// Fills db with one sample face; the face's handle, or an empty one when
// the builder failed.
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

int32_t glbPlaneHole(kqt::SampleDb& db, kqt::PlaneHole* m) { return kqt::makePlaneHole(db, m); }
int32_t glbFullCyl(kqt::SampleDb& db, kqt::FullCyl* m) { return kqt::makeFullCylinder(db, m); }

const Sample kSamples[] = {
    {"plane_hole", glbFace<kqt::PlaneHole>(glbPlaneHole)},
    {"half_cyl", glbFace<kqt::HalfCyl>(kqt::makeHalfCylinder)},
    {"full_cyl", glbFace<kqt::FullCyl>(glbFullCyl)},
    {"cone_apex", glbFace<kqt::ConeApex>(kqt::makeConeApex)},
    {"sphere_cap", glbFace<kqt::SphereCap>(kqt::makeSphereCap)},
    {"revolution", glbFace<kqt::Revol>(kqt::makeRevolution)},
    {"tab_cyl", glbFace<kqt::TabCyl>(kqt::makeTabCylinder)},
    {"bicubic", glbFace<kqt::Bicubic>(kqt::makeBicubic)},
};
constexpr int kNumSamples = static_cast<int>(sizeof(kSamples) / sizeof(kSamples[0]));
constexpr double kTols[] = {0.01, 0.003, 0.001, 0.0003};

// One build in a pool of its own; *use (when given) what the pool held.
mdlSP* buildOnce(int32_t id, double chktol, int32_t* st, RsPoolUse* use = nullptr) {
    tolIn tol = kqt::usualTol(chktol);
    RsPool* pool = RsPoolCreate(78403, 40960);
    mdlSP* m = nullptr;
    int32_t spare = 0, cad = 0;
    VAdirRec* geo = nullptr;
    *st = KQglbNMdlSrf(pool, id, &tol, OFS_ALONG, 1, &m, &spare, &cad, &geo);
    RsPoolUsage(pool, use);
    RsPoolDelete(pool);
    return m;
}

void glbCounters(benchmark::State& state, const mdlSP* m) {
    state.counters["vertices"] = static_cast<double>(m->vtxnum);
    state.counters["bpts"] = static_cast<double>(m->bptnum);
}

// Fills db with the sample face; its id, or 0 (the benchmark skipped)
// when the builder failed.
int32_t glbFill(benchmark::State& state, kqt::SampleDb& db, int sample, kqt::Face* made = nullptr) {
    kqt::Face face = kSamples[sample].make(db);
    if (db.status() != kqt::KQS_OK) {
        state.SkipWithError(db.failure().c_str());
        return 0;
    }
    if (made) *made = face;
    return db.id(face);
}

// One build, its model's counts into the counters; false (the benchmark
// skipped) when it made no model.
bool glbBuild(benchmark::State& state, int32_t id, double chktol, RsPoolUse* use = nullptr) {
    int32_t st = 0;
    mdlSP* m = buildOnce(id, chktol, &st, use);
    if (!m) {
        state.SkipWithError("no model");
        return false;
    }
    glbCounters(state, m);
    std::free(m);
    return true;
}

// Repeated builds of one face on one database.
void BM_ModelBuild(benchmark::State& state, int sample, double chktol) {
    kqt::SampleDb db;
    kqt::JobData job;
    const int32_t id = glbFill(state, db, sample);
    if (!id) return;
    for (auto _ : state) {
        if (!glbBuild(state, id, chktol)) return;
    }
}

// The first build on a freshly filled database: the database is emptied
// and filled again (not timed) before every build.
void BM_FirstBuild(benchmark::State& state, int sample, double chktol) {
    kqt::JobData job;
    std::unique_ptr<kqt::SampleDb> db;
    for (auto _ : state) {
        state.PauseTiming();
        db.reset();
        db = std::make_unique<kqt::SampleDb>();
        kqt::Face face = kSamples[sample].make(*db);
        int32_t id = db->id(face);
        bool ok = db->status() == kqt::KQS_OK;
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(db->failure().c_str());
            return;
        }
        if (!glbBuild(state, id, chktol)) return;
    }
}

// Working memory of one build: the most runtime-support areas live at
// once (all owners) and their bytes, and the pool's pages and big blocks.
void BM_Memory(benchmark::State& state, int sample, double chktol) {
    kqt::SampleDb db;
    kqt::JobData job;
    const int32_t id = glbFill(state, db, sample);
    if (!id) return;
    for (auto _ : state) {
        RsMemPeakReset();
        const int64_t live = RsMemHeldAll(), liveBytes = RsMemPeakBytes();
        RsPoolUse use{};
        if (!glbBuild(state, id, chktol, &use)) return;
        state.counters["areas_peak"] = static_cast<double>(RsMemPeakAll() - live);
        state.counters["area_bytes_peak"] = static_cast<double>(RsMemPeakBytes() - liveBytes);
        state.counters["pool_pages"] = static_cast<double>(use.pages);
        state.counters["pool_bigs_peak"] = static_cast<double>(use.peakBigs);
        state.counters["pool_bytes_peak"] = static_cast<double>(use.peakBytes);
    }
}

// The kernel alone: point and unit normal at every grid vertex of the
// model the build makes and at every boundary point (its parameters found
// once, before the timing, by projection).
void BM_BareEval(benchmark::State& state, int sample, double chktol) {
    kqt::SampleDb db;
    kqt::JobData job;
    kqt::Face face;
    const int32_t id = glbFill(state, db, sample, &face);
    if (!id) return;
    int32_t st = 0;
    mdlSP* m = buildOnce(id, chktol, &st);
    if (!m) {
        state.SkipWithError("no model");
        return;
    }
    const ysrfSP* srf = db.surface(face);
    std::vector<double> uv;
    for (int32_t j = 0; j <= m->vnum; ++j)
        for (int32_t i = 0; i <= m->unum; ++i) {
            uv.push_back(m->uprmSP[i]);
            uv.push_back(m->vprmSP[j]);
        }
    const double tolA[2] = {1e-9, 1e-9};
    for (int32_t k = 0; k < m->bptnum; ++k) {
        double p[2] = {0.0, 0.0};
        if (FkPntPrjSrf(srf, m->bptSP[k].pntA, tolA, p) < 0) continue;
        uv.push_back(p[0]);
        uv.push_back(p[1]);
    }
    glbCounters(state, m);
    std::free(m);
    for (auto _ : state) {
        for (size_t k = 0; k < uv.size(); k += 2) {
            double nrm[3];
            FkSrfEvl ev;
            benchmark::DoNotOptimize(FkSrfEval(srf, &uv[k], 1, &ev, nrm));
            benchmark::DoNotOptimize(nrm);
        }
    }
}

std::string glbTolName(double c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", c);
    return buf;
}

void registerAll() {
    for (int s = 0; s < kNumSamples; ++s)
        for (double c : kTols) {
            std::string tag = std::string(kSamples[s].name) + "/" + glbTolName(c);
            benchmark::RegisterBenchmark(("ModelBuild/" + tag).c_str(), BM_ModelBuild, s, c)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("BareEval/" + tag).c_str(), BM_BareEval, s, c)
                ->Unit(benchmark::kMicrosecond);
        }
    benchmark::RegisterBenchmark("Memory/sphere_cap/0.001", BM_Memory, 4, 0.001)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    for (int s = 0; s < kNumSamples; ++s)
        benchmark::RegisterBenchmark(("FirstBuild/" + std::string(kSamples[s].name) + "/0.01").c_str(),
                                     BM_FirstBuild, s, 0.01)
            ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
