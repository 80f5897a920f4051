// The mesh record of a surface: the patch rows with the extra lines of the
// mesh density, re-divided on a free-form surface, a line through each
// hole, face state bytes, collapsed sides, and on a free-form surface the
// rows limited to the outer loop's parameter box.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "KQglbArcRow.h"
#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbMsh.h"
#include "KQglbSrfRows.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77723, "KQglbNInMhCre"};

// Returns the division lists to the pool on every path.
struct glbDvOwn {
    pcDvInf* lst = nullptr;
    int32_t n = 0;
    ~glbDvOwn() {
        if (!lst) return;
        for (int32_t i = 0; i < n; ++i) RsPoolFree(lst[i].dvprmSP);
        RsPoolFree(lst);
    }
};

// The row of one direction: each patch's start, its division values
// unless the direction is final, then the last patch's end.
double* glbMrgRow(RsPool* pool, int32_t np, const double* pr, uint8_t dvtyp, const pcDvInf* dv,
                  int32_t* nout) {
    int32_t n = np;
    if (dvtyp == 1 && dv)
        for (int32_t i = 0; i < np; ++i) n += dv[i].dvnum;
    auto* r = static_cast<double*>(RsPoolAlloc(pool, sizeof(double) * size_t(n + 1)));
    if (!r) return nullptr;
    int32_t k = 0;
    for (int32_t i = 0; i < np; ++i) {
        r[k++] = pr[i];
        if (dvtyp == 1 && dv)
            for (int32_t m = 0; m < dv[i].dvnum; ++m) r[k++] = dv[i].dvprmSP[m];
    }
    r[k] = pr[np];
    *nout = n;
    return r;
}

// Collapsed sides of the parameter rectangle from the degeneracy record.
void glbCollapse(const ysrfSP* srf, mshRec* m) {
    m->US = m->UE = m->VS = m->VE = 0;
    const int32_t kind = kq::msh::srfKind(srf);
    const bool doU = kind == FK_SRF_SPHERE || kind == FK_SRF_BSPL;
    const bool doV = doU || kind == FK_SRF_REVOL || kind == FK_SRF_CONE;
    const dgnInf* g = kq::msh::srfDgn(srf);
    if (!g || !srf->prmA) return;
    const double* a = srf->prmA;
    auto inside = [](double x, double b0, double b1) {
        return x >= std::min(b0, b1) && x <= std::max(b0, b1);
    };
    if (doU) {
        if (kq::msh::codeStart(g->ucode) && inside(g->uprmS, a[0], a[1])) {
            m->US = 1;
            m->usprm = g->uprmS;
        }
        if (kq::msh::codeEnd(g->ucode) && inside(g->uprmE, a[0], a[1])) {
            m->UE = 1;
            m->ueprm = g->uprmE;
        }
    }
    if (doV) {
        if (kq::msh::codeStart(g->vcode) && inside(g->vprmS, a[2], a[3])) {
            m->VS = 1;
            m->vsprm = g->vprmS;
        }
        if (kq::msh::codeEnd(g->vcode) && inside(g->vprmE, a[2], a[3])) {
            m->VE = 1;
            m->veprm = g->vprmE;
        }
    }
}

// Limits one row to [lo, hi] of the outer loop, keeping interior values at
// least p inside; clears a collapsed side cut away. false: no memory.
bool glbLimit(RsPool* pool, double lo, double hi, double p, double*& row, int32_t& n,
              int32_t& cs, double csprm, int32_t& ce, double ceprm) {
    if (!(p < hi - lo)) return true;
    const double* r = row;
    int32_t st = 0, ed = n;
    bool found = false;
    for (int32_t k = 0; k <= n; ++k) {
        if (k == 0) {
            found = lo <= r[0];
            continue;
        }
        if (!found && r[k] > lo + p) {
            found = true;
            st = k;
        }
        if (k == n) {
            ed = r[n] <= hi ? n : n - 1;
            break;
        }
        if (!(r[k] <= hi - p)) {
            ed = k - 1;
            break;
        }
    }
    kq::dbgLine("stNo=%d edNo=%d", st, ed);
    if (!(st > 0 || (ed < n && (st != 0 || ed != 0 || hi - r[0] > p)))) return true;

    // The rebuilt row
    const int32_t cnt = (st > 0) + (ed >= st ? ed - st + 1 : 0) + (ed < n);
    auto* out = static_cast<double*>(RsPoolAlloc(pool, sizeof(double) * size_t(std::max(cnt, 2))));
    if (!out) return false;
    int32_t k = 0;
    if (st > 0) out[k++] = lo;
    for (int32_t i = st; i <= ed; ++i) out[k++] = r[i];
    if (ed < n) out[k++] = hi;
    RsPoolFree(row);
    row = out;
    n = k - 1;
    if (cs == 1 && csprm + p < lo) cs = 0;
    if (ce == 1 && ceprm - p > hi) ce = 0;
    return true;
}

