// A small host: fills the model database and the job's common data with
// sample faces and builds each face's offset polyhedral model through the
// library's public entry, printing what came back.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "KQglbMdl.h"
#include "kqdb.h"
#include "kqjob.h"
#include "rtsup.h"

namespace {

struct Sample {
    const char* name;
    std::function<kqt::Face(kqt::ModelDb&)> make;
};

int32_t buildOne(kqt::ModelDb& db, const Sample& s) {
    db.file(1);
    kqt::Face face = s.make(db);
    int32_t srfId = db.id(face);

    // The usual tolerances: {0.01, 0.015 degrees}, chord 0.01, tool 10.
    tolIn tol = kqt::usualTol(0.01, 10.0);

    RsPool* pool = RsPoolCreate(78403, 40960);
    if (!pool) {
        std::printf("%-14s no pool\n", s.name);
        return -1;
    }
    mdlSP* mdl = nullptr;
    int32_t spare = 0, cadId = 0;
    VAdirRec* geo = nullptr;
    auto t0 = std::chrono::steady_clock::now();
    int32_t st = KQglbNMdlSrf(pool, srfId, &tol, OFS_ALONG, 1, &mdl, &spare, &cadId, &geo);
    auto t1 = std::chrono::steady_clock::now();
    RsPoolDelete(pool);
    double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();

    // The host reports every non-zero status the way the library words it.
    if (st != 0) KQglbMdlErMsg(st, srfId, cadId);
    if (!mdl) {
        std::printf("%-14s status %3d  no model  %8.2f ms\n", s.name, st, ms);
        return st;
    }
    std::printf("%-14s status %3d  grid %4d x %-4d faces %7d  vertices %7d  bpts %5d  "
                "passages %5d  lines %3d  %8.2f ms\n",
                s.name, st, mdl->unum, mdl->vnum, mdl->facnum, mdl->vtxnum, mdl->bptnum,
                mdl->trcnum, mdl->blnnum, ms);
    std::printf("%-14s box x [%.4f, %.4f]  y [%.4f, %.4f]  z [%.4f, %.4f]\n", "", mdl->mnmxA[0],
                mdl->mnmxA[1], mdl->mnmxA[2], mdl->mnmxA[3], mdl->mnmxA[4], mdl->mnmxA[5]);
    std::free(mdl);
    return st;
}

}  // namespace

int main() {
    std::vector<Sample> samples = {
        {"plane+hole", [](kqt::ModelDb& db) { return kqt::planeHole(db).face; }},
        {"half-cyl", [](kqt::ModelDb& db) { return kqt::halfCylinder(db).face; }},
        {"full-cyl", [](kqt::ModelDb& db) { return kqt::fullCylinder(db).face; }},
        {"cone-apex", [](kqt::ModelDb& db) { return kqt::coneApex(db).face; }},
        {"sphere-cap", [](kqt::ModelDb& db) { return kqt::sphereCap(db).face; }},
        {"revolution", [](kqt::ModelDb& db) { return kqt::revolution(db).face; }},
        {"tab-cyl", [](kqt::ModelDb& db) { return kqt::tabCylinder(db).face; }},
        {"bicubic", [](kqt::ModelDb& db) { return kqt::bicubic(db).face; }},
    };
    int failed = 0, skipped = 0;
    for (const Sample& s : samples) {
        kqt::ModelDb db;  // a fresh database per sample
        kqt::JobData job;
        int32_t st = buildOne(db, s);
        if (st < 0) ++failed;
        if (st == NMDLSRF_SMALL) ++skipped;
    }
    std::printf("%zu samples: %zu models, %d skipped, %d failed\n", samples.size(),
                samples.size() - failed - skipped, skipped, failed);
    return failed ? 1 : 0;
}
