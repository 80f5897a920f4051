// Release of a tree node with its subtree.
#include "KQglbEdgInt.h"

namespace {
constexpr RsTrcDsc kDsc{567454, "KQglbDelTree"};

int32_t glbErr(const char* label, int32_t rc) {
    return kq::oe::errIn(kDsc.name, TREE_FREE, label, rc);
}
}  // namespace

extern "C" int32_t KQglbDelTree(Tree* node) {
    kq::Frame frm(kDsc);
    if (!node) return frm.ret(TREE_OK, "status = ");
    kq::dbgLine("nodeSP:%p childnum:%d", static_cast<void*>(node), node->childnum);
    // Children first, each slot cleared once it is gone, so that a failure
    // leaves a tree that can be released again.
    for (int32_t i = 0; node->children && i < node->childnum; ++i) {
        if (!node->children[i]) continue;
        if (int32_t rc = KQglbDelTree(node->children[i]); rc != 0) return frm.ret(glbErr("KQglbDelTree", rc), "status = ");
        node->children[i] = nullptr;
    }
    if (int32_t rc = RsMemFree(node->children); rc != 0) return frm.ret(glbErr("RsMemFree children", rc), "status = ");
    node->children = nullptr;
    node->childnum = 0;
    if (int32_t rc = RsMemFree(node->pnts); rc != 0) return frm.ret(glbErr("RsMemFree pnts", rc), "status = ");
    node->pnts = nullptr;
    node->npnts = 0;
    node->lopSP = nullptr;
    if (int32_t rc = RsMemFree(node); rc != 0) return frm.ret(glbErr("RsMemFree node", rc), "status = ");
    return frm.ret(TREE_OK, "status = ");
}
