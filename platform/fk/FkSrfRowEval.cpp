// Rows of surface evaluations at fixed u values. The single-point
// evaluation's expressions are split into the part that depends on u, the
// part that depends on v and their combination, each written in the same
// order as there, so that every result is the single-point one bit for
// bit; a point off the regular path (no point, a singular point, a broken
// record) is handed to the single-point evaluation itself.
#include <algorithm>
#include <cstring>

#include "fk_int.h"

using namespace fkint;

struct FkSrfRow {
    const FkSrfDef* def;
    const double* area;  // the record's area for singular normals, or null
    int32_t kind;        // the kind worked row-wise, 0: every point singly
    int32_t nu;
    int32_t stride;      // doubles of column data per column
    double* us;          // nu values
    double* col;         // nu · stride
};

namespace {

// Column data: a leading status (0 regular, else the point goes singly),
// then the kind's values.
constexpr int32_t kColTurn = 1 + 6;  // sphere, cone: er, eu; cylinder: the radial
                                     // point and Su; revolution: cos, sin
constexpr int32_t kColTbc = 1 + 6;   // directrix point and derivative
constexpr int32_t kColPln = 1 + 3;   // origin + u·d1
// A free-form column keeps its sums over u for up to this many rows of
// control points: what a point of any row then adds up is only the sum
// over v of those.
constexpr int32_t kMaxSums = 64;

const FkBspSrfDat* glbBsp(const FkSrfDef* def) {
    return def->bsp ? def->bsp : static_cast<const FkBspSrfDat*>(def->data);
}

// The checks of the single-point B-spline evaluation that do not depend
// on the parameters.
bool glbBspUsable(const FkBspSrfDat* b) {
    return b->cpA && b->kntU && b->kntV && b->degU >= 1 && b->degV >= 1 && b->degU <= kMaxDeg &&
           b->degV <= kMaxDeg && b->ncpU > b->degU && b->ncpV > b->degV;
}

double glbSlack(double t0, double t1) { return 1e-9 * std::max(1.0, std::fabs(t1 - t0)); }

// Clamped parameter, span and basis of one direction; false outside the
// knot range (the point goes singly).
bool glbBasis(int32_t ncp, int32_t deg, const double* knt, double t, int32_t* span, double* N,
              double* D) {
    const double t0 = knt[deg], t1 = knt[ncp];
    const double s = glbSlack(t0, t1);
    if (t < t0 - s || t > t1 + s) return false;
    t = std::clamp(t, t0, t1);
    *span = findSpan(ncp, deg, t, knt);
    basisDers(*span, t, deg, knt, N, D);
    return true;
}

int32_t glbStride(const FkSrfDef* def, int32_t kind) {
    switch (kind) {
        case FK_SRF_SPHERE:
        case FK_SRF_CONE:
        case FK_SRF_CYL:
        case FK_SRF_REVOL: return kColTurn;
        case FK_SRF_TABCYL: return kColTbc;
        case FK_SRF_PLANE: return kColPln;
        case FK_SRF_BSPL: {
            // status, span, N, D, then (when not too large) the column's
            // sums over u for every row of control points
            const FkBspSrfDat* b = glbBsp(def);
            const int32_t k = 2 + 2 * (b->degU + 1);
            return b->ncpV <= kMaxSums ? k + 8 * b->ncpV : k;
        }
        default: return 1;
    }
}

int32_t glbKind(const FkSrfDef* def) {
    switch (def->kind) {
        case FK_SRF_TABCYL: return static_cast<const FkTbcDat*>(def->data)->crv ? def->kind : 0;
        case FK_SRF_REVOL: return static_cast<const FkRvlDat*>(def->data)->prof ? def->kind : 0;
        case FK_SRF_BSPL: return glbBspUsable(glbBsp(def)) ? def->kind : 0;
        case FK_SRF_PLANE:
        case FK_SRF_CYL:
        case FK_SRF_CONE:
        case FK_SRF_SPHERE: return def->kind;
        default: return 0;
    }
}

void glbPrepColumn(const FkSrfDef* def, int32_t kind, double u, double* c) {
    c[0] = 0.0;
    switch (kind) {
        case FK_SRF_SPHERE:
        case FK_SRF_CONE: {
            const double* xa = kind == FK_SRF_SPHERE ? static_cast<const FkSphDat*>(def->data)->xax
                                                     : static_cast<const FkConDat*>(def->data)->xax;
            const double* ya = kind == FK_SRF_SPHERE ? static_cast<const FkSphDat*>(def->data)->yax
                                                     : static_cast<const FkConDat*>(def->data)->yax;
            const double cu = std::cos(u), su = std::sin(u);
            const V3 x = v3(xa), y = v3(ya);
            put(cu * x + su * y, c + 1);
            put(cu * y - su * x, c + 4);
            return;
        }
        case FK_SRF_CYL: {
            const auto* d = static_cast<const FkCylDat*>(def->data);
            const double cs = std::cos(u), sn = std::sin(u);
            const V3 x = v3(d->xax), y = v3(d->yax);
            put(d->rad * (cs * x + sn * y), c + 1);
            put(d->rad * (cs * y - sn * x), c + 4);
            return;
        }
        case FK_SRF_REVOL:
            c[1] = std::cos(u);
            c[2] = std::sin(u);
            return;
        case FK_SRF_TABCYL: {
            const auto* d = static_cast<const FkTbcDat*>(def->data);
            V3 p, dp;
            if (crvEval(d->crv->def, u, &p, &dp) != kOk) {
                c[0] = 1.0;
                return;
            }
            put(p, c + 1);
            put(dp, c + 4);
            return;
        }
        case FK_SRF_PLANE: {
            const auto* d = static_cast<const FkPlnDat*>(def->data);
            put(v3(d->org) + u * v3(d->d1), c + 1);
            return;
        }
        case FK_SRF_BSPL: {
            const FkBspSrfDat* b = glbBsp(def);
            int32_t span = 0;
            const int32_t k = b->degU + 1;
            if (!glbBasis(b->ncpU, b->degU, b->kntU, u, &span, c + 2, c + 2 + k)) {
                c[0] = 1.0;
                return;
            }
            c[1] = static_cast<double>(span);
            if (b->ncpV > kMaxSums) return;
            const double* Nu = c + 2;
            const double* Du = c + 2 + k;
            for (int32_t j = 0; j < b->ncpV; ++j) {
                double q4[4] = {0, 0, 0, 0}, qu[4] = {0, 0, 0, 0};
                bspSumU(b, j, span, Nu, Du, q4, qu);
                double* o = c + 2 + 2 * k + 8 * size_t(j);
                std::copy_n(q4, 4, o);
                std::copy_n(qu, 4, o + 4);
            }
            return;
        }
        default: c[0] = 1.0; return;
    }
}

// What one row shares: v and the kind's row values.
struct glbRowDat {
    bool single = false;  // every point of the row goes singly
    V3 z{}, base{}, w1{}, w2{}, w3{}, w4{};
    double a = 0.0, b = 0.0;
    int32_t spV = 0;
    double Nv[kMaxDeg + 1] = {}, Dv[kMaxDeg + 1] = {};
};

void glbPrepRow(const FkSrfDef* def, int32_t kind, double v, glbRowDat& r) {
    switch (kind) {
        case FK_SRF_SPHERE: {
            const auto* d = static_cast<const FkSphDat*>(def->data);
            r.z = frameZ(d->sense, d->zax);
            r.a = d->rad * std::cos(v);
            r.b = d->rad * std::sin(v);
            return;
        }
        case FK_SRF_CONE: {
            const auto* d = static_cast<const FkConDat*>(def->data);
            r.z = frameZ(d->sense, d->zax);
            r.b = std::tan(d->ang);
            r.a = d->rad + v * r.b;
            return;
        }
        case FK_SRF_CYL: {
            const auto* d = static_cast<const FkCylDat*>(def->data);
            r.z = frameZ(d->sense, d->zax);
            return;
        }
        case FK_SRF_REVOL: {
            const auto* d = static_cast<const FkRvlDat*>(def->data);
            V3 p, dp;
            if (crvEval(d->prof->def, v, &p, &dp) != kOk) {
                r.single = true;
                return;
            }
            const V3 o = v3(d->org), z = frameZ(d->sense, d->zax);
            const V3 rel = p - o;
            const double a = dot(rel, z);
            const V3 rr = rel - a * z, ww = cross(z, rr);
            const double ad = dot(dp, z);
            const V3 rd = dp - ad * z, wd = cross(z, rd);
            r.base = o + a * z;
            r.w1 = rr, r.w2 = ww, r.w3 = rd, r.w4 = wd;
            r.z = ad * z;
            return;
        }
        case FK_SRF_TABCYL: r.z = v3(static_cast<const FkTbcDat*>(def->data)->dir); return;
        case FK_SRF_PLANE: return;
        case FK_SRF_BSPL: {
            const FkBspSrfDat* b = glbBsp(def);
            r.single = !glbBasis(b->ncpV, b->degV, b->kntV, v, &r.spV, r.Nv, r.Dv);
            return;
        }
        default: r.single = true; return;
    }
}

// Point and partials from the column and row data; false: the point goes
// singly.
bool glbCombine(const FkSrfDef* def, int32_t kind, double v, const double* c, const glbRowDat& r,
                V3& S, V3& Su, V3& Sv) {
    switch (kind) {
        case FK_SRF_SPHERE: {
            const auto* d = static_cast<const FkSphDat*>(def->data);
            const V3 er = v3(c + 1), eu = v3(c + 4);
            S = v3(d->org) + r.a * er + r.b * r.z;
            Su = r.a * eu;
            Sv = r.a * r.z - r.b * er;
            return true;
        }
        case FK_SRF_CONE: {
            const auto* d = static_cast<const FkConDat*>(def->data);
            const V3 er = v3(c + 1), eu = v3(c + 4);
            S = v3(d->org) + r.a * er + v * r.z;
            Su = r.a * eu;
            Sv = r.b * er + r.z;
            return true;
        }
        case FK_SRF_CYL: {
            const auto* d = static_cast<const FkCylDat*>(def->data);
            S = v3(d->org) + v3(c + 1) + v * r.z;
            Su = v3(c + 4);
            Sv = r.z;
            return true;
        }
        case FK_SRF_REVOL: {
            const double cs = c[1], sn = c[2];
            S = r.base + cs * r.w1 + sn * r.w2;
            Su = cs * r.w2 - sn * r.w1;
            Sv = r.z + cs * r.w3 + sn * r.w4;
            return true;
        }
        case FK_SRF_TABCYL:
            Su = v3(c + 4);
            Sv = r.z;
            S = v3(c + 1) + v * Sv;
            return true;
        case FK_SRF_PLANE: {
            const auto* d = static_cast<const FkPlnDat*>(def->data);
            Su = v3(d->d1);
            Sv = v3(d->d2);
            S = v3(c + 1) + v * Sv;
            return true;
        }
        case FK_SRF_BSPL: {
            const FkBspSrfDat* b = glbBsp(def);
            const int32_t spU = static_cast<int32_t>(c[1]);
            const double* Nu = c + 2;
            const double* Du = c + 2 + (b->degU + 1);
            const double* sums = b->ncpV <= kMaxSums ? c + 2 + 2 * (b->degU + 1) : nullptr;
            double a[4] = {0, 0, 0, 0}, au[4] = {0, 0, 0, 0}, av[4] = {0, 0, 0, 0};
            for (int32_t s = 0; s <= b->degV; ++s) {
                const int32_t j = r.spV - b->degV + s;
                double q4[4] = {0, 0, 0, 0}, qu[4] = {0, 0, 0, 0};
                if (sums) {
                    std::copy_n(sums + 8 * size_t(j), 4, q4);
                    std::copy_n(sums + 8 * size_t(j) + 4, 4, qu);
                } else {
                    bspSumU(b, j, spU, Nu, Du, q4, qu);
                }
                bspAddV(r.Nv[s], r.Dv[s], q4, qu, a, au, av);
            }
            return bspPoint(a, au, av, S, Su, Sv);
        }
        default: return false;
    }
}

}  // namespace

