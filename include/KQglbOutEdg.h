/* Outer edges and loops: the outer-edge result record.
 *
 * Terms:
 *   loop       a closed chain of boundaries of a surface group
 *   boundary   one stretch of a model edge in a loop, with its points and
 *              its trimmed kernel curve; bndId 0 marks a separator where
 *              the chain was not closed
 *   section    the parameter range of a boundary's curve; the host marks
 *              it with outflg (3 a flag-3 section, anything else an other
 *              section) before storing the record in the job settings,
 *              where the surface model reads it back.
 *
 * Layouts below are the 32-bit ones; pointers are native elsewhere. */
#ifndef KQGLB_OUTEDG_H
#define KQGLB_OUTEDG_H

#include <stdint.h>

#include "KQglbMdl.h"

#ifdef __cplusplus
extern "C" {
#endif

struct ycrvSP;
struct edgPnt;

/* 24 bytes: bndId 0, outflg 4, numPnt 12, pntsSP 16, ycvSP 20. */
typedef struct EdgBnd {
    int32_t bndId;          /* model edge id; 0 separator */
    uint8_t outflg;         /* section flag set by the host */
    uint8_t rsv0[3];
    int32_t rsv1;
    int32_t numPnt;         /* points, 0 in a separator */
    struct edgPnt* pntsSP;  /* numPnt points in loop direction */
    struct ycrvSP* ycvSP;   /* trimmed kernel curve, may be null */
} EdgBnd;

/* 64 bytes: numBnd 0, bndSP 4, numSrf 8, srfId 12, box 16. */
typedef struct EdgLop {
    int32_t numBnd;   /* boundaries, separators included */
    EdgBnd* bndSP;    /* numBnd boundaries in loop order */
    int32_t numSrf;   /* surface ids of the loop */
    int32_t* srfId;   /* numSrf ids, null when none */
    double box[6];    /* xmin, xmax, ymin, ymax, zmin, zmax */
} EdgLop;

/* 64 bytes: numLop 0, lopSP 4, box 8. */
typedef struct OutEdg {
    int32_t numLop;   /* loops */
    EdgLop* lopSP;    /* numLop loops */
    double box[6];    /* union of the loop boxes, interleaved per axis */
    int32_t rsv[2];
} OutEdg;

/* ======================================================================
 * Attribute bytes
 *
 * The host may give one byte per element number of a model file (index
 * element number - 1): ATR_OUTEDGE an outer-edge surface, ATR_TARGET a
 * target surface, anything else neither.
 * ====================================================================== */

enum { ATR_NONE = 0, ATR_OUTEDGE = 1, ATR_TARGET = 2 };

/* Statuses of KQglbInqAtrEt. */
enum {
    INQATRET_OK = 0,
    INQATRET_ID = -1,   /* another file, or the element number above maxelt */
    INQATRET_TYPE = -2  /* element number 0 */
};

/* Attribute of the entity entid of file fd: *atrP = 1 or 2 when its byte
 * attrP[element - 1] is 1 or 2, else 0 (also after a failure). The file
 * number (high 8 bits, compared unsigned, so ids of files >= 128 are
 * negative) must be fd and the element number (low 24 bits) lie in
 * 1..maxelt (unsigned); attrP holds maxelt bytes. */
KQGLB_API int32_t KQglbInqAtrEt(int32_t entid, int32_t fd, int32_t maxelt, const uint8_t* attrP,
                                int32_t* atrP);

#ifdef __cplusplus
}
#endif

#endif
