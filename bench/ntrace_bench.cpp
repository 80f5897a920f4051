// Cost of the older boundary insertion KQglbNTrIfCre against the newer
// one (KQglbETrIfCre) on the same loops and mesh, and against the bare
// point-and-normal evaluation (KQglbCSfPtNrm) at as many points as it
// returns; and its growth with the number of loop points.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "KQglbETrIfCre.h"
#include "KQglbGau.h"
#include "KQglbMdl.h"
#include "kqdb.h"
#include "kqgrid.h"
#include "kqjob.h"
#include "kqntr.h"
#include "kqntrdb.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

struct Sample {
    const char* name;
    int32_t (*make)(kqt::ModelDb&);
    bool ownLoop;  // a loop of our own in place of the face's
};
int32_t mkPlaneHole(kqt::ModelDb& db) { return db.id(kqt::planeHole(db).face); }
int32_t mkSphereCap(kqt::ModelDb& db) { return db.id(kqt::sphereCap(db).face); }
int32_t mkBicubic(kqt::ModelDb& db) { return db.id(kqt::bicubic(db).face); }
// The sphere cap's own loop runs along its seam, whose points the loop
// list gives at u = 0 for both uses; the older insertion takes parameters
// as they are, so the cap's mesh is traced with a band of our own inside it.
const Sample kSamples[] = {
    {"planeHole", mkPlaneHole, false}, {"sphereCap", mkSphereCap, true}, {"bicubic", mkBicubic, false}};

double tolA[2] = {kqt::kTolA[0], kqt::kTolA[1]};

// One call of the older insertion on its own pool; the boundary points.
int32_t runOld(int32_t id, const kqt::NFace& f, std::vector<mdlBpt>* keep = nullptr) {
    RsPool* pool = RsPoolCreate(77751, 40960);
    double ptolA[2] = {1e-4, 1e-4};
    int32_t nb = 0, nt = 0;
    mdlBpt* b = nullptr;
    mdlTrc* t = nullptr;
    const int32_t st = KQglbNTrIfCre(pool, id, f.srf, f.plop, f.msh, 0, 0.0, tolA, ptolA, &nb, &b, &nt, &t);
    if (keep && st == 0) keep->assign(b, b + nb);
    RsPoolDelete(pool);
    return st == 0 ? nb : -1;
}

int32_t runNew(int32_t id, const kqt::NFace& f) {
    RsPool* pool = RsPoolCreate(77751, 40960);
    double prj[2] = {1e-6, 1e-6};
    int32_t nb = 0, nt = 0, nl = 0;
    mdlBpt* b = nullptr;
    mdlTrc* t = nullptr;
    mdlBln* l = nullptr;
    kq::gauSrfId = id;
    const int32_t st = KQglbETrIfCre(pool, id, f.srf, f.plop, f.msh, 0, tolA, prj, &nb, &b, &nt, &t, &nl, &l, 0.0, 1e-4);
    RsPoolDelete(pool);
    return st == 0 ? nb : -1;
}

// which: 0 older insertion, 1 newer insertion, 2 bare evaluation.
void BM_Insert(benchmark::State& st, int sample, double chktol, int which) {
    kqt::ModelDb db;
    kqt::JobData job;
    job.cam.gauChkLen = 0.01;
    job.cam.gauChkAng = 0.2;
    job.cam.gauDelWid = 0.05;
    const int32_t id = kSamples[sample].make(db);
    RsPool* pool = RsPoolCreate(77751, 40960);
    {
        kqt::NFace f(pool, id, chktol, which == 1);
        const double per = kSamples[sample].ownLoop ? 0.05 / chktol : 0;
        kqt::NLoops band({{{0.5, 0.7}, {5.5, 0.7}, {5.5, 1.3}, {0.5, 1.3}}}, int32_t(per) + 2, f.srf);
        struct Swap {
            kqt::NFace& f;
            plopSP* own;
            ~Swap() { f.plop = own; }
        } swap{f, f.plop};
        if (kSamples[sample].ownLoop) f.plop = &band.rec;
        if (f.st != 0) {
            st.SkipWithError("inputs not made");
            RsPoolDelete(pool);
            return;
        }
        std::vector<mdlBpt> pts;
        if (runOld(id, f, &pts) < 0) {
            st.SkipWithError("insertion failed");
            RsPoolDelete(pool);
            return;
        }
        // The bare evaluation at the older route's boundary points' (u, v):
        // recovered from the surface by projection once, outside the loop.
        std::vector<std::array<double, 2>> uv;
        for (const mdlBpt& p : pts) {
            double q[2];
            if (FkPntPrjSrf(f.srf, p.pntA, tolA, q) == 0) uv.push_back({q[0], q[1]});
        }
        int64_t n = 0;
        for (auto _ : st) {
            if (which == 0) {
                n += runOld(id, f);
            } else if (which == 1) {
                n += runNew(id, f);
            } else {
                for (auto& q : uv) {
                    double p[3], nr[3], w[2] = {q[0], q[1]};
                    benchmark::DoNotOptimize(KQglbCSfPtNrm(f.srf, w, 1, tolA, p, nr));
                }
                n += int64_t(uv.size());
            }
        }
        st.counters["points"] = double(pts.size());
        st.SetItemsProcessed(n);
    }
    RsPoolDelete(pool);
}

// The older insertion on a 10×10 plane grid, a square loop of per points
// a side: the cost per loop point should not grow with the loop.
void BM_LoopPoints(benchmark::State& st) {
    kqt::SrfPtr srf(kqt::fxPlane());
    auto g = kqt::planeGrid(10, 10);
    kqt::NLoops loops({{{1.5, 1.5}, {8.5, 1.5}, {8.5, 8.5}, {1.5, 8.5}}}, int32_t(st.range(0)));
    double ptolA[2] = {1e-4, 1e-4};
    for (auto _ : st) {
        RsPool* pool = RsPoolCreate(77751, 40960);
        int32_t nb = 0, nt = 0;
        mdlBpt* b = nullptr;
        mdlTrc* t = nullptr;
        benchmark::DoNotOptimize(KQglbNTrIfCre(pool, kqt::kNSrf, srf.get(), &loops.rec, g->get(), 0, 0.0,
                                               tolA, ptolA, &nb, &b, &nt, &t));
        RsPoolDelete(pool);
    }
    st.SetItemsProcessed(st.iterations() * 4 * st.range(0));
}

void registerAll() {
    const char* kind[3] = {"NTrIfCre", "ETrIfCre", "BareCSfPtNrm"};
    for (int s = 0; s < 3; ++s)
        for (double c : {0.01, 0.001})
            for (int w = 0; w < 3; ++w) {
                const std::string tag = std::string(kind[w]) + "/" + kSamples[s].name + (c == 0.01 ? "/0.01" : "/0.001");
                benchmark::RegisterBenchmark(tag.c_str(), BM_Insert, s, c, w)->Unit(benchmark::kMicrosecond);
            }
    benchmark::RegisterBenchmark("NTrIfCreLoopPoints", BM_LoopPoints)
        ->RangeMultiplier(2)
        ->Range(250, 4000)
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
