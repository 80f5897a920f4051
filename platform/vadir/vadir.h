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
    VADIR_TYP_VERTEX = 2300,
    VADIR_TYP_GROUP = 500,      /* surface group */
    VADIR_TYP_GRPLST = 1410     /* a file's list of surface groups */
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

/* Geometry data of a group: a surface group (type 500), the group list
 * (1410) or a group of curves (410): the type word, the count and the
 * member ids (faces, groups or curves). */
typedef struct VAdirGrpDat {
    int32_t word;
    int32_t count;
    int32_t* ids;
} VAdirGrpDat;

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

/* ---- working matrix ------------------------------------------------------------
 * The current 4x4 working matrix of the model, row-major acting on column
 * vectors (p' = M·(x, y, z, 1)); the identity unless a test set another. */
KQPLAT_API int32_t VAdirGetMtx02(double m[16]);
/* Test builder: makes m the working matrix; null restores the identity. */
KQPLAT_API void VAdirSetMtx02(const double m[16]);

/* ---- surface groups -------------------------------------------------------- */

/* The id of file fd's list entity of the kind (1410: the surface groups;
 * its geometry record holds the group ids). VADIR_ERR_NOREC when the file
 * has none, VADIR_ERR_ARG for another kind. */
KQPLAT_API int32_t VAdirInqSeq01(int32_t fd, int32_t kind, int32_t* id);
/* Outer loops of a surface group: the edges of its members' loops that
 * have one face in the model, joined at shared vertices in the direction
 * their loops run them; a chain that does not close is handed out open.
 * nloop loops, nedge the edge count of each, edgIds the edges of all loops
 * one after another (id lists: VAdirWkFree02). VADIR_NOTHING when no edge
 * qualifies. */
KQPLAT_API int32_t VAdirInqEdgOt(int32_t group, int32_t* nloop, int32_t** nedge,
                                 int32_t** edgIds);
/* Edges of a loop in loop order and their direction flags (1 forwards,
 * 2 backwards) as the second list; both VAdirWkFree02. VADIR_ERR_NOREC
 * (skip) for an id that is no loop. */
KQPLAT_API int32_t VAdirInqLopBd(int32_t loop, int32_t* n, int32_t** edgIds, void** second);
/* The n edges sorted into closed loops at shared vertices (deterministic:
 * loops in the order of their first edge; edges that close no loop are
 * left out). Lists as VAdirInqEdgOt. VADIR_NOTHING when no loop closes;
 * VADIR_ERR_NOREC for an id that is no edge. */
KQPLAT_API int32_t VAdirSrtOutEg(int32_t n, const int32_t* edgIds, int32_t* nloop,
                                 int32_t** nedge, int32_t** loopEdgIds);

/* ---- release ------------------------------------------------------------------ */

/* Frees recs[0..n-1] (null entries skipped) and clears them; the array
 * stays with the caller. VADIR_ERR_ARG for a negative n or null recs with
 * n > 0; a release failure of the runtime support is passed on. */
KQPLAT_API int32_t VAdirWkFree01(int32_t n, void** recs);
/* Frees one area handed out by the database (an id list, a record) or any
 * other runtime-support area; a stored polyline header takes its point
 * array with it. Null is accepted. */
KQPLAT_API int32_t VAdirWkFree02(void* list);

/* ---- kept entities: VAdirPutGeo and raw records --------------------------
 * The database also keeps entities that are not part of a built file: the
 * entities stored with VAdirPutGeo, and raw geometry records that a test
 * puts in (a type and its f64 slots as given). Their ids are in file fd
 * (1 when fd is 0) with element numbers from 0x800000; VAdirGetGeo reads
 * them back as fresh records. All are released at the database's reset. */

#include "kqplat_api.h"

/* Group entity of curves. */
#define VADIR_TYP_GROUP 410
/* A group of curves is stored with the group record above (VAdirGrpDat):
 * word 410, the curve count and the curve ids. */

/* Stores a new entity: a group (type 410, data VAdirGrpDat, ids copied)
 * or a geometry record (data VAdirGeoDat, slots copied). *newId the new
 * entity's id. VADIR_ERR_ARG for a null record, data or output. */
KQPLAT_API int32_t VAdirPutGeo(int32_t fd, const VAdirRec* rec, int32_t* newId);
/* Test builder: keeps a geometry record of the given type with nslot
 * slots (the rest 0); returns its id. */
KQPLAT_API int32_t VAdirRawPut(int32_t fd, int32_t type, const double* slots, int32_t nslot);

/* ---- composites of the model ----------------------------------------------
 * Composites and their member surfaces are listed in 16-byte entries (four
 * words, opaque to their users). Each member surface carries its surface
 * id, the ids of its boundary curves, its outer-boundary records (16
 * bytes each) with one flag each, and a problem count, as the conversion
 * library reports them (DOzurOutBdy, dozur.h; EsInqCmpSrf, esdrw.h). */
typedef struct VAdirCmpEnt {
    int32_t w[4];
} VAdirCmpEnt;
typedef struct VAdirBdyRec {
    int32_t w[4];
} VAdirBdyRec;

/* Test builder: a new composite; its entry (VAdirCmpGet). Returns its index. */
KQPLAT_API int32_t VAdirCmpAdd(void);
/* A member surface of composite ci: ncrv curve ids, nrec records with
 * their flags, the problem count. Returns its index in the composite, -1
 * for an unknown composite. */
KQPLAT_API int32_t VAdirCmpSrfAdd(int32_t ci, int32_t srfId, int32_t ncrv, const int32_t* crvIds,
                                  int32_t nrec, const VAdirBdyRec* recs, const int32_t* flags,
                                  int32_t problems);
/* The entry of composite ci; -1 for an unknown composite. */
KQPLAT_API int32_t VAdirCmpGet(int32_t ci, VAdirCmpEnt* ent);

#ifdef __cplusplus
}
#endif

#endif
