// De-gouging of a boundary line: points where the line doubles back, in
// space or in a face's parameters, are removed.
#include <cstring>

#include "KQglbBnd.h"
#include "KQglbBndSjis.h"
#include "KQglbMdl.h"
#include "KQglbMem.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77764, "KQglbMdlBndAs"};

double glbUvDot(const double* a, const double* b, const double* c) {
    return (b[0] - a[0]) * (c[0] - b[0]) + (b[1] - a[1]) * (c[1] - b[1]);
}

// Whether cur doubles back between prev and next.
bool glbGouge(const bndlinPnt& pv, const bndlinPnt& cu, const bndlinPnt& nx) {
    double d = kq::bnd::dot3(pv.tanA, cu.tanA);
    if (d < 0.0) {
        kq::dbgLine(kq::bndsjis::kGauPnt, cu.pntA[0], cu.pntA[1], cu.pntA[2], d);
        return true;
    }
    if (pv.lsflg == 1 && cu.lsflg == 1 && nx.lsflg == 1) {
        d = glbUvDot(pv.lsprm, cu.lsprm, nx.lsprm);
        if (d < 0.0) {
            kq::dbgLine(kq::bndsjis::kGauUVL, cu.lsprm[0], cu.lsprm[1], d);
            return true;
        }
    }
    if (pv.rsflg == 1 && cu.rsflg == 1 && nx.rsflg == 1) {
        d = glbUvDot(pv.rsprm, cu.rsprm, nx.rsprm);
        if (d < 0.0) {
            kq::dbgLine(kq::bndsjis::kGauUVR, cu.rsprm[0], cu.rsprm[1], d);
            return true;
        }
    }
    return false;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbMdlBndAs(bndlinSP* bndP, double* tolA) {
    kq::Frame frame(kDsc);
    kq::dumpD("tolA", tolA, 2, 2);
    int32_t n = bndP->npnt;
    if (n < 2) return frame.ret(MDLBNDAS_FEW);
    if (n < 4) return frame.ret(MDLBNDAS_OK);
    kq::bnd::glbBndPntLst(kq::bndsjis::kOrgCnt, bndP);

    // Keep marks.
    auto keep = kq::rsAlloc<uint8_t>(kDsc.trcno, static_cast<size_t>(n), true);
    if (!keep) return frame.ret(MDLBNDAS_NOMEM);
    uint8_t* k = keep.get();
    std::memset(k, 1, static_cast<size_t>(n));

    // Walk the line; a removed point leaves prev where it was. Section
    // ends stay: the normalisation needs them to open and close sections.
    const bndlinPnt* p = bndP->pntSP;
    int32_t prev = 0, removed = 0;
    for (int32_t cur = 1; cur + 1 < n; ++cur) {
        if (!kq::bnd::secEnd(p[cur].outflg) && glbGouge(p[prev], p[cur], p[cur + 1])) {
            k[cur] = 0;
            ++removed;
        } else {
            prev = cur;
        }
    }

    // More marked than would remain: the marked points are the line.
    if (removed > 0 && n - removed < removed) {
        int32_t after = 0;
        for (int32_t i = 1; i + 1 < n; ++i) {
            if (kq::bnd::secEnd(p[i].outflg)) continue;
            k[i] = k[i] ? 0 : 1;
            if (!k[i]) ++after;
        }
        kq::dbgLine(kq::bndsjis::kTooMany, removed, after);
        removed = after;
    }
    if (n - removed == 2) {
        k[n / 2] = 1;
        --removed;
    }

    // The kept points in a new array.
    if (removed > 0) {
        int32_t m = n - removed;
        auto arr = kq::rsAlloc<bndlinPnt>(kDsc.trcno, static_cast<size_t>(m) + 1, true);
        if (!arr) return frame.ret(MDLBNDAS_NOMEM);
        int32_t j = 0;
        for (int32_t i = 0; i < n; ++i)
            if (k[i]) arr.get()[j++] = p[i];
        kq::bnd::relink(arr.get(), m);
        RsMemFree(bndP->pntSP);
        bndP->pntSP = arr.release();
        bndP->npnt = m;
    }
    kq::bnd::glbBndPntLst(kq::bndsjis::kFixCnt, bndP);
    return frame.ret(MDLBNDAS_OK);
}
