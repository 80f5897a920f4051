// Unit tangents of the base polyline from the edge curve: each point's
// foot on the curve and the derivative there; the directions to the
// neighbours where the curve gives none.
#include "KQglbBdInt.h"
#include "dozur.h"
#include "entsup.h"
#include "fk.h"
#include "vadir.h"

namespace {
const RsTrcDsc kDsc = {78421, "KQglbBdPlyVct"};

// Owner of the database records and the kernel curve of one call.
struct Held {
    VAdirRec* top = nullptr;
    VAdirRec* geo = nullptr;
    ycrvSP* crv = nullptr;
    ~Held() {
        void* t[1] = {top};
        void* g[1] = {geo};
        VAdirWkFree01(1, t);
        VAdirWkFree01(1, g);
        if (crv) EsFreeCrv(crv);
    }
};

// unit(f + b): f towards the first following point at least 1e-4 away
// (squared 1e-8), b from the first preceding point at least tolA[0] away.
void glbNeighbourDir(const plyPnt* p, double tol, double* v) {
    double f[3] = {0, 0, 0}, b[3] = {0, 0, 0};
    for (const plyPnt* q = p->next; q; q = q->next)
        if (kq::bd::dist2(q->pntA, p->pntA) >= 1e-8) {
            kq::bd::sub(q->pntA, p->pntA, f);
            kq::bd::normalize(f);
            break;
        }
    for (const plyPnt* q = p->prev; q; q = q->prev)
        if (kq::bd::dist2(q->pntA, p->pntA) >= tol * tol) {
            kq::bd::sub(p->pntA, q->pntA, b);
            kq::bd::normalize(b);
            break;
        }
    for (int k = 0; k < 3; ++k) v[k] = f[k] + b[k];
    if (!kq::bd::normalize(v)) kq::bd::set3(v, 0, 0, 0);
}

}  // namespace

extern "C" int32_t KQglbBdPlyVct(int32_t bndid, bndlinSP* line, int32_t unused, double* tolA,
                                 plylinSP* ply) {
    (void)unused;
    kq::Frame frm(kDsc);
    if (!ply || ply->npnt < 2 || !line || !tolA) return frm.ret(BDPLYVCT_FEW);
    KQglbBdPlySnp("##### plylinSP_IN [KQglbBdPlyVct] #####", BD_LIN_PLY, ply);
    Held h;
    if (VAdirGetTop(bndid, &h.top) != 0 || !h.top || h.top->type != VADIR_TYP_EDGE || !h.top->data)
        return frm.ret(BDPLYVCT_TOP);
    const auto* top = static_cast<const VAdirTopDat*>(h.top->data);
    const int32_t sense = top->svtxId == line->svtxid ? 1 : 2;
    if (VAdirGetGeo(top->crvId, sense, &h.geo) != 0 || !h.geo) return frm.ret(BDPLYVCT_GEO);
    if (DOzurChgCrvSY(h.geo, tolA, &h.crv) != 0 || !h.crv) return frm.ret(BDPLYVCT_CRV);
    bool have = false;
    double t = 0.0;
    for (plyPnt* p = ply->spntSP; p; p = p->next) {
        double nt = 0.0, d[3], c[3];
        const int32_t ps = have ? FkPntPrjCrvSt(p->pntA, h.crv, t, tolA, &nt, nullptr)
                                : FkPntPrjCrv(p->pntA, h.crv, tolA, &nt, nullptr);
        bool ok = false;
        if (ps == 0) {
            have = true;
            t = nt;
            ok = FkCrvEval(h.crv, nt, 1, c, d) == 0 && kq::bd::dot(d, d) > 1e-8;
        }
        if (ok) {
            kq::bd::normalize(d);
            kq::bd::copy3(d, p->vecA);
        } else {
            glbNeighbourDir(p, tolA[0], p->vecA);
        }
    }
    KQglbBdPlySnp("##### plylinSP_OUT [KQglbBdPlyVct] #####", BD_LIN_PLY, ply);
    return frm.ret(BDPLYVCT_OK);
}
