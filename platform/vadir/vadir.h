/* Model-database stand-in: the in-memory model of the CAD files that the
 * library reads (faces, loops, edges, vertices, curves, stored polylines
 * and meshes), the id table, and the inquiries.
 *
 * Terms:
 *   id        entity id: file number (fd, 1-based) in the high 8 bits,
 *             element number (from 1) in the low 24. Elements of a file are
 *             numbered faces first (1..facCnt), then loops (..maxlop, with
 *             maxlop = facCnt + lopCnt), edges (maxlop+1..maxlop+edgCnt),
 *             vertices (next vtxCnt), then curves (one per edge).
 *   record    {i32 type, data*} of one entity, one runtime-support area
 *             with its data block inside it (RsMemFree frees it whole).
 *   work      everything handed out (records, id lists, list A and list B
 *   memory    items, stored polylines) is runtime-support areas of owner
 *             VADIR_OWNER; VAdirWkFree01, VAdirWkFree02 and RsMemFree are
 *             interchangeable on it.
 *   loop use  an edge as a loop runs it: direction flag 1 forwards, 2
 *             backwards. A loop runs with its face on the left.
 *
 * The model is filled through vadir_fill.h (by the sample-face builder);
 * the conversion reads it through vadir_geo.h. Every operation first asks
 * PfFault("<OpName>", id, &sts), so a test can fail any call for any id
 * with the status it needs. */
#ifndef KQ_PLATFORM_VADIR_H
#define KQ_PLATFORM_VADIR_H

#include <stdint.h>

#include "kqplat_api.h"
#include "vadir_mdl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Owner number of every area the database hands out. */
#define VADIR_OWNER 900200u

/* Statuses shared by the inquiries. */
enum {
    VADIR_OK = 0,
    VADIR_NOTHING = 1,     /* VAdirGetPly: no stored polyline;
                              VAdirGetMsh1: no stored mesh, build one */
    VADIR_ERR_ARG = -1,    /* null output or bad argument */
    VADIR_ERR_MEM = -2,    /* no memory for the answer */
    VADIR_ERR_NOREC = -3,  /* no such entity, or it has no such record
                              (VAdirGetTop: no topology record) */
    VADIR_ERR_KIND = -4    /* the entity is not of the kind asked for */
};

/* Entity types (VAdirInqTyp, record type words). */
enum {
    VADIR_TYP_CRV_UV = 210,     /* curve in a face's parameters */
    VADIR_TYP_LINE = 220,
    VADIR_TYP_CIRCLE = 230,     /* full circle */
    VADIR_TYP_ARC = 231,
    VADIR_TYP_ELLIPSE = 240,    /* full ellipse */
    VADIR_TYP_ELPARC = 241,
    VADIR_TYP_BSPL = 250,
    VADIR_TYP_PLANE = 310,      /* faces: 300 + 10 × kernel surface kind */
    VADIR_TYP_TABCYL = 320,
    VADIR_TYP_REVOL = 330,
    VADIR_TYP_CYL = 340,
    VADIR_TYP_CONE = 350,
    VADIR_TYP_SPHERE = 360,
    VADIR_TYP_FREE = 370,
    VADIR_TYP_LOOP = 2100,
    VADIR_TYP_EDGE = 2200,      /* topology record of an edge */
    VADIR_TYP_VERTEX = 2300
};

/* ---- records -------------------------------------------------------------- */

/* Geometry or topology record: type 0, data 4. */
typedef struct VAdirRec {
    int32_t type;
    void* data;
} VAdirRec;

/* Geometry data: VADIR_NSLOT f64 slots (slot k at byte 8k), then the tail
 * that tells the conversion which entity the record stands for.
 *   curves:   box (interleaved min x, max x, min y, max y, min z, max z)
 *             in slots 1-6 (210, 250) or 3-8 (220-241); start / end point
 *             in 9-11 / 12-14 (220), 16-18 / 19-21 (231), 20-22 / 23-25
 *             (241), 11-13 / 14-16 (250)
 *   faces:    box in 1-6 (310, 370), 2-7 (320, 350, 360), 4-9 (330, 340);
 *             normal or axis in 13-15 (310), 16-18 (320), 20-22 (330),
 *             26-28 (340), 24-26 (350), 25-27 (360), 18-20 (370); the CAD
 *             id as an i32 at byte 0 (310, 370) and at bytes 4 and 8
 *             (320-360), where both readings of "data word" find it. */
#define VADIR_NSLOT 32
#define VADIR_GEO_MAGIC 0x4b514447u /* "KQDG" */
typedef struct VAdirGeoTail {
    uint32_t magic;  /* VADIR_GEO_MAGIC */
    int32_t id;      /* entity the record was made for */
    int32_t sense;   /* 1 as stored, 2 reversed (curves) */
    int32_t rsv;
} VAdirGeoTail;
typedef struct VAdirGeoDat {
    double slot[VADIR_NSLOT];
    VAdirGeoTail tail;
} VAdirGeoDat;

/* Topology data of an edge (type 2200): curve id first. */
typedef struct VAdirTopDat {
    int32_t crvId;
    int32_t svtxId;
    int32_t evtxId;
    int32_t rsv;
} VAdirTopDat;

/* One list B item of a loop (VAdirGetLop): the edge's curve in the face's
 * parameters (x = u, y = v), oriented along the loop, for DOzurChgSrfSY.
 * kind FK_CRV_LINE (uv0 → uv1) or FK_CRV_BSPL (deg, ncp control points of
 * stride 2, or 3 with the weight when wflg is 1, nknt = ncp + deg + 1
 * knots); the arrays live inside the same area. */
