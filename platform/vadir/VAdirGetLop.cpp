#include <cstring>

#include "pffault.h"
#include "rtsup.h"
#include "vadir.h"
#include "vadir_db.h"

namespace {

// Frees the items made so far and the array; the answer is not published.
void glbDropList(void** lst, size_t n) {
    if (!lst) return;
    VAdirWkFree01(static_cast<int32_t>(n), lst);
    RsMemFree(lst);
}

// Scratch record of one use: the use's edge and direction, nothing the
// library reads.
void* glbScratch(const vadb::Ent& e, const vadb::UseRec& u) {
    const size_t head = (sizeof(VAdirRec) + 7) & ~size_t{7};
    auto* r = static_cast<VAdirRec*>(RsMemCAlloc(VADIR_OWNER, head + 2 * sizeof(int32_t)));
    if (!r) return nullptr;
    auto* w = reinterpret_cast<int32_t*>(reinterpret_cast<unsigned char*>(r) + head);
    r->type = VADIR_TYP_EDGE;
    r->data = w;
    w[0] = vadb::idOf(e.fd, vadb::Kind::Edge, u.edge);
    w[1] = u.dirflg;
    return r;
}

// List B item: the use's uv curve with its arrays inside the same area.
void* glbLoopItem(const vadb::Ent& e, const vadb::UseRec& u) {
    const vadb::Pcurve& pc = u.pc;
    const size_t head = (sizeof(VAdirLopItm) + 7) & ~size_t{7};
    const size_t nd = pc.knt.size() + pc.cp.size();
    auto* it = static_cast<VAdirLopItm*>(RsMemCAlloc(VADIR_OWNER, head + nd * sizeof(double)));
    if (!it) return nullptr;
    auto* d = reinterpret_cast<double*>(reinterpret_cast<unsigned char*>(it) + head);
    it->magic = VADIR_LOP_MAGIC;
    it->edgId = vadb::idOf(e.fd, vadb::Kind::Edge, u.edge);
    it->dirflg = u.dirflg;
    it->kind = pc.kind;
    it->deg = pc.deg;
    it->wflg = pc.wflg;
    it->nknt = static_cast<int32_t>(pc.knt.size());
    it->ncp = static_cast<int32_t>(pc.cp.size() / (pc.wflg ? 3 : 2));
    std::memcpy(it->uv0, pc.uv0, sizeof it->uv0);
    std::memcpy(it->uv1, pc.uv1, sizeof it->uv1);
    it->kntA = d;
    it->cpA = d + pc.knt.size();
    if (!pc.knt.empty()) std::memcpy(it->kntA, pc.knt.data(), pc.knt.size() * sizeof(double));
    if (!pc.cp.empty()) std::memcpy(it->cpA, pc.cp.data(), pc.cp.size() * sizeof(double));
    return it;
}

}  // namespace

extern "C" KQPLAT_API int32_t VAdirGetLop(int32_t loop, int32_t* n, void*** listA, void*** listB) {
    int32_t sts = 0;
    if (n) *n = 0;
    if (listA) *listA = nullptr;
    if (listB) *listB = nullptr;
    if (PfFault("VAdirGetLop", loop, &sts)) return sts;
    if (!n || !listA || !listB) return VADIR_ERR_ARG;

    vadb::Ent e = vadb::find(loop);
    if (e.kind != vadb::Kind::Loop) return VADIR_ERR_NOREC;
    const std::vector<vadb::UseRec>& uses = e.f->loops[e.idx].uses;
    const size_t cnt = uses.size();

    // The two pointer arrays.
    void** a = static_cast<void**>(RsMemCAlloc(VADIR_OWNER, cnt * sizeof(void*)));
    void** b = static_cast<void**>(RsMemCAlloc(VADIR_OWNER, cnt * sizeof(void*)));
    if (!a || !b) {
        RsMemFree(a);
        RsMemFree(b);
        return VADIR_ERR_MEM;
    }

    // One scratch record and one loop item per use, in loop order.
    for (size_t i = 0; i < cnt; ++i) {
        a[i] = glbScratch(e, uses[i]);
        b[i] = a[i] ? glbLoopItem(e, uses[i]) : nullptr;
        if (!a[i] || !b[i]) {
            glbDropList(a, i + 1);
            glbDropList(b, i + 1);
            return VADIR_ERR_MEM;
        }
    }
    *n = static_cast<int32_t>(cnt);
    *listA = a;
    *listB = b;
    return VADIR_OK;
}
