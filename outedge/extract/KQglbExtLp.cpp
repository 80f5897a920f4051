// Extraction of the kept loops from the classified tree, depth first.
#include "KQglbEdgInt.h"
#include "vadir.h"

namespace {
constexpr RsTrcDsc kDsc{567453, "KQglbExtLp"};

int32_t glbErr(int32_t sts, const char* label, int32_t rc) {
    return kq::fail(sts, "\n### %s ERROR(%d): in %s error sts=%d##\n", kDsc.name, sts, label, rc);
}

void glbPrtOne(uint32_t cad, int32_t id) {
    std::printf("    >>> db=%8.8x file=%8.8d\n", cad, id);
}

// The CAD ids of a surface, or of every member of a group surface. Nothing
// it asks can fail it: an unanswered question prints what it has.
int32_t glbPrtCadId(int32_t id) {
    int32_t typ = 0;
    uint32_t cad = 0;
    if (VAdirInqTyp(id, &typ) == 0 && typ == VADIR_TYP_GROUP) {
        VAdirRec* rec = nullptr;
        if (VAdirGetGeo(id, 1, &rec) != 0 || !rec) return 0;
        const auto* g = static_cast<const VAdirGrpDat*>(rec->data);
        std::printf("    ### grpsrfID=%8.8d\n", id);
        for (int32_t i = 0; g && g->ids && i < g->count; ++i) {
            cad = 0;
            VAdirInqCadId(g->ids[i], &cad);
            glbPrtOne(cad, g->ids[i]);
        }
        RsMemFree(rec);
        return 0;
    }
    VAdirInqCadId(id, &cad);
    glbPrtOne(cad, id);
    return 0;
}

// The warning of a loop of other surfaces lying inside a loop.
void glbWarn(int32_t flag, const EdgLop* L) {
    std::printf("\n### WARNING : More surfaces area on more surfaces. ###\n");
    for (int32_t i = 0; L && L->srfId && i < L->numSrf; ++i) {
        if (flag == 0) {
            glbPrtCadId(L->srfId[i]);
        } else {
            uint32_t cad = 0;
            VAdirInqCadId(L->srfId[i], &cad);
            glbPrtOne(cad, L->srfId[i]);
        }
    }
    std::fflush(stdout);
}

// A coincident loop of other surfaces: its surfaces join those of the
// loop it lies in.
int32_t glbJoinSrf(EdgLop* to, const EdgLop* from) {
    if (!to || !from || from->numSrf <= 0 || !from->srfId) return 0;
    const int32_t sum = to->numSrf + from->numSrf;
    kq::dbgLine("cur-numSrf:%d + top-numSrf:%d", to->numSrf, from->numSrf);
    auto* ids = static_cast<int32_t*>(to->srfId ? RsMemRealloc(to->srfId, sizeof(int32_t) * static_cast<size_t>(sum))
                                                : RsMemAlloc(kDsc.trcno, sizeof(int32_t) * static_cast<size_t>(sum)));
    if (!ids) return glbErr(EXTLP_MEM, "RsMemRealloc top-srfId", 0);
    for (int32_t i = 0; i < from->numSrf; ++i) ids[to->numSrf + i] = from->srfId[i];
    to->srfId = ids;
    to->numSrf = sum;
    kq::dbgLine("sum-numsrf:%d", sum);
    return 0;
}

// One more entry {dir, class, loop} at the end of the list.
int32_t glbAppend(outidx* list, const Tree* c) {
    auto* e = static_cast<newlp*>(RsMemAlloc(kDsc.trcno, sizeof(newlp)));
    if (!e) return glbErr(EXTLP_MEM, "RsMemAlloc newlp", 0);
    *e = newlp{c->dir, c->IOflg, c->lopSP};
    const size_t n = static_cast<size_t>(list->nlops) + 1;
    auto* a = static_cast<newlp**>(list->lops ? RsMemRealloc(list->lops, sizeof(newlp*) * n)
                                              : RsMemAlloc(kDsc.trcno, sizeof(newlp*)));
    if (!a) {
        RsMemFree(e);
        return glbErr(EXTLP_MEM, "RsMem(Re)alloc lops", 0);
    }
    list->lops = a;
    list->lops[list->nlops++] = e;
    kq::dbgLine("newlpSP(%p) ->dir:%d IOflg:%d", static_cast<void*>(e), e->dir, e->IOflg);
    return 0;
}

// One child of cur: kept (with its subtree extracted) or dropped.
int32_t glbOne(int32_t flag, Tree* cur, Tree* c, outidx* list) {
    kq::dbgLine("curSP:%p(%d) IOflg:%d pairNo:%d", static_cast<void*>(c), c->lopNo, c->IOflg, c->pairNo);
    bool keep = false;
    if (c->IOflg == LPCLS_OTHERSRF) {
        glbWarn(flag, c->lopSP);
        if (c->pairNo != 0)
            if (int32_t rc = glbJoinSrf(cur->lopSP, c->lopSP); rc != 0) return rc;
    } else if (c->IOflg != LPCLS_SMALL && c->pairNo == 0) {
        keep = true;
    }
    if (!keep) {
        if (int32_t rc = KQglbDelTree(c); rc != 0) return glbErr(EXTLP_FREE, "KQglbDelTree", rc);
        return 0;
    }
    if (int32_t rc = glbAppend(list, c); rc != 0) return rc;
    if (int32_t rc = KQglbExtLp(flag, c, list); rc != 0) return glbErr(EXTLP_SUB, "KQglbExtLp", rc);
    c->lopSP = nullptr;
    if (int32_t rc = RsMemFree(c->pnts); rc != 0) return glbErr(EXTLP_FREE, "RsMemFree child-pnts", rc);
    c->pnts = nullptr;
    if (int32_t rc = RsMemFree(c); rc != 0) return glbErr(EXTLP_FREE, "RsMemFree child", rc);
    return 0;
}
}  // namespace

extern "C" int32_t KQglbExtLp(int32_t flag, Tree* cur, outidx* list) {
    kq::Frame frm(kDsc);
    if (!cur || !list) return frm.ret(EXTLP_OK);
    kq::dbgLine("curSP:%p outidxSP:%p", static_cast<void*>(cur), static_cast<void*>(list));
    kq::dbgLine("childnum:%d", cur->childnum);
    int32_t sts = EXTLP_OK;
    for (int32_t i = 0; cur->children && i < cur->childnum; ++i) {
        Tree* c = cur->children[i];
        if (!c) continue;
        if (sts == EXTLP_OK) {
            sts = glbOne(flag, cur, c, list);
            // A node that failed part way still holds what was not released.
            if (sts != EXTLP_OK) KQglbDelTree(c);
        } else {
            // After a failure the rest goes unread, so that nothing is held.
            KQglbDelTree(c);
        }
        cur->children[i] = nullptr;
    }
    if (int32_t rc = RsMemFree(cur->children); rc != 0) {
        if (sts == EXTLP_OK) sts = glbErr(EXTLP_FREE, "RsMemFree child", rc);
    } else {
        cur->children = nullptr;
        cur->childnum = 0;
    }
    return frm.ret(sts);
}
