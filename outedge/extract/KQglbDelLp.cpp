// The result record rebuilt from the extracted loops.
#include <algorithm>
#include <vector>

#include "KQglbEdgInt.h"
#include "KQglbNest.h"
#include "entsup.h"
#include "fk.h"

namespace {
constexpr RsTrcDsc kDsc{74597, "KQglbDelLp"};

int32_t glbErr(int32_t sts, const char* label, int32_t rc) { return kq::oe::errIn(kDsc.name, sts, label, rc); }

// Releases the list entries and the list array; the first failure's label.
const char* glbFreeList(outidx* list) {
    const char* bad = nullptr;
    for (int32_t k = 0; list->lops && k < list->nlops; ++k) {
        if (RsMemFree(list->lops[k]) != 0 && !bad) bad = "RsMemFree lop";
        list->lops[k] = nullptr;
    }
    if (RsMemFree(list->lops) != 0 && !bad) bad = "RsMemFree lops";
    list->lops = nullptr;
    list->nlops = 0;
    return bad;
}

// A loop keeps its boundary order when its orientation fits its class:
// outer loops counter-clockwise, holes clockwise.
bool glbReversed(const newlp& e) {
    return (e.IOflg == LPCLS_OUTER && e.dir == LPDIR_CW) || (e.IOflg == LPCLS_HOLE && e.dir == LPDIR_CCW);
}

// Releases a new record that was not handed out (point arrays, boundary
// arrays, loop array, record); nothing in it belongs to the old one yet.
void glbDropNew(OutEdg* ne) {
    for (int32_t l = 0; ne->lopSP && l < ne->numLop; ++l) {
        EdgLop& d = ne->lopSP[l];
        for (int32_t b = 0; d.bndSP && b < d.numBnd; ++b) RsMemFree(d.bndSP[b].pntsSP);
        RsMemFree(d.bndSP);
    }
    RsMemFree(ne->lopSP);
    RsMemFree(ne);
}

// Every area of the new record, reversed point arrays included, before
// anything moves out of the old one.
int32_t glbAllocNew(const outidx& list, OutEdg** neP) {
    auto* ne = static_cast<OutEdg*>(RsMemCAlloc(kDsc.trcno, sizeof(OutEdg)));
    if (!ne) return glbErr(DELLP_MEM, "RsMemAlloc wkinf", 0);
    ne->lopSP = static_cast<EdgLop*>(RsMemCAlloc(kDsc.trcno, sizeof(EdgLop) * static_cast<size_t>(list.nlops)));
    if (!ne->lopSP) {
        glbDropNew(ne);
        return glbErr(DELLP_MEM, "RsMemAlloc wklop", 0);
    }
    ne->numLop = list.nlops;
    for (int32_t k = 0; k < list.nlops; ++k) {
        const EdgLop& s = *list.lops[k]->lopSP;
        EdgLop& d = ne->lopSP[k];
        if (s.numBnd > 0) {
            d.bndSP = static_cast<EdgBnd*>(RsMemCAlloc(kDsc.trcno, sizeof(EdgBnd) * static_cast<size_t>(s.numBnd)));
            if (!d.bndSP) {
                glbDropNew(ne);
                return glbErr(DELLP_MEM, "RsMemAlloc wkbnd", 0);
            }
        }
        d.numBnd = s.numBnd;
        if (!glbReversed(*list.lops[k])) continue;
        for (int32_t j = 0; j < s.numBnd; ++j) {
            const EdgBnd& sb = s.bndSP[s.numBnd - 1 - j];
            if (sb.bndId == 0 || sb.numPnt <= 0 || !sb.pntsSP) continue;
            d.bndSP[j].pntsSP = static_cast<edgPnt*>(RsMemAlloc(kDsc.trcno, sizeof(edgPnt) * static_cast<size_t>(sb.numPnt)));
            if (!d.bndSP[j].pntsSP) {
                glbDropNew(ne);
                return glbErr(DELLP_MEM, "RsMemAlloc pnts", 0);
            }
        }
    }
    *neP = ne;
    return 0;
}

// Moves loop s into d (whose arrays exist), reversed when asked.
void glbMove(EdgLop& s, EdgLop& d, bool rev) {
    d.numSrf = s.numSrf;
    d.srfId = s.srfId;
    s.srfId = nullptr;
    s.numSrf = 0;
    std::copy(s.box, s.box + 6, d.box);
    const int32_t n = s.numBnd;
    for (int32_t j = 0; j < n; ++j) {
        EdgBnd& sb = s.bndSP[rev ? n - 1 - j : j];
        EdgBnd& db = d.bndSP[j];
        db.bndId = sb.bndId;
        if (!rev) {
            db.numPnt = sb.numPnt;
            db.pntsSP = sb.pntsSP;
            sb.pntsSP = nullptr;
        } else if (db.pntsSP) {
            db.numPnt = sb.numPnt;
            std::reverse_copy(sb.pntsSP, sb.pntsSP + sb.numPnt, db.pntsSP);
        }
        db.ycvSP = sb.ycvSP;
        sb.ycvSP = nullptr;
        if (rev && db.ycvSP) kq::oe::reverseTrim(db.ycvSP);
    }
    if (kq::dbgOn()) {
        kq::dbgLine("$$%% PLY START");
        for (int32_t j = 0; j < n; ++j)
            for (int32_t i = 0; d.bndSP[j].pntsSP && i < d.bndSP[j].numPnt; ++i) {
                const double* p = d.bndSP[j].pntsSP[i].pnt;
                kq::dbgLine("C %10.5f %10.5f %10.5f", p[0], p[1], p[2]);
            }
        kq::dbgLine("$$%% PLY END");
    }
}

void glbTraceNew(const OutEdg* ne) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("after numlp:%d", ne->numLop);
    for (int32_t l = 0; l < ne->numLop; ++l) {
        const EdgLop& d = ne->lopSP[l];
        kq::dbgLine("numSrf: %d", d.numSrf);
        for (int32_t i = 0; i < d.numSrf; ++i) kq::dbgLine("srfId: %d", d.srfId[i]);
        kq::dbgLine("numBnd: %d", d.numBnd);
        for (int32_t j = 0; j < d.numBnd; ++j) {
            const EdgBnd& b = d.bndSP[j];
            kq::dbgLine("bndId: %d, pntsSP: %p, ycvSP:%p", b.bndId, static_cast<void*>(b.pntsSP), static_cast<void*>(b.ycvSP));
            if (b.ycvSP) EsDspCrv(kDsc.trcno, "TORMELA", b.ycvSP);
        }
    }
}
}  // namespace