// ---- the chord tolerance kept ---------------------------------------------
// The counts above come from samples (three iso-lines per patch, corner
// twists) that cannot see every bump between them. The finished rows are
// therefore measured: the exact offset point at each cell edge's middle
// against the edge's middle (the distance from the surface and the slip
// along it together, so that a boundary point placed on a grid line by its
// position along it moves onto the exact offset surface within the
// tolerance too), and at each cell's centre and each triangle's centroid
// against the triangles (inside a cell only the distance counts: a long
// thin cell beside an apex slips along the surface without leaving it). An interval of the rows whose cells deviate by
// more than chktol is divided into equal parts, as many as the deviation
// asks for (it falls with the square of the step), and the rows are
// measured again. Densities only grow; an interval is split into at most
// kMaxSplit parts, a row holds at most kMaxCells cells and the grid at
// most kMaxGrid, and a grid that still deviates at those limits is
// reported as capped.
constexpr int32_t kMaxSplit = 50;
constexpr int32_t kMaxCells = 2000;
constexpr int64_t kMaxGrid = 1000000;  // cells of the whole grid
constexpr int32_t kRounds = 6;

struct glbTolCtx {
    ysrfSP* srf;
    int32_t OfsDir;
    double OfsVal;
    double* tolA;
    double chktol;
    int32_t sides;  // 2 for both offset sides
    bool inside;    // measure inside the cells too (surfaces curved both ways)
};

// Distance of x from the middle of a and b.
double glbMidDist(const double* x, const double* a, const double* b) {
    const double y[3] = {(a[0] + b[0]) * 0.5, (a[1] + b[1]) * 0.5, (a[2] + b[2]) * 0.5};
    return kq::msh::dist(x, y);
}

// Distance of x from the segment a, b.
double glbSegDist(const double* x, const double* a, const double* b) {
    double ab[3], ax[3];
    kq::msh::sub(b, a, ab);
    kq::msh::sub(x, a, ax);
    const double l2 = kq::msh::dot(ab, ab);
    double t = l2 > 0.0 ? kq::msh::dot(ax, ab) / l2 : 0.0;
    t = std::fmin(1.0, std::fmax(0.0, t));
    for (int k = 0; k < 3; ++k) ax[k] -= t * ab[k];
    return kq::msh::len(ax);
}

// A triangle a, b, c with what a distance from it needs of it alone: its
// normal n (not unit, l2 its squared length) and edges.
struct glbTri {
    const double *a, *b, *c;
    double n[3], l2, len, eab[3], ebc[3], eca[3];
};

glbTri glbTriPrep(const double* a, const double* b, const double* c) {
    glbTri t{a, b, c, {}, 0.0, 0.0, {}, {}, {}};
    double ab[3], ac[3];
    kq::msh::sub(b, a, ab);
    kq::msh::sub(c, a, ac);
    kq::msh::cross(ab, ac, t.n);
    t.l2 = kq::msh::dot(t.n, t.n);
    t.len = std::sqrt(t.l2);
    kq::msh::sub(b, a, t.eab);
    kq::msh::sub(c, b, t.ebc);
    kq::msh::sub(a, c, t.eca);
    return t;
}

