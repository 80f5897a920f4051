// The loop call: the result record rebuilt as outer loops and holes.
#include <algorithm>

#include "KQglbEdgInt.h"
#include "KQglbMem.h"

namespace {
constexpr RsTrcDsc kDsc{74842, "KQglbGetEdgOt"};
// Smallest loop area kept when the host gives none.
constexpr double kMinLop = 0.01;

int32_t glbErr(int32_t sts, const char* label, int32_t rc) {
    if (rc == -1 || rc == -2) return kq::oe::errCallee(kDsc.name, sts, label, rc, "error");
    return kq::oe::errIn(kDsc.name, sts, label, rc, "error");
}

// Releases the nodes of a failed call: the tree under the root and every
// node not yet hung in it (with what it had adopted).
void glbDropNodes(Tree* root, Tree** nodes, int32_t n) {
    for (int32_t i = 0; nodes && i < n; ++i)
        if (nodes[i] && !nodes[i]->parent) KQglbDelTree(nodes[i]);
    for (int32_t i = 0; root->children && i < root->childnum; ++i) KQglbDelTree(root->children[i]);
    RsMemFree(root->children);
    *root = Tree{};
}
}  // namespace

extern "C" int32_t KQglbGetEdgOt(OutEdg** edg, int32_t flag, const double* tolA, double tolLen, double chkTol,
                                 double lopVal) {
    kq::Frame frm(kDsc);
    Tree root{};
    if (!edg || !*edg || !tolA) return frm.ret(GETEDGOT_OK);
    OutEdg* oe = *edg;
    const int32_t n = oe->numLop > 0 && oe->lopSP ? oe->numLop : 0;
    const double tl = std::max(tolLen, tolA[0]);

    // One node per loop; a dropped loop leaves its slot empty. Without
    // loops there is nothing to allocate.
    Tree** nodes = nullptr;
    if (n > 0) {
        nodes = static_cast<Tree**>(RsMemCAlloc(kDsc.trcno, sizeof(Tree*) * static_cast<size_t>(n)));
        if (!nodes) return frm.ret(glbErr(GETEDGOT_MEM, "RsMemCAlloc node", 0));
    }
    for (int32_t i = 0; i < n && i < oe->numLop; ++i) {
        if (int32_t rc = KQglbGetLp(tolA, tl, &oe->lopSP[i], &nodes[i]); rc != 0) {
            glbDropNodes(&root, nodes, i);
            RsMemFree(nodes);
            return frm.ret(glbErr(GETEDGOT_LOOP, "KQglbGetLp", rc));
        }
        if (nodes[i]) nodes[i]->lopNo = i + 1;
    }

    // The containment tree.
    if (int32_t rc = KQglbCreTree(tolA, tl, n, nodes, &root); rc != 0) {
        glbDropNodes(&root, nodes, n);
        RsMemFree(nodes);
        return frm.ret(glbErr(GETEDGOT_TREE, "KQglbCreTree", rc));
    }
    if (int32_t rc = RsMemFree(nodes); rc != 0) {
        glbDropNodes(&root, nullptr, 0);
        return frm.ret(kq::oe::errIn(kDsc.name, GETEDGOT_FREE, "RsMemFree node", rc, "error"));
    }

    // Classes: the thin test only when the surface distance exceeds the
    // length tolerance the host gave.
    const double minlop = lopVal > 0.0 ? lopVal : kMinLop;
    const double thin = tolLen < chkTol ? chkTol : 0.0;
    if (int32_t rc = KQglbChkLp(minlop, thin, &root); rc != 0) {
        glbDropNodes(&root, nullptr, 0);
        return frm.ret(glbErr(GETEDGOT_CLASS, "KQglbChkLp", rc));
    }

    // The kept loops make the new record.
    const int32_t rc = KQglbDelLp(flag, &root, edg);
    if (rc < 0) {
        glbDropNodes(&root, nullptr, 0);
        return frm.ret(glbErr(GETEDGOT_EXTRACT, "KQglbDelLp", rc));
    }
    if (rc == DELLP_NOLOOP) {
        std::printf("\n### %s WARNING(1): OUTLOP Nothing\n", kDsc.name);
        std::fflush(stdout);
        return frm.ret(GETEDGOT_NOLOOP);
    }
    return frm.ret(GETEDGOT_OK);
}
