// Relation of two loops from samples of their polygons.
#include <algorithm>
#include <cmath>

#include "KQglbEdgInt.h"

namespace {
constexpr RsTrcDsc kDsc{74598, "KQglbLpInOt"};

struct Samples {
    bool in = false, out = false;
    double dmin = 1e30, dmax = -1e30;
};

// Four points of a's polygon, at npnts * s / 4, against b's polygon.
int32_t glbSample(const double* tolA, const Tree* a, const Tree* b, Samples* s) {
    for (int32_t q = 0; q < 4; ++q) {
        const int32_t idx = a->npnts * q / 4;
        int32_t ni = 0;
        double np[3], nprm = 0.0, nd = 0.0;
        const int32_t r = KQglbPntInOt(a->pnts + 3 * idx, b->npnts, b->pnts, b->box, tolA, &ni, np, &nprm, &nd);
        if (r < 0) return kq::fail(LPINOT_FAIL, "\n### %s ERROR(%d) in %s return sts=%d##\n", kDsc.name, LPINOT_FAIL,
                                   "KQglbPntInOt", r);
        s->in = s->in || r == PNTINOT_IN;
        s->out = s->out || r == PNTINOT_OUT;
        // Nearness is read in XY, as every other test of the tree: loops
        // that lie over each other at different heights bound nothing.
        const double* p = a->pnts + 3 * idx;
        const double dxy = std::hypot(p[0] - np[0], p[1] - np[1]);
        s->dmin = std::min(s->dmin, dxy);
        s->dmax = std::max(s->dmax, dxy);
    }
    return 0;
}
}  // namespace

extern "C" int32_t KQglbLpInOt(const double* tolA, double tolLen, Tree* node1, Tree* node2) {
    kq::Frame frm(kDsc);
    if (!tolA || !node1 || !node2) return frm.ret(LPINOT_NONE);
    const double t5 = 5.0 * tolLen;
    const double *b1 = node1->box, *b2 = node2->box;
    // Every sibling of an insertion comes through here: the trace is asked
    // once, so that a box rejection costs little more than the compares.
    const bool dbg = kq::dbgOn();
    if (dbg) {
        kq::dbgLine("tolA:%f,%f tolLen:%f node1SP:%p node2SP:%p", tolA[0], tolA[1], tolLen,
                    static_cast<void*>(node1), static_cast<void*>(node2));
        kq::dbgLine("node1-MIN:%10.5f %10.5f", b1[0], b1[2]);
        kq::dbgLine("node1-MAX:%10.5f %10.5f", b1[1], b1[3]);
        kq::dbgLine("node2-MIN:%10.5f %10.5f", b2[0], b2[2]);
        kq::dbgLine("node2-MAX:%10.5f %10.5f", b2[1], b2[3]);
    }
    // Boxes apart in XY: no relation; boxes that only touch are sampled.
    if (b1[0] > b2[1] || b1[2] > b2[3] || b2[0] > b1[1] || b2[2] > b1[3]) {
        if (dbg) kq::dbgLine("return code %d", LPINOT_NONE);
        return frm.ret(LPINOT_NONE);
    }
    Samples s1, s2;
    if (int32_t rc = glbSample(tolA, node1, node2, &s1); rc != 0) return frm.ret(rc);
    if (s1.in && !s1.out) {
        kq::dbgLine("return code %d", LPINOT_1IN2);
        return frm.ret(LPINOT_1IN2);
    }
    if (int32_t rc = glbSample(tolA, node2, node1, &s2); rc != 0) return frm.ret(rc);
    if (s2.in && !s2.out) {
        kq::dbgLine("return code %d", LPINOT_2IN1);
        return frm.ret(LPINOT_2IN1);
    }
    // Every sample of each near the other: the two run along each other.
    if (s1.dmin < t5 && s1.dmax < t5 && s2.dmin < t5 && s2.dmax < t5) {
        node1->pairNo = node2->lopNo;
        node2->pairNo = node1->lopNo;
        kq::dbgLine("node1-pairNo:%d, node2-pairNo:%d", node1->pairNo, node2->pairNo);
    }
    kq::dbgLine("return code %d", LPINOT_NONE);
    return frm.ret(LPINOT_NONE);
}