#define VADIR_LOP_MAGIC 0x4b514c42u /* "KQLB" */
typedef struct VAdirLopItm {
    uint32_t magic;  /* VADIR_LOP_MAGIC */
    int32_t edgId;
    int32_t dirflg;  /* 1 forwards, 2 backwards */
    int32_t kind;
    int32_t deg;
    int32_t ncp;
    int32_t wflg;
    int32_t nknt;
    double uv0[2];
    double uv1[2];
    double* kntA;
    double* cpA;
} VAdirLopItm;

/* Id-table row of one file, 296 bytes: facCnt 268, (reserved 272),
 * lopCnt 276, edgCap 280, edgCnt 284, vtxCap 288, vtxCnt 292. */
typedef struct VAdirIdRow {
    uint8_t rsv0[268];
    int32_t facCnt;
    int32_t rsv1;
    int32_t lopCnt;
    int32_t edgCap;
    int32_t edgCnt;
    int32_t vtxCap;
    int32_t vtxCnt;
} VAdirIdRow;

#define VADIR_MAXFILE 255
/* The id table: the row of file fd is KQapixIdTblBuf[fd - 1]. */
extern KQPLAT_API VAdirIdRow KQapixIdTblBuf[VADIR_MAXFILE];

/* ---- inquiries -----------------------------------------------------------------
 * Outputs are cleared on entry; what they receive is work memory. */

/* Geometry record of a face or a curve; sense 2 gives a curve reversed
 * (its start / end slots exchanged, and DOzurChgCrvSY makes the reversed
 * curve). Release: VAdirWkFree01(1, &rec). */
KQPLAT_API int32_t VAdirGetGeo(int32_t id, int32_t sense, VAdirRec** rec);
/* Topology record of an edge (type 2200); VADIR_ERR_NOREC for any other
 * entity. Release: VAdirWkFree01(1, &rec). */
KQPLAT_API int32_t VAdirGetTop(int32_t id, VAdirRec** rec);
/* Entity type (the record type of faces and curves, 2100 / 2200 / 2300
 * for loops, edges, vertices). */
KQPLAT_API int32_t VAdirInqTyp(int32_t id, int32_t* type);
/* The n loop ids of a face, outer first. Release: VAdirWkFree02. */
KQPLAT_API int32_t VAdirInqFacLp(int32_t face, int32_t* n, int32_t** lopIds);
/* n = the loop's edge count. listA: n scratch records; listB: n
 * VAdirLopItm items for DOzurChgSrfSY. Each list is an array of n record
 * pointers: VAdirWkFree01(n, list) frees the items, RsMemFree the array. */
KQPLAT_API int32_t VAdirGetLop(int32_t loop, int32_t* n, void*** listA, void*** listB);
/* Edges of a loop in loop order, a second list (the loops' vertex ids at
 * each use's start, not read by the library) and one direction flag per
 * edge (2: the loop runs the edge backwards). Each list: VAdirWkFree02. */
KQPLAT_API int32_t VAdirInqElpEg(int32_t loop, int32_t* n, int32_t** edgIds, int32_t** second,
                      int32_t** dirFlg);
/* Right face (first output) and left face (third output) of an edge, 0
 * for none; out2 and out4 receive 0. */
KQPLAT_API int32_t VAdirInqEdgFc(int32_t edge, int32_t* right, int32_t* out2, int32_t* left,
                      int32_t* out4);
/* Start and end vertex ids of an edge (in its curve's direction). */
KQPLAT_API int32_t VAdirInqEdgVx(int32_t edge, int32_t* svtx, int32_t* evtx);
/* Exact coordinates of an edge's start and end vertices. */
KQPLAT_API int32_t VAdirGetEdgPt(int32_t edge, double spnt[3], double epnt[3]);
/* Stored polyline of an edge: VADIR_OK and *ply a bndlinSP header whose
 * pntSP is a second area of npnt points; VADIR_NOTHING when none is
 * stored. Release: VAdirWkFree02(ply) (both areas), or RsMemFree of
 * pntSP and then of the header. */
KQPLAT_API int32_t VAdirGetPly(int32_t edge, bndlinSP** ply);
/* Stored mesh of a surface: VADIR_OK with *slot either null or a copy of
 * the stored kind-1 model (one malloc block, the caller frees it);
 * VADIR_NOTHING (slot untouched) when the caller must build it. */
KQPLAT_API int32_t VAdirGetMsh1(int32_t srfId, mdlSP** slot);
/* CAD id of a face or an edge (0 when none was given). */
KQPLAT_API int32_t VAdirInqCadId(int32_t id, uint32_t* cadId);

/* ---- release ------------------------------------------------------------------ */

/* Frees recs[0..n-1] (null entries skipped) and clears them; the array
 * stays with the caller. VADIR_ERR_ARG for a negative n or null recs with
 * n > 0; a release failure of the runtime support is passed on. */
KQPLAT_API int32_t VAdirWkFree01(int32_t n, void** recs);
/* Frees one area handed out by the database (an id list, a record) or any
 * other runtime-support area; a stored polyline header takes its point
 * array with it. Null is accepted. */
KQPLAT_API int32_t VAdirWkFree02(void* list);

#ifdef __cplusplus
}
#endif

#endif
