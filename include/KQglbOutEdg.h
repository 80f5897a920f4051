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
 *   edge       the edge information: per surface group its loops, per
 *   information loop its boundaries (edgGSfInf, edgLopInf, edgBndInf), each
 *              boundary with a point list (edgPnt) and the flags the later
 *              stages rewrite; the working form of the outer-edge call
 *   adjacency  which surfaces (groups, or faces in face-loop mode) touch:
 *   list       grpSrfInf with one srfInf per surface
 *   valid      the stretch [prm[0], prm[1]] of a boundary's point list that
 *   interval   counts, in polyline-parameter units (segment index plus the
 *              fraction along it; 0 the first point, n-1 the last)
 *   slit       a back-and-forth pair: boundaries of one loop running out and
 *              back along each other, enclosing no area
 *   boxes      six f64 interleaved per axis: xmin, xmax, ymin, ymax, zmin,
 *              zmax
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

/* One point record, 96 bytes: twelve f64; the point x, y, z at 48 (values
 * 7 to 9), the first two tangent components at 32 when the list came from
 * a stored polyline; every other value 0 when built here and passed through
 * unchanged by every later stage. */
typedef struct edgPnt {
    double rsv0[4];  /* 0 */
    double tan[2];   /* 32 */
    double pnt[3];   /* 48 */
    double rsv1[3];  /* 72 */
} edgPnt;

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
 * Edge information and the surface adjacency list
 * ====================================================================== */

/* One boundary, 224 bytes: bndId 0, numPnt 4, pntsSP 8, ycvSP 12, srfId 16,
 * lopno 20, wsrfId 24, gapFlg 28, shoriFlg 29, delflg 30, spnt 32, epnt 56,
 * mpnt 80, prm 104, box 120, chkpnt 168, rsv 192, numValidPnt 216,
 * outFlg 220. */
typedef struct edgBndInf {
    int32_t bndId;          /* model edge id */
    int32_t numPnt;
    edgPnt* pntsSP;         /* numPnt points in the edge's stored direction */
    struct ycrvSP* ycvSP;   /* kernel curve; null from the builders here */
    int32_t srfId;          /* group id, or the face id in face-loop mode */
    int32_t lopno;          /* partner loop (merge stages); 0 when built */
    int32_t wsrfId;         /* partner surface; 0 when built */
    uint8_t gapFlg;         /* 3: a gap was bridged before this boundary */
    uint8_t shoriFlg;       /* 4: used backwards in its loop */
    uint8_t delflg;         /* 1: cut back by the slit removal */
    uint8_t rsv0;
    double spnt[3];         /* start of the valid interval */
    double epnt[3];         /* end of the valid interval */
    double mpnt[3];         /* middle point */
    double prm[2];          /* valid interval; {0, numPnt - 1} when built */
    double box[6];          /* box of the whole point list */
    double chkpnt[3];       /* middle of the stretch a partner overlaps */
    double rsv1[3];
    int32_t numValidPnt;    /* 0 the whole list; else the valid points */
    int32_t outFlg;         /* EDG_OUT_... */
} edgBndInf;

/* Outer flags of a boundary. */
enum { EDG_OUT_NOT = 2, EDG_OUT_CAND = 3, EDG_OUT_COVERED = 4 };
/* gapFlg and shoriFlg values. */
enum { EDG_GAP_BRIDGED = 3, EDG_SHORI_BACKWARDS = 4 };

/* One loop, 56 bytes: numBnd 0, bndSP 4, box 8. A deleted loop keeps
 * numBnd 0 and bndSP null in its place. */
typedef struct edgLopInf {
    int32_t numBnd;
    edgBndInf* bndSP;
    double box[6];
} edgLopInf;

/* One surface group, 56 bytes: numLop 0, lopSP 4, box 8. */
typedef struct edgGSfInf {
    int32_t numLop;
    edgLopInf* lopSP;       /* null when numLop is 0 */
    double box[6];          /* union of the kept loops' boxes */
} edgGSfInf;

/* One surface of the adjacency list, 12 bytes: srfId 0, numNst 4,
 * nstsfInfSPP 8. The neighbour pointers point into the same list. */
typedef struct srfInf {
    int32_t srfId;
    int32_t numNst;
    struct srfInf** nstsfInfSPP;  /* numNst neighbours, null when none */
} srfInf;

/* The adjacency list, 8 bytes: numSrf 0, srfInfSPP 4. */
typedef struct grpSrfInf {
    int32_t numSrf;
    srfInf** srfInfSPP;     /* numSrf records in creation order */
} grpSrfInf;

/* Statuses shared by the adjacency and release functions. */
enum { SFINF_OK = 0, SFINF_MEM = -1, SFINF_FREE = -2 };

/* Links a and b as neighbours both ways (a neighbour is listed once).
 * SFINF_OK, or SFINF_MEM when a neighbour list cannot be made or grown. */
KQGLB_API int32_t KQglbAddSfInf(srfInf* a, srfInf* b);

/* Appends to the caller's id list (*numP ids at *idsP, a runtime-support
 * area grown here by one entry per id; null when empty) every surface
 * connected to srfId through neighbour links, srfId first, breadth first.
 * Ids already in the list count as visited. SFINF_OK (also when srfId is
 * not in the list), SFINF_MEM: ids appended before stay. The caller
 * releases *idsP with RsMemFree. */
KQGLB_API int32_t KQglbInqSfInf(int32_t srfId, const grpSrfInf* sfInf, int32_t* numP,
                                int32_t** idsP);

/* Releases an adjacency list (null accepted). Every release is tried: a
 * failing one is reported and keeps only its own area. SFINF_OK, or
 * SFINF_FREE when any release failed. */
KQGLB_API int32_t KQglbFreSfInf(grpSrfInf* sfInf);

/* Releases the edge information of numGrpSrf groups: every kernel curve,
 * point list, boundary array, loop array and the group array (null
 * accepted; pointers cleared as they go). Every release is tried: a
 * failing one is reported and keeps only its own area. SFINF_OK, or
 * SFINF_FREE when any release failed. */
KQGLB_API int32_t KQglbFreEdgInf(int32_t numGrpSrf, edgGSfInf* gsf);

/* ======================================================================
 * Building the edge information
 *
 * KQglbCreEdgInf finds the surface groups of a file and builds their edge
 * information with one of two builders: KQglbSetEdgCa (the groups' outer
 * loops from the model's curves) when no attribute byte is 2, KQglbSetEdgSf
 * (the loops of the target faces) when one is.
 * ====================================================================== */

/* Statuses of KQglbCreEdgInf. */
enum {
    CREEDGINF_OK = 0,
    CREEDGINF_NOLOOP = 1,     /* no group produced a loop (nothing handed out) */
    CREEDGINF_NOGROUP = 2,    /* the file has no surface groups */
    CREEDGINF_MEM = -1,
    CREEDGINF_FREE = -2,
    CREEDGINF_LIST = -3,      /* VAdirInqSeq01 */
    CREEDGINF_GEO = -4,       /* VAdirGetGeo of the group list */
    CREEDGINF_TARGET = -5,    /* KQglbSetEdgSf */
    CREEDGINF_CURVE = -6      /* KQglbSetEdgCa */
};

/* Edge information of every surface group of file fd. Outputs cleared on
 * entry: *numP groups in *gsfP (release with KQglbFreEdgInf) and the
 * adjacency list *sfInfP (release with KQglbFreSfInf); on status 0 only.
 * attrP: maxelt attribute bytes (0: no array, every edge a candidate);
 * the array must hold maxelt rounded up to a multiple of 4 bytes, as the
 * target-mode scan reads that many. tolA: {distance, angle}. */
KQGLB_API int32_t KQglbCreEdgInf(int32_t* numP, edgGSfInf** gsfP, int32_t fd, int32_t maxelt,
                                 const uint8_t* attrP, const double* tolA, double tolLen,
                                 grpSrfInf** sfInfP);

/* Statuses of KQglbSetEdgCa and KQglbSetEdgSf. */
enum {
    SETEDG_OK = 0,
    SETEDG_MEM = -1,
    SETEDG_FREE = -2,
    SETEDG_OUTLOOP = -3,      /* Ca: VAdirInqEdgOt;  Sf: KQglbGetTarEg */
    SETEDG_FACES = -4,        /* Ca: VAdirInqEdgFc;  Sf: VAdirGetTop */
    SETEDG_ATTR = -5,         /* Ca: KQglbInqAtrEt;  Sf: VAdirGetGeo */
    SETEDG_TOP = -6,          /* Ca: VAdirGetTop */
    SETEDG_GEO = -7,          /* Ca: VAdirGetGeo */
    SETEDG_SLITSF = -8,       /* Sf: KQglbChkDelBd */
    SETEDG_SLIT = -10,        /* Ca: KQglbChkDelBd */
    SETEDG_FACELOOP = -11     /* Ca: KQglbGetTarSf */
};

