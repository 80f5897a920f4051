// One polyline point or section point from the arena, unlinked.
#include "KQglbBdInt.h"

namespace {
const RsTrcDsc kDsc = {78402, "KQglbBdPntCre"};
}

// Null pntA or vecA leaves those coordinates at zero, because the arena clears the bytes it
// serves; outflg starts at 0 the same way. For a section point prm, cretyp, addpos and vecA are
// traced but not stored. The caller links the point, for instance with KQglbBdPntAdd, and never
// frees it singly.
extern "C" int32_t KQglbBdPntCre(memctr* ctr, int32_t pnttyp, int32_t cretyp, int32_t addpos,
                                 double prm, double* pntA, double* vecA, void** out) {
    kq::Frame frm(kDsc);
    kq::dumpI("pnttyp", pnttyp);
    kq::dumpI("cretyp", cretyp);
    kq::dumpI("addpos", addpos);
    kq::dumpD("prm", prm);
    if (pntA) kq::dumpD("pntA", pntA, 3, 3);
    if (vecA) kq::dumpD("vecA", vecA, 3, 3);
    if (out) *out = nullptr;
    // With other types refused here, the else branches below can take BD_PNT_ITP for granted.
    if ((pnttyp != BD_PNT_PLY && pnttyp != BD_PNT_ITP) || !out) return frm.ret(BDPNTCRE_ARG);
    void* mem = nullptr;
    const uint32_t size = pnttyp == BD_PNT_PLY ? sizeof(plyPnt) : sizeof(itpPnt);
    if (KQglbBdMemCtr(ctr, BD_MEM_GET, size, &mem) != 0) return frm.ret(BDPNTCRE_NOMEM);
    if (pnttyp == BD_PNT_PLY) {
        auto* p = static_cast<plyPnt*>(mem);
        p->prev = p->next = nullptr;
        p->cretyp = cretyp;
        p->addpos = addpos;
        p->angFlg = 0;
        p->prm = prm;
        if (pntA) kq::bd::copy3(pntA, p->pntA);
        if (vecA) kq::bd::copy3(vecA, p->vecA);
    } else {
        auto* p = static_cast<itpPnt*>(mem);
        p->prev = p->next = nullptr;
        if (pntA) kq::bd::copy3(pntA, p->pntA);
    }
    *out = mem;
    return frm.ret(BDPNTCRE_OK);
}
