// Twist count of a patch or cell: how far apart the two diagonals of its
// offset corners pass decides how many equal extra lines it needs.
#include <cmath>

#include "KQglbMdl.h"
#include "KQglbMsh.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77817, "KQglbNMshDvNm"};

// Counts per cell stop here: beyond it the cell is left to the caller's
// warning rather than to an ever finer grid.
constexpr int32_t kMaxDiv = 50;
}  // namespace

extern "C" KQGLB_API int32_t KQglbNMshDvNm(ysrfSP* /*srf*/, double* p1, double* m1, double* p2,
                                           double* m2, double* p3, double* m3, double* p4,
                                           double* m4, int32_t OfsDir, double OfsVal,
                                           double* tolA, double chktol, int32_t* divnumP) {
    kq::Frame f(kDsc);
    using namespace kq::msh;
    *divnumP = 0;

    // Offset corners (the + side for both sides)
    double q1[3], q2[3], q3[3], q4[3];
    ofsPnt(p1, m1, OfsDir, OfsVal, 1, q1);
    ofsPnt(p2, m2, OfsDir, OfsVal, 1, q2);
    ofsPnt(p3, m3, OfsDir, OfsVal, 1, q3);
    ofsPnt(p4, m4, OfsDir, OfsVal, 1, q4);
    kq::dumpD("p1A", q1, 3, 3);
    kq::dumpD("p2A", q2, 3, 3);
    kq::dumpD("p3A", q3, 3, 3);
    kq::dumpD("p4A", q4, 3, 3);

    // The two diagonals
    double d1[3], d2[3];
    sub(q4, q1, d1);
    sub(q3, q2, d2);
    const double l1 = len(d1), l2 = len(d2);
    kq::dumpD("leng1", l1);
    kq::dumpD("leng2", l2);
    if (l1 < tolA[0] || l2 < tolA[0]) return f.ret(NMSHDVNM_OK);
    for (int k = 0; k < 3; ++k) {
        d1[k] /= l1;
        d2[k] /= l2;
    }
    kq::dumpD("vec1A", d1, 3, 3);
    kq::dumpD("vec2A", d2, 3, 3);

    // Their closest points
    double c1[3], c2[3], t1, t2, D;
    const int32_t st = FkLinLinNea(q1, d1, q2, d2, tolA, c1, c2, &t1, &t2, &D);
    kq::dumpI("FkLinLinNea status  =", st);
    // Parallel diagonals (1, 2) have no twist; a failing search is a
    // failure, not a cell without twist.
    if (st < 0) return f.ret(NMSHDVNM_KERNEL);
    if (st == 1 || st == 2) return f.ret(NMSHDVNM_OK);
    kq::dumpD("iscA", c1, 3, 3);

    // Count; taken in floating point first so that a tiny tolerance cannot
    // overflow the conversion
    if (!(chktol > D * 0.5)) {
        const double n = chktol > 0.0 ? std::trunc(std::sqrt((D * 0.5 - 1e-8) / chktol)) : HUGE_VAL;
        kq::dumpD("ndiv =", n);
        if (!(n <= kMaxDiv)) {
            *divnumP = kMaxDiv;
            kq::dumpI("divnumP =", *divnumP);
            return f.ret(NMSHDVNM_CAPPED);
        }
        *divnumP = n > 0.0 ? int32_t(n) : 0;
    }
    kq::dumpI("divnumP =", *divnumP);
    return f.ret(NMSHDVNM_OK);
}
