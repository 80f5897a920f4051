// Release of the edge information.
#include "KQglbEdgInt.h"
#include "entsup.h"

namespace {
constexpr RsTrcDsc kDsc{74589, "KQglbFreEdgInf"};

int32_t glbFreeErr(const char* label, int32_t rc) {
    return kq::oe::errIn(kDsc.name, SFINF_FREE, label, rc, "error");
}
}  // namespace

extern "C" int32_t KQglbFreEdgInf(int32_t numGrpSrf, edgGSfInf* gsf) {
    kq::Frame frm(kDsc);
    if (!gsf) return frm.ret(SFINF_OK);
    for (int32_t g = 0; g < numGrpSrf; ++g) {
        edgGSfInf& G = gsf[g];
        for (int32_t l = 0; G.lopSP && l < G.numLop; ++l) {
            edgLopInf& L = G.lopSP[l];
            for (int32_t b = 0; L.bndSP && b < L.numBnd; ++b) {
                edgBndInf& B = L.bndSP[b];
                if (B.ycvSP) {
                    EsFreeCrv(B.ycvSP);
                    B.ycvSP = nullptr;
                }
                if (int32_t rc = RsMemFree(B.pntsSP); rc != 0)
                    return frm.ret(glbFreeErr("RsMemFree pntsSP", rc));
                B.pntsSP = nullptr;
            }
            if (int32_t rc = RsMemFree(L.bndSP); rc != 0) return frm.ret(glbFreeErr("RsMemFree Bnd", rc));
            L.bndSP = nullptr;
        }
        if (int32_t rc = RsMemFree(G.lopSP); rc != 0) return frm.ret(glbFreeErr("RsMemFree Lop", rc));
        G.lopSP = nullptr;
    }
    if (int32_t rc = RsMemFree(gsf); rc != 0) return frm.ret(glbFreeErr("RsMemFree GSf", rc));
    return frm.ret(SFINF_OK);
}
