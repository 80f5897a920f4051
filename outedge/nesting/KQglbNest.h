// Pieces of the loop nesting shared by its stages.
#ifndef KQGLB_OUTEDGE_NEST_H
#define KQGLB_OUTEDGE_NEST_H

#include <utility>

#include "KQglbOutEdg.h"
#include "fk.h"

namespace kq::oe {

// A curve turned around with its loop item: a whole curve run backwards
// and back again, a trimmed range with its ends exchanged.
inline void reverseTrim(ycrvSP* crv) {
    if (!crv || !crv->trm_p) return;
    FkTrim& t = *crv->trm_p;
    if (t.type == FK_TRM_WHOLE) t.type = FK_TRM_REVERSED;
    else if (t.type == FK_TRM_REVERSED) t.type = FK_TRM_WHOLE;
    else if (t.type == FK_TRM_RANGE) std::swap(t.tsprm, t.teprm);
}

}  // namespace kq::oe

#endif
