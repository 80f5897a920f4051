/* Records the model database stores and hands out: the model block of a
 * surface (VAdirGetMsh1) with its sections, and an edge's polyline
 * (VAdirGetPly), which is also the layout of a boundary line of the
 * surface model. Layouts are the 32-bit ones (offsets in the comments).
 *
 * Terms:
 *   model block  one malloc block: the 128-byte header, then its sections
 *                (parameter rows, faces, vertices, boundary points,
 *                passage records, boundary-line records) that the header
 *                points into; released with free.
 *   section      state of a boundary point against the face (outflg). */
#ifndef KQ_PLATFORM_VADIR_MDL_H
#define KQ_PLATFORM_VADIR_MDL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Model kinds. */
enum { MDL_SURFACE = 1, MDL_BOUNDARY = 2 };

/* Face states. */
enum { FAC_INSIDE = 1, FAC_OUTSIDE = 2, FAC_CROSSED = 3 };

/* Face, 16 bytes. */
typedef struct mdlFac {
    uint8_t vldflg;     /* 0: FAC_... */
    uint8_t smlflg;     /* 1: tiny face; 0 in every model built here */
    uint8_t rsv[2];     /* 2 */
    int32_t vtxno[3];   /* 4: vertex numbers, 1-based */
} mdlFac;

/* Vertex, 48 bytes. */
typedef struct mdlVtx {
    double pntA[3];     /* 0: point on the base surface */
    double nrmA[3];     /* 24: unit normal */
} mdlVtx;

/* Boundary point, 80 bytes. */
typedef struct mdlBpt {
    int32_t bndid;      /* 0: boundary line */
    int32_t vtxid;      /* 4: model vertex at the point, 0 none */
    uint8_t rsv0;       /* 8 */
    uint8_t seflg;      /* 9: 1 first point of a loop, 2 last, 0 other */
    uint8_t orgflg;     /* 10: 1 own point of the boundary line */
    uint8_t outflg;     /* 11: section state */
    uint8_t gujFlg;     /* 12: boundary models only */
    uint8_t rsv1[3];    /* 13 */
    int32_t seno;       /* 16: number of the loop's other end point */
    int32_t bptno;      /* 20: index among the line's own points, 0 inserted */
    double pntA[3];     /* 24 */
    double nrmA[3];     /* 48: offset direction, not normalised */
    double prm;         /* 72: parameter along the loop */
} mdlBpt;

/* Passage record, 16 bytes. */
typedef struct mdlTrc {
    int32_t fno;        /* 0: face number, 1-based */
    int32_t rsv;        /* 4 */
    int32_t spno;       /* 8: first boundary point of the run */
    int32_t epno;       /* 12: last boundary point of the run */
} mdlTrc;

/* Boundary-line record, 16 bytes. */
typedef struct mdlBln {
    int32_t bndid;      /* 0 */
    uint8_t gauflg;     /* 4: record 0 only: a gouge section was kept */
    uint8_t rsv[3];     /* 5 */
    int32_t spno;       /* 8 */
    int32_t epno;       /* 12 */
} mdlBln;

/* Model header, 128 bytes; the sections follow it in the same block. */
typedef struct mdlSP {
    int32_t mdltyp;     /* 0: MDL_SURFACE or MDL_BOUNDARY */
    int32_t entid;      /* 4: surface id, or boundary-line id */
    int32_t unum;       /* 8: grid cells in u */
    int32_t vnum;       /* 12: grid cells in v */
    int32_t facnum;     /* 16 */
    int32_t vtxnum;     /* 20 */
    int32_t bptnum;     /* 24 */
    int32_t trcnum;     /* 28 */
    int32_t blnnum;     /* 32 */
    double* uprmSP;     /* 36: unum+1 values, null when absent */
    double* vprmSP;     /* 40: vnum+1 values */
    mdlFac* facSP;      /* 44 */
    mdlVtx* vtxSP;      /* 48 */
    mdlBpt* bptSP;      /* 52 */
    mdlTrc* trcSP;      /* 56 */
    mdlBln* blnSP;      /* 60 */
    double mnmxA[6];    /* 64: MIN_X, MAX_X, MIN_Y, MAX_Y, MIN_Z, MAX_Z */
    int32_t lsfid;      /* 112 */
    int32_t rsfid;      /* 116 */
    int32_t svtxid;     /* 120 */
    int32_t evtxid;     /* 124 */
} mdlSP;

/* Boundary-line point, 184 bytes. */
typedef struct bndlinPnt {
    struct bndlinPnt* prev;  /* 0: null at the first */
    struct bndlinPnt* next;  /* 4: null at the last */
    double pntA[3];     /* 8: on the edge curve */
    double tanA[3];     /* 32: unit tangent along the line, zero when undetermined */
    double prm;         /* 56: edge-curve parameter, increasing along the line */
    int32_t lsflg;      /* 64: left face 1 evaluated, 2 none, 0 not evaluated */
    int32_t rsflg;      /* 68 */
    int32_t lnrmflg;    /* 72: 2 the left face is singular here */
    int32_t rnrmflg;    /* 76 */
    double lsnrmA[3];   /* 80 */
    double rsnrmA[3];   /* 104 */
    double lsprm[2];    /* 128: (u, v) on the left face */
    double rsprm[2];    /* 144 */
    int32_t insflg;     /* 160: 1 inserted point */
    int32_t rsv;        /* 164: 1 for points evaluated here */
    int32_t nearflg;    /* 168 */
    int32_t zflg;       /* 172 */
    int32_t vecflg;     /* 176: 1 tangent undetermined */
    uint8_t outflg;     /* 180: section state */
    uint8_t rsv1[3];    /* 181 */
} bndlinPnt;

/* Boundary line of one model edge, 88 bytes; also the layout of the model
 * database's stored edge polyline. */
typedef struct bndlinSP {
    int32_t npnt;       /* 0 */
    int32_t rsv0;       /* 4 */
    int32_t rvflg;      /* 8: 1 reversed for its loop */
    uint8_t rsv1;       /* 12 */
    uint8_t pos;        /* 13: written by the boundary-model builder */
    uint8_t rsv2[2];    /* 14 */
    bndlinPnt* pntSP;   /* 16: npnt contiguous points */
    int32_t bndid;      /* 20: model edge id */
    int32_t svtxid;     /* 24 */
    int32_t evtxid;     /* 28 */
    int32_t lsfid;      /* 32: left face, 0 none */
    int32_t rsfid;      /* 36: right face, 0 none */
    double boxA[6];     /* 40: min x, y, z, max x, y, z */
} bndlinSP;

#ifdef __cplusplus
}
#endif

#endif
