/* Polyhedral surface model: the offset polyhedral model of one trimmed
 * surface, and the stages that build it.
 *
 * Terms:
 *   model           one malloc block: header, U and V rows, faces,
 *                   vertices, boundary points, passage records and
 *                   boundary-line records; released by its holder with free
 *   grid            (unum+1)×(vnum+1) vertices, row by row with u fastest;
 *                   each cell split along its LL–UR diagonal into an upper
 *                   face (LL, UR, UL) and a lower face (LL, LR, UR);
 *                   numbers are 1-based, 0 means none
 *   boundary point  a point of a trimming loop traced into the grid
 *   passage         the run of boundary points that crosses one face
 *   loop list       the face's trimming loops as boundary lines, one per
 *                   model edge, each a chain of points that carry the
 *                   parameters and normals of the faces on both sides
 *   section state   outflg of a point: 0 outside; 1, 2, 3 first, last and
 *                   inner point of a flag-3 section; 6, 7, 8 the same for
 *                   other sections; 9 and 10 a point ending one kind and
 *                   starting the other; 4 and 11 the forms of 3 and 8 at a
 *                   grid vertex; 5 a point left by the gouge removal
 *   patch rows      the initial U and V parameter rows of a surface
 *
 * Layout comments give the 32-bit offsets; pointers are native width on
 * other builds. */
#ifndef KQGLB_MDL_H
#define KQGLB_MDL_H

#include <stdint.h>

#include "KQglbDgn.h"

#if defined(_WIN32)
#define KQGLB_API __declspec(dllexport)
#else
#define KQGLB_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

struct RsPool;
struct ysrfSP;
struct ycrvSP;

/* ======================================================================
 * Records
 * ====================================================================== */

/* Tolerance block of the surface-model builder, 64 bytes. */
typedef struct tolIn {
    double tolA[2];     /* 0: distance, angle (radians) */
    double prmtolA[2];  /* 16: traced only */
    double segtol;      /* 32: segment tolerance */
    double rsv;         /* 40 */
    double chktol;      /* 48: chord tolerance */
    double dia;         /* 56: tool diameter; the offset is |dia|/2 */
} tolIn;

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

/* Patch record: the initial parameter rows of a surface (pool block). */
typedef struct pcRec {
    int32_t unum;       /* patches in u (row length - 1) */
    int32_t vnum;
    double* uprmSP;     /* unum+1 values, ascending */
    double* vprmSP;
    uint8_t udvtyp;     /* 1 breakpoints the mesh subdivides, 2 final */
    uint8_t vdvtyp;
    uint8_t Utyp;       /* 1 the U row comes from an arc */
    uint8_t Vtyp;
    double Urdia;       /* radius of the U arc, offset included; 0 otherwise */
    double Vrdia;
} pcRec;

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

/* One loop, 88 bytes. */
typedef struct lopLn {
    int32_t nbnd;       /* 0: lines made */
    bndlinSP* bndSP;    /* 4: line array, one slot per edge of the loop */
    double boxA[6];     /* 8: min x, y, z, max x, y, z */
    double uvmin[2];    /* 56: over the left-face parameters of the loop */
    double uvmax[2];    /* 72 */
} lopLn;

/* Loop list of a face, 88 bytes. */
typedef struct plopSP {
    int32_t nlop;       /* 0 */
    lopLn* lopSP;       /* 4: nlop loops in database order, outer first */
    double boxA[6];     /* 8: box of all loops */
    double uvmin[2];    /* 56: of the first loop */
    double uvmax[2];    /* 72 */
} plopSP;

/* ======================================================================
 * Model record: assembly and classification
 * ====================================================================== */

enum {
    NOTDTCRE_OK = 0,
    NOTDTCRE_NOMEM = -1,    /* malloc returned null */
    NOTDTCRE_REFUSED = -2   /* facnum < 1, or a vertex, boundary-point,
                               passage or boundary-line count not above 0 */
};