/* Fills the numGrpSrf records of *gsfP (the array exists; grpIds holds the
 * group ids) with the groups' outer loops: one boundary per edge, its
 * points the edge's curve within tolA (at most 10,000), outer flag 3 when
 * the face beside it has attribute 1 or there is no array, else 2; groups
 * whose database reports several outer loops are rebuilt from their faces
 * (KQglbGetTarSf). Slits are removed per loop (KQglbChkDelBd). The
 * adjacency list *sfInfP is created when null and extended. On failure
 * what was filled stays for the caller to release. */
KQGLB_API int32_t KQglbSetEdgCa(int32_t numGrpSrf, const int32_t* grpIds, int32_t fd,
                                int32_t maxelt, const uint8_t* attrP, const double* tolA,
                                double tolLen, edgGSfInf** gsfP, grpSrfInf** sfInfP);

/* Statuses of KQglbGetTarSf. */
enum {
    GETTARSF_OK = 0,
    GETTARSF_MEM = -1,
    GETTARSF_FREE = -2,
    GETTARSF_GEO = -3,
    GETTARSF_FACLP = -4,
    GETTARSF_LOPBD = -5,
    GETTARSF_EDGFC = -6,
    GETTARSF_LINK = -7,
    GETTARSF_SORT = -8
};

/* Loops of group grpId rebuilt from its faces: the edges with one face in
 * the model, sorted into closed loops (VAdirSrtOutEg). Outputs cleared on
 * entry: *nlopP loops, *nedgP (edge count per loop), *edgIdsP (the edges of
 * all loops one after another), *srfIdsP (the face of each edge); each a
 * runtime-support area released with RsMemFree (null when no loop). Each
 * face gets a surface record in *sfInfP (created when null), faces sharing
 * an edge are linked. Status 0 also when no loop results. */
KQGLB_API int32_t KQglbGetTarSf(int32_t grpId, int32_t* nlopP, int32_t** nedgP,
                                int32_t** edgIdsP, int32_t** srfIdsP, grpSrfInf** sfInfP);

/* As KQglbSetEdgCa with the loops of KQglbGetTarEg: the group's outer loops
 * when all its members are targets, else every loop of each target member;
 * every boundary an outer-edge candidate, srfId the loop's surface. */
KQGLB_API int32_t KQglbSetEdgSf(int32_t numGrpSrf, const int32_t* grpIds, int32_t fd,
                                int32_t maxelt, const uint8_t* attrP, const double* tolA,
                                double tolLen, edgGSfInf** gsfP, grpSrfInf** sfInfP);

/* Statuses of KQglbGetTarEg. */
enum {
    GETTAREG_OK = 0,
    GETTAREG_MEM = -1,
    GETTAREG_FREE = -2,
    GETTAREG_GEO = -3,
    GETTAREG_ATTR = -4,
    GETTAREG_FACLP = -5,
    GETTAREG_LOPBD = -6,
    GETTAREG_OUTLOOP = -7
};

/* Loops of group grpId in target mode. Outputs cleared on entry: *nlopP
 * loops, *nedgP edge counts, *edgIdsP edges, *srfIdsP the surface of each
 * loop (the group id, or the face id); runtime-support areas released with
 * RsMemFree (null when no loop). */
KQGLB_API int32_t KQglbGetTarEg(int32_t grpId, int32_t fd, int32_t maxelt, const uint8_t* attrP,
                                int32_t* nlopP, int32_t** nedgP, int32_t** edgIdsP,
                                int32_t** srfIdsP);

/* ======================================================================
 * Slits
 * ====================================================================== */

/* Statuses of KQglbChkDelBd. */
enum {
    CHKDELBD_NONE = 0,       /* nothing removed, the loop untouched */
    CHKDELBD_REWRITTEN = 1,  /* boundaries and box rewritten */
    CHKDELBD_GIVENUP = 2,    /* the loop keeps numBnd 0 and no array */
    CHKDELBD_MEM = -1,
    CHKDELBD_FREE = -2,
    CHKDELBD_PASS = -3       /* KQglbDupDelBd failed */
};

/* Removes the back-and-forth pairs of the loop at *loopP: a work copy
 * oriented head to tail goes through KQglbDupDelBd until a pass finds
 * nothing, and the result is written back in the boundaries' stored
 * directions. tolA: {distance, angle}; tolLen the merge length. */
KQGLB_API int32_t KQglbChkDelBd(const double* tolA, double tolLen, edgLopInf** loopP);

/* Statuses of KQglbDupDelBd (besides the positive count of pairs). */
enum {
    DUPDELBD_NONE = 0,
    DUPDELBD_MEM = -1,
    DUPDELBD_FREE = -2,
    DUPDELBD_GIVENUP = -3,   /* the loop record and all it held released */
    DUPDELBD_NEAR = -4       /* FkPntNeaSeg failed */
};

/* One pass over a loop (a runtime-support area of its own, boundaries
 * head to tail): each boundary with the next of useful length running back
 * along it is cut back or dropped. Returns the number of pairs handled
 * (the loop rebuilt), DUPDELBD_NONE, DUPDELBD_GIVENUP (the loop is gone),
 * or a failure. */
KQGLB_API int32_t KQglbDupDelBd(const double* tolA, double tolLen, edgLopInf* loop);

/* Signed XY area of a closed polyline of npnt points (x, y, z each, the
 * last repeating the first): negative when counter-clockwise; 0 below 3
 * points. */
KQGLB_API double KQglbSqr(int32_t npnt, const double* pnts);

/* ======================================================================
 * Small services
 * ====================================================================== */

/* Statuses of KQglbCalLpEdg. */
enum { CALLPEDG_OK = 0, CALLPEDG_MEM = -1, CALLPEDG_FREE = -2, CALLPEDG_NEAR = -3 };

/* Whether the boundary of loop nearest in XY to ref->chkpnt is another
 * than the boundary idx: *flgP 1 when so, else 0 (also after a failure).
 * Only boundaries whose box overlaps ref's box within margin are measured,
 * each along its valid interval; ties keep the lower index. */
KQGLB_API int32_t KQglbCalLpEdg(const edgLopInf* loop, int32_t idx, const edgBndInf* ref,
                                const double* tolA, double margin, int32_t* flgP);

/* Statuses of KQglbChgCrvPt. */
enum {
    CHGCRVPT_OK = 0,
    CHGCRVPT_TOP = -1,
    CHGCRVPT_GEO = -2,
    CHGCRVPT_CONV = -3,
    CHGCRVPT_APX = -4,
    CHGCRVPT_FREETOP = -5,
    CHGCRVPT_FREEGEO = -6
};

/* Points of model edge edgId along its curve ({0.01, 0.0015}, at most
 * 100,000). *npntP points at *pntsP (x, y, z each), released by the caller
 * with EsFreeWork; both cleared on entry and left cleared on failure. */
KQGLB_API int32_t KQglbChgCrvPt(int32_t edgId, int32_t* npntP, double** pntsP);

/* ======================================================================
 * The outer-edge result
 * ====================================================================== */

/* Flags of KQglbSetEdgInf. */
enum { SETEDG_CURVES = 1, SETEDG_EXPAND = 2 };

/* Statuses of KQglbSetEdgInf. */
enum {
    SETEDGINF_OK = 0,
    SETEDGINF_MEM = -1,
    SETEDGINF_FREE = -2,
    SETEDGINF_TOP = -3,
    SETEDGINF_GEO = -4,
    SETEDGINF_CONV = -5,
    SETEDGINF_NEAR = -6,
    SETEDGINF_TRMALL = -7,
    SETEDGINF_TRMRNG = -8,
    SETEDGINF_SURF = -9,
    SETEDGINF_TYPE = -10,
    SETEDGINF_GRPGEO = -11
};

/* The result record of numGrpSrf groups of edge information: one EdgLop
 * per loop (group by group), its items the valid intervals of the
 * boundaries in loop direction with a separator (bndId 0) before each
 * bridged gap, its surfaces those connected in sfInf to its boundaries'
 * surfaces. setegflg: SETEDG_CURVES gives every item its trimmed kernel
 * curve, SETEDG_EXPAND replaces group surfaces by their members. *out
 * receives the record (release with KQglbFreOutEdg) on success only; on
 * failure it keeps the caller's value and nothing is held. */
KQGLB_API int32_t KQglbSetEdgInf(int32_t numGrpSrf, const edgGSfInf* gsf, const grpSrfInf* sfInf,
                                 int32_t setegflg, const double* tolA, OutEdg** out);

/* Releases a result record with its curves, point lists, id lists and
 * loops (null accepted). 0, or -2 when a release fails (stopped there). */
KQGLB_API int32_t KQglbFreOutEdg(OutEdg* oe);

/* ======================================================================
 * Loop nesting
 *
 * KQglbGetEdgOt rebuilds a result record as the loops that bound
 * material: outer loops counter-clockwise and holes clockwise in XY, each
 * outer loop followed depth first by what lies inside it. Per loop a node
 * with a closed XY polygon is made (KQglbGetLp, after the back-and-forth
 * removal KQglbDupDel), the nodes are nested into a containment tree
 * (KQglbCreTree), classified (KQglbChkLp) and extracted (KQglbDelLp).
 *
 *   node       one Tree per loop: its closed polygon (the last point
 *              repeating the first), its orientation and class
 *   pair       two loops running along each other (every sample of each
 *              near the other): both are dropped
 *   class      IOflg: outer loop, hole, small or thin, other surfaces
 * ====================================================================== */

