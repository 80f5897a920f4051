// The tree dump in the trace.
#include "KQglbEdgInt.h"

// Zero in single dumps the whole subtree, each node before its children; any other value dumps
// this node alone. The recursion has no guard against cycles, so a child must never lead back to
// its ancestor.
extern "C" void KQglbSnpTree(int32_t single, const Tree* node) {
    if (!kq::dbgOn()) return;
    if (!node) {
        kq::dbgLine("Tree is NULL\n");
        return;
    }
    kq::dbgLine("Tree(%p)->dir:%d npnts:%d parent:%p childnum:%d", static_cast<const void*>(node), node->dir,
                node->npnts, static_cast<const void*>(node->parent), node->childnum);
    // The box holds min and max in pairs per axis, hence indices 0, 2, 4 for the low corner.
    const double* b = node->box;
    kq::dbgLine("   box:(%9.4f,%9.4f,%9.4f)-(%9.4f,%9.4f,%9.4f)", b[0], b[2], b[4], b[1], b[3], b[5]);
    kq::dbgLine("  Pnts");
    for (int32_t i = 0; node->pnts && i < node->npnts; ++i)
        kq::dbgLine("   %3d:%9.4f,%9.4f,%9.4f", i, node->pnts[3 * i], node->pnts[3 * i + 1], node->pnts[3 * i + 2]);
    kq::dbgLine("  children");
    for (int32_t i = 0; node->children && i < node->childnum; ++i)
        kq::dbgLine("[%d] %p", i, static_cast<const void*>(node->children[i]));
    if (single != 0) return;
    for (int32_t i = 0; node->children && i < node->childnum; ++i) KQglbSnpTree(0, node->children[i]);
}
