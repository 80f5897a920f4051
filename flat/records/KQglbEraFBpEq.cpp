// Removal of repeated points from a closed line.
#include "KQglbFltWrk.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_ERAFBPEQ, "KQglbEraFBpEq"};

void glbSnap(const blnInf* ln) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("### blnInfSP Info. snap ###");
    kq::dumpI("numPnt", ln->numPnt);
    for (int32_t k = 0; ln->pntSP && k < ln->numPnt; ++k)
        kq::dbgLine("    P(%5d) %12.6f,%12.6f%12.6f [%d]", k + 1, ln->pntSP[k].x, ln->pntSP[k].y,
                    ln->pntSP[k].z, ln->pntSP[k].flag);
}

void glbVanish(blnInf* ln) {
    RsMemFree(ln->pntSP);
    ln->pntSP = nullptr;
    ln->numPnt = 0;
    kq::dbgLine("KQglbEraFBpEq:Tenretsu Shoumetsu");
}

double* xyz(fpt& p) { return &p.x; }
}  // namespace

extern "C" KQGLB_API int32_t KQglbEraFBpEq(blnInf* line, double dist2) {
    kq::Frame f(kDsc);
    glbSnap(line);
    if (line->numPnt < 4 || !line->pntSP) {
        glbVanish(line);
        return f.ret(ERAFBPEQ_VANISHED);
    }
    fpt* p = line->pntSP;
    // Keep a point when it lies at least the distance from the last kept
    // one; a dropped border point hands its flag to the point kept before.
    int32_t kept = 1;
    int32_t carried = p[0].flag;
    double mn[3] = {1e10, 1e10, 1e10}, mx[3] = {-1e10, -1e10, -1e10};
    for (int32_t i = 1; i < line->numPnt; ++i) {
        if (kq::vec::dist2(xyz(p[i]), xyz(p[kept - 1])) >= dist2) {
            p[kept - 1].flag = carried;
            p[kept] = p[i];
            carried = p[i].flag;
            for (int k = 0; k < 3; ++k) {
                const double v = xyz(p[kept])[k];
                if (v < mn[k]) mn[k] = v;
                if (v > mx[k]) mx[k] = v;
            }
            ++kept;
        } else if (p[i].flag == FPT_BORDER) {
            carried = FPT_BORDER;
        }
    }
    // The line stays exactly closed
    p[kept - 1] = p[0];
    if (kept < 4) {
        glbVanish(line);
        return f.ret(ERAFBPEQ_VANISHED);
    }
    line->numPnt = kept;
    kq::vec::copy3(mn, line->minA);
    kq::vec::copy3(mx, line->maxA);
    glbSnap(line);
    return f.ret(ERAFBPEQ_KEPT);
}