extern "C" FkSrfRow* FkSrfRowNew(const void* def, const double* us, int32_t nu) {
    int32_t sts = 0;
    if (PfFault("FkSrfRowNew", 0, &sts)) return nullptr;
    if (!def || !us || nu < 1) return nullptr;
    const SrfRef r = srfRef(def);
    if (!r.def || !r.def->data) return nullptr;
    const int32_t kind = glbKind(r.def);
    const int32_t stride = glbStride(r.def, kind);
    const size_t head = (sizeof(FkSrfRow) + 15) / 16 * 16;
    const size_t n = static_cast<size_t>(nu);
    auto* blk = static_cast<unsigned char*>(alloc(head + sizeof(double) * n * (1 + size_t(stride))));
    if (!blk) return nullptr;
    auto* row = reinterpret_cast<FkSrfRow*>(blk);
    row->def = r.def;
    row->area = r.srf ? r.srf->prmA : nullptr;
    row->kind = kind;
    row->nu = nu;
    row->stride = stride;
    row->us = reinterpret_cast<double*>(blk + head);
    row->col = row->us + n;
    std::copy_n(us, n, row->us);
    for (size_t i = 0; i < n; ++i) glbPrepColumn(r.def, kind, us[i], row->col + i * size_t(stride));
    return row;
}