/* Orientation of a polygon in XY (Tree.dir, newlp.dir). */
enum { LPDIR_CW = 0, LPDIR_CCW = 1 };
/* Classes (Tree.IOflg, newlp.IOflg). */
enum { LPCLS_OUTER = 0, LPCLS_HOLE = 1, LPCLS_SMALL = 2, LPCLS_OTHERSRF = 3 };

/* One node of the containment tree, 96 bytes: lopNo 0, pairNo 4, dir 8,
 * IOflg 12, npnts 16, box 24, pnts 72, parent 76, childnum 80,
 * children 84, lopSP 88. A node, its polygon and its child array are
 * runtime-support areas owned by the node (KQglbDelTree releases them with
 * the subtree); lopSP is not owned. The root is the caller's own record,
 * all zero, of which only the child array is an area. */
typedef struct Tree {
    int32_t lopNo;          /* 1-based loop of the record; 0 in the root */
    int32_t pairNo;         /* lopNo of a coincident loop; 0 none */
    int32_t dir;            /* LPDIR_... */
    int32_t IOflg;          /* LPCLS_... */
    int32_t npnts;          /* polygon points */
    double box[6];          /* the loop's box, interleaved per axis */
    double* pnts;           /* npnts points, x, y, z each, closed */
    struct Tree* parent;    /* null in the root */
    int32_t childnum;
    struct Tree** children; /* childnum nodes */
    EdgLop* lopSP;          /* the loop this node stands for */
} Tree;

/* Statuses of KQglbGetEdgOt. */
enum {
    GETEDGOT_OK = 0,
    GETEDGOT_NOLOOP = 1,    /* no loop left: the record released, *edg null */
    GETEDGOT_MEM = -1,
    GETEDGOT_FREE = -2,
    GETEDGOT_LOOP = -3,     /* KQglbGetLp */
    GETEDGOT_EXTRACT = -4,  /* KQglbDelLp */
    GETEDGOT_TREE = -5,     /* KQglbCreTree */
    GETEDGOT_CLASS = -6     /* KQglbChkLp */
};

/* Rebuilds the host's result record *edg (made by the outer-edge call)
 * into outer loops and holes. Loops whose boundaries run out and back
 * along one line, small loops (area at most lopVal, 0.01 when lopVal is
 * not above 0), thin loops (when tolLen < chkTol: perimeter x chkTol / 2
 * not below the area), coincident pairs and loops of other surfaces inside
 * a loop are dropped, each with what lies inside it; a loop of other
 * surfaces is reported on standard output with the CAD ids of its
 * surfaces (flag 0: group surfaces listed member by member). tolA:
 * {distance, angle}; the tree's length tolerance is the larger of tolLen
 * and tolA[0]. On GETEDGOT_OK *edg is a new record (release with
 * KQglbFreOutEdg) and the old one is released; on GETEDGOT_NOLOOP *edg is
 * null; on a failure *edg still points to a record the host releases with
 * KQglbFreOutEdg. A null edg or *edg: GETEDGOT_OK, nothing done. */
KQGLB_API int32_t KQglbGetEdgOt(OutEdg** edg, int32_t flag, const double* tolA, double tolLen,
                                double chkTol, double lopVal);

/* Statuses of KQglbGetLp. */
enum {
    GETLP_OK = 0,
    GETLP_MEM = -1,
    GETLP_FREE = -2,
    GETLP_FEW = -3,         /* the closed polygon has fewer than 3 points */
    GETLP_DUPDEL = -4       /* KQglbDupDel */
};

/* The node of one loop: back-and-forth pairs removed from the loop (its
 * boundaries may be cut back, dropped, or a separator put over a gap),
 * the closed polygon of its points and its orientation. *nodeP (cleared on
 * entry) receives the node (release with KQglbDelTree), or null when the
 * loop was dropped: given up by the removal, or of no area. On failure
 * *nodeP is null and nothing of the call is held. */
KQGLB_API int32_t KQglbGetLp(const double* tolA, double tolLen, EdgLop* lop, Tree** nodeP);

/* Statuses of KQglbLpDir besides the orientation. */
enum { LPDIR_DEGENERATE = -1, LPDIR_FEW = -2 };

/* Orientation of the closed polygon of npnt points (pnts: x, y, z each):
 * LPDIR_CCW when twice its signed XY area S exceeds tol, LPDIR_CW when
 * S < -tol, LPDIR_DEGENERATE between, LPDIR_FEW below 3 points. */
KQGLB_API int32_t KQglbLpDir(double tol, int32_t npnt, const double* pnts);

/* Statuses of KQglbDupDel (besides the positive count of pairs). */
enum {
    DUPDEL_NONE = 0,
    DUPDEL_MEM = -1,
    DUPDEL_FREE = -2,
    DUPDEL_GIVENUP = -3,    /* fewer than two boundaries left: the node released */
    DUPDEL_NEAR = -4,       /* FkPntNeaSeg failed */
    DUPDEL_CURVE = -5       /* a curve could not be re-trimmed */
};

/* One pass of the back-and-forth removal over node->lopSP: each boundary
 * with the next of useful length running back along it is cut back to
 * where the shorter ends (its curve re-trimmed to the new ends) or both
 * are dropped; a separator goes over a gap above tolLen left behind.
 * Returns the number of pairs handled (the loop rebuilt), DUPDEL_NONE (a
 * loop of two boundaries is always left alone), DUPDEL_GIVENUP (the
 * node is released, the dropped and the last kept boundaries' points and
 * curves too; the loop stays in the record), or a failure. */
KQGLB_API int32_t KQglbDupDel(const double* tolA, double tolLen, Tree* node);

/* ======================================================================
 * Containment tree of loops
 * ====================================================================== */

/* Statuses of the tree functions. */
enum {
    TREE_OK = 0,
    TREE_MEM = -1,
    TREE_FREE = -2,
    TREE_ADD = -3,          /* KQglbCreTree, KQglbAddTree: an insertion failed */
    TREE_INOUT = -4         /* KQglbAddTree: KQglbLpInOt failed */
};

/* Nests the ntree nodes of nodes (null slots skipped) under root: the
 * first goes under the root untested, every later one is inserted with
 * KQglbAddTree. The root's fields are cleared and it gets a child array
 * (an area the extraction releases). ntree below 1: the root untouched.
 * tolLen: the tree length tolerance. On failure the tree stays as built. */
KQGLB_API int32_t KQglbCreTree(const double* tolA, double tolLen, int32_t ntree, Tree** nodes,
                               Tree* root);

/* Inserts node into the subtree of top: below the child it lies in, or as
 * a child of top adopting the children that lie inside it. TREE_OK,
 * TREE_MEM, TREE_ADD or TREE_INOUT. */
KQGLB_API int32_t KQglbAddTree(const double* tolA, double tolLen, Tree* top, Tree* node);

/* Answers of KQglbLpInOt. */
enum { LPINOT_NONE = 0, LPINOT_1IN2 = 1, LPINOT_2IN1 = 2, LPINOT_FAIL = -3 };

/* Relation of two loops from four samples of each polygon (points
 * npnts * s / 4, s = 0..3) tested against the other: LPINOT_1IN2 when a
 * sample of node1 lies inside node2 and none outside, LPINOT_2IN1 the
 * other way, else LPINOT_NONE; when all eight samples lie within
 * 5 x tolLen of the other polygon the two are paired (pairNo). */
KQGLB_API int32_t KQglbLpInOt(const double* tolA, double tolLen, Tree* node1, Tree* node2);

/* Answers of KQglbPntInOt. */
enum { PNTINOT_OUT = 0, PNTINOT_ON = 1, PNTINOT_IN = 2, PNTINOT_FEW = -2, PNTINOT_ANGLE = -1 };

/* Position of pnt (x, y, z) against the closed polygon pol of npol points
 * (x, y, z each): PNTINOT_ON within tolA[0] of a segment in XY (at any z),
 * else PNTINOT_IN when the winding angle sums to about 2 pi, else
 * PNTINOT_OUT; PNTINOT_FEW below 3 points, PNTINOT_ANGLE or the kernel's
 * negative status on failure. The nearest point of the polygon (3-D
 * distance, first nearest wins, up to the segment that found the point
 * on the polygon): its segment *nearindexP, the point nearpntA[3], the
 * parameter *nearprmP on that segment, the distance *neardstP. box
 * (interleaved) is only traced and may be null. */
KQGLB_API int32_t KQglbPntInOt(const double* pnt, int32_t npol, const double* pol, const double* box,
                               const double* tolA, int32_t* nearindexP, double* nearpntA,
                               double* nearprmP, double* neardstP);

/* Releases node with its subtree, their polygons and child arrays (null
 * accepted); lopSP is cleared, never released. TREE_OK or TREE_FREE
 * (stopped there). */