// Distance of x from the plane of the triangle where its foot falls
// inside the triangle; *inside false (and the value not to be used)
// otherwise or for a triangle without area.
double glbTriPlane(const glbTri& t, const double* x, bool* inside) {
    *inside = false;
    if (!(t.l2 > 0.0)) return 0.0;
    double ax[3];
    kq::msh::sub(x, t.a, ax);
    const double sd = kq::msh::dot(ax, t.n) / t.l2;
    double f[3], g[3], h[3];
    for (int k = 0; k < 3; ++k) f[k] = x[k] - sd * t.n[k];
    auto side = [&](const double* e, const double* p0) {
        kq::msh::sub(f, p0, g);
        kq::msh::cross(e, g, h);
        return kq::msh::dot(h, t.n) >= 0.0;
    };
    *inside = side(t.eab, t.a) && side(t.ebc, t.b) && side(t.eca, t.c);
    return std::fabs(sd) * t.len;
}

// Distance of x from the triangle.
double glbTriDist(const glbTri& t, const double* x) {
    double best =
        std::fmin(glbSegDist(x, t.a, t.b), std::fmin(glbSegDist(x, t.b, t.c), glbSegDist(x, t.c, t.a)));
    bool inside = false;
    const double pd = glbTriPlane(t, x, &inside);
    if (inside) best = std::fmin(best, pd);
    return best;
}

// Parts an interval now in `parts` parts needs for a deviation dev of one
// of them: the deviation falls with the square of the step; at least one
// part more, so that every round gains.
int32_t glbParts(int32_t parts, double dev, double chktol) {
    const double want = std::ceil(parts * std::sqrt(dev / chktol) * 1.05);
    return want > parts ? (want < 1e6 ? int32_t(want) : 1000000) : parts + 1;
}

// The rows with each interval k of the base row in split[k] equal parts;
// base[i] of each new interval is its interval of the base row.
void glbSplitRow(const double* r, int32_t n, const int32_t* split, double* out, int32_t* base) {
    int32_t m = 0;
    for (int32_t k = 0; k < n; ++k)
        for (int32_t p = 0; p < split[k]; ++p) {
            out[m] = p == 0 ? r[k] : r[k] + p * (r[k + 1] - r[k]) / split[k];
            base[m++] = k;
        }
    out[m] = r[n];
}

