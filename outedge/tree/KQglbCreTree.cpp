// The containment tree of the loop nodes.
#include "KQglbEdgInt.h"

namespace {
constexpr RsTrcDsc kDsc{567450, "KQglbCreTree"};
}

// The tree links the caller's nodes themselves, not copies, and null entries are skipped. With no
// nodes, root is left untouched; after a failed insertion it keeps the nodes placed so far.
extern "C" int32_t KQglbCreTree(const double* tolA, double tolLen, int32_t ntree, Tree** nodes, Tree* root) {
    kq::Frame frm(kDsc);
    kq::dbgLine("ntree:%d treeSPP:%p rootSP:%p", ntree, static_cast<void*>(nodes), static_cast<void*>(root));
    for (int32_t i = 0; nodes && i < ntree; ++i) {
        kq::dbgLine("%3d th Tree:%p", i, static_cast<void*>(nodes[i]));
        KQglbSnpTree(1, nodes[i]);
    }
    if (ntree < 1 || !nodes || !root || !tolA) {
        kq::dbgLine("ntree is <= 0 ");
        return frm.ret(TREE_OK);
    }

    // A cleared root with room for its first child.
    Tree** arr = static_cast<Tree**>(RsMemCAlloc(kDsc.trcno, sizeof(Tree*)));
    if (!arr) return frm.ret(kq::fail(TREE_MEM, "\n### %s ERROR(%d): in %s error sts=%d##\n", kDsc.name, TREE_MEM,
                                      "RsMemCAlloc child", 0));
    *root = Tree{};
    // The reset overwrites root without releasing anything, so root must not own arrays on entry.
    // It comes after the allocation check, so a failed allocation leaves root as it was.
    root->children = arr;

    // The first node goes under the root untested, every later one is
    // inserted.
    bool first = true;
    for (int32_t i = 0; i < ntree; ++i) {
        Tree* n = nodes[i];
        if (!n) continue;
        if (first) {
            root->children[0] = n;
            root->childnum = 1;
            n->parent = root;
            first = false;
            continue;
        }
        // The order of nodes need not follow nesting. If an inner loop comes first and its outer
        // loop second, the inner one starts under root, then KQglbAddTree moves it under the outer
        // one, which takes the freed slot.
        if (int32_t rc = KQglbAddTree(tolA, tolLen, root, n); rc != 0) {
            if (rc == TREE_MEM) {
                std::printf("\n### %s ERROR(%d): Memory Alloc in %s\n", kDsc.name, TREE_MEM, "KQglbAddTree");
                std::fflush(stdout);
                RsTrcErrSts(TREE_ADD);
                return frm.ret(TREE_ADD);
            }
            return frm.ret(kq::fail(TREE_ADD, "\n### %s ERROR(%d): in %s error sts=%d##\n", kDsc.name, TREE_ADD,
                                    "KQglbAddTree", rc));
        }
    }
    KQglbSnpTree(0, root);
    return frm.ret(TREE_OK);
}
