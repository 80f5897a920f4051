// Internals shared by the boundary-line functions.
#include "KQglbBnd.h"

#include <cfloat>
#include <cstring>

#include "KQglbMem.h"
#include "KQglbTrc.h"
#include "KQglbBndSjis.h"
#include "dozur.h"
#include "entsup.h"
#include "vadir.h"

namespace kq::bnd {

// The table owns its surfaces, so a pointer handed out by get is valid only while this object
// lives.
SrfShare::~SrfShare() {
    for (int32_t i = 0; i < n_; ++i) EsFreeSrf(ents_[i].srf);
    RsMemFree(ents_);
}

// Looks the face up among the surfaces already made and converts its record only on the first
// request. A later call for the same face returns that first surface, whatever tolA it passes. On
// failure *srf stays null and nothing is added to the table.
int32_t SrfShare::get(int32_t faceId, double* tolA, ysrfSP** srf) {
    *srf = nullptr;
    for (int32_t i = 0; i < n_; ++i)
        if (ents_[i].id == faceId) {
            *srf = ents_[i].srf;
            return OK;
        }
    // Room is made before the conversion, so storing a finished surface can no longer fail.
    // Capacity runs 4, 8, 16; if the allocation is refused, the old table stays intact.
    if (n_ == cap_) {
        const int32_t cap = cap_ ? 2 * cap_ : 4;
        auto* grown = static_cast<Ent*>(RsMemAlloc(owner_, sizeof(Ent) * static_cast<size_t>(cap)));
        if (!grown) return NOMEM;
        if (n_) std::memcpy(grown, ents_, sizeof(Ent) * static_cast<size_t>(n_));
        RsMemFree(ents_);
        ents_ = grown;
        cap_ = cap;
    }
    VAdirRec* geo = nullptr;
    if (VAdirGetGeo(faceId, 1, &geo) != 0 || !geo) return RECORD;
    ysrfSP* made = nullptr;
    const int32_t r = DOzurChgBSfSY(geo, tolA, &made);
    void* rec[1] = {geo};
    // The record is released before the result is tested, so the failure path frees it too.
    VAdirWkFree01(1, rec);
    if (r != 0 || !made) {
        EsFreeSrf(made);
        return CONVERT;
    }
    ents_[n_++] = {faceId, made};
    *srf = made;
    return OK;
}

// An inverted box: the first point added sets both bounds, and uniting it with another box yields
// that other box.
void boxInit(double box[6]) {
    for (int k = 0; k < 3; ++k) {
        box[k] = DBL_MAX;
        box[k + 3] = -DBL_MAX;
    }
}

void boxAdd(double box[6], const double p[3]) {
    for (int k = 0; k < 3; ++k) {
        if (p[k] < box[k]) box[k] = p[k];
        // Not an else branch: the first point after boxInit has to set the minimum and the
        // maximum.
        if (p[k] > box[k + 3]) box[k + 3] = p[k];
    }
}

void boxUnion(double box[6], const double other[6]) {
    for (int k = 0; k < 3; ++k) {
        if (other[k] < box[k]) box[k] = other[k];
        if (other[k + 3] > box[k + 3]) box[k + 3] = other[k + 3];
    }
}

// The links are addresses inside the array, so they must be rebuilt whenever the points move to
// another one.
void relink(bndlinPnt* a, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        a[i].prev = i > 0 ? &a[i - 1] : nullptr;
        a[i].next = i + 1 < n ? &a[i + 1] : nullptr;
    }
}

// Returns how many points to insert between A and B, from 0 (M is closer to the chord than tol) to
// 15. With A (0,0,0), M (1,1,0), B (2,0,0) and tol 0.01, dev is 1, h about 2.83 and f about 5.95,
// giving 6.
int32_t glbMdlBndDvNm(const double A[3], const double M[3], const double B[3], double tol) {
    double ab[3], am[3], mb[3], c[3];
    sub3(B, A, ab);
    sub3(M, A, am);
    sub3(B, M, mb);
    double lab = std::sqrt(dot3(ab, ab));
    cross3(am, ab, c);
    // A segment of no length has no chord: the middle point's distance
    // from its end is the deviation.
    double dev = lab > 1e-300 ? std::sqrt(dot3(c, c)) / lab : std::sqrt(dot3(am, am));
    int32_t num = 0;
    if (dev >= tol) {
        double u1[3], u2[3], c1[3], c2[3];
        unit3(am, u1);
        unit3(mb, u2);
        cross3(u1, ab, c1);
        cross3(u2, ab, c2);
        double h = std::sqrt(dot3(c1, c1)) + std::sqrt(dot3(c2, c2));
        // With tol 0 this is infinite or NaN; the negated comparison below sends both to 15.
        double f = std::sqrt(h / (8.0 * tol));
        // Capped before the conversion: one refinement never divides a
        // segment into more than 16 pieces.
        num = !(f < 15.0) ? 15 : static_cast<int32_t>(f) + 1;
        if (num < 2) num = 1;
        if (num >= 16) num = 15;
    }
    dbgLine("Dist:%f   DivNum:%d", dev, num);
    return num;
}