// One round of measurement: raises need of the base intervals whose cells
// deviate. 1 when every cell holds, 0 when some need more, -1 no memory,
// -2 an evaluation failed. chU and chV flag the base intervals split anew
// since the last round (all in the first): a cell of two unchanged
// intervals, and an edge of an unchanged interval on a line that was there
// before, are the ones measured last round, which held (else their
// intervals would have been split), and are not measured again. The
// surface is evaluated row by row: grid vertices, edge middles and cell
// samples each lie on rows of constant v at one set of u values. The
// points and normals of the grid vertices go into vtx.
int32_t glbMeasure(const glbTolCtx& c, const double* U, int32_t nu, const int32_t* bu,
                   const int32_t* su, const double* V, int32_t nv, const int32_t* bv,
                   const int32_t* sv, int32_t* needU, int32_t* needV, const int32_t col[4],
                   const uint8_t* chU, const uint8_t* chV, mdlVtx* vtx) {
    auto lineOld = [](int32_t k, int32_t n, const int32_t* b, const uint8_t* ch) {
        return k == 0 || k == n || b[k] != b[k - 1] || !ch[b[k]];
    };
    const size_t w = size_t(3 * c.sides);
    const uint32_t own = kDsc.trcno;
    auto Q = kq::rsAlloc<double>(own, size_t(nu + 1) * size_t(nv + 1) * w);
    auto X = kq::rsAlloc<double>(own, size_t(nu + 1) * w);  // the offset points of one row
    // u values of the sample columns: grid lines, edge middles, and the
    // cell centre and triangle centroids at their fractions of a cell.
    static const double kIn[3][2] = {{0.5, 0.5}, {2.0 / 3, 1.0 / 3}, {1.0 / 3, 2.0 / 3}};
    auto mid = kq::rsAlloc<double>(own, size_t(nu));
    auto in = kq::rsAlloc<double>(own, 3 * size_t(nu));
    // Columns of the intervals split anew, and grid lines new this round.
    auto chI = kq::rsAlloc<int32_t>(own, size_t(nu));
    auto newL = kq::rsAlloc<int32_t>(own, size_t(nu + 1));
    if (!Q || !X || !mid || !in || !chI || !newL) return -1;
    double* q = Q.get();
    double* x = X.get();
    auto at = [&](int32_t i, int32_t j) { return q + (size_t(j) * size_t(nu + 1) + size_t(i)) * w; };
    int32_t nch = 0, nnew = 0;
    for (int32_t i = 0; i < nu; ++i) {
        mid.get()[i] = (U[i] + U[i + 1]) * 0.5;
        for (int32_t t = 0; t < 3; ++t) in.get()[size_t(t) * size_t(nu) + size_t(i)] = U[i] + kIn[t][0] * (U[i + 1] - U[i]);
        if (chU[bu[i]]) chI.get()[nch++] = i;
    }
    for (int32_t i = 0; i <= nu; ++i)
        if (!lineOld(i, nu, bu, chU)) newL.get()[nnew++] = i;

    kq::msh::SrfRows lines(c.srf, c.tolA, U, nu + 1, own);
    kq::msh::SrfRows mids(c.srf, c.tolA, mid.get(), nu, own);
    if (!lines.ok() || !mids.ok()) return -1;
    // The offset point(s) of sample k of a row into out.
    auto offTo = [&](double* out) {
        return [&c, out, w](int32_t k, const double* p, const double* n) {
            double* o = out + size_t(k) * w;
            kq::msh::ofsPnt(p, n, c.OfsDir, c.OfsVal, 1, o);
            if (c.sides == 2) kq::msh::ofsPnt(p, n, c.OfsDir, c.OfsVal, -1, o + 3);
        };
    };

    // Grid vertices
    for (int32_t j = 0; j <= nv; ++j) {
        mdlVtx* line = vtx + size_t(j) * size_t(nu + 1);
        auto off = offTo(at(0, j));
        if (!lines.eval(V[j], nu + 1, nullptr, [&](int32_t k, const double* p, const double* n) {
                kq::msh::copy3(p, line[k].pntA);
                kq::msh::copy3(n, line[k].nrmA);
                off(k, p, n);
            }))
            return -2;
    }

    bool holds = true;
    auto raise = [&](int32_t* need, const int32_t* split, int32_t k, double dev) {
        if (!(dev > c.chktol)) return;
        holds = false;
        need[k] = std::max(need[k], glbParts(split[k], dev, c.chktol));
    };

    // Edges along u: every edge of a new line, the split intervals' edges
    // of an old one.
    for (int32_t j = 0; j <= nv; ++j) {
        const bool all = !lineOld(j, nv, bv, chV);
        const int32_t n = all ? nu : nch;
        const int32_t* idx = all ? nullptr : chI.get();
        if (!mids.eval(V[j], n, idx, offTo(x))) return -2;
        for (int32_t k = 0; k < n; ++k) {
            const int32_t i = idx ? idx[k] : k;
            for (int32_t s = 0; s < c.sides; ++s)
                raise(needU, su, bu[i],
                      glbMidDist(x + k * w + 3 * s, at(i, j) + 3 * s, at(i + 1, j) + 3 * s));
        }
    }

    // Edges along v: every edge of a split interval, the new lines' edges
    // of an unchanged one.
    for (int32_t j = 0; j < nv; ++j) {
        const bool all = chV[bv[j]] != 0;
        const int32_t n = all ? nu + 1 : nnew;
        const int32_t* idx = all ? nullptr : newL.get();
        if (!lines.eval((V[j] + V[j + 1]) * 0.5, n, idx, offTo(x))) return -2;
        for (int32_t k = 0; k < n; ++k) {
            const int32_t i = idx ? idx[k] : k;
            for (int32_t s = 0; s < c.sides; ++s)
                raise(needV, sv, bv[j],
                      glbMidDist(x + k * w + 3 * s, at(i, j) + 3 * s, at(i, j + 1) + 3 * s));
        }
    }

    // Inside the cells only where a surface can bulge or twist between its
    // grid lines: curved both ways (a sphere, a revolution of a curved
    // profile, a free-form surface) a cell leaves the surface most at its
    // middle, by up to the sum of its edges' deviations; the ruled kinds
    // are swept along straight lines, whose cells the edges measure. The
    // centre (the diagonal's middle) and the centroid of each triangle,
    // where a bump between the edges shows; a cell with a split interval.
    if (!c.inside) return holds ? 1 : 0;
    auto Xin = kq::rsAlloc<double>(own, 3 * size_t(nu) * w);  // the three samples of a row
    if (!Xin) return -1;
    kq::msh::SrfRows cell0(c.srf, c.tolA, in.get(), nu, own);
    kq::msh::SrfRows cell1(c.srf, c.tolA, in.get() + size_t(nu), nu, own);
    kq::msh::SrfRows cell2(c.srf, c.tolA, in.get() + 2 * size_t(nu), nu, own);
    kq::msh::SrfRows* cells[3] = {&cell0, &cell1, &cell2};
    if (!cell0.ok() || !cell1.ok() || !cell2.ok()) return -1;
    for (int32_t j = 0; j < nv; ++j) {
        const bool all = chV[bv[j]] != 0;
        const int32_t n = all ? nu : nch;
        const int32_t* idx = all ? nullptr : chI.get();
        for (int32_t t = 0; t < 3; ++t)
            if (!cells[t]->eval(V[j] + kIn[t][1] * (V[j + 1] - V[j]), n, idx,
                                offTo(Xin.get() + size_t(t) * size_t(nu) * w)))
                return -2;
        for (int32_t k = 0; k < n; ++k) {
            const int32_t i = idx ? idx[k] : k;
            const bool collapsed = (j == 0 && col[2]) || (j + 1 == nv && col[3]) ||
                                   (i == 0 && col[0]) || (i + 1 == nu && col[1]);
            for (int32_t s = 0; s < c.sides; ++s) {
                const double *ll = at(i, j) + 3 * s, *ur = at(i + 1, j + 1) + 3 * s;
                const double *lr = at(i + 1, j) + 3 * s, *ul = at(i, j + 1) + 3 * s;
                const glbTri up = glbTriPrep(ll, ur, ul), lo = glbTriPrep(ll, lr, ur);
                for (int32_t t = 0; t < 3; ++t) {
                    const double* xs = Xin.get() + (size_t(t) * size_t(nu) + size_t(k)) * w + 3 * s;
                    // On the diagonal of a cell whose corners are apart a
                    // point is placed by its position along it, as on an edge.
                    const double md = t == 0 && !collapsed ? glbMidDist(xs, ll, ur) : 0.0;
                    // The distance from the triangles is at most that from
                    // the plane of one whose foot it is inside: within the
                    // tolerance there, nothing is raised.
                    // The triangle the sample was taken in is tried first.
                    if (!(md > c.chktol)) {
                        const glbTri& first = t == 2 ? up : lo;
                        const glbTri& second = t == 2 ? lo : up;
                        bool in1 = false, in2 = false;
                        const double d1 = glbTriPlane(first, xs, &in1);
                        if (in1 && d1 <= c.chktol) continue;
                        const double d2 = glbTriPlane(second, xs, &in2);
                        if (in2 && d2 <= c.chktol) continue;
                    }
                    double dev = std::fmin(glbTriDist(up, xs), glbTriDist(lo, xs));
                    if (t == 0 && !collapsed) dev = std::fmax(dev, md);
                    raise(needU, su, bu[i], dev);
                    raise(needV, sv, bv[j], dev);
                }
            }
        }
    }
    return holds ? 1 : 0;
}