KQGLB_API int32_t KQglbDelTree(Tree* node);

/* Writes node (and unless single is non-zero its subtree) to the trace. */
KQGLB_API void KQglbSnpTree(int32_t single, const Tree* node);

/* ======================================================================
 * Loop classification and extraction
 * ====================================================================== */

/* One extracted loop, 12 bytes: dir 0, IOflg 4, lopSP 8. */
typedef struct newlp {
    int32_t dir;            /* LPDIR_... of the node */
    int32_t IOflg;          /* LPCLS_OUTER or LPCLS_HOLE */
    EdgLop* lopSP;          /* the loop in the old record; not owned */
} newlp;

/* The extraction list, 8 bytes: nlops 0, lops 4. */
typedef struct outidx {
    int32_t nlops;
    newlp** lops;           /* nlops entries in depth-first order */
} outidx;

/* Statuses of KQglbChkSfExt besides its answers. */
enum { CHKSFEXT_SAME = 0, CHKSFEXT_SMALL = 1, CHKSFEXT_OTHER = 2, CHKSFEXT_MEM = -1, CHKSFEXT_FREE = -2 };

/* Compares the surface sets (numSrf, srfId) of otlop and inlop:
 * CHKSFEXT_OTHER when they differ; else, with a polygon of numPnt points
 * (x, y, z each, closed), CHKSFEXT_SMALL when its XY area is at most
 * minlop or (mintol not 0) perimeter x mintol / 2 exceeds minlop and is
 * not below the area; else CHKSFEXT_SAME. */
KQGLB_API int32_t KQglbChkSfExt(double minlop, double mintol, const EdgLop* otlop,
                                const EdgLop* inlop, int32_t numPnt, const double* pnts);

/* Statuses of KQglbChkLp. */
enum { CHKLP_OK = 0, CHKLP_SFEXT = -3, CHKLP_SUB = -4 };

/* Classifies the subtree of top (IOflg): children of the root outer
 * loops; below an outer loop a loop of its surfaces is a hole, a small or
 * thin one small, one of other surfaces LPCLS_OTHERSRF; below a hole every
 * loop an outer loop. minlop and chkTol (0: no thin test) go to
 * KQglbChkSfExt. */
KQGLB_API int32_t KQglbChkLp(double minlop, double chkTol, Tree* top);

/* Statuses of KQglbExtLp. */
enum { EXTLP_OK = 0, EXTLP_MEM = -1, EXTLP_FREE = -2, EXTLP_SUB = -3 };

/* Appends the kept loops below cur to list (entries and list array are
 * areas KQglbDelLp releases) in depth-first pre-order and releases every
 * node below cur and cur's child array (not cur). Small loops, loops of
 * other surfaces (reported; when paired their surfaces join cur's loop)
 * and both members of a pair go with their subtrees. On failure the rest
 * of the subtree is released too. */
KQGLB_API int32_t KQglbExtLp(int32_t flag, Tree* cur, outidx* list);

/* Statuses of KQglbDelLp. */
enum { DELLP_OK = 0, DELLP_NOLOOP = 1, DELLP_MEM = -1, DELLP_FREE = -2, DELLP_EXTRACT = -3 };

/* Extracts the kept loops of the classified tree of root (consumed) and
 * replaces *edg by a new record of them in extraction order, outer loops
 * counter-clockwise and holes clockwise (a reversed loop has its items in
 * reverse order, each with its points reversed and its curve's trim
 * turned around). The whole new record is made before anything moves: an
 * allocation failure leaves *edg as it was. DELLP_NOLOOP: the old record
 * released, *edg null. A release failure after the move: *edg is the new
 * record, DELLP_FREE. */
KQGLB_API int32_t KQglbDelLp(int32_t flag, Tree* root, OutEdg** edg);

/* ======================================================================
 * Refinement: merge of coincident boundaries and division
 *
 * Neighbouring groups often bring their own copy of an edge they share.
 * KQglbChkEdgPl finds boundaries running along each other (KQglbChk2Edg),
 * keeps a consistent set of partners per boundary (KQglbChkNeaEg), marks a
 * wholly shared boundary not outer, cuts a partly shared one where its
 * partners end (KQglbCreDivPl, KQglbSetDivPl) and records which surfaces
 * touch (KQglbAddSfRlt).
 *
 * Parameters on a boundary are polyline parameters (segment index plus
 * the fraction along it) over its whole point list.
 * ====================================================================== */

/* Overlap classes of a merge entry (outflg). */
enum {
    MRG_NONE = 0,    /* no overlap, or the entry cancelled */
    MRG_START = 1,   /* shared from the boundary's start to a division point */
    MRG_MIDDLE = 2,  /* shared between two division points */
    MRG_END = 3,     /* shared from a division point to the end */
    MRG_WHOLE = 4    /* the whole boundary is shared */
};

/* The merge record of one boundary, 52 bytes: bndId 0, mrgnum 4, sdivflg 8,
 * edivflg 12, stPnt 16, edPnt 20, sdivprm 24, edivprm 28, dist 32,
 * outflg 36, lopno 40, srfId 44, mrgInf 48. Every array holds mrgnum
 * entries (runtime-support areas, null while mrgnum is 0); entry k
 * describes one partner: where the partner's ends fall on this boundary
 * and which part of this boundary is shared. Entries are never removed;
 * a cancelled entry has outflg MRG_NONE. Released with KQglbFreMrgInf. */
typedef struct bndMrgInf {
    int32_t bndId;                /* the boundary's model edge id */
    int32_t mrgnum;               /* entries */
    int32_t* sdivflg;             /* 1: the partner's start divides this boundary */
    int32_t* edivflg;             /* 1: the partner's end divides it */
    double (*stPnt)[3];           /* foot of the partner's start here */
    double (*edPnt)[3];           /* foot of the partner's end here */
    double* sdivprm;              /* parameter of stPnt */
    double* edivprm;              /* parameter of edPnt */
    double* dist;                 /* middle of the shared stretch here to the partner */
    int32_t* outflg;              /* MRG_... class of this boundary */
    int32_t* lopno;               /* partner loop (0 as tested) */
    int32_t* srfId;               /* the partner's surface */
    struct bndMrgInf** mrgInf;    /* the partner's record (not owned) */
} bndMrgInf;

/* The merge record of one loop, 20 bytes: grpNo 0, lopNo 4, mrgflg 8,
 * numBnd 12, bndmrgInfSPP 16. */
typedef struct lopMrgInf {
    int32_t grpNo;                /* group index, 0-based */
    int32_t lopNo;                /* loop index in the group, 0-based */
    int32_t mrgflg;               /* 1 once a boundary pair of it was tested */
    int32_t numBnd;
    bndMrgInf** bndmrgInfSPP;     /* numBnd records (null entries allowed) */
} lopMrgInf;

/* Per-piece flags of a division record. */
enum { DIV_SHARED = 2, DIV_CAND = 3 };

/* The division record of one boundary, 28 bytes: bndId 0, divnum 4,
 * divPly 8, divprm 12, outflg 16, lopno 20, srfId 24. Piece 0 runs from
 * the boundary's start to divprm[0], piece i from divprm[i-1] to
 * divprm[i], the last to the end. Arrays (runtime-support areas) are null
 * while divnum is 1. */
typedef struct BndDiv {
    int32_t bndId;
    int32_t divnum;               /* pieces; 1 undivided */
    double (*divPly)[3];          /* divnum - 1 division points */
    double* divprm;               /* divnum - 1 parameters, strictly ascending */
    int32_t* outflg;              /* divnum: DIV_CAND or DIV_SHARED */
    int32_t* lopno;               /* divnum: the boundary's lopno when shared */
    int32_t* srfId;               /* divnum: the partner surface when shared */
} BndDiv;

/* Division records of one loop, 8 bytes: numBnd 0, bndDivSP 4. */
typedef struct LopDiv {
    int32_t numBnd;
    BndDiv* bndDivSP;             /* numBnd records, null when none */
} LopDiv;

/* Division records of one group, 8 bytes: numLop 0, lopDivSP 4. */
typedef struct GSfDiv {
    int32_t numLop;
    LopDiv* lopDivSP;             /* numLop records, null when none */
} GSfDiv;

/* Statuses of KQglbChkEdgPl. */
enum {
    CHKEDGPL_OK = 0,
    CHKEDGPL_MEM = -1,
    CHKEDGPL_FREE = -2,
    CHKEDGPL_2EDG = -3,      /* KQglbChk2Edg */
    CHKEDGPL_SETDIV = -4,    /* KQglbSetDivPl */
    CHKEDGPL_NEAEG = -5,     /* KQglbChkNeaEg */
    CHKEDGPL_CREDIV = -6,    /* KQglbCreDivPl */
    CHKEDGPL_SFRLT = -7      /* KQglbAddSfRlt */
};

