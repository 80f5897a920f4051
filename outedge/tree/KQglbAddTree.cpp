// Insertion of a loop node into the containment tree.
#include "KQglbEdgInt.h"

namespace {
constexpr RsTrcDsc kDsc{567451, "KQglbAddTree"};

int32_t glbErr(int32_t sts, const char* label, int32_t rc) {
    return kq::fail(sts, "\n### %s ERROR(%d): in %s error sts=%d##\n", kDsc.name, sts, label, rc);
}

// One more slot in a node's child array (made when it has none).
bool glbGrow(Tree* t) {
    const size_t n = static_cast<size_t>(t->childnum) + 1;
    auto* a = static_cast<Tree**>(t->children ? RsMemRealloc(t->children, sizeof(Tree*) * n)
                                              : RsMemCAlloc(kDsc.trcno, sizeof(Tree*)));
    if (!a) return false;
    t->children = a;
    return true;
}
}  // namespace

extern "C" int32_t KQglbAddTree(const double* tolA, double tolLen, Tree* top, Tree* node) {
    kq::Frame frm(kDsc);
    if (!tolA || !top || !node) return frm.ret(TREE_OK);
    kq::dbgLine("tolA:%f,%f topSP:%p, treeSP:%p", tolA[0], tolA[1], static_cast<void*>(top), static_cast<void*>(node));
    kq::dbgLine("topSP->childnum:%d childrenSPP:%p\n", top->childnum, static_cast<void*>(top->children));
    KQglbSnpTree(1, top);
    KQglbSnpTree(1, node);

    // From the last child down, so that removing one never skips another.
    int32_t porc = 0, moved = 0;
    for (int32_t i = top->childnum - 1; i >= 0; --i) {
        Tree* c = top->children[i];
        const int32_t r = KQglbLpInOt(tolA, tolLen, node, c);
        if (kq::dbgOn()) kq::dbgLine("LoopInout %p - %p is %d", static_cast<void*>(node), static_cast<void*>(c), r);
        if (r < 0) return frm.ret(glbErr(TREE_INOUT, "KQglbLpInOt", r));
        if (r == LPINOT_1IN2) {
            if (int32_t rc = KQglbAddTree(tolA, tolLen, c, node); rc != 0) return frm.ret(glbErr(TREE_ADD, "KQglbAddTree", rc));
            porc = 1;
            break;
        }
        if (r == LPINOT_2IN1) {
            // c moves under the new node.
            if (!glbGrow(node)) return frm.ret(glbErr(TREE_MEM, "RsMem(Re)alloc child", 0));
            node->children[node->childnum++] = c;
            c->parent = node;
            for (int32_t k = i; k + 1 < top->childnum; ++k) top->children[k] = top->children[k + 1];
            top->children[--top->childnum] = nullptr;
            ++moved;
            porc = 2;
        }
    }
    kq::dbgLine("porc:%d, delchild:%d", porc, moved);
    if (porc == 1) return frm.ret(TREE_OK);

    // The new node becomes top's last child, in a freed slot when one moved.
    if (moved == 0 && !glbGrow(top)) return frm.ret(glbErr(TREE_MEM, "RsMem(Re)alloc child", 0));
    top->children[top->childnum++] = node;
    node->parent = top;
    if (moved >= 2) {
        auto* a = static_cast<Tree**>(RsMemRealloc(top->children, sizeof(Tree*) * static_cast<size_t>(top->childnum)));
        if (!a) return frm.ret(glbErr(TREE_MEM, "RsMemRealloc child", 0));
        top->children = a;
    }
    return frm.ret(TREE_OK);
}
