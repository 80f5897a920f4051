#include "fk_int.h"

using namespace fkint;

// The list is one runtime-support area (EsFreeNeaLst releases it): a count
// and the entries, nearest first. The global projection gives one foot.
extern "C" KQPLAT_API int32_t FkPntNeaSrfLst(const void* srf, const double pnt[3],
                                             const double tol[2], double* dist,
                                             FkNeaSrfLst** lst) {
    (void)tol;
    int32_t sts = 0;
    if (lst) *lst = nullptr;
    if (PfFault("FkPntNeaSrfLst", 0, &sts)) return sts;
    if (!srf || !finite3(pnt) || !dist || !lst) return kErrArg;
    const SrfRef r = srfRef(srf);
    if (!r.def) return kErrKind;
    V3 f{};
    double res[2];
    const int32_t st = prjSrf(r, v3(pnt), nullptr, res, &f);
    if (st != kOk) return st;
    auto* l = static_cast<FkNeaSrfLst*>(alloc(sizeof(FkNeaSrfLst)));
    if (!l) return kErrMem;
    l->num = 1;
    l->ent[0].uv[0] = res[0];
    l->ent[0].uv[1] = res[1];
    put(f, l->ent[0].pnt);
    l->ent[0].dist = norm(v3(pnt) - f);
    *dist = l->ent[0].dist;
    *lst = l;
    return kOk;
}