extern "C" int32_t FkSrfRowEval(const FkSrfRow* row, double v, int32_t n, const int32_t* idx,
                                FkSrfEvl* res, double* nrm, int32_t* sts) {
    int32_t fsts = 0;
    if (PfFault("FkSrfRowEval", 0, &fsts)) return fsts;
    if (!row || n < 0 || !res || !nrm || !sts || (!idx && n > row->nu)) return kErrArg;
    for (int32_t k = 0; idx && k < n; ++k)
        if (idx[k] < 0 || idx[k] >= row->nu) return kErrArg;
    glbRowDat rd;
    glbPrepRow(row->def, row->kind, v, rd);
    for (int32_t k = 0; k < n; ++k) {
        const int32_t i = idx ? idx[k] : k;
        const double* c = row->col + size_t(i) * size_t(row->stride);
        FkSrfEvl& e = res[k];
        double* nk = nrm + 3 * size_t(k);
        V3 S, Su, Sv;
        if (!rd.single && c[0] == 0.0 && glbCombine(row->def, row->kind, v, c, rd, S, Su, Sv)) {
            // The single-point tests and unit normal with each root taken
            // once (the root of the larger square is the larger root).
            const V3 cr = cross(Su, Sv);
            const double l = std::sqrt(std::max(dot(Su, Su), dot(Sv, Sv)));
            const double lc = norm(cr);
            if (!(l == 0.0 || lc <= 1e-10 * l * l)) {
                put(S, e.pnt);
                put(Su, e.su);
                put(Sv, e.sv);
                put(lc > 0.0 ? (1.0 / lc) * cr : V3{0.0, 0.0, 0.0}, nk);
                sts[k] = kOk;
                continue;
            }
        }
        // Off the regular path: the single-point evaluation, as FkSrfEval
        // makes it.
        std::memset(&e, 0, sizeof e);
        nk[0] = nk[1] = nk[2] = 0.0;
        sts[k] = srfEval(row->def, row->us[i], v, &e, nk, row->area);
    }
    return kOk;
}

extern "C" void FkSrfRowFree(FkSrfRow* row) {
    if (row) freeArea(row);
}
