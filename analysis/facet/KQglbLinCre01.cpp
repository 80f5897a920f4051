/*
 * Turns a curve record into a polyline and stores its points, a box per segment and a box over all
 * of them in the caller's set. The kernel's point arrays are temporary and are copied over before
 * they are released. The set's arrays are reused when its point count is large enough, and the
 * status tells which of the two happened.
 */
#include <algorithm>

#include "KQglbAna.h"
#include "KQglbTrc.h"
#include "dozur.h"
#include "entsup.h"
#include "fk.h"

namespace {

const RsTrcDsc kDsc = {75640, "KQglbLinCre01"};

constexpr uint32_t kOwner = 75640;
constexpr int32_t kCapStep = 1000;

struct Hold {
    ycrvSP* crv = nullptr;
    double* pnts = nullptr;
    double* work = nullptr;
    // Nulls the pointers as well, so the next round starts without arrays and the destructor does
    // not free them twice.
    void freeArrays() {
        EsFreeWork(pnts);
        EsFreeWork(work);
        pnts = work = nullptr;
    }
    ~Hold() {
        freeArrays();
        EsFreeCrv(crv);
    }
};

// Releases the set's arrays and leaves it empty.
void glbSetClear(linSetSP* set) {
    RsMemFree(set->linA);
    RsMemFree(set->pntA);
    RsMemFree(set->segmnmxA);
    set->linA = nullptr;
    set->pntA = nullptr;
    set->segmnmxA = nullptr;
    set->pntnum = 0;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbLinCre01(const VAdirRec* rec, int32_t* allocnumP, double* tolA,
                                           linSetSP* set) {
    kq::Frame f(kDsc);
    if (!set || !tolA || !allocnumP) return KQ_LIN_ERR_CRV;
    Hold h;
    if (DOzurChgCrvSY(rec, tolA, &h.crv) != 0) return KQ_LIN_ERR_CRV;

    // Polyline, with the point cap raised while the kernel reaches it.
    int32_t n = 0;
    int32_t m = kCapStep;
    int32_t sts = 1;
    // The cap goes 1000, 2000, 3000 and so on, for at most KQ_LIN_MAXROUND rounds; each round
    // approximates the curve afresh.
    for (int32_t round = 0; round < KQ_LIN_MAXROUND; ++round, m += kCapStep) {
        int32_t unread = 0;
        sts = FkCrvPlyApx(h.crv, 1, 0.0, 0.0, 0, 0.0, 0, tolA, m, &unread, &n, &h.pnts, &h.work);
        if (sts < 0) return KQ_LIN_ERR_APX;
        if (sts == 4 || sts == 5) return KQ_LIN_NOAPX;
        if (sts == 0) break;
        h.freeArrays();
    }
    // A status still set here means the rounds ran out. Fewer than two points give no segment, and
    // the box code below needs at least one.
    if (sts != 0 || n < 2) return sts != 0 ? KQ_LIN_ERR_APX : KQ_LIN_NOAPX;

    // Arrays, made anew when too small.
    int32_t res = KQ_LIN_REUSED;
    // pntnum serves as both count and size: after a set of 100 points is refilled with 40, a curve
    // of 60 gets new arrays.
    if (set->pntnum < n) {
        glbSetClear(set);
        set->linA = static_cast<phLine*>(RsMemAlloc(kOwner, sizeof(phLine) * size_t(n)));
        set->pntA = static_cast<double(*)[3]>(RsMemAlloc(kOwner, sizeof(double[3]) * size_t(n)));
        set->segmnmxA = static_cast<double(*)[6]>(RsMemAlloc(kOwner, sizeof(double[6]) * size_t(n - 1)));
        if (!set->linA || !set->pntA || !set->segmnmxA) {
            glbSetClear(set);
            return KQ_LIN_ERR_MEM;
        }
        *allocnumP = n;
        res = KQ_LIN_NEW;
    }
    set->pntnum = n;

    // Points, segment boxes and the set box.
    set->linA[n - 1].lflg = 0;
    for (int32_t i = 0; i < n; ++i)
        for (int a = 0; a < 3; ++a) set->pntA[i][a] = h.pnts[3 * i + a];
    // Segment i joins points i and i + 1. Boxes hold minimum and maximum per axis in turn: (0,5,0)
    // to (10,2,0) gives 0,10,2,5,0,0. The first segment seeds the set box, so nothing of an
    // earlier curve remains in it.
    for (int32_t i = 0; i + 1 < n; ++i) {
        set->linA[i].lflg = 0;
        double* b = set->segmnmxA[i];
        for (int a = 0; a < 3; ++a) {
            b[2 * a] = std::min(set->pntA[i][a], set->pntA[i + 1][a]);
            b[2 * a + 1] = std::max(set->pntA[i][a], set->pntA[i + 1][a]);
            set->mnmxA[2 * a] = i == 0 ? b[2 * a] : std::min(set->mnmxA[2 * a], b[2 * a]);
            set->mnmxA[2 * a + 1] = i == 0 ? b[2 * a + 1] : std::max(set->mnmxA[2 * a + 1], b[2 * a + 1]);
        }
    }
    return res;
}
