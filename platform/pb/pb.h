/* Tool-path record library stand-in: path and element records.
 *
 * Terms:
 *   path      a tool path: name, box, element and point counters and the
 *             settings block
 *   element   one run of points of a path with its header and box; each
 *             point carries a flag word of 4-bit fields
 * Paths are tracked by the stand-in and released at PbReset (their users
 * never release them); elements are released with PbElmFree. */
#ifndef KQ_PLATFORM_PB_H
#define KQ_PLATFORM_PB_H

#include <stdint.h>

#include "kqplat_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Longest path name, terminator included: a longer one is cut. */
#define PB_NAME_LEN 32

/* Point flag word: four 4-bit fields. */
#define PB_FLG_F28_SHIFT 28
#define PB_FLG_ARC_SHIFT 24   /* 1: the point is an arc centre */
#define PB_FLG_REV_SHIFT 20   /* 1: reverse direction */
#define PB_FLG_F16_SHIFT 16
#define PB_FLG_FIELD 0xFu

typedef struct PbSet {
    double rval;       /* 10.0 */
    int32_t ival;      /* 12 */
    int32_t rsv0;
    double dir[3];     /* (0, 0, 1) */
    int32_t ival2;     /* 3 */
    int32_t rsv[7];    /* 0 */
} PbSet;

typedef struct PbPath {
    int32_t kind;            /* the kind asked for (241) */
    char name[PB_NAME_LEN];
    double boxMin[3];
    double boxMax[3];
    int32_t nelt;            /* elements */
    int32_t npnt;            /* points */
    PbSet set;
} PbPath;

typedef struct PbPnt {
    double x, y, z;
    uint32_t flag;
    int32_t rsv;
} PbPnt;

typedef struct PbElmHdr {
    int32_t npnt;
    int32_t rsv0;
    double dir[3];
    int32_t rsv[4];
} PbElmHdr;

typedef struct PbElm {
    int32_t kind;      /* 241 */
    int32_t cap;       /* point records allocated */
    PbElmHdr hdr;
    double boxMin[3];
    double boxMax[3];
    PbPnt* pnt;        /* cap records */
} PbElm;

/* A zero-filled path record of the given kind, or null (no memory, a fault). */
KQPLAT_API PbPath* PbPathNew(int32_t a, int32_t kind);
/* A zero-filled element record with room for n points (n >= 1), or null. */
KQPLAT_API PbElm* PbElmNew(int32_t a, int32_t kind, int32_t b, int32_t n);
/* Releases an element; null accepted. 0 done. */
KQPLAT_API int32_t PbElmFree(PbElm* elm);

/* ---- tests ---- */
/* Elements made and not yet freed; paths made since the last reset. */
KQPLAT_API int32_t PbElmLive(void);
KQPLAT_API int32_t PbPathLive(void);
/* Releases every path record made. */
KQPLAT_API void PbReset(void);

#ifdef __cplusplus
}
#endif

#endif