/* Packs a surface model into one malloc block. The rows are kept only when
 * UVflg is 1; the sections are copied and stay with the caller. mdltyp,
 * entid and the box are left 0 for the caller. *out: null on entry, the
 * new block (caller frees it with free). */
KQGLB_API int32_t KQglbNOtDtCre(int32_t UVflg, int32_t unum, int32_t vnum, int32_t facnum,
                                int32_t vtxnum, int32_t bptnum, int32_t trcnum, int32_t blnnum,
                                double* uprm, double* vprm, mdlFac* facA, mdlVtx* vtxA,
                                mdlBpt* bptA, mdlTrc* trcA, mdlBln* blnA, mdlSP** out);

/* Whether the used part of a model faces downward anywhere: *depflgP 1 no
 * downward normal, 2 upward and downward, 3 downward but no upward. Normals
 * with -1e-5 <= z <= 0 count as flat and are rewritten with z exactly 0.
 * Always 0. */
KQGLB_API int32_t KQglbNDepChk(mdlSP* mdl, int32_t* depflgP);

/* ======================================================================
 * Surface-model driver
 * ====================================================================== */

/* Attempt statuses of the surface-model builder. */
enum {
    NMDLSRF_OK = 0,
    NMDLSRF_SMALL = 11,       /* no model: a small surface */
    NMDLSRF_REVNRM = 12,      /* model made; reversed normals repaired */
    NMDLSRF_BADNRM = 13,      /* model made; bad normals remain */
    NMDLSRF_RETRY = 14,       /* message code of a retry, not a status */
    NMDLSRF_MESHCAP = 21,     /* model made; mesh density at its limit */
    NMDLSRF_NOMEM = -13,      /* the assembly failed */
    NMDLSRF_VTXFAIL = -14     /* the vertex stage failed */
};

/* Prints the "Surface Modeling" message of a builder status on standard
 * output; 1 when the status means the surface was skipped, else 0. */
KQGLB_API int32_t KQglbMdlErMsg(int32_t status, int32_t SrfID, int32_t cadId);

/* ======================================================================
 * Surface point, normal and parameter tolerances
 * ====================================================================== */

enum {
    CSFPTNRM_REGULAR = 0,
    CSFPTNRM_POLE = 1,      /* singular point: normal from a nearby point */
    CSFPTNRM_SMALL = 2,     /* small or parallel derivatives */
    CSFPTNRM_FAIL = -1      /* the evaluation failed, or no usable normal */
};

/* Point (and with nflg 1 the unit normal) of the surface at uv. At a pole
 * the point moves onto the pole and the normal comes from the first
 * regular point stepping away from it. */
KQGLB_API int32_t KQglbCSfPtNrm(struct ysrfSP* srf, double* uv, int32_t nflg, double* tolA,
                                double* pnt, double* nrm);

enum { POLNVCAL_OK = 0, POLNVCAL_NOSTEP = -3 };

/* Normal of the nearest regular point: from the pole the point lies at
 * (the point is moved onto it), or towards the middle of the area. */
KQGLB_API int32_t KQglbPolNVCal(struct ysrfSP* srf, double* uv, double* pnt, double* tolA,
                                double* nrm);

enum { NPRTOLEX_OK = 0, NPRTOLEX_PROFILE = -1, NPRTOLEX_KIND = -2 };

/* Parameter tolerances prmtolA {u, v} that match the space tolerance ptol
 * on the (offset) surface. */
KQGLB_API int32_t KQglbNPrTolEx(struct ysrfSP* srf, double* tolA, double ptol, int32_t OfsDir,
                                double OfsVal, double* prmtolA);

/* ======================================================================
 * Initial patch rows
 * ====================================================================== */

enum {
    NINPCCRE_OK = 0,
    NINPCCRE_NOMEM = -1,
    NINPCCRE_KIND = -2,
    NINPCCRE_PLANE = -10,
    NINPCCRE_TABCYL = -11,
    NINPCCRE_REVOL = -12,
    NINPCCRE_CYL = -13,
    NINPCCRE_CONE = -14,
    NINPCCRE_SPHERE = -15,
    NINPCCRE_BSPL = -16
};