extern "C" int32_t KQglbDelLp(int32_t flag, Tree* root, OutEdg** edg) {
    kq::Frame frm(kDsc);
    if (!root || !edg) return frm.ret(DELLP_OK);

    // The kept loops, depth first; the tree is consumed.
    outidx list{};
    if (int32_t rc = KQglbExtLp(flag, root, &list); rc != 0) {
        glbFreeList(&list);
        if (rc == EXTLP_FREE) return frm.ret(kq::oe::errCallee(kDsc.name, DELLP_EXTRACT, "KQglbExtLp", rc));
        return frm.ret(glbErr(DELLP_EXTRACT, "KQglbExtLp", rc));
    }
    kq::dbgLine("after nlops:%d", list.nlops);

    // Nothing kept: the record goes.
    if (list.nlops == 0) {
        glbFreeList(&list);
        if (int32_t rc = KQglbFreOutEdg(*edg); rc != 0) return frm.ret(glbErr(DELLP_FREE, "KQglbFreOutEdg edgInf", rc));
        *edg = nullptr;
        return frm.ret(DELLP_NOLOOP);
    }

    // The whole new record first: a failure leaves the host's record whole.
    OutEdg* ne = nullptr;
    if (int32_t rc = glbAllocNew(list, &ne); rc != 0) {
        glbFreeList(&list);
        return frm.ret(rc);
    }
    double box[6];
    kq::oe::boxInit(box);
    for (int32_t k = 0; k < list.nlops; ++k) {
        EdgLop& s = *list.lops[k]->lopSP;
        glbMove(s, ne->lopSP[k], glbReversed(*list.lops[k]));
        kq::oe::boxAdd(box, s.box);
        list.lops[k]->lopSP = nullptr;
    }
    std::copy(box, box + 6, ne->box);
    glbTraceNew(ne);

    // From here the host holds the new record; what fails to be released
    // is reported but no longer takes the loops away.
    OutEdg* old = *edg;
    *edg = ne;
    const char* bad = glbFreeList(&list);
    if (int32_t rc = KQglbFreOutEdg(old); rc != 0) {
        // The release stopped at the area it could not release; the rest
        // of the old record goes on a second pass.
        KQglbFreOutEdg(old);
        if (!bad) bad = "KQglbFreOutEdg edgInf";
    }
    if (bad) return frm.ret(glbErr(DELLP_FREE, bad, -2));
    return frm.ret(DELLP_OK);
}
