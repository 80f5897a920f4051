// Points and unit normals of a surface along grid rows (constant v) at
// fixed u values, through the kernel's row evaluation: the work of a
// column is done once for all rows. A point the kernel answers regularly
// with partials fit for a normal is taken as it comes; any other goes
// KQglbCSfPtNrm's way, so every point and normal is the one
// KQglbCSfPtNrm gives.
#ifndef KQ_MODEL_GRID_SRFROWS_H
#define KQ_MODEL_GRID_SRFROWS_H

#include <cstdint>

#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbMsh.h"
#include "fk.h"

namespace kq::msh {

class SrfRows {
public:
    // Working memory of owner; ok() false when it or the kernel's row
    // could not be had.
    SrfRows(ysrfSP* srf, double* tolA, const double* us, int32_t nu, uint32_t owner)
        : srf_(srf), tolA_(tolA), us_(us) {
        row_ = FkSrfRowNew(srf->bsrf_p, us, nu);
        res_ = rsAlloc<FkSrfEvl>(owner, size_t(nu));
        nrm_ = rsAlloc<double>(owner, 3 * size_t(nu));
        sts_ = rsAlloc<int32_t>(owner, size_t(nu));
    }
    ~SrfRows() { FkSrfRowFree(row_); }
    SrfRows(const SrfRows&) = delete;
    SrfRows& operator=(const SrfRows&) = delete;

    bool ok() const { return row_ && res_ && nrm_ && sts_; }

    // Columns idx[0..n-1] (null: 0..n-1) at v: put(k, point, normal) for
    // each k in order. false when an evaluation failed.
    template <class Put>
    bool eval(double v, int32_t n, const int32_t* idx, Put&& put) {
        if (n < 1) return true;
        FkSrfEvl* e = res_.get();
        double* nr = nrm_.get();
        int32_t* st = sts_.get();
        if (FkSrfRowEval(row_, v, n, idx, e, nr, st) != 0) return false;
        for (int32_t k = 0; k < n; ++k) {
            if (st[k] == 0 && !smallDer(e[k])) {
                put(k, e[k].pnt, nr + 3 * k);
                continue;
            }
            double uv[2] = {us_[idx ? idx[k] : k], v}, p[3], q[3];
            if (KQglbCSfPtNrm(srf_, uv, 1, tolA_, p, q) < 0) return false;
            put(k, p, q);
        }
        return true;
    }

private:
    ysrfSP* srf_;
    double* tolA_;
    const double* us_;
    FkSrfRow* row_ = nullptr;
    RsPtr<FkSrfEvl> res_;
    RsPtr<double> nrm_;
    RsPtr<int32_t> sts_;
};

}  // namespace kq::msh

#endif
