// Release of the edge information.
#include "KQglbEdgInt.h"
#include "entsup.h"

namespace {
constexpr RsTrcDsc kDsc{74589, "KQglbFreEdgInf"};

// One release: a failing one is reported and leaves its area held, the
// others go on, so that only the failing areas stay.
void glbFree(void* p, const char* label, int32_t* sts) {
    if (int32_t rc = RsMemFree(p); rc != 0) *sts = kq::oe::errIn(kDsc.name, SFINF_FREE, label, rc, "error");
}
}  // namespace

extern "C" int32_t KQglbFreEdgInf(int32_t numGrpSrf, edgGSfInf* gsf) {
    kq::Frame frm(kDsc);
    if (!gsf) return frm.ret(SFINF_OK);
    int32_t sts = SFINF_OK;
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
                glbFree(B.pntsSP, "RsMemFree pntsSP", &sts);
                B.pntsSP = nullptr;
            }
            glbFree(L.bndSP, "RsMemFree Bnd", &sts);
            L.bndSP = nullptr;
        }
        glbFree(G.lopSP, "RsMemFree Lop", &sts);
        G.lopSP = nullptr;
    }
    glbFree(gsf, "RsMemFree GSf", &sts);
    return frm.ret(sts);
}
