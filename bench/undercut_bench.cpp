// Cost of the undercut check of a face with a finer pass (the sphere cap,
// and the upper half of B-spline spheres of growing patch count), against
// the bare conversion of the face plus the same kernel evaluations and
// inside tests.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "KQglbAna.h"
#include "entsup.h"
#include "kqdb.h"
#include "kqfc.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

using kqt::kPi;
constexpr double kStep = 0.2617993877991494, kInset = 0.008726646259971648;

// A quadratic B-spline near the sphere of radius 10: nu × nv patches over
// u in [0, nu], v in [0, nv] (south pole to north pole), control points at
// the angles of their Greville abscissae.
ysrfSP* bspSphere(int32_t nu, int32_t nv) {
    const int32_t cu = nu + 2, cv = nv + 2;
    auto knots = [](int32_t n) {
        std::vector<double> k = {0, 0, 0};
        for (int32_t i = 1; i < n; ++i) k.push_back(i);
        k.insert(k.end(), {double(n), double(n), double(n)});
        return k;
    };
    const std::vector<double> ku = knots(nu), kv = knots(nv);
    std::vector<double> cp;
    for (int32_t j = 0; j < cv; ++j)
        for (int32_t i = 0; i < cu; ++i) {
            const double gu = (ku[i + 1] + ku[i + 2]) / 2, gv = (kv[j + 1] + kv[j + 2]) / 2;
            const double a = 2 * kPi * gu / nu, b = -kPi / 2 + kPi * gv / nv;
            cp.insert(cp.end(), {10 * std::cos(b) * std::cos(a), 10 * std::cos(b) * std::sin(a),
                                 10 * std::sin(b)});
        }
    return FkSrfNewBsp(2, 2, cu, cv, cp.data(), 0, ku.data(), kv.data(), nullptr);
}

struct Face {
    kqt::ModelDb db;
    kqt::Face face;
    explicit Face(int32_t patches) {
        if (patches == 0) {
            face = kqt::sphereCap(db).face;
        } else {
            face = kqt::rectFace(db, bspSphere(patches, patches), {0, patches / 2.0},
                                 {double(patches), double(patches)});
        }
    }
};

void BM_ChkSrfOf(benchmark::State& st) {
    Face f(int32_t(st.range(0)));
    double tol[2] = {kqt::kTolA[0], kqt::kTolA[1]};
    for (auto _ : st) {
        int32_t cls, ho;
        double ang[2];
        if (KQglbChkSrfOf(f.db.id(f.face), tol, &cls, &ho, ang, 99) != 0 || cls != 0) {
            st.SkipWithError("check failed");
            return;
        }
        benchmark::DoNotOptimize(ang);
    }
}

int32_t evalAt(ysrfSP* s, double u, double v, bool inside, const double* tol, double& zmax) {
    const double uv[3] = {u, v, 0};
    if (inside && FkSrfUvInOut(s, uv, tol) != 0) return 1;
    FkSrfEvl e;
    double n[3];
    const int32_t r = FkSrfEval(s->bsrf_p, uv, 1, &e, n);
    if (n[2] > zmax) zmax = n[2];
    return r;
}

// The angles of one stepped range, closing angle included.
std::vector<double> steps(double s, double e) {
    std::vector<double> a;
    const int32_t n = int32_t(std::trunc((e - s - 2 * kInset) / kStep));
    for (int32_t i = 0; i <= n; ++i) a.push_back(s + kInset + i * kStep);
    a.push_back(e - kInset);
    return a;
}

// The same work without the check: conversion, both passes' evaluations
// (the finer one with inside tests), release.
void BM_Bare(benchmark::State& st) {
    Face f(int32_t(st.range(0)));
    const double* tol = kqt::kTolA;
    for (auto _ : st) {
        ysrfSP* s = f.db.trimmed(f.face);
        double z = -1;
        const double* a = s->prmA;
        if (s->mtype == FK_SRF_SPHERE) {
            const auto us = steps(a[0], a[1]), vs = steps(a[2], a[3]);
            for (int pass = 0; pass < 2; ++pass)
                for (double u : us)
                    for (double v : vs) evalAt(s, u, v, pass == 1, tol, z);
        } else {
            const FkBspSrfDat* b = s->bsrf_p->bsp;
            const double f3[3] = {0.1, 0.5, 0.9}, f5[5] = {0.1, 0.3, 0.5, 0.7, 0.9};
            for (int pass = 0; pass < 2; ++pass) {
                const double* fr = pass ? f5 : f3;
                const int nf = pass ? 5 : 3;
                for (int32_t i = 0; i < b->sgmU; ++i)
                    for (int32_t j = 0; j < b->sgmV; ++j)
                        for (int p = 0; p < nf; ++p)
                            for (int q = 0; q < nf; ++q)
                                evalAt(s, (1 - fr[p]) * b->brkU[i] + fr[p] * b->brkU[i + 1],
                                       (1 - fr[q]) * b->brkV[j] + fr[q] * b->brkV[j + 1], pass == 1,
                                       tol, z);
            }
        }
        benchmark::DoNotOptimize(z);
        EsFreeSrf(s);
    }
}

// 0: the sphere cap; n > 0: the B-spline sphere of n × n patches.
BENCHMARK(BM_ChkSrfOf)->Arg(0)->Arg(4)->Arg(8)->Arg(16)->Arg(32);
BENCHMARK(BM_Bare)->Arg(0)->Arg(4)->Arg(8)->Arg(16)->Arg(32);

}  // namespace