/* Patch record of the surface, from the caller's pool. *out: null on
 * entry, then the record (pool memory). */
KQGLB_API int32_t KQglbNInPcCre(struct RsPool* pool, struct ysrfSP* srf, int32_t OfsDir,
                                double OfsVal, double* tolA, double* prmtolA, double chktol,
                                double plytol, pcRec** out);

/* Kind functions: fill the given record. */
enum {
    NINPC_OK = 0,
    NINPC_NOMEM = -1,
    NINPC_ONAXIS = -2,   /* revolution: the profile lies on the axis */
    NINPC_ARC = -3,      /* making the arc curve failed */
    NINPC_APX = -4,      /* approximating the arc failed */
    NINPC_FARPT = -10    /* revolution: the far-point search failed */
};

KQGLB_API int32_t KQglbNInPcPln(struct RsPool* pool, struct ysrfSP* srf, int32_t OfsDir,
                                double OfsVal, double* tolA, double* prmtolA, double chktol,
                                pcRec* pc);
KQGLB_API int32_t KQglbNInPcTbc(struct RsPool* pool, struct ysrfSP* srf, int32_t OfsDir,
                                double OfsVal, double* tolA, double* prmtolA, double chktol,
                                double plytol, pcRec* pc);
KQGLB_API int32_t KQglbNInPcRvl(struct RsPool* pool, struct ysrfSP* srf, int32_t OfsDir,
                                double OfsVal, double* tolA, double* prmtolA, double chktol,
                                double plytol, pcRec* pc);
KQGLB_API int32_t KQglbNInPcCyl(struct RsPool* pool, struct ysrfSP* srf, int32_t OfsDir,
                                double OfsVal, double* tolA, double* prmtolA, double chktol,
                                double plytol, pcRec* pc);
KQGLB_API int32_t KQglbNInPcCon(struct RsPool* pool, struct ysrfSP* srf, int32_t OfsDir,
                                double OfsVal, double* tolA, double* prmtolA, double chktol,
                                double plytol, pcRec* pc);
KQGLB_API int32_t KQglbNInPcSph(struct RsPool* pool, struct ysrfSP* srf, int32_t OfsDir,
                                double OfsVal, double* tolA, double* prmtolA, double chktol,
                                double plytol, pcRec* pc);
KQGLB_API int32_t KQglbNInPcFsf(struct RsPool* pool, struct ysrfSP* srf, int32_t OfsDir,
                                double OfsVal, double* tolA, double* prmtolA, double chktol,
                                pcRec* pc);

/* Fits a row of pnum values to [start, end]: the first becomes start, the
 * last end, the others shift with the first. Always 0. */
KQGLB_API int32_t KQglbNExPrRng(int32_t pnum, double* prmP, double start, double end);

/* ======================================================================
 * Model dumps (to the trace, while tracing; each returns 0)
 * ====================================================================== */

KQGLB_API int32_t KQglbNMdlSnp(const char* title, mdlSP* mdl);
KQGLB_API int32_t KQglbNUVpSnp(const char* title, int32_t nu, double* uprm, int32_t nv,
                               double* vprm);
KQGLB_API int32_t KQglbNFacSnp(const char* title, int32_t n, mdlFac* facA);
KQGLB_API int32_t KQglbNVtxSnp(const char* title, int32_t n, mdlVtx* vtxA);
KQGLB_API int32_t KQglbNTrcSnp(const char* title, int32_t n, mdlTrc* trcA);
KQGLB_API int32_t KQglbNBptSnp(const char* title, int32_t n, mdlBpt* bptA);
KQGLB_API int32_t KQglbEBlnSnp(const char* title, int32_t n, mdlBln* blnA);

/* ======================================================================
 * Mesh record, initial mesh, density, vertices, faces
 * ====================================================================== */

/* ======================================================================
 * Boundary lines of a face
 * ====================================================================== */

#ifdef __cplusplus
}
#endif

#endif