/* Merges the coincident boundaries of the numGrpSrf groups of *grpSPP in
 * place: a boundary wholly shared with a partner gets outFlg EDG_OUT_NOT,
 * a partly shared one is replaced by its pieces (shared pieces
 * EDG_OUT_NOT, the rest EDG_OUT_CAND); wsrfId names the partner surface,
 * chkpnt the middle of the last stretch measured. Surfaces that touch are
 * linked in *sfInfSPP (may be null: no links). tolA: {distance, angle}; a
 * pair is examined only when its boxes meet within tolA[0]. On failure
 * the edge information may be partly merged; every work record is
 * released. */
KQGLB_API int32_t KQglbChkEdgPl(int32_t numGrpSrf, double* tolA, edgGSfInf** grpSPP,
                                grpSrfInf** sfInfSPP);

/* Releases n consecutive loop merge records at list: every boundary record
 * with its arrays, the pointer arrays, then list itself (null accepted).
 * 0, or -2 when a release failed (the rest is still released). */
KQGLB_API int32_t KQglbFreMrgInf(int32_t n, lopMrgInf* list);

/* Statuses of KQglbAddSfRlt. */
enum { ADDSFRLT_OK = 0, ADDSFRLT_LINK = -3 };

/* Links in *sfInfSPP the surfaces this loop touches: a wholly shared
 * boundary's surface with its partner's (wsrfId), a divided boundary's
 * surface with each shared piece's. Surfaces without a record are passed
 * over; nothing when the list is null or empty. */
KQGLB_API int32_t KQglbAddSfRlt(edgLopInf* lop, LopDiv* lopDiv, grpSrfInf** sfInfSPP);

/* Statuses of KQglbChk2Edg and KQglbChkAdjEg. */
enum { CHK2EDG_OK = 0, CHK2EDG_MEM = -1, CHK2EDG_NEAR = -3, CHK2EDG_ADJ = -4 };

/* Whether boundaries A and B run along each other within 5 tolA[0]: when
 * they do, one entry is appended to each one's merge record (*mrgA, *mrgB,
 * created by the caller) describing its own shared part. B's chkpnt and
 * A's chkpnt receive the middle of the stretch measured on them. 0 whether
 * or not the pair was accepted. */
KQGLB_API int32_t KQglbChk2Edg(edgBndInf* A, edgBndInf* B, double* tolA, bndMrgInf** mrgA,
                               bndMrgInf** mrgB);

/* The overlap class (*outflg: MRG_..., or 5 to 8, class 1 or 3 with the
 * start-side (5, 7) or end-side (6, 8) division dropped) of P against Q,
 * from where P's ends fall on Q (feet FPs, FPe and their parameters, the
 * division flags dPs, dPe, the on flags sP, eP: 1 on Q's start, 2 on its
 * end, 3 beyond its start, 4 beyond its end) and whether Q's ends divide
 * P (dQs, dQe). The middle of the shared stretch on Q goes to Q's chkpnt;
 * out[0] its distance from P's polyline (nP points at pP), out[1] the
 * stretch's length. Q's polyline is nQ points at pQ; of the Q record only
 * spnt, epnt, mpnt and prm are read. P is not read. */
KQGLB_API int32_t KQglbChkAdjEg(edgBndInf* P, int32_t nP, edgPnt* pP, edgBndInf* Q, int32_t nQ,
                                edgPnt* pQ, double* FPs, double* FPe, double prmPs, double prmPe,
                                int32_t dPs, int32_t dPe, int32_t dQs, int32_t dQe, int32_t sP,
                                int32_t eP, double* tolA, double out[2], int32_t* outflg);

/* Keeps for every boundary of a loop a consistent set of merge entries:
 * of several whole covers the nearest, of conflicting partial covers the
 * nearer; the rest cancelled in both records. Only outflg values change;
 * lop serves the trace. Always 0. */
KQGLB_API int32_t KQglbChkNeaEg(edgLopInf* lop, lopMrgInf** mrgPP);

/* Statuses of KQglbCreDivPl and KQglbSetDivPl. */
enum { DIVPL_OK = 0, DIVPL_MEM = -1, DIVPL_FREE = -2 };

/* Adds one merge entry of bnd to its division record *div: the division
 * points of the set flags (sdivflg at stPnt / sdivprm, edivflg at edPnt /
 * edivprm), newdivnum the record's divnum plus the flags set, and marks
 * the pieces of class outflg (MRG_START to MRG_END) shared, with bnd's
 * lopno and wsrfId. A failure leaves the record as it was. */
KQGLB_API int32_t KQglbCreDivPl(edgBndInf* bnd, int32_t newdivnum, int32_t sdivflg, double* stPnt,
                                double sdivprm, int32_t edivflg, double* edPnt, double edivprm,
                                int32_t outflg, BndDiv** div);

/* Replaces every divided boundary of the numGrpSrf groups of *grpSPP by
 * its pieces (own copies of the points, valid interval, ends, middle, box
 * and outFlg from the piece); pieces no longer than tolA[0] join a
 * neighbour. div holds one GSfDiv per group. Each loop is either rebuilt
 * wholly or, on failure, left as it was. */
KQGLB_API int32_t KQglbSetDivPl(int32_t numGrpSrf, double* tolA, GSfDiv* div, edgGSfInf** grpSPP);

/* ======================================================================
 * Refinement on kernel curves: merge of coincident curve boundaries
 *
 * For edge information whose boundaries carry kernel curves (ycvSP: each
 * the conversion, DOzurChgCrvSY, of the boundary's own model edge, bounded
 * with FkCrvTrmAll or FkCrvTrmRng), KQglbChkEdgCa measures where each
 * boundary's ends fall on the other boundaries' curves: a boundary lying
 * along another one is marked not outer, one covered in part is divided
 * by curve parameter (KQglbCreDivInf), and KQglbSetDivInf replaces every
 * boundary by its pieces, each a fresh conversion of its edge bounded to
 * the piece's range. Boundaries without a curve take no part: they are
 * not measured, not divided and copied unchanged.
 *
 *   range      the trim range [ts, te] of a boundary's curve, held in its
 *              trim block; curves run in their edge's direction, so te
 *              lies after ts, except on a closed curve whose range
 *              crosses the seam (te < ts): its parameters run from ts up
 *              to 1 and on from 0 to te (closed edge curves are converted
 *              on [0, 1]).
 *   curve      the order in which parameters are met from ts to te:
 *   order      ascending; across the seam first those from ts up to 1,
 *              then those from 0 on, each run ascending.
 *   end        where a point falls on a curve: 1 at the range's start, 2
 *   position   at its end (both within chkTol), 3 beyond its start, 4
 *              beyond its end, 0 none of these (inside, or too far).
 * ====================================================================== */

/* Statuses of KQglbChkEdgCa. */
enum {
    CHKEDGCA_OK = 0,
    CHKEDGCA_INSIDE = 1,     /* at least one boundary end fell inside another boundary */
    CHKEDGCA_MEM = -1,
    CHKEDGCA_FREE = -2,
    CHKEDGCA_NEAR = -3,      /* FkPntNeaCrvLst */
    CHKEDGCA_CREDIV = -5,    /* KQglbCreDivInf */
    CHKEDGCA_SETDIV = -6     /* KQglbSetDivInf */
};

/* Merges the coincident curve boundaries of the numGrpSrf groups of
 * *grpSPP in place. Every ordered pair of boundaries (b, b2), b2 not b
 * itself, at least one of them an outer candidate (outFlg not 0 or
 * EDG_OUT_NOT), both with curves whose boxes, and those of their loops and
 * groups, meet within chkTol, is measured: b2's ends (spnt, epnt) on b's
 * curve. An end within chkTol inside b divides b there; when the other
 * end of b2 has an end position the part of b between them is shared
 * (b2 then wholly covered by b gets EDG_OUT_NOT), else the pair is passed
 * over. With no end inside, b lying along b2 (b2's ends on b's two ends,
 * or b2's ends at different positions of b) and b's middle point mpnt
 * within 0.05 of b2's curve make b (and in the first case b2) not outer.
 * Last the boundaries are replaced by their pieces (KQglbSetDivInf, tolA).
 * CHKEDGCA_OK or CHKEDGCA_INSIDE; on failure the edge information may be
 * partly marked or rebuilt, but stays whole for KQglbFreEdgInf; the
 * division records are released either way. */
KQGLB_API int32_t KQglbChkEdgCa(int32_t numGrpSrf, double chkTol, double* tolA, edgGSfInf** grpSPP);

/* Statuses of KQglbCreDivInf. */
enum { DIVINF_OK = 0, DIVINF_MEM = -1, DIVINF_FREE = -2 };

