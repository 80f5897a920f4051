#include <cmath>
#include <vector>

#include "dozur.h"
#include "dozur_int.h"
#include "entsup.h"
#include "pffault.h"
#include "rtsup.h"

namespace {

// Trimming loops under construction; released unless handed to the surface.
struct glbLoops {
    std::vector<FkTrmLop> lops;
    ~glbLoops() {
        for (FkTrmLop& l : lops) {
            for (int32_t i = 0; i < l.ncrv; ++i) EsFreeCrv(l.crvA[i]);
            RsMemFree(l.crvA);
        }
    }
};

// The kernel curve of one loop item in (u, v, 0); null on failure.
ycrvSP* glbItemCurve(const VAdirLopItm* it) {
    if (it->kind == FK_CRV_LINE) {
        // Readers of the loops' box take a kind-1 line as running along an
        // axis; a slanted one goes as a degree-1 B-spline, whose control
        // points give its box exactly.
        const double a[3] = {it->uv0[0], it->uv0[1], 0}, b[3] = {it->uv1[0], it->uv1[1], 0};
        if (a[0] == b[0] || a[1] == b[1]) return FkCrvNewLin(a, b);
        const double cp[6] = {a[0], a[1], 0, b[0], b[1], 0};
        const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
        const double knt[4] = {0, 0, len, len};
        return FkCrvNewBsp(1, 2, cp, 0, knt);
    }
    if (it->kind != FK_CRV_BSPL || it->deg < 1 || it->ncp < it->deg + 1 ||
        it->nknt != it->ncp + it->deg + 1)
        return nullptr;
    const int32_t in = it->wflg ? 3 : 2, outs = it->wflg ? 4 : 3;
    std::vector<double> cp(static_cast<size_t>(it->ncp) * outs, 0.0);
    for (int32_t i = 0; i < it->ncp; ++i) {
        cp[i * outs] = it->cpA[i * in];
        cp[i * outs + 1] = it->cpA[i * in + 1];
        if (it->wflg) cp[i * outs + 3] = it->cpA[i * in + 2];
    }
    return FkCrvNewBsp(it->deg, it->ncp, cp.data(), it->wflg, it->kntA);
}

// A zero-length uv line (a use that does not move in (u, v)) carries no
// trimming information and a kind-1 line cannot hold it: it is left out.
bool glbNullItem(const VAdirLopItm* it) {
    return it->kind == FK_CRV_LINE && it->uv0[0] == it->uv1[0] && it->uv0[1] == it->uv1[1];
}

int32_t glbMakeLoop(int32_t cnt, void* const* items, FkTrmLop* lop) {
    lop->ncrv = 0;
    lop->crvA = static_cast<ycrvSP**>(RsMemCAlloc(FK_OWNER, cnt * sizeof(ycrvSP*)));
    if (!lop->crvA) return DOZUR_ERR_MEM;
    for (int32_t i = 0; i < cnt; ++i) {
        const auto* it = static_cast<const VAdirLopItm*>(items[i]);
        if (!it || it->magic != VADIR_LOP_MAGIC) return DOZUR_ERR_ARG;
        if (glbNullItem(it)) continue;
        ycrvSP* c = glbItemCurve(it);
        if (!c) return DOZUR_ERR_KERNEL;
        lop->crvA[lop->ncrv++] = c;
    }
    return DOZUR_OK;
}

}  // namespace

extern "C" KQPLAT_API int32_t DOzurChgSrfSY(const VAdirRec* rec, int32_t nlop, const int32_t* cnt,
                                           void** const* lopB, const double tolA[2],
                                           ysrfSP** out) {
    int32_t sts = 0;
    if (out) *out = nullptr;
    if (PfFault("DOzurChgSrfSY", 0, &sts)) return sts;
    if (!out || nlop < 0 || (nlop > 0 && (!cnt || !lopB))) return DOZUR_ERR_ARG;
    (void)tolA;

    const ysrfSP* face = nullptr;
    int32_t srfside = 0;
    if ((sts = dozurRecordFace(rec, &face, &srfside)) != DOZUR_OK) return sts;

    // The loops' uv curves as kernel curves, in loop order.
    glbLoops work;
    work.lops.reserve(nlop);
    for (int32_t k = 0; k < nlop; ++k) {
        if (cnt[k] < 0 || (cnt[k] > 0 && !lopB[k])) return DOZUR_ERR_ARG;
        work.lops.push_back({0, nullptr});
        if ((sts = glbMakeLoop(cnt[k], lopB[k], &work.lops.back())) != DOZUR_OK) return sts;
    }

    // The surface, then the loops handed over to it.
    ysrfSP* s = dozurFaceSurface(face, srfside);
    if (!s) return DOZUR_ERR_MEM;
    FkTrmLop* lopA = nullptr;
    if (nlop > 0) {
        lopA = static_cast<FkTrmLop*>(RsMemCAlloc(FK_OWNER, nlop * sizeof(FkTrmLop)));
        if (!lopA) {
            EsFreeSrf(s);
            return DOZUR_ERR_MEM;
        }
        for (int32_t k = 0; k < nlop; ++k) lopA[k] = work.lops[k];
    }
    if (FkSrfTrmSet(s, nlop, lopA) != 0) {
        RsMemFree(lopA);
        EsFreeSrf(s);
        return DOZUR_ERR_KERNEL;
    }
    work.lops.clear();
    *out = s;
    return DOZUR_OK;
}
