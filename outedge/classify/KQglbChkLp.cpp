// Classification of the loop nodes: outer loops, holes, small or thin
// loops, loops of other surfaces.
#include "KQglbEdgInt.h"

namespace {
constexpr RsTrcDsc kDsc{567452, "KQglbChkLp"};

int32_t glbErr(int32_t sts, const char* label, int32_t rc) {
    return kq::fail(sts, "\n### %s ERROR(%d): in %s error sts=%d##\n", kDsc.name, sts, label, rc);
}

// The class of a child from the comparison r and its parent's class; -1
// leaves the child an outer loop.
int32_t glbClass(int32_t parent, int32_t r) {
    switch (parent) {
    case LPCLS_OUTER:
        return r == CHKSFEXT_SAME ? LPCLS_HOLE : r == CHKSFEXT_SMALL ? LPCLS_SMALL : LPCLS_OTHERSRF;
    case LPCLS_HOLE:
        return LPCLS_OUTER;  // an island, whatever its surfaces or size
    case LPCLS_OTHERSRF:
        return r == CHKSFEXT_OTHER ? LPCLS_OTHERSRF : LPCLS_SMALL;
    default:
        return LPCLS_OUTER;  // below a dropped loop: dropped with it
    }
}
}  // namespace

extern "C" int32_t KQglbChkLp(double minlop, double chkTol, Tree* top) {
    kq::Frame frm(kDsc);
    if (!top) return frm.ret(CHKLP_OK);
    kq::dbgLine("minlop:%f topSP:%p childnum:%d", minlop, static_cast<void*>(top), top->childnum);
    for (int32_t i = 0; top->children && i < top->childnum; ++i) {
        Tree* c = top->children[i];
        if (!c) continue;
        // Children of the root stay outer loops untested.
        if (top->parent) {
            const int32_t r = KQglbChkSfExt(minlop, chkTol, top->lopSP, c->lopSP, c->npnts, c->pnts);
            if (r != CHKSFEXT_SAME && r != CHKSFEXT_SMALL && r != CHKSFEXT_OTHER)
                return frm.ret(glbErr(CHKLP_SFEXT, "KQglbChkSfExt", r));
            c->IOflg = glbClass(top->IOflg, r);
        }
        if (int32_t rc = KQglbChkLp(minlop, chkTol, c); rc != 0) return frm.ret(glbErr(CHKLP_SUB, "KQglbChkLp", rc));
    }
    return frm.ret(CHKLP_OK);
}
