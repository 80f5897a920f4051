// Neighbouring grid vertices of a model whose normals point apart.
#include <cstdio>

#include "KQglbAna.h"
#include "KQglbTrc.h"

extern "C" KQGLB_API int32_t KQglbTstCkNrm(mdlSP* mdl) {
    // A grid of unum by vnum cells has one more vertex each way, so 2 by 3 cells need a vtxnum of
    // at least 12.
    if (!mdl || !mdl->vtxSP || mdl->unum < 0 || mdl->vnum < 0 ||
        static_cast<int64_t>(mdl->unum + 1) * (mdl->vnum + 1) > static_cast<int64_t>(mdl->vtxnum))
        return TSTCKNRM_ERR_ARG;
    const int32_t w = mdl->unum + 1;
    auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    int32_t sts = TSTCKNRM_OK;
    // Rows and columns stop one short of the last, so the neighbours at c + 1 and r + 1 exist.
    for (int32_t r = 0; r < mdl->vnum && sts == TSTCKNRM_OK; ++r)
        for (int32_t c = 0; c < mdl->unum; ++c) {
            const mdlVtx& v = mdl->vtxSP[r * w + c];
            // A negative product means more than 90 degrees between the normals; exactly 90, or a
            // zero normal, passes.
            if (dot(v.nrmA, mdl->vtxSP[r * w + c + 1].nrmA) < 0.0 ||
                dot(v.nrmA, mdl->vtxSP[(r + 1) * w + c].nrmA) < 0.0) {
                std::printf("## Error Pnt [%f %f %f]\n", v.pntA[0], v.pntA[1], v.pntA[2]);
                std::fflush(stdout);
                sts = TSTCKNRM_REVERSED;
                break;
            }
        }
    kq::dumpI("stat", sts);
    return sts;
}
