// Release of loop merge records.
#include "KQglbEdgInt.h"

using namespace kq::oe;

namespace {

// Releases an array of n loop merge records with what they hold, from the inside outwards: a
// boundary record's arrays, the record, the loop's pointer table, then the list itself. Blocks are
// freed one by one, so records whose arrays came from a MrgPool chunk do not belong here.
constexpr RsTrcDsc kDsc{74685, "KQglbFreMrgInf"};

}  // namespace

extern "C" int32_t KQglbFreMrgInf(int32_t n, lopMrgInf* list) {
    kq::Frame frm(kDsc);
    if (!list) return frm.ret(0);
    // A failing release is reported once; the rest is still released, so
    // that one bad block does not keep every record behind it.
    const char* bad = nullptr;
    auto rel = [&](void* p, const char* label) {
        if (p && RsMemFree(p) != 0 && !bad) bad = label;
    };
    for (int32_t i = 0; i < n; ++i) {
        lopMrgInf& L = list[i];
        if (!L.bndmrgInfSPP) continue;
        for (int32_t b = 0; b < L.numBnd; ++b) {
            bndMrgInf* m = L.bndmrgInfSPP[b];
            if (!m) continue;
            kq::dbgLine("%d/%d mrgInfSPP:%p, bndId:%d", b, L.numBnd, static_cast<void*>(m), m->bndId);
            // Partner records are printed as addresses and not read, since an earlier turn may
            // already have released them.
            for (int32_t k = 0; k < m->mrgnum && m->mrgInf && m->srfId; ++k)
                kq::dbgLine("%d mrgInfSPP:%p, srfId:%d", k, static_cast<void*>(m->mrgInf[k]), m->srfId[k]);
            rel(m->sdivflg, "RsMemFree sdivflg");
            rel(m->edivflg, "RsMemFree edivflg");
            rel(m->stPnt, "RsMemFree stPnt");
            rel(m->edPnt, "RsMemFree edPnt");
            rel(m->sdivprm, "RsMemFree sdivprm");
            rel(m->edivprm, "RsMemFree edivprm");
            rel(m->dist, "RsMemFree dist");
            rel(m->outflg, "RsMemFree outflg");
            rel(m->lopno, "RsMemFree lopno");
            rel(m->srfId, "RsMemFree srfId");
            rel(m->mrgInf, "RsMemFree mrgInf");
            rel(m, "RsMemFree bndmrgInf");
            L.bndmrgInfSPP[b] = nullptr;
        }
        kq::dbgLine("%d bndmrgInfSPP:%p", i, static_cast<void*>(L.bndmrgInfSPP));
        rel(L.bndmrgInfSPP, "RsMemFree bndmrgInfSPP");
        L.bndmrgInfSPP = nullptr;
    }
    // The list is released even when n is 0; the caller's copy of the pointer is stale afterwards.
    rel(list, "RsMemFree gsLopMrgInf");
    if (bad) return frm.ret(errIn(kDsc.name, -2, bad, -2));
    return frm.ret(0);
}
