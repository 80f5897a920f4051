/* Geometry-conversion stand-in: model-database records to kernel objects.
 *
 * Terms:
 *   face record    a geometry record of a face (VAdirGetGeo)
 *   loop data      the list B of each of the face's loops (VAdirGetLop):
 *                  the edges' curves in the face's parameters
 *   trimming loop  the kernel's form of a loop: kind-1 lines and kind-4
 *                  B-splines in (u, v, 0), head to tail (fk.h FkTrmLop)
 *
 * Edge curves convert with one parameterisation whatever the tolerance, so
 * that parameters measured on one conversion hold on the next:
 *   line             kind 1, t in [0, length]
 *   circle / ellipse exact rational quadratic kind-4 B-spline in pieces of
 *   arc              at most 90°, knots at the angles (t in [t0, t1])
 *   full circle /    the same over [0, 1] (knot k/n at angle 2πk/n from
 *   full ellipse     the start angle)
 *   B-spline         kind 4 as stored
 *   curve in a       cubic kind-4 B-spline through the mapped curve: 32
 *   face's params    Hermite pieces, exact at their ends, on the uv
 *                    curve's own range
 * A reversed record (VAdirGetGeo sense 2) gives the reversed curve over
 * the reflected range. Every result has its trim block filled, type 1.
 * Results are kernel objects released with EsFreeCrv / EsFreeSrf. */
#ifndef KQ_PLATFORM_DOZUR_H
#define KQ_PLATFORM_DOZUR_H

#include <stdint.h>

#include "kqplat_api.h"

#include "fk.h"
#include "vadir.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    DOZUR_OK = 0,
    DOZUR_DEGENERATE = 1,  /* DOzurChgCrvSY: zero-length curve, no curve made */
    DOZUR_ERR_ARG = -1,    /* null argument, null output, bad loop data */
    DOZUR_ERR_REC = -2,    /* not a record of the database, or of the wrong kind */
    DOZUR_ERR_MEM = -3,    /* no memory */
    DOZUR_ERR_KERNEL = -4  /* a kernel constructor failed */
};

/* Trimmed kernel surface of a face: nlop loops (outer first), loop k with
 * cnt[k] items in lopB[k]; tolA is not needed for the exact conversion.
 * The result has mtype, a parameter area, srfside (0 or 1), box flag 0
 * and the trimming loops set. *out cleared on entry. */
KQPLAT_API int32_t DOzurChgSrfSY(const VAdirRec* rec, int32_t nlop, const int32_t* cnt, void** const* lopB,
                      const double tolA[2], ysrfSP** out);
/* Untrimmed kernel surface of a face (area, srfside, box flag 0). */
KQPLAT_API int32_t DOzurChgBSfSY(const VAdirRec* rec, const double tolA[2], ysrfSP** out);
/* Kernel curve of a curve record (see above); DOZUR_DEGENERATE for a
 * zero-length curve (nothing made). */
KQPLAT_API int32_t DOzurChgCrvSY(const VAdirRec* rec, const double tolA[2], ycrvSP** out);

#ifdef __cplusplus
}
#endif

#endif
