// The bare kernel cost of outer-edge work on a model: each edge's curve
// record converted and discretised, as the builders do, with nothing else.
#ifndef KQ_BENCH_OUTEDGE_BARE_H
#define KQ_BENCH_OUTEDGE_BARE_H

#include <benchmark/benchmark.h>

#include <vector>

#include "dozur.h"
#include "entsup.h"
#include "fk.h"
#include "kqoe.h"
#include "vadir.h"

namespace kqb {

// The curve records of every edge of the model, read once.
struct EdgeCurves {
    std::vector<VAdirRec*> recs;
    EdgeCurves(kqt::ModelDb& db, const kqt::OeModel& m) {
        for (const kqt::OeEdge& e : m.edges) {
            VAdirRec* r = nullptr;
            VAdirGetGeo(db.curveId(e.h), 1, &r);
            recs.push_back(r);
        }
    }
    ~EdgeCurves() {
        for (VAdirRec*& r : recs) VAdirWkFree01(1, reinterpret_cast<void**>(&r));
    }
    // One pass: every record converted and discretised, the kernel's
    // arrays and curves released.
    void convert(const double* tolA) const {
        for (VAdirRec* r : recs) {
            ycrvSP* c = nullptr;
            if (DOzurChgCrvSY(r, tolA, &c) != 0) continue;
            int32_t un = 0, np = 0;
            double *p = nullptr, *w = nullptr;
            FkCrvPlyApx(c, 1, 0.0, 0.0, 0, 0.0, 0, tolA, 10000, &un, &np, &p, &w);
            benchmark::DoNotOptimize(p);
            EsFreeWork(p);
            EsFreeWork(w);
            EsFreeCrv(c);
        }
    }
};

}  // namespace kqb

#endif