/* Adds one measured pair of bnd to its division record *div (divprm curve
 * parameters of bnd's curve in curve order, outflg per piece; lopno,
 * srfId and divPly stay null): the parameters of the set flags (sdivflg
 * at sdivprm, edivflg at edivprm), newdivnum the record's divnum plus
 * the flags set. The pair's parameters take their places by curve order
 * alone, whichever end of the partner they came from and whether or not
 * ts or te is among them. A parameter already in the record adds no
 * piece, nor does the second of two at one place (equal, or 0 and 1 at
 * the seam). A new piece takes the flag of the old piece it lies in; then
 * the pieces covered by this pair's class outflg are marked DIV_SHARED:
 * MRG_START those from the range's start up to the flagged parameter,
 * MRG_END those from it to the range's end, MRG_MIDDLE those between the
 * two parameters; MRG_NONE marks nothing and keeps shared only the pieces
 * whose bounds did not change. Without a curve parameters ascend. A
 * failure leaves the record as it was (or, for DIVINF_FREE, whole on its
 * new arrays). */
KQGLB_API int32_t KQglbCreDivInf(edgBndInf* bnd, int32_t newdivnum, int32_t sdivflg, double sdivprm,
                                 int32_t edivflg, double edivprm, int32_t outflg, BndDiv** div);

/* Statuses of KQglbSetDivInf (besides DIVINF_OK, DIVINF_MEM and
 * DIVINF_FREE, a database work record that cannot be released). */
enum {
    SETDIVINF_EVAL = -3,     /* FkCrvEval */
    SETDIVINF_TOP = -4,      /* VAdirGetTop */
    SETDIVINF_GEO = -5,      /* VAdirGetGeo */
    SETDIVINF_CONV = -6,     /* DOzurChgCrvSY */
    SETDIVINF_TRMALL = -7,   /* FkCrvTrmAll */
    SETDIVINF_TRMRNG = -8    /* FkCrvTrmRng */
};

/* Replaces, loop by loop, every curve boundary of the numGrpSrf groups of
 * *grpSPP (div: one GSfDiv per group, from KQglbCreDivInf) by records with
 * a fresh conversion of the boundary's edge (VAdirGetTop, VAdirGetGeo,
 * DOzurChgCrvSY) and their own copy of its points. An undivided boundary,
 * or one of outFlg EDG_OUT_NOT, gives one record over its range (the whole
 * curve, or the explicit range its curve had). A divided one gives one
 * record per piece: trim type 3 over the piece's range, outFlg the
 * piece's flag, numValidPnt the piece's number (1-based), spnt, epnt and
 * mpnt the curve's points at the range's ends and middle; prm and box stay
 * those of the boundary's point list. A piece whose ends and middle lie
 * within tolA[0] of its start joins the next piece (the last one joins
 * the piece before; a boundary of short pieces only gives one record,
 * with the last piece's flag). The old curves, point lists and arrays are
 * released. Each loop is either rebuilt wholly or, on failure, left as
 * it was. */
KQGLB_API int32_t KQglbSetDivInf(int32_t numGrpSrf, double* tolA, GSfDiv* div, edgGSfInf** grpSPP);

/* ======================================================================
 * Refinement: judgement of isolated candidates
 * ====================================================================== */

/* Statuses of KQglbChkEdgJdg, KQglbChkNeaPl, KQglbChkEdgFg, KQglbChkNeaFg. */
enum { CHKJDG_OK = 0, CHKJDG_MEM = -1, CHKJDG_FREE = -2, CHKJDG_NEAR = -3 };

/* Sets outFlg EDG_OUT_NOT on every candidate boundary whose two loop
 * neighbours are settled (outFlg 0 or 2) and whose ends both lie farther
 * than 5 tolA[0] from every other candidate: it cannot join an outer
 * loop. 0, or -3 when KQglbChkNeaPl failed (flags set so far stay). */
KQGLB_API int32_t KQglbChkEdgJdg(int32_t numGrpSrf, edgGSfInf** grpSPP, double* tolA);

/* The judgement of the run of boundaries strictly between sNo and eNo of
 * loop wlopNo of group wgrpNo (*lopPP that loop), the neighbours' flags
 * sOutFlg, eOutFlg; distances in XY along the candidates' valid
 * intervals. 0 (judged), -1, -2, -3 (FkPntNeaSeg). */
KQGLB_API int32_t KQglbChkNeaPl(int32_t sOutFlg, int32_t eOutFlg, int32_t sNo, int32_t eNo,
                                int32_t wgrpNo, int32_t wlopNo, double* tolA, int32_t numGrpSrf,
                                edgGSfInf* grpSP, edgLopInf** lopPP);

/* As KQglbChkEdgJdg measured on the boundaries' kernel curves within
 * tolA[0] (candidates without a curve are passed over). 0, or -1. */
KQGLB_API int32_t KQglbChkEdgFg(int32_t numGrpSrf, edgGSfInf** grpSPP, double* tolA);

/* As KQglbChkNeaPl on kernel curves. 0, or -1 (FkPntNeaCrvLst). */
KQGLB_API int32_t KQglbChkNeaFg(int32_t sOutFlg, int32_t eOutFlg, int32_t sNo, int32_t eNo,
                                int32_t wgrpNo, int32_t wlopNo, double* tolA, int32_t numGrpSrf,
                                edgGSfInf* grpSP, edgLopInf** lopPP);

/* ======================================================================
 * Refinement: closing the candidates into loops
 * ====================================================================== */

/* Statuses of KQglbChkEdgLp. */
enum {
    CHKEDGLP_OK = 0,
    CHKEDGLP_NOCAND = 1,    /* no candidate boundary; nothing changed */
    CHKEDGLP_NOLOOP = 3,    /* no loop kept; only outFlg values changed */
    CHKEDGLP_MEM = -1,
    CHKEDGLP_FREE = -2,
    CHKEDGLP_AREA = -3      /* KQglbCalArea */
};

/* Chains the candidate boundaries (outFlg 3) of all groups end to end
 * into closed loops (joints within tolA[0], gaps up to 1, or 1.01 chkTol
 * when chkTol is at least 1, bridged with gapFlg 3; a boundary used
 * backwards gets shoriFlg 4) and keeps those of more than one boundary
 * whose XY area exceeds minlop. On status 0 the edge information at
 * *grpSPP (released here with KQglbFreEdgInf) is replaced by one group of
 * the kept loops and *numGrpSrfP becomes 1. On any other status the input
 * stays in place and nothing is held, except when that release fails
 * (CHKEDGLP_FREE): the input is then gone but for the failing area, and
 * *grpSPP is null, *numGrpSrfP 0. */
KQGLB_API int32_t KQglbChkEdgLp(int32_t* numGrpSrfP, edgGSfInf** grpSPP, double minlop,
                                double* tolA, double chkTol);

/* Statuses of KQglbCalArea. */
enum { CALAREA_OK = 0, CALAREA_MEM = -1, CALAREA_FREE = -2 };

/* The absolute XY area of the chain of numBnd boundaries (valid intervals
 * in traversal order) at *areaP; the polygon is closed within tol. With
 * one boundary *areaP is left untouched. */
KQGLB_API int32_t KQglbCalArea(int32_t numBnd, edgBndInf* bnds, double tol, double* areaP);

/* ======================================================================
 * Refinement: loops of different surface sets and short contacts
 *
 * After the loops are closed, loops of different surface sets may still
 * run along each other farther apart than the joining distance but within
 * a check distance chkTol. KQglbChkSfDst merges such loops (KQglbMrg2Edg
 * on the boundaries' valid intervals), gives short contacts back to the
 * outer edge (KQglbChkMrgPl: runs of shared pieces, KQglbCreNonEg, turned
 * back by KQglbChgNonEg) and closes the loops again.
 *
 *   run        consecutive shared pieces of a loop touching one partner
 *              loop, in the loop's traversal order
 * ====================================================================== */

/* Statuses of KQglbMrg2Edg. */
enum { MRG2EDG_OK = 0, MRG2EDG_NOT = 1, MRG2EDG_MEM = -1, MRG2EDG_FREE = -2, MRG2EDG_NEAR = -3, MRG2EDG_ADJ = -4 };

/* Whether boundaries b1 and b2 run along each other within chkTol over
 * their valid intervals (parameters in the units of the whole point list,
 * limited to [prm[0], prm[1]]). MRG2EDG_OK: an entry appended to *mrg1
 * and/or *mrg2 (records created by the caller), lopno of an entry the
 * boundary's own lopno, and each boundary's wsrfId names the other's
 * surface (a not-outer boundary with a partner surface keeps it).
 * MRG2EDG_NOT: nothing changed. A whole cover counts only when the shared
 * stretch is at least a quarter of the covered boundary. lop1, lop2, idx1
 * and idx2 serve the trace. */
KQGLB_API int32_t KQglbMrg2Edg(edgLopInf* lop1, edgLopInf* lop2, edgBndInf* b1, edgBndInf* b2,
                               int32_t idx1, int32_t idx2, double* tolA, double chkTol,
                               bndMrgInf** mrg1, bndMrgInf** mrg2);

/* One run of shared pieces of a loop, 112 bytes: bndId 0, sPnt 8, ePnt 32,
 * prm 56, lopno 72, bndNo 76, segNo 84, segdst 96, mrgflg 104,
 * posflg 108. */