// Builds a new point array with cnt[i] extra points after point i, for all but the last point.
// bndP is changed only once every point has been evaluated; an earlier return frees the new array
// and leaves the old one in place. After success, pointers into the old array are stale.
int32_t glbBndIns(uint32_t owner, const int32_t* cnt, ycrvSP* crv, int32_t lrflg, ysrfSP* lysf,
                  ysrfSP* rysf, double* tolA, double* lprmtolA, double* rprmtolA,
                  bndlinSP* bndP) {
    int32_t n = bndP->npnt;
    int64_t total = n;
    for (int32_t i = 0; i + 1 < n; ++i) total += cnt[i];
    auto arr = rsAlloc<bndlinPnt>(owner, static_cast<size_t>(total) + 1, true);
    if (!arr) return BNDINS_NOMEM;
    bndlinPnt* old = bndP->pntSP;
    bndlinPnt* out = arr.get();
    int32_t m = 0;
    int32_t lflg = (lrflg == BNDFACE_LEFT || lrflg == BNDFACE_BOTH) ? 1 : 0;
    int32_t rflg = (lrflg == BNDFACE_RIGHT || lrflg == BNDFACE_BOTH) ? 1 : 0;
    for (int32_t i = 0; i < n; ++i) {
        out[m++] = old[i];
        if (i == n - 1) break;
        int32_t k = cnt[i];
        // k points make k + 1 equal steps: from 0 to 1 with k = 3, points fall at 0.25, 0.5 and
        // 0.75.
        double step = (old[i + 1].prm - old[i].prm) / (k + 1);
        for (int32_t j = 1; j <= k; ++j) {
            bndlinPnt& p = out[m];
            std::memset(&p, 0, sizeof p);
            bndlinPnt& q = out[m - 1];
            // The surface parameters passed in come from the point just written, so points must be
            // evaluated in ascending order.
            int32_t st = KQglbPlyDiv(old[i].prm + j * step, crv, lrflg, lysf, rysf, lflg, q.lsprm,
                                     rflg, q.rsprm, 1, tolA, lprmtolA, rprmtolA, &p);
            if (st != 0) return BNDINS_EVAL;
            ++m;
        }
    }
    // Copied points still carry links into the old array, which is about to be freed.
    relink(out, m);
    RsMemFree(old);
    bndP->pntSP = arr.release();
    bndP->npnt = m;
    return 0;
}

// Rewrites the flags in place in one pass. Marks that open, close or switch a section in the
// current state are kept; any other value becomes that state's plain flag. For example,
// SEC3_FIRST, x, SEC3_TO_O, x, SECO_LAST, x gives SEC3_FIRST, SEC3_IN, SEC3_TO_O, SECO_IN,
// SECO_LAST, SEC_OUT.
void glbBndSecNrm(bndlinSP* bndP) {
    enum { OUT, IN3, INO } state = OUT;
    for (int32_t i = 0; i < bndP->npnt; ++i) {
        uint8_t& c = bndP->pntSP[i].outflg;
        switch (state) {
        case OUT:
            if (c == SEC3_FIRST)
                state = IN3;
            else if (c == SECO_FIRST)
                state = INO;
            else
                c = SEC_OUT;
            break;
        case IN3:
            if (c == SEC3_LAST)
                state = OUT;
            else if (c == SEC3_TO_O)
                state = INO;
            else
                c = SEC3_IN;
            break;
        case INO:
            if (c == SECO_LAST)
                state = OUT;
            else if (c == SECO_TO_3)
                state = IN3;
            else
                c = SECO_IN;
            break;
        }
    }
}

void glbBndPntLst(const char* title, const bndlinSP* bndP) {
    if (!dbgOn()) return;
    // The title is itself the format string and receives the point count as its one argument.
    dbgLine(title, bndP->npnt);
    for (int32_t i = 0; i < bndP->npnt; ++i) {
        const bndlinPnt& p = bndP->pntSP[i];
        dbgLine(bndsjis::kPntLst, i, p.pntA[0], p.pntA[1], p.pntA[2]);
    }
}

}  // namespace kq::bnd
