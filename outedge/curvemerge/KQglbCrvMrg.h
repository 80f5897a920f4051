// Helpers of the merge on kernel curves: a boundary curve's trim range and
// the middle of a range along the curve.
#ifndef KQGLB_OUTEDGE_CRVMRG_H
#define KQGLB_OUTEDGE_CRVMRG_H

#include <cstdint>

#include "KQglbOutEdg.h"
#include "fk.h"

namespace kq::oe {

// Closed edge curves are converted on [0, 1]: a range across the seam runs
// from ts up to the end and on from the start to te.
inline constexpr double kSeamStart = 0.0;
inline constexpr double kSeamEnd = 1.0;

// The trim range of curve c as its trim block holds it; false when there
// is no curve or no trim block (ts, te then 0).
inline bool crvRange(const ycrvSP* c, double* ts, double* te) {
    *ts = *te = 0.0;
    const FkTrim* t = c ? (c->trm_p ? c->trm_p : (c->def ? c->def->trm : nullptr)) : nullptr;
    if (!t) return false;
    *ts = t->tsprm;
    *te = t->teprm;
    return true;
}

// A range whose end lies before its start crosses the seam (the kernel
// reads an equal start and end as no range at all).
inline bool crossesSeam(double ts, double te) { return te < ts; }

// The parameter halfway along [ts, te] in curve order: across the seam
// the plain mean of ts and te would fall outside the range.
inline double midPrm(double ts, double te) {
    if (!crossesSeam(ts, te)) return 0.5 * (ts + te);
    const double period = kSeamEnd - kSeamStart;
    double m = 0.5 * (ts + te + period);
    if (m >= kSeamEnd) m -= period;
    return m;
}

}  // namespace kq::oe

#endif