typedef struct EdgSeg {
    int32_t bndId[2];   /* model edge ids of the first and last boundary */
    double sPnt[3];     /* start in the loop's traversal direction */
    double ePnt[3];     /* end */
    double prm[2];      /* start on the first, end on the last boundary */
    int32_t lopno;      /* partner loop */
    int32_t bndNo[2];   /* first and last boundary index in the loop */
    int32_t segNo[2];   /* first and last piece (1-based); 0 a whole boundary */
    double segdst;      /* length of the run */
    int32_t mrgflg;     /* 1: to be turned back into outer candidates */
    int32_t posflg;     /* EDGSEG_POS_... */
} EdgSeg;

/* Position of a run in its loop. */
enum {
    EDGSEG_POS_ABSORBED = -1,  /* joined into another run; ignored */
    EDGSEG_POS_INSIDE = 0,
    EDGSEG_POS_FIRST = 1,      /* begins at the loop's first piece */
    EDGSEG_POS_LAST = 2,       /* reaches the loop's last piece */
    EDGSEG_POS_BOTH = 3        /* both, or joined across the loop's start */
};

/* Statuses of KQglbCreNonEg, KQglbChgNonEg and KQglbChkMrgPl. */
enum {
    NONEG_OK = 0,
    NONEG_MEM = -1,
    NONEG_FREE = -2,
    CHKMRGPL_CRE = -3,     /* KQglbCreNonEg */
    CHKMRGPL_CHG = -4,     /* KQglbChgNonEg */
    CHKMRGPL_SFRLT = -5    /* KQglbAddSfRlt */
};

/* The runs of loop (with its division records lopDiv, numBnd long): whole
 * boundaries of outFlg 2 (partner lopno) and shared pieces of divided
 * candidates, joined at joints within tol and across the loop's start.
 * *numP runs at *segP (a runtime-support area the caller releases with
 * RsMemFree; null when none). Both cleared on entry and on failure. */
KQGLB_API int32_t KQglbCreNonEg(edgLopInf* loop, LopDiv* lopDiv, double tol, int32_t* numP,
                                EdgSeg** segP);

/* Turns the num runs of seg with mrgflg 1 (posflg not -1) of the loop
 * *lopPP back into outer candidates: shared whole boundaries outFlg 3,
 * their divisions and those of the boundaries inside the run reset, the
 * pieces of the run on its end boundaries DIV_CAND. NONEG_FREE when a
 * division array cannot be released (runs turned back so far stay). */
KQGLB_API int32_t KQglbChgNonEg(edgLopInf** lopPP, LopDiv** lopDivPP, int32_t num, EdgSeg* seg);

/* Gives the contact of loops 1 and 2 (numbers lopNo1, lopNo2 in their
 * group; the same loop twice for a contact with itself) back to the outer
 * edge when each loop's runs touching the other sum to a length in
 * (0, chkVal]; then records the surface relations of both. Nothing when
 * either loop has no run. tol: the joining distance; chkTol not read. */
KQGLB_API int32_t KQglbChkMrgPl(edgLopInf** lop1PP, edgLopInf** lop2PP, int32_t lopNo1, int32_t lopNo2,
                                double tol, double chkTol, double chkVal, LopDiv** div1PP,
                                LopDiv** div2PP, grpSrfInf* sfInf);

/* Statuses of KQglbChkSfDst (besides those of the final KQglbChkEdgLp:
 * 0, 1 no candidate, 3 no loop). */
enum {
    CHKSFDST_MEM = -1,
    CHKSFDST_FREE = -2,
    CHKSFDST_MRG = -4,      /* KQglbMrg2Edg */
    CHKSFDST_CONTACT = -5,  /* KQglbChkMrgPl; KQglbAddSfRlt of the partner */
    CHKSFDST_DIV = -6,      /* KQglbAddSfRlt of the loop; KQglbSetDivPl */
    CHKSFDST_LOOP = -7,     /* KQglbChkEdgLp */
    CHKSFDST_SFSET = -8,    /* KQglbInqSfInf */
    CHKSFDST_SFEXT = -9,    /* KQglbChkSfExt */
    CHKSFDST_NEAEG = -10,   /* KQglbChkNeaEg */
    CHKSFDST_CREDIV = -11   /* KQglbCreDivPl */
};

/* Merges the loops of group 0 of *grpSPP (one group, as the loop closing
 * leaves it) that have different surface sets (surfaces connected in
 * *sfInfSPP to their boundaries' surfaces) and run along each other
 * within chkTol: covered boundaries not outer, partly covered ones
 * divided; contacts of at most chkVal given back (chkVal 0: never); then
 * the loops are closed again with KQglbChkEdgLp(minlop, tolA, chkTol),
 * whose status this returns (the group replaced on 0). */
KQGLB_API int32_t KQglbChkSfDst(edgGSfInf** grpSPP, double minlop, double* tolA, double chkTol,
                                double chkVal, grpSrfInf** sfInfSPP);

/* ======================================================================
 * Contact of a loop with itself
 *
 * KQglbChkAtariSf finds, per loop, boundaries running back along another
 * part of the same loop within chkTol, marks them (covered wholly:
 * EDG_OUT_COVERED; partly: divided, the covered pieces not outer), gives
 * short contacts back and marks the model edges in the host's table. The
 * loops are not rebuilt.
 * ====================================================================== */

/* One row of the host's edge table, 24 bytes: maxDist 0, touchFlg 8,
 * touchFlg2 12, skipFlg 16, rsv 20. */
typedef struct elmInf {
    double maxDist;     /* written: largest distance of a whole cover (> 1e-14) */
    int32_t touchFlg;   /* written 1 when the edge received a contact */
    int32_t touchFlg2;  /* written 1 together with touchFlg */
    int32_t skipFlg;    /* read: 1 = apply no contact to this edge */
    int32_t rsv;
} elmInf;

/* The host's edge table, 8 bytes: numRow 0, rows 4. The row of a boundary
 * is rows[n], n the element number (low 24 bits) of its model edge's
 * curve id (or of its bndId when the edge has no topology record); rows
 * at n >= numRow are neither read nor written. */
typedef struct elmInfTbl {
    int32_t numRow;     /* rows in rows[] */
    elmInf* rows;
} elmInfTbl;

/* Statuses of KQglbChkAtariSf (besides those shared with KQglbChkSfDst). */
enum { CHKATARI_OK = 0, CHKATARI_TOP = -12, CHKATARI_WKFREE = -13 };

/* The contact of every loop of group 0 of *grpSPP with itself within
 * chkTol (chkVal: contacts of at most this length given back; 0 never).
 * Writes outFlg, lopno (the loop's own number), wsrfId and divisions into
 * the edge information, links touching surfaces in *sfInfSPP, and sets
 * the touched edges' rows of tbl (null: no table). unused is not read.
 * Statuses: CHKATARI_OK, CHKSFDST_MEM, CHKSFDST_FREE, CHKSFDST_MRG,
 * CHKSFDST_CONTACT, CHKSFDST_DIV, CHKSFDST_SFSET, CHKSFDST_NEAEG,
 * CHKSFDST_CREDIV, CHKATARI_TOP, CHKATARI_WKFREE; the edge information as
 * far as it was changed. */
KQGLB_API int32_t KQglbChkAtariSf(edgGSfInf** grpSPP, double unused, double* tolA, double chkTol,
                                  double chkVal, elmInfTbl* tbl, grpSrfInf** sfInfSPP);

/* ======================================================================
 * Edge information from stored polylines
 * ====================================================================== */

/* Statuses of KQglbSetPlCa. */
enum {
    SETPL_OK = 0,
    SETPL_MEM = -1,
    SETPL_FREE = -2,
    SETPL_OUTLOOP = -3,   /* VAdirInqEdgOt */
    SETPL_FACES = -4,     /* VAdirInqEdgFc */
    SETPL_ATTR = -5,      /* KQglbInqAtrEt */
    SETPL_PLY = -6        /* VAdirGetPly */
};

/* Fills the caller's numGrpSrf group records at gsf (cleared here) with
 * the groups' outer loops, one boundary per edge, its points the edge's
 * stored polyline (tangent's first two components in tan), srfId 0,
 * outFlg 3 when the face beside it has attribute 1 or there is no array
 * (maxelt 0), else 2. An edge without a stored polyline leaves its record
 * zero (the loop still counts it). unused is not read. The host releases
 * the records with KQglbFreEdgInf; what was filled before a failure
 * stays. */
KQGLB_API int32_t KQglbSetPlCa(int32_t numGrpSrf, const int32_t* grpIds, int32_t fd, int32_t maxelt,
                               const uint8_t* attrP, const void* unused, edgGSfInf* gsf);

/* ---- loops around target faces ---------------------------------------- */

/* Statuses of KQglbGetTarLp. */
enum {
    GETTARLP_OK = 0,
    GETTARLP_MEM = -1,
    GETTARLP_FREE = -2,    /* a release failed (nothing handed out) */
    GETTARLP_GEO = -3,     /* VAdirGetGeo of the group */
    GETTARLP_ATTR = -4,    /* KQglbInqAtrEt of a member */
    GETTARLP_FACLP = -5,   /* VAdirInqFacLp: any result but 0 */
    GETTARLP_LOPBD = -6,   /* VAdirInqLopBd: any result but 0 */
    GETTARLP_FACES = -7,   /* VAdirInqEdgFc */
    GETTARLP_RATTR = -8,   /* KQglbInqAtrEt of an edge's right face */
    GETTARLP_LATTR = -9,   /* KQglbInqAtrEt of an edge's left face */
    GETTARLP_SORT = -10    /* VAdirSrtOutEg: any result but 0 (1: no loop closes) */
};