// Refines the mesh rows until every cell holds the chord tolerance or a
// limit is reached (*capped). 0, or NINMHCRE_NOMEM, NINMHCRE_TOLEVAL.
int32_t glbKeepTol(RsPool* pool, const glbTolCtx& c, mshRec* m, bool* capped) {
    const int32_t nbu = m->unum, nbv = m->vnum;
    // A grid already past the limits cannot be refined, and measuring it
    // would cost more than building it: it stands at its density limit.
    if (int64_t(nbu) * nbv > kMaxGrid) {
        *capped = true;
        return NINMHCRE_OK;
    }
    auto su = kq::rsAlloc<int32_t>(kDsc.trcno, size_t(nbu));
    auto sv = kq::rsAlloc<int32_t>(kDsc.trcno, size_t(nbv));
    auto nu = kq::rsAlloc<int32_t>(kDsc.trcno, size_t(nbu));
    auto nv = kq::rsAlloc<int32_t>(kDsc.trcno, size_t(nbv));
    auto chu = kq::rsAlloc<uint8_t>(kDsc.trcno, size_t(nbu));
    auto chv = kq::rsAlloc<uint8_t>(kDsc.trcno, size_t(nbv));
    if (!su || !sv || !nu || !nv || !chu || !chv) return NINMHCRE_NOMEM;
    std::fill_n(chu.get(), nbu, uint8_t(1));
    std::fill_n(chv.get(), nbv, uint8_t(1));
    const int32_t col[4] = {m->US, m->UE, m->VS, m->VE};  // collapsed sides
    std::fill_n(su.get(), nbu, 1);
    std::fill_n(sv.get(), nbv, 1);
    int32_t cu = nbu, cv = nbv;  // cells of the current rows
    bool split = false;
    for (int32_t round = 0;; ++round) {
        auto U = kq::rsAlloc<double>(kDsc.trcno, size_t(cu) + 1);
        auto V = kq::rsAlloc<double>(kDsc.trcno, size_t(cv) + 1);
        auto bu = kq::rsAlloc<int32_t>(kDsc.trcno, size_t(cu));
        auto bv = kq::rsAlloc<int32_t>(kDsc.trcno, size_t(cv));
        if (!U || !V || !bu || !bv) return NINMHCRE_NOMEM;
        // The points and normals of this round's grid vertices, which
        // the vertex stage takes over when these rows are the mesh's.
        struct Free {
            void operator()(void* p) const { std::free(p); }
        };
        // Not cleared: the measurement writes every vertex or fails.
        std::unique_ptr<mdlVtx, Free> vtx(kq::msh::newVtx(size_t(cu + 1) * size_t(cv + 1)));
        if (!vtx) return NINMHCRE_NOMEM;
        glbSplitRow(m->uprmSP, nbu, su.get(), U.get(), bu.get());
        glbSplitRow(m->vprmSP, nbv, sv.get(), V.get(), bv.get());
        std::copy_n(su.get(), nbu, nu.get());
        std::copy_n(sv.get(), nbv, nv.get());
        const int32_t st = glbMeasure(c, U.get(), cu, bu.get(), su.get(), V.get(), cv, bv.get(),
                                      sv.get(), nu.get(), nv.get(), col, chu.get(), chv.get(),
                                      vtx.get());
        if (st == -1) return NINMHCRE_NOMEM;
        if (st == -2) return NINMHCRE_TOLEVAL;
        // The splits asked for, within the limits: at most kMaxSplit parts
        // an interval, and a growth that would pass the row or grid limits
        // scaled down to them, so that the grid comes as close to the
        // tolerance as they allow. A round that cannot grow ends capped.
        bool grew = false;
        int32_t tu = 0, tv = 0;
        auto clamp = [&](int32_t n, const int32_t* was, int32_t* want, double f, int32_t* tot) {
            *tot = 0;
            for (int32_t k = 0; k < n; ++k) {
                want[k] = std::max(was[k], std::min(kMaxSplit, int32_t(want[k] * f)));
                grew = grew || want[k] > was[k];
                *tot += want[k];
            }
        };
        if (st == 0) {
            clamp(nbu, su.get(), nu.get(), 1.0, &tu);
            clamp(nbv, sv.get(), nv.get(), 1.0, &tv);
            if (tu > kMaxCells || tv > kMaxCells || int64_t(tu) * tv > kMaxGrid) {
                double f = std::fmin(double(kMaxCells) / tu, double(kMaxCells) / tv);
                f = std::fmin(f, std::sqrt(double(kMaxGrid) / (double(tu) * tv)));
                grew = false;
                clamp(nbu, su.get(), nu.get(), f, &tu);
                clamp(nbv, sv.get(), nv.get(), f, &tv);
                if (tu > kMaxCells || tv > kMaxCells || int64_t(tu) * tv > kMaxGrid) grew = false;
            }
            if (!grew || round + 1 == kRounds) *capped = true;
        }
        if (st == 1 || !grew || round + 1 == kRounds) {
            std::free(m->vtxSP);
            m->vtxSP = vtx.release();
            m->vtxnum = 0;
            if (!split) return NINMHCRE_OK;
            // The measured rows become the mesh's.
            auto* ur = static_cast<double*>(RsPoolAlloc(pool, sizeof(double) * size_t(cu + 1)));
            auto* vr = static_cast<double*>(RsPoolAlloc(pool, sizeof(double) * size_t(cv + 1)));
            if (!ur || !vr) {
                RsPoolFree(ur);
                RsPoolFree(vr);
                return NINMHCRE_NOMEM;
            }
            std::copy_n(U.get(), cu + 1, ur);
            std::copy_n(V.get(), cv + 1, vr);
            RsPoolFree(m->uprmSP);
            RsPoolFree(m->vprmSP);
            m->uprmSP = ur;
            m->vprmSP = vr;
            m->unum = cu;
            m->vnum = cv;
            return NINMHCRE_OK;
        }
        for (int32_t k = 0; k < nbu; ++k) chu.get()[k] = nu.get()[k] != su.get()[k];
        for (int32_t k = 0; k < nbv; ++k) chv.get()[k] = nv.get()[k] != sv.get()[k];
        std::copy_n(nu.get(), nbu, su.get());
        std::copy_n(nv.get(), nbv, sv.get());
        cu = tu;
        cv = tv;
        split = true;
    }
}

