// Same surfaces, and a small or thin loop.
#include "KQglbEdgInt.h"
#include "KQglbMem.h"

namespace {
// Compares the surface ids of two loops and then judges the size of the inner one. Differing ids
// give CHKSFEXT_OTHER before any size is looked at, so a tiny loop on other surfaces is still
// OTHER; KQglbChkLp turns the answer into the class of a child loop.
constexpr RsTrcDsc kDsc{74843, "KQglbChkSfExt"};

int32_t glbErr(int32_t sts, const char* label, int32_t rc) {
    return kq::fail(sts, "\n### %s ERROR(%d) in %s return sts=%d##\n", kDsc.name, sts, label, rc);
}

// Marks in flg every id of a that occurs in b; true when every id is marked.
bool glbMarkAll(const EdgLop* a, const EdgLop* b, int32_t* flg) {
    // flg must come in zeroed, as an entry already set is taken as found and not compared.
    bool all = true;
    for (int32_t i = 0; i < a->numSrf; ++i) {
        for (int32_t j = 0; j < b->numSrf && !flg[i]; ++j) flg[i] = a->srfId[i] == b->srfId[j];
        all = all && flg[i];
    }
    return all;
}
}  // namespace

extern "C" int32_t KQglbChkSfExt(double minlop, double mintol, const EdgLop* otlop, const EdgLop* inlop,
                                 int32_t numPnt, const double* pnts) {
    kq::Frame frm(kDsc);
    kq::dbgLine("minlop:%f mintol:%f", minlop, mintol);
    // A missing loop or id list counts as having no ids: two such loops match, while one against a
    // loop with ids is OTHER.
    const EdgLop none{};
    const EdgLop* ot = otlop && otlop->srfId ? otlop : &none;
    const EdgLop* in = inlop && inlop->srfId ? inlop : &none;
    if (ot->numSrf != in->numSrf) return frm.ret(CHKSFEXT_OTHER);

    // The same ids both ways (a list may name an id twice).
    if (ot->numSrf > 0) {
        const size_t n = static_cast<size_t>(ot->numSrf);
        int32_t* otflg = static_cast<int32_t*>(RsMemCAlloc(kDsc.trcno, sizeof(int32_t) * n));
        if (!otflg) return frm.ret(glbErr(CHKSFEXT_MEM, "RsMemAlloc otflg", 0));
        int32_t* inflg = static_cast<int32_t*>(RsMemCAlloc(kDsc.trcno, sizeof(int32_t) * n));
        if (!inflg) {
            RsMemFree(otflg);
            return frm.ret(glbErr(CHKSFEXT_MEM, "RsMemAlloc inflg", 0));
        }
        // Both directions are needed because ids may repeat: all of {1,1,2} occur in {1,2,3}, but
        // 3 is missing the other way. The single & runs both calls, so both flag lists are
        // complete for the trace.
        const bool same = glbMarkAll(ot, in, otflg) & glbMarkAll(in, ot, inflg);
        for (int32_t i = 0; i < ot->numSrf; ++i) kq::dbgLine("otflg:%d inflg:%d", otflg[i], inflg[i]);
        // Both released before a failure is reported, and it is reported once.
        const int32_t r1 = RsMemFree(otflg), r2 = RsMemFree(inflg);
        if (r1 != 0) return frm.ret(glbErr(CHKSFEXT_FREE, "RsMemFree otflg", r1));
        if (r2 != 0) return frm.ret(glbErr(CHKSFEXT_FREE, "RsMemFree inflg", r2));
        if (!same) return frm.ret(CHKSFEXT_OTHER);
    }
    // Without points there is no size to judge, and matching ids alone decide.
    if (numPnt <= 0 || !pnts) return frm.ret(CHKSFEXT_SAME);

    const double area = std::fabs(KQglbSqr(numPnt, pnts));
    kq::dbgLine("minlop = %.16f Area = %.16f", minlop, area);
    if (area <= minlop) return frm.ret(CHKSFEXT_SMALL);
    if (mintol != 0.0) {
        double per = 0.0;
        for (int32_t i = 0; i + 1 < numPnt; ++i) per += kq::oe::dist3(pnts + 3 * i, pnts + 3 * i + 3);
        // Half the perimeter times the tolerance is about the area of a strip that wide. A strip
        // of 100 by 0.5 has perimeter 201, so mintol = 1.0 gives 100.5 against an area of 50, and
        // the loop is small.
        const double minarea = per * 0.5 * mintol;
        kq::dbgLine("minarea = %.16f Area = %.16f", minarea, area);
        if (minarea > minlop && minarea >= area) return frm.ret(CHKSFEXT_SMALL);
    }
    return frm.ret(CHKSFEXT_SAME);
}
