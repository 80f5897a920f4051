// The section-state walk: the transition table and the pass along a loop.
#include "KQglbSecWalk.h"

#include "KQglbTrc.h"

namespace kq::sec {

namespace {

// The codes that put or keep the walk in a flag-3 section or in another
// one, and those that leave it outside.
constexpr uint16_t kIn3 = codes({SEC3_FIRST, SEC3_IN, SEC3_VTX, SECO_TO_3});
constexpr uint16_t kInO = codes({SECO_FIRST, SECO_IN, SEC3_TO_O, SECO_VTX});
constexpr uint16_t kOut = codes({SEC_OUT, SEC3_LAST, SEC_GOUGE, SECO_LAST});

}  // namespace

// A grid vertex ends or continues a section explicitly: it carries the
// vertex forms, and a section that does not continue there is closed at
// it. Between vertices a point continues the section it is in unless it
// switches to the other kind or is the section's own last point.
const Row kWalk[] = {
    {"out_vertex_stays_out", Walk::Out, true, kOut, SEC_OUT, Walk::Out},
    {"out_vertex_opens_flag3", Walk::Out, true, kIn3, SEC3_FIRST, Walk::In3},
    {"out_vertex_opens_other", Walk::Out, true, kInO, SECO_FIRST, Walk::InO},
    {"flag3_vertex_continues", Walk::In3, true, codes({SEC3_FIRST, SEC3_IN, SEC3_VTX}), SEC3_VTX,
     Walk::In3},
    {"flag3_vertex_switches", Walk::In3, true, codes({SECO_FIRST, SECO_IN, SEC3_TO_O}), SEC3_TO_O,
     Walk::InO},
    {"flag3_vertex_closes", Walk::In3, true, kOut | codes({SECO_TO_3, SECO_VTX}), SEC3_LAST,
     Walk::Out},
    {"other_vertex_continues", Walk::InO, true, kInO, SECO_VTX, Walk::InO},
    {"other_vertex_switches", Walk::InO, true, kIn3, SECO_TO_3, Walk::In3},
    {"other_vertex_closes", Walk::InO, true, kOut, SECO_LAST, Walk::Out},
    {"out_stays_out", Walk::Out, false, kOut, SEC_OUT, Walk::Out},
    {"out_opens_flag3", Walk::Out, false, kIn3, SEC3_FIRST, Walk::In3},
    {"out_opens_other", Walk::Out, false, kInO, SECO_FIRST, Walk::InO},
    {"flag3_continues", Walk::In3, false,
     codes({SEC_OUT, SEC3_FIRST, SEC3_IN, SEC3_VTX, SEC_GOUGE, SECO_LAST, SECO_TO_3, SECO_VTX}),
     SEC3_IN, Walk::In3},
    {"flag3_switches", Walk::In3, false, codes({SECO_FIRST, SECO_IN, SEC3_TO_O}), SEC3_TO_O,
     Walk::InO},
    {"flag3_closes", Walk::In3, false, codes({SEC3_LAST}), SEC_KEEP, Walk::Out},
    {"other_continues", Walk::InO, false,
     codes({SEC_OUT, SEC3_LAST, SEC3_VTX, SEC_GOUGE, SECO_FIRST, SECO_IN, SEC3_TO_O, SECO_VTX}),
     SECO_IN, Walk::InO},
    {"other_switches", Walk::InO, false, codes({SEC3_FIRST, SEC3_IN, SECO_TO_3}), SECO_TO_3,
     Walk::In3},
    {"other_closes", Walk::InO, false, codes({SECO_LAST}), SEC_KEEP, Walk::Out},
};
const size_t kWalkRows = sizeof kWalk / sizeof kWalk[0];

const Row* step(Walk from, bool vertex, uint8_t code) {
    if (code > SECO_VTX) return nullptr;
    for (const Row& r : kWalk)
        if (r.from == from && r.vertex == vertex && (r.in >> code & 1u)) return &r;
    return nullptr;
}

void walk(mdlBpt* b, int32_t n, int32_t base) {
    Walk w = Walk::Out;
    for (int32_t i = 0; i < n; ++i) {
        uint8_t& c = b[i].outflg;
        kq::dbgLine(" (%d) id:%d outflg:%d setFlg:%d", base + i, b[i].bndid, c,
                    w == Walk::Out ? SEC_OUT : w == Walk::In3 ? SEC3_IN : SECO_IN);
        const Row* r = step(w, b[i].vtxid != 0, c);
        if (!r) continue;
        if (r->to != SEC_KEEP) c = r->to;
        w = r->next;
    }
}

}  // namespace kq::sec
