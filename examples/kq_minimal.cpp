// The least a host does to get one offset polyhedral model out of the
// library: fill the job's common data, put a face into the model database,
// make a pool, call KQglbNMdlSrf, read the model block and release it.
//
// Built with the library by tools/run.sh, and against the installed
// libraries as the README shows:
//   c++ -std=c++20 kq_minimal.cpp -I<prefix>/include/kqglb -L<prefix>/lib
//       -lkqsample -lkqglb -lkqplat -Wl,-rpath,<prefix>/lib
// (one line).
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "KQglbJobd.h"  // KQjobdCommon and the records it points at
#include "KQglbMdl.h"   // KQglbNMdlSrf, tolIn, mdlSP, the NMDLSRF_... statuses
#include "kqsample.h"   // the sample-face builder (fills the model database)
#include "rtsup.h"      // RsPoolCreate, RsPoolDelete

int main() {
    // 1. The job's common data. The host owns the records; the library
    //    reads them through KQjobdCommon for as long as the call runs.
    static double jobTol[2] = {0.01, 0.015 * std::numbers::pi / 180};  // distance, angle
    static flgInf flags{};
    flags.fdNo = 1;  // the model file the faces are in
    static camSet settings{};
    settings.tolAP = jobTol;
    settings.flgInfSP = &flags;
    static wgrpTbl groups{};
    KQjobdCommon.camSetSP = &settings;
    KQjobdCommon.wgrpTblSP = &groups;
    KQjobdCommon.zlvLstSP = nullptr;

    // 2. A face in the model database: the 10 x 10 plane with a round hole.
    //    A real host has the database filled from its CAD files; the
    //    stand-in is filled by the sample-face builder.
    kqt::SampleDb db;
    kqt::PlaneHole face;
    if (kqt::makePlaneHole(db, &face) != kqt::KQS_OK) {
        std::printf("sample face not built: %s\n", db.failure().c_str());
        return 1;
    }
    const int32_t srfId = db.id(face.face);

    // 3. The tolerances and the tool: offset |dia|/2 = 5 along the normal.
    tolIn tol{};
    tol.tolA[0] = jobTol[0];
    tol.tolA[1] = jobTol[1];
    tol.segtol = 0.01;
    tol.chktol = 0.01;  // chord tolerance of the model
    tol.dia = 10.0;

    // 4. The call. The pool holds the stages' working memory; the model
    //    comes back as one malloc block.
    RsPool* pool = RsPoolCreate(78403, 40960);
    if (!pool) return 1;
    mdlSP* mdl = nullptr;
    int32_t spare = 0, cadId = 0;
    VAdirRec* geo = nullptr;  // null: the builder reads the face record itself
    const int32_t st = KQglbNMdlSrf(pool, srfId, &tol, OFS_ALONG, 1, &mdl, &spare, &cadId, &geo);
    RsPoolDelete(pool);
    if (st < 0 || !mdl) {
        KQglbMdlErMsg(st, srfId, cadId);  // the library's own wording of the failure
        std::printf("no model: status %d\n", st);
        return 1;
    }

    // 5. The model: the grid's triangles and vertices (points on the base
    //    surface with their unit normals) and the face's boundary placed on
    //    the grid; KQglbMdl.h gives the layout of every section.
    std::printf("status %d: %d x %d grid, %d faces, %d vertices, %d boundary points\n", st,
                mdl->unum, mdl->vnum, mdl->facnum, mdl->vtxnum, mdl->bptnum);
    int32_t inside = 0, crossed = 0;
    for (int32_t i = 0; i < mdl->facnum; ++i) {
        if (mdl->facSP[i].vldflg == FAC_INSIDE) ++inside;
        if (mdl->facSP[i].vldflg == FAC_CROSSED) ++crossed;
    }
    const mdlVtx& v = mdl->vtxSP[mdl->vtxnum - 1];
    std::printf("faces: %d inside the trimming loops, %d crossed by them; last vertex at "
                "(%.3f, %.3f, %.3f), normal (%.3f, %.3f, %.3f)\n",
                inside, crossed, v.pntA[0], v.pntA[1], v.pntA[2], v.nrmA[0], v.nrmA[1], v.nrmA[2]);

    // 6. Release: the whole model is one block.
    std::free(mdl);
    return 0;
}
