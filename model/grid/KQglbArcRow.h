// Helpers of the initial patch rows and the parameter tolerances: the row
// of an arc at its offset radius, and the point of a revolution profile
// farthest from the axis.
#ifndef KQGLB_MODEL_ARCROW_H
#define KQGLB_MODEL_ARCROW_H

#include <cstdint>

#include "KQglbMdl.h"
#include "fk.h"

namespace kq {

// An arc of a circle (r1 = r2) or an ellipse about the unit normal nrm,
// in the frame X = xax, Y = nrm × X, from angle a to angle b; its row is
// fitted to [fa, fb].
struct ArcDef {
    int32_t kind;   // FK_CRV_CIRCLE or FK_CRV_ELLIPSE
    double cen[3];
    double xax[3];
    double nrm[3];
    double r1, r2;  // radii along X and Y, offset included
    double a, b;
    double fa, fb;
};

// The parameter row of the arc's polyline approximation within the chord
// tolerance plytol, copied into the pool and fitted to [fa, fb]: *row gets
// n values, *num n - 1. NINPC_ARC, NINPC_APX or NINPC_NOMEM on failure,
// with the outputs untouched; the kernel's curve and arrays are released
// on every path.
int32_t arcRow(RsPool* pool, const ArcDef& arc, const double tolA[2], double plytol,
               double** row, int32_t* num);

// Points of an arc row at most: a row of this many points may have
// stopped short of the tolerance.
inline constexpr int32_t kArcMaxPnt = 500;

// Copies n values into the pool as a row; null when the pool has no room.
double* poolRow(RsPool* pool, const double* val, int32_t n);

// Results of rvlFarPt besides 0: a failed kernel call passes its status up;
// a profile kind the search does not know gives no candidate.
enum { FARPT_NOCAND = 1 };

// The candidate point of the profile farthest from the axis (org, zax):
// a line's two end points, the control points of a free-form profile, or
// those of the free-form conversion of a circle or ellipse. Of equal
// distances the first candidate stays. While tracing, the conversion is
// shown under the given owner (0: not shown).
int32_t rvlFarPt(const ycrvSP* prof, const double org[3], const double zax[3],
                 const double tolA[2], uint32_t dspOwner, double far[3], double foot[3],
                 double* dist);

// The axis of a revolution surface with its sense word applied.
void senseAxis(int32_t sense, const double zax[3], double out[3]);

// unit(a × b).
void unitCross(const double a[3], const double b[3], double out[3]);

// The arc row of a cylinder, cone or sphere frame (O, X, Y) at radius r
// over [a, b]: the arc turns about X × Y, the way the surface's angle
// turns whatever the sense of its axis.
ArcDef frameArc(const double org[3], const double xax[3], const double yax[3], double r,
                double a, double b);

// The range {tsprm, teprm} of a curve's trim block, ascending.
void trimRange(const ycrvSP* crv, double* ts, double* te);

// The arc of a circle or ellipse curve at its radii plus ofs over its
// trim range, its row fitted to [fa, fb]. False for other kinds.
bool conicArc(const ycrvSP* crv, double ofs, double fa, double fb, ArcDef* arc);

}  // namespace kq

#endif