// Rows that keep the tolerance by their making need no measuring: the
// arc rows of a sphere, a cylinder and a surface of revolution are made
// at the widest offset radius of their direction, and straight directions
// are exact. Measured are free-form surfaces and directions divided from
// breakpoints, cones (whose arc row is made at the reference radius, not
// the widest), tabulated cylinders (the row of an offset ellipse is not
// that of the offset curve), and any arc row that stopped at its point
// cap.
bool glbNeedsCheck(const pcRec* pc, const ysrfSP* srf) {
    const int32_t kind = kq::msh::srfKind(srf);
    if (kind == FK_SRF_BSPL || kind == FK_SRF_CONE || kind == FK_SRF_TABCYL) return true;
    if (pc->udvtyp == 1 || pc->vdvtyp == 1) return true;
    return (pc->Utyp == 1 && pc->unum + 1 >= kq::kArcMaxPnt) ||
           (pc->Vtyp == 1 && pc->vnum + 1 >= kq::kArcMaxPnt);
}

void glbDump(const char* title, const mshRec* m, const plopSP* lop, const ysrfSP* srf) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("%s", title);
    kq::dumpI("unum", m->unum);
    kq::dumpI("vnum", m->vnum);
    kq::dumpD("uprmSP", m->uprmSP, m->unum + 1, 5);
    kq::dumpD("vprmSP", m->vprmSP, m->vnum + 1, 5);
    kq::dbgLine("US=%d UE=%d VS=%d VE=%d", m->US, m->UE, m->VS, m->VE);
    if (lop)
        kq::dbgLine("loop box u=[%f, %f] v=[%f, %f]", lop->uvmin[0], lop->uvmax[0], lop->uvmin[1],
                    lop->uvmax[1]);
    if (srf && srf->prmA)
        kq::dbgLine("area u=[%f, %f] v=[%f, %f]", srf->prmA[0], srf->prmA[1], srf->prmA[2],
                    srf->prmA[3]);
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbNInMhCre(RsPool* pool, pcRec* pc, ysrfSP* srf, plopSP* lop,
                                           int32_t OfsDir, double OfsVal, double* tolA,
                                           double* prmtolA, double chktol, double plytol,
                                           mshRec** out) {
    kq::Frame f(kDsc);
    *out = nullptr;
    if (!pc || pc->unum < 1 || pc->vnum < 1) return f.ret(NINMHCRE_COUNT);

    // Division values of the patches
    glbDvOwn du, dv;
    {
        const int32_t st = KQglbNPcUVDv(pool, pc, srf, lop, OfsDir, OfsVal, tolA, prmtolA, chktol,
                                        plytol, &du.lst, &dv.lst);
        if (st == NPCUVDV_NOMEM) return f.ret(NINMHCRE_NOMEM);
        if (st != 0) return f.ret(NINMHCRE_DIVIDE);
        du.n = pc->unum;
        dv.n = pc->vnum;
    }

    // The record, handed out at once
    auto* m = static_cast<mshRec*>(RsPoolCAlloc(pool, sizeof(mshRec)));
    if (!m) return f.ret(NINMHCRE_NOMEM);
    *out = m;

    // Merged rows
    m->uprmSP = glbMrgRow(pool, pc->unum, pc->uprmSP, pc->udvtyp, du.lst, &m->unum);
    if (!m->uprmSP) return f.ret(NINMHCRE_NOMEM);
    m->vprmSP = glbMrgRow(pool, pc->vnum, pc->vprmSP, pc->vdvtyp, dv.lst, &m->vnum);
    if (!m->vprmSP) return f.ret(NINMHCRE_NOMEM);

    // Re-division of free-form rows
    int32_t sts = NINMHCRE_OK;
    {
        const int32_t st =
            KQglbNMshReDv(pool, pc, srf, lop, OfsDir, OfsVal, tolA, prmtolA, chktol, m);
        if (st < 0) return f.ret(NINMHCRE_REDIV);
        if (st == NMSHREDV_CAPPED) sts = NINMHCRE_CAPPED;
    }

    // A line through each hole
    if (KQglbNMshPrAd(pool, lop, tolA, prmtolA, m) < 0) return f.ret(NINMHCRE_HOLE);

    // Collapsed sides
    glbCollapse(srf, m);
    glbDump("mesh before limiting", m, lop, srf);

    // Free-form rows limited to the outer loop
    if (kq::msh::srfKind(srf) == FK_SRF_BSPL && lop) {
        if (!glbLimit(pool, lop->uvmin[0], lop->uvmax[0], prmtolA[0], m->uprmSP, m->unum, m->US,
                      m->usprm, m->UE, m->ueprm) ||
            !glbLimit(pool, lop->uvmin[1], lop->uvmax[1], prmtolA[1], m->vprmSP, m->vnum, m->VS,
                      m->vsprm, m->VE, m->veprm))
            return f.ret(NINMHCRE_NOMEM);
    }
    glbDump("mesh after limiting", m, lop, srf);

    // The chord tolerance kept
    if (glbNeedsCheck(pc, srf)) {
        // Curved both ways: free-form, sphere, a revolution of a curved
        // profile (a line profile sweeps a cone).
        const int32_t kind = kq::msh::srfKind(srf);
        const bool both = kind == FK_SRF_BSPL || kind == FK_SRF_SPHERE ||
                          (kind == FK_SRF_REVOL && (pc->Vtyp == 1 || pc->vdvtyp == 1));
        const glbTolCtx c{srf, OfsDir, OfsVal, tolA, chktol, OfsDir == OFS_BOTH ? 2 : 1, both};
        bool capped = false;
        const int32_t st = glbKeepTol(pool, c, m, &capped);
        if (st != 0) return f.ret(st);
        if (capped) sts = NINMHCRE_CAPPED;
        glbDump("mesh after the tolerance check", m, lop, srf);
    }

    // Face state bytes, for the final rows
    m->facflgSP = static_cast<uint8_t*>(kq::xcalloc(size_t(2) * size_t(m->unum) * size_t(m->vnum), 1));
    if (!m->facflgSP) return f.ret(NINMHCRE_NOMEM);
    return f.ret(sts);
}