/* The loops of group grpId of file fd that part its target faces
 * (attribute ATR_TARGET in maxelt bytes at attrP) from the rest: every
 * loop edge of a target member with a target face on one side only (the
 * other side a face of another attribute, or none), sorted into closed
 * loops by the database. *nlopP loops, *nedgP the edge count of each,
 * *edgIdsP the edges of all loops one after another; cleared on entry,
 * all 0 when the group has no such edge, the database's lists otherwise
 * (release with VAdirWkFree02). */
KQGLB_API int32_t KQglbGetTarLp(int32_t grpId, int32_t fd, int32_t maxelt, const uint8_t* attrP,
                                int32_t* nlopP, int32_t** nedgP, int32_t** edgIdsP);

/* Statuses of KQglbSetPlTar. */
enum {
    SETPLTAR_OK = 0,
    SETPLTAR_MEM = -1,
    SETPLTAR_FREE = -2,
    SETPLTAR_LOOPS = -3,   /* KQglbGetTarLp */
    SETPLTAR_PLY = -4      /* VAdirGetPly */
};

/* As KQglbSetPlCa, with the loops of KQglbGetTarLp per group (a group
 * without target faces keeps no loops) and outFlg 3 on every boundary. */
KQGLB_API int32_t KQglbSetPlTar(int32_t numGrpSrf, const int32_t* grpIds, int32_t fd, int32_t maxelt,
                                const uint8_t* attrP, const void* unused, edgGSfInf* gsf);

/* ======================================================================
 * Outer flags by the file's edge and vertex numbers
 *
 * The edge number of an edge id is its element number minus the file's
 * edge base (the id table row's face and loop counts), 1 to the edge
 * count; vertex numbers follow the edges.
 * ====================================================================== */

/* One outer piece of an edge, 16 bytes: prm 0 (its valid interval). */
typedef struct edgseg {
    double prm[2];
} edgseg;

/* Outer state of one file edge, 12 bytes: outFlg 0, numseg 4, edgseg 8. */
typedef struct edgpl {
    uint8_t outFlg;             /* EDGPL_... */
    uint8_t rsv[3];
    int32_t numseg;             /* pieces; 0 unless EDGPL_PIECES */
    struct edgseg* edgseg;      /* numseg pieces in boundary order, null when none */
} edgpl;

enum { EDGPL_NONE = 0, EDGPL_WHOLE = 1, EDGPL_PIECES = 2 };

/* One loop as file edge numbers, 16 bytes: numBnd 0, rsv 4, bndNo 8,
 * segNo 12. */
typedef struct edgNoLop {
    int32_t numBnd;             /* entries, separators included */
    int32_t rsv;
    int32_t* bndNo;             /* edge number; -1 a separator */
    int32_t* segNo;             /* the boundary's numValidPnt (piece number after KQglbSetEdgPl) */
} edgNoLop;

/* Statuses of KQglbSetEdgPl, KQglbSetEdgLp and KQglbFreEdgPl. */
enum {
    SETEDGPL_OK = 0,
    SETEDGPL_NONE = 1,     /* no group, or no boundary of outFlg 3 */
    SETEDGPL_MEM = -1,
    SETEDGPL_FREE = -2,
    SETEDGPL_ID = -3,      /* an id of file 0, or outside the file's edges */
    SETEDGPL_VTX = -4,     /* SetEdgPl: VAdirInqEdgVx; SetEdgLp: element number 0 */
    SETEDGPL_TYPE = -5     /* SetEdgPl: element number 0, or a vertex outside the file's */
};

/* Per edge of file fd (edge-capacity records *edgplP, *numEdgP the edge
 * count) whether it is outer wholly or in pieces, and per vertex
 * (vertex-capacity bytes *vtxP, *numVtxP the vertex count) whether it
 * ends an outer stretch, from the candidate boundaries (outFlg 3) of the
 * numGrpSrf groups at *grpSPP. An outer piece's numValidPnt becomes its
 * 1-based number among its edge's pieces. A later whole boundary of the
 * same edge (outer or not) resets it: its pieces are released and the
 * earlier boundaries numbered as them get numValidPnt 0 again. Records
 * with bndId 0 (empty slots) are passed over. Outputs are runtime-support areas released with
 * KQglbFreEdgPl; what was made before a failure stays in them. */
KQGLB_API int32_t KQglbSetEdgPl(int32_t numGrpSrf, edgGSfInf** grpSPP, int32_t fd, int32_t* numEdgP,
                                edgpl** edgplP, int32_t* numVtxP, uint8_t** vtxP);

/* Every loop of the numGrpSrf groups of gsf as file edge numbers (a
 * separator -1 before a boundary whose gap was bridged) and each
 * boundary's numValidPnt; *numLopP loops at *lopP (cleared on entry,
 * released with KQglbFreEdgPl). */
KQGLB_API int32_t KQglbSetEdgLp(int32_t numGrpSrf, edgGSfInf* gsf, int32_t fd, int32_t* numLopP,
                                edgNoLop** lopP);

/* Releases the pieces of the first numEdg records of edgplP, the records,
 * vtxP, and numLop loops of lopP with their lists (nulls accepted). 0, or
 * SETEDGPL_FREE at the first failing release. */
KQGLB_API int32_t KQglbFreEdgPl(int32_t numEdg, edgpl* edgplP, uint8_t* vtxP, int32_t numLop,
                                edgNoLop* lopP);

/* ======================================================================
 * The outer-edge call
 *
 * KQglbSetEdgOt builds the edge information of a file's surface groups
 * (KQglbCreEdgInf), refines it (KQglbOutEdgInf: merge, judgement, loop
 * closing, surface distance) and hands over the result (KQglbSetEdgInf).
 * ====================================================================== */

/* Statuses of KQglbOutEdgInf. */
enum {
    OUTEDGINF_OK = 0,
    OUTEDGINF_NOCAND = 1,   /* the loop closing or the distance check found no candidate */
    OUTEDGINF_NOLOOP = 3,   /* no closed outer loop; *nolopP 1 */
    OUTEDGINF_MERGE = -3,   /* KQglbChkEdgPl */
    OUTEDGINF_JUDGE = -4,   /* KQglbChkEdgJdg */
    OUTEDGINF_CLOSE = -5,   /* KQglbChkEdgLp */
    OUTEDGINF_SFDST = -6    /* KQglbChkSfDst */
};

/* Refines the edge information of *numGrpSrfP groups at *grpSPP: merge,
 * judgement, loop closing (lopVal the smallest loop area, 0.01 when not
 * above 0), and, when chkTol exceeds tolA[0], the surface-distance check
 * (chkVal passed when above tolA[0], else 0). The count and the array may
 * be replaced (the old array released); *sfInfSPP may be extended.
 * *nolopP is 1 on OUTEDGINF_NOLOOP, else 0. */
KQGLB_API int32_t KQglbOutEdgInf(int32_t* numGrpSrfP, edgGSfInf** grpSPP, double* tolA, double chkTol,
                                 double chkVal, double lopVal, int32_t* nolopP, grpSrfInf** sfInfSPP);

/* Statuses of KQglbSetEdgOt. */
enum {
    SETEDGOT_OK = 0,
    SETEDGOT_NOEDGE = 1,    /* no outer edge; *out not written */
    SETEDGOT_NOGROUP = 2,   /* the file has no surface groups; *out not written */
    SETEDGOT_NOLOOP = 3,    /* no closed outer loop; *out null */
    SETEDGOT_FREE = -2,
    SETEDGOT_EDGINF = -3,   /* KQglbCreEdgInf */
    SETEDGOT_REFINE = -4,   /* KQglbOutEdgInf */
    SETEDGOT_RESULT = -5    /* KQglbSetEdgInf */
};

/* The outer edges of file fd. attrP: maxelt attribute bytes (0: none;
 * the array must hold maxelt rounded up to a multiple of 4); tolA
 * {distance, angle}; tolLen raises the merge distance; chkTol, chkVal as
 * for KQglbChkSfDst; lopVal the smallest loop area; outegflg 1: result
 * boundaries carry trimmed kernel curves. *out receives the result
 * (release with KQglbFreOutEdg or hand to KQglbGetEdgOt) on SETEDGOT_OK,
 * null on SETEDGOT_NOLOOP; otherwise it keeps the caller's value and
 * nothing is held. */
KQGLB_API int32_t KQglbSetEdgOt(int32_t fd, int32_t maxelt, const uint8_t* attrP, double* tolA,
                                double tolLen, double chkTol, double chkVal, double lopVal,
                                int32_t outegflg, OutEdg** out);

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
