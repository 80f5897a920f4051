/* Flat areas: the regions of a surface's offset polyhedral model whose
 * normals lie within an angle of a flat direction, as closed lines that
 * the host collects surface by surface in one line table.
 *
 * Terms:
 *   flat vertex    a grid vertex whose unit normal lies within epsang of
 *                  the check vector (the flat direction, or its opposite
 *                  when most normals point against it: revflg 1)
 *   demoted        a vertex within the angle but isolated; counted as not
 *                  flat everywhere
 *   side point     where the flat boundary crosses a face side, placed by
 *                  bisection between a flat and a non-flat vertex
 *   segment        one stretch of the flat boundary inside one face (a flat
 *                  run of a grid-border side, or the inner stretch between
 *                  a face's two side points); segments chain into closed
 *                  loops with the flat area on their left
 *   flat trace     a chain written as boundary points and passage records
 *                  in the model's own layouts, so that it and the face's
 *                  trimming loops are read alike
 *   set 1, set 2   the face's boundary loops (the model's boundary points)
 *                  and the flat traces
 *   crossing       where a set-1 loop and a set-2 loop cross or touch; the
 *                  flat-area line switches from one to the other there
 *   line           a closed polyline of flagged points appended to the
 *                  host's table; its status tells how it was found
 *
 * Every table here numbers its records from 1; 0 means none. Working
 * tables grow in fixed steps (lines 20, points 1000, crossings and
 * segments 100, side points 50) and are released before a call returns.
 *
 * Refused input (one rule for the whole family): KQglbCreFSfLn checks its
 * arguments before it does anything and answers CREFSFLN_REFUSED, with no
 * line on standard output and the host's count and table untouched, when
 * any of these holds: a null model, tolerance, direction, count or table
 * pointer; mdltyp not 1; unum or vnum below 1, facnum not 2·unum·vnum,
 * vtxnum not (unum+1)·(vnum+1); a null face or vertex section; a negative
 * boundary-point or passage count, or a positive one with a null section;
 * a face vertex, passage face or passage point out of range, passages not
 * sorted by face; loops whose first and closing points do not name each
 * other; a non-finite vertex or boundary point or normal; epsang not in
 * [0, π]; tolA[0], tolA[1] or ftolA[1] negative; ftolA[0] not above 0;
 * any tolerance NaN; a zero or non-finite fltvecA; a negative host count,
 * or a positive one with no table (ptolA is only traced and may be null).
 * The steps below, called on their own, trust the counts they are given
 * and check the numbers their tables hold against them where they can,
 * answering their own statuses for tables that disagree (-9, -90, -91 and
 * the like).
 *
 * Layout comments give the 32-bit offsets (doubles 8-aligned); pointers
 * are native width on other builds. */
#ifndef KQGLB_FLT_H
#define KQGLB_FLT_H

#include <stddef.h>
#include <stdint.h>

#include "KQglbMdl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ======================================================================
 * Records
 * ====================================================================== */

/* Point flags of a line. */
enum {
    FPT_FLAT = 0,    /* point of a flat trace */
    FPT_BORDER = 1,  /* point of a face boundary loop, or a crossing */
    FPT_MID = 10     /* midpoint put between two crossings on a flat trace */
};

/* Flagged point, 32 bytes. */
typedef struct fpt {
    double x, y, z;     /* 0 */
    int32_t flag;       /* 24: FPT_... */
    int32_t rsv;        /* 28 */
} fpt;

/* Line statuses. */
enum {
    SRFLN_INSIDE = 0,   /* a flat trace crossing no boundary loop, inside the face */
    SRFLN_WALKED = 1,   /* walked from crossing to crossing */
    SRFLN_LOOP = 2      /* a boundary loop crossing no flat trace, in the flat area */
};

/* One closed line of one surface, 64 bytes. From numPnt on it has the
 * layout of blnInf on every build. */
typedef struct srfLn {
    int32_t srfNo;      /* 0: the host's surface number */
    int32_t status;     /* 4: SRFLN_... */
    int32_t numPnt;     /* 8: at least 4; the last point repeats the first */
    fpt* pntSP;         /* 12: runtime-support area, the host's to release */
    double minA[3];     /* 16: box of the points */
    double maxA[3];     /* 40 */
} srfLn;

/* A line being built, 56 bytes; its capacity is held by the builder. */
typedef struct blnInf {
    int32_t numPnt;     /* 0 */
    fpt* pntSP;         /* 4: none until the first point */
    double minA[3];     /* 8 */
    double maxA[3];     /* 32 */
} blnInf;

#ifdef __cplusplus
/* The tail of srfLn reads as a blnInf on every build. */
static_assert(sizeof(srfLn) - offsetof(srfLn, numPnt) == sizeof(blnInf), "srfLn tail");
static_assert(offsetof(srfLn, pntSP) - offsetof(srfLn, numPnt) == offsetof(blnInf, pntSP), "srfLn tail");
static_assert(offsetof(srfLn, minA) - offsetof(srfLn, numPnt) == offsetof(blnInf, minA), "srfLn tail");
#endif

/* Vertex states. */
enum { FVTX_FLAT = 0, FVTX_NOTFLAT = 1, FVTX_DEMOTED = 2 };

/* Face classes. */
enum { FFAC_ALL = 1, FFAC_NONE = 2, FFAC_SOME = 3 };

/* Flat face, 16 bytes: the first byte is the class, as the model face's
 * first byte is its state, so the two tables are read alike. */
typedef struct ffac {
    uint8_t cflg;       /* 0: FFAC_... */
    uint8_t sflg;       /* 1: 1 degenerate (a side shorter than ftolA[0]) */
    uint8_t rsv[2];     /* 2 */
    int32_t vpnoA[3];   /* 4 */
} ffac;

/* A point of the inner flat boundary of a face: side-point number and
 * the side (1..3) it lies on. */
typedef struct fbdEnd {
    int32_t pno;
    int32_t sd;
} fbdEnd;

/* Face information, 68 bytes. Side k runs from vertex k to vertex
 * k mod 3 + 1. */
typedef struct facInf {
    int32_t vpnoA[3];   /* 0 */
    int32_t sdflg[3];   /* 12: 1 grid-border side with a flat end */
    int32_t inBdflg;    /* 24: 1 the inner flat boundary crosses the face */
    int32_t adjfA[3];   /* 28: face across side k, 0 at the grid border */
    int32_t adjsA[3];   /* 40: the same side's number in that face */
    fbdEnd inBdDt[2];   /* 52: start S (leaving the flat area), end E */
} facInf;

/* Side point, 48 bytes. */
typedef struct fSdBp {
    double pntA[3];     /* 0 */
    double nrmA[3];     /* 24: unit normal */
} fSdBp;

/* Chain marks of segments, trace points and line points. */
enum { FSE_OTHER = 0, FSE_FIRST = 1, FSE_LAST = 2 };

/* Boundary segment, 36 bytes. An end at a grid vertex: number = vertex,
 * pos = -(its index 1..3 in the face), orgfg 1; at a side point: number =
 * side point, pos = its side 1..3, orgfg 0. */
typedef struct bdSgDt {
    int32_t fno;        /* 0 */
    int32_t seflg;      /* 4: FSE_... */
    int32_t seno;       /* 8: the chain's other end segment */
    int32_t spno;       /* 12 */
    int32_t spos;       /* 16 */
    int32_t sorgfg;     /* 20 */
    int32_t epno;       /* 24 */
    int32_t epos;       /* 28 */
    int32_t eorgfg;     /* 32 */
} bdSgDt;

/* Flat boundary point and flat trace: the model's own layouts. Set in a
 * flat boundary point: seflg, orgflg (1 from a grid vertex), seno, pntA
 * and nrmA (the unit surface normal); the rest is zero. */
typedef mdlBpt fbpt;
typedef mdlTrc ftrc;

/* Line point, 56 bytes. */
typedef struct lnpInf {
    int32_t orgpno;     /* 0: own number in its boundary-point table, 0 inserted */
    int32_t crsno;      /* 4: crossing at this point, 0 none */
    int32_t seflg;      /* 8 */
    int32_t seno;       /* 12 */
    int32_t seg;        /* 16: own number, or the segment an inserted point lies on */
    int32_t rsv;        /* 20 */
    double par;         /* 24: parameter on that segment */
    double pntA[3];     /* 32 */
} lnpInf;

/* Which line a walk follows after a crossing, seen from one half. */
enum { CPS_UNDECIDED = 0, CPS_THIS = 1, CPS_OTHER = 2 };

/* One half of a crossing, 48 bytes. */
typedef struct crsHalf {
    int32_t cpsts;      /* 0: CPS_... */
    int32_t crspos;     /* 4: 1 at the segment's start point, 0 inside */
    int32_t seg;        /* 8: segment, by its start point */
    int32_t rsv;        /* 12 */
    double par;         /* 16 */
    double pntA[3];     /* 24 */
} crsHalf;

/* Crossing, 112 bytes: half 1 on the boundary loop, half 2 on the trace. */
typedef struct crsInf {
    crsHalf h[2];       /* 0, 48 */
    int32_t lnpno1;     /* 96: its point in the set-1 line-point table */
    int32_t lnpno2;     /* 100: in the set-2 table */
    int32_t flag;       /* 104: 1 used by the walk */
    int32_t rsv;        /* 108 */
} crsInf;

/* Trace (and memory owner) numbers. */
enum {
    FLT_TRC_CREFSFLN = 74501, FLT_TRC_INIFFCDT = 74502, FLT_TRC_INIFLTFC = 74503,
    FLT_TRC_PUTFSDBP = 74504, FLT_TRC_MAKFFCSG = 74505, FLT_TRC_PUTFFCSG = 74506,
    FLT_TRC_SRTFFCSG = 74507, FLT_TRC_MAKFTRBP = 74508, FLT_TRC_PUTFBLPT = 74509,
    FLT_TRC_ENTFSFLN = 74510, FLT_TRC_ERAFBPEQ = 74511, FLT_TRC_MAKFSFLN = 74518,
    FLT_TRC_CALFBPCR = 74519, FLT_TRC_CALFLLCP = 74520, FLT_TRC_PUTFBPCR = 74521,
    FLT_TRC_INSFBPCR = 74522, FLT_TRC_MRGFBPLN = 74523, FLT_TRC_ENTFBPLN = 74524
};

/* ======================================================================
 * Per-surface driver
 * ====================================================================== */

enum {
    CREFSFLN_OK = 0,        /* lines appended (possibly none) */
    CREFSFLN_SKIP = 9,      /* a crossing was reached twice: the surface gives no line */
    CREFSFLN_VERTEX = -1,   /* flat vertices failed */
    CREFSFLN_FACE = -2,     /* face information failed */
    CREFSFLN_SEGMENT = -3,  /* boundary segments failed */
    CREFSFLN_CHAIN = -4,    /* chaining failed */
    CREFSFLN_TRACE = -5,    /* flat traces failed */
    CREFSFLN_LINE = -6,     /* line assembly failed */
    CREFSFLN_REFUSED = -7   /* refused input (see the rule above); nothing done */
};

/* Appends the flat-area lines of one surface model to the host's table.
 * srfNo: copied into every line. mdlSrfSP: a kind-1 model, not changed.
 * fltvecA[3]: the flat direction (any length). epsang: the flat angle,
 * radians. tolA[2]: repeated points of a finished line closer than
 * tolA[0] are removed; tolA[1] sets the demotion angle max(tolA[1],
 * epsang - 2·tolA[1]). ftolA[2]: distance and angle of every coincidence
 * and kernel test. ptolA[2]: traced only (may be null).
 * *numSrfLnP, *srfLnSP: the host's count and table (0 and null on the
 * first call); lines are appended and never removed, except that after
 * CREFSFLN_SKIP none of this call's lines remain. After a failure the
 * lines this call had entered stay and the table stays valid. The table
 * and each line's pntSP are runtime-support areas the host releases with
 * RsMemFree. Every working table is released before return. */
KQGLB_API int32_t KQglbCreFSfLn(int32_t srfNo, mdlSP* mdlSrfSP, double* fltvecA, double epsang,
                                double* tolA, double* ftolA, double* ptolA, int32_t* numSrfLnP,
                                srfLn** srfLnSP);

/* ======================================================================
 * Step 1: flat vertices and flat faces
 * ====================================================================== */

enum {
    INIFFCDT_OK = 0,
    INIFFCDT_NOFLAT = 1,    /* no flat vertex left; no tables */
    INIFFCDT_NOMEM = -10,
    INIFFCDT_KERNEL = -11   /* the parallel test failed */
};

/* Vertex states, majority vote of the flat sense and flat faces. facSP:
 * facnum faces; vtxSP: vtxnum vertices of the (unum+1)×(vnum+1) grid.
 * Outputs cleared on entry and set only with INIFFCDT_OK: *ffacP facnum
 * records, *fvtxP vtxnum states (FVTX_...), both areas of owner 74502
 * that the caller releases with RsMemFree; *revflg 1 when the check
 * vector is -fltvecA. */
KQGLB_API int32_t KQglbIniFFcDt(int32_t unum, int32_t vnum, int32_t facnum, mdlFac* facSP,
                                int32_t vtxnum, mdlVtx* vtxSP, double* fltvecA, double epsang,
                                double* tolA, double* ftolA, ffac** ffacP, int32_t** fvtxP,
                                int32_t* revflg);

/* ======================================================================
 * Step 2: face information and side points
 * ====================================================================== */

enum {
    INIFLTFC_OK = 0,
    INIFLTFC_PUT = -1,      /* a side point could not be stored */
    INIFLTFC_NOMEM = -10,   /* no memory for the face table */
    INIFLTFC_KERNEL = -11   /* the parallel test of a bisection failed */
};

/* Neighbours, border sides and inner flat boundary of every face, with
 * the side points found by bisection. ffacSP: facnum records; vtxSP,
 * fvtx: vtxnum each. Outputs cleared on entry: *facInfP facnum records
 * from the standard library's malloc (caller frees with free; released
 * and null on failure); *fSdBpP the side points, an area of owner 74504
 * (caller releases it, also after a failure), *numBpP their count. */
KQGLB_API int32_t KQglbIniFltFc(int32_t unum, int32_t vnum, int32_t facnum, ffac* ffacSP,
                                int32_t vtxnum, mdlVtx* vtxSP, int32_t* fvtx, int32_t revflg,
                                double* fltvecA, double epsang, double* ftolA, facInf** facInfP,
                                int32_t* numBpP, fSdBp** fSdBpP);

/* ======================================================================
 * Steps 3 to 5: boundary segments, chains and flat traces
 * ====================================================================== */

enum {
    MAKFFCSG_OK = 0,
    MAKFFCSG_PUT = -1,      /* a segment could not be stored */
    MAKFFCSG_TABLE = -9     /* the face information disagrees with itself */
};

/* The flat boundary's segments, face by face. facInfSP: facnum records;
 * fvtx: the vertex states. Outputs cleared on entry: *numSgP and *bdSgDtP
 * (an area of owner 74506, released by the caller; none after a failure). */
KQGLB_API int32_t KQglbMakFFcSg(int32_t facnum, facInf* facInfSP, int32_t* fvtx, int32_t* numSgP,
                                bdSgDt** bdSgDtP);

enum {
    SRTFFCSG_OK = 0,
    SRTFFCSG_VERTEX = -90,  /* no border side found round a vertex end */
    SRTFFCSG_LINK = -91     /* a segment end links to no segment */
};

/* Orders the segments in place into closed chains (first segment seflg 1,
 * last 2, each naming the other in seno). facInfSP covers every face the
 * segments name (facnum records). After a failure the order is partial. */
KQGLB_API int32_t KQglbSrtFFcSg(int32_t facnum, facInf* facInfSP, int32_t numSg, bdSgDt* bdSgDtSP);

enum { MAKFTRBP_OK = 0, MAKFTRBP_NOMEM = -10, MAKFTRBP_TABLE = -9 };

/* Flat traces of the chained segments: one passage record per run of a
 * chain through one face, runs joined at shared points, near points and
 * degenerate faces merged. ffacSP, vtxSP, fSdBpSP (numBp points): what the
 * segment ends name. *ftrcP (*ftrcnumP) and *fbptP (*fbptnumP) are
 * appended to (null and 0 to start); areas of owner 74508 shrunk to their
 * counts (none for 0), released by the caller. After a failure both are
 * released and null. */
KQGLB_API int32_t KQglbMakFTrBp(int32_t numSg, bdSgDt* bdSgDtSP, ffac* ffacSP, int32_t vtxnum,
                                mdlVtx* vtxSP, int32_t numBp, fSdBp* fSdBpSP, double* ftolA,
                                int32_t* ftrcnumP, ftrc** ftrcP, int32_t* fbptnumP, fbpt** fbptP);

/* ======================================================================
 * Step 6: crossings of boundary loops and flat traces, line walk
 * ====================================================================== */

enum {
    MAKFSFLN_OK = 0,
    MAKFSFLN_SKIP = 9,      /* warning: a crossing reached twice; no line kept */
    MAKFSFLN_CROSS = -1,    /* the crossing search failed */
    MAKFSFLN_INSERT = -2,   /* inserting the crossings failed */
    MAKFSFLN_WALK = -3,     /* the walk failed */
    MAKFSFLN_ENTRY = -4,    /* entering uncrossed loops failed */
    MAKFSFLN_NOMEM = -10    /* the line-point tables */
};

/* The flat-area lines of one surface from its boundary loops (set 1: the
 * model's bptSP/trcSP) and flat traces (set 2), appended to the host's
 * table as KQglbCreFSfLn describes. facSP: the model's faces (facnum =
 * 2·unum·vnum); ffacSP: the flat faces; vtxSP: the model's vertices, whose
 * normals stand in where a boundary point's offset direction is zero. */
KQGLB_API int32_t KQglbMakFSfLn(int32_t srfNo, int32_t revflg, mdlFac* facSP, mdlVtx* vtxSP,
                                int32_t bptnum, mdlBpt* bptSP, int32_t trcnum, mdlTrc* trcSP,
                                ffac* ffacSP, int32_t fbptnum, fbpt* fbptSP, int32_t ftrcnum,
                                ftrc* ftrcSP, int32_t unum, int32_t vnum, double* tolA,
                                double* ftolA, int32_t* numSrfLnP, srfLn** srfLnSP);

enum {
    CALFBPCR_OK = 0,
    CALFBPCR_PAIR = -1,     /* a pair test failed */
    CALFBPCR_PUT = -2,      /* a crossing could not be stored */
    CALFBPCR_TABLE = -9,    /* a segment lies in no passage record's face, or loops ill marked */
    CALFBPCR_NOMEM = -10    /* no room for the search tables */
};

/* Every crossing of a set-1 segment with a set-2 segment in a neighbouring
 * grid face (or starting at the same point). The sets: bpt1num points and
 * trc1num passage records, and the same for set 2. Outputs cleared on
 * entry: *numCrsP, *crsInfP (owner 74521, caller releases; none after a
 * failure). */
KQGLB_API int32_t KQglbCalFBpCr(int32_t bpt1num, mdlBpt* bpt1SP, int32_t trc1num, mdlTrc* trc1SP,
                                int32_t bpt2num, mdlBpt* bpt2SP, int32_t trc2num, mdlTrc* trc2SP,
                                int32_t unum, int32_t vnum, double* ftolA, int32_t* numCrsP,
                                crsInf** crsInfP);

enum {
    CALFLLCP_NONE = 0,
    CALFLLCP_CROSS = 1,     /* *result filled (halves; lnpno and flag 0) */
    CALFLLCP_LINE1 = -91,   /* no distinct point before segment 1 on its loop */
    CALFLLCP_LINE2 = -92,   /* the same on loop 2 */
    CALFLLCP_KERNEL = -93   /* a kernel test failed */
};

/* Whether the loops of set-1 segment seg1 (points bpt1num) and set-2
 * segment seg2 cross there, and which loop the line follows afterwards. */
KQGLB_API int32_t KQglbCalFllCp(int32_t seg1, int32_t seg2, int32_t bpt1num, mdlBpt* bpt1SP,
                                int32_t bpt2num, mdlBpt* bpt2SP, double* ftolA, crsInf* result);

enum { INSFBPCR_OK = 0, INSFBPCR_NOMEM = -10 };

/* Sorts the crossing table by half h's (seg, par) (ties keep their order)
 * and inserts the crossings into that half's line-point table, which is
 * replaced (the old one released; the new one of owner 74522) and whose
 * count is updated. Each crossing gets its point number (lnpno1 or
 * lnpno2). On failure the old table stays. */
KQGLB_API int32_t KQglbInsFBpCr(int32_t half, int32_t numCrs, crsInf* crsInfSP, int32_t* numLnpP,
                                lnpInf** lnpInfP);

enum {
    MRGFBPLN_OK = 0,
    MRGFBPLN_SKIP = 9,      /* a crossing reached twice: this call's lines removed */
    MRGFBPLN_PUT = -1,      /* a point could not be appended */
    MRGFBPLN_ENTRY = -2,    /* a line could not be entered */
    MRGFBPLN_ERASE = -3,    /* repeated-point removal failed */
    MRGFBPLN_TABLE = -9,    /* a line-point table disagrees with its crossings */
    MRGFBPLN_NOMEM = -10    /* the final resize of the line table */
};

/* Walks from crossing to crossing and enters every closed walk as a line
 * of status SRFLN_WALKED. numSeg1 and numSeg2: the boundary-point counts
 * of the two sets minus 1. */
KQGLB_API int32_t KQglbMrgFBpLn(int32_t srfNo, int32_t revflg, int32_t numCrs, crsInf* crsInfSP,
                                int32_t numSeg1, int32_t numLnp1, lnpInf* l1pInfSP,
                                int32_t numSeg2, int32_t numLnp2, lnpInf* l2pInfSP, double* tolA,
                                int32_t* numSrfLnP, srfLn** srfLnSP);

enum {
    ENTFBPLN_OK = 0,
    ENTFBPLN_PUT = -1,
    ENTFBPLN_ENTRY = -2,
    ENTFBPLN_ERASE = -3,
    ENTFBPLN_TABLE = -9,    /* a point without own number, or bad loop data */
    ENTFBPLN_NOMEM = -10
};

/* Enters the loops of one set that cross nothing and lie in the other
 * set's region: decided by the other set's face class (cfacSP: 16-byte
 * records whose first byte is FFAC_... for set 1, the model's FAC_... for
 * set 2), and in faces of class 3 by the side of the other set's nearest
 * segment. Lines get point flag pflag and status lnsts. */
KQGLB_API int32_t KQglbEntFBpLn(int32_t srfNo, int32_t revflg, int32_t pflag, int32_t lnsts,
                                int32_t numLnp, lnpInf* lnpInfSP, int32_t trcnum, mdlTrc* trcSP,
                                mdlBpt* bptSP, const void* cfacSP, int32_t ctrcnum, mdlTrc* ctrcSP,
                                int32_t cbptnum, mdlBpt* cbptSP, double* tolA, double* ftolA,
                                int32_t* numSrfLnP, srfLn** srfLnSP);

/* ======================================================================
 * Table appenders
 * ====================================================================== */

enum { FLTPUT_OK = 0, FLTPUT_NOMEM = -10 };

/* Appends the line to the table (created at 20 entries when null, grown
 * by 20 when *alcnumSrfLnP is not above *numSrfLnP). The line's point
 * array is resized to numPnt and moves into the entry; line->pntSP is
 * then none and numPnt 0. On FLTPUT_NOMEM the entry is not counted and
 * the line keeps its points. */
KQGLB_API int32_t KQglbEntFSfLn(int32_t srfNo, int32_t status, blnInf* line,
                                int32_t* alcnumSrfLnP, int32_t* numSrfLnP, srfLn** srfLnSP);

/* Appends one point (pointA[3], flag) to the line; the array (owner
 * 74509) is created at 1000 points and grows by 1000; the box follows. */
KQGLB_API int32_t KQglbPutFBLPt(int32_t flag, double* pointA, int32_t* alcnumPtP, blnInf* line);

enum { ERAFBPEQ_KEPT = 0, ERAFBPEQ_VANISHED = 1 };

/* Removes points nearer than sqrt(dist2) to the last kept point from a
 * closed line, keeping it closed and passing a dropped border flag to the
 * point before it. Below 4 points the line vanishes (its points released). */
KQGLB_API int32_t KQglbEraFBpEq(blnInf* line, double dist2);

/* Copies *record into the crossing table (100, grown by 100; owner 74521). */
KQGLB_API int32_t KQglbPutFBpCr(crsInf* record, int32_t* alcnumCrsP, int32_t* numCrsP,
                                crsInf** crsInfSP);

/* Appends a segment (segA: spno, spos, sorgfg, epno, epos, eorgfg) to the
 * segment table (100, grown by 100; owner 74506). */
KQGLB_API int32_t KQglbPutFFcSg(int32_t fno, int32_t seflg, int32_t seno, int32_t* segA,
                                int32_t* alcnumSgP, int32_t* numSgP, bdSgDt** bdSgDtSP);

/* Appends a side point (50, grown by 50; owner 74504); its number is the
 * count after the call. */
KQGLB_API int32_t KQglbPutFSdBp(double* bpntA, double* bnrmA, int32_t* alcnumBpP, int32_t* numBpP,
                                fSdBp** fSdBpSP);


/* ======================================================================
 * Linking: flat-area outlines across surfaces
 *
 * KQglbLnkFSfLn joins the lines of all surfaces (the host's srfLn table)
 * into closed outlines of whole flat areas: where two lines of different
 * surfaces run along each other in opposite directions, the shared stretch
 * lies inside the flat area and is dropped (shared ranges); the stretches
 * left (union ranges) are walked end to end, from one surface's line to
 * another's through contact points; the outlines are simplified and those
 * whose projected area is not above chkarea are dropped.
 *
 * Terms:
 *   contact point  one place on two lines (tPt: a half per line)
 *   position       (seg, par) of a contact point's half on a line: a
 *                  vertex number with par 0, or a segment and the
 *                  parameter inside it; positions compare by seg, then par
 *   shared range   a stretch of a line from one contact point to another
 *                  that it shares with a line of another surface
 *   union range    a stretch between one shared range's end and the next
 *                  one's start; outlines are walked along these
 *   contact group  contact points where two chained shared ranges meet;
 *                  each is replaced by one joint contact point
 *
 * The point-on-line and pair steps read a line through the tail of its
 * srfLn record (numPnt, fpt points, box), the layout of blnInf:
 * KQglbFLnTail gives that view. Numbers of lines, contact points, points
 * and segments count from 1; 0 is none.
 *
 * Refused input of KQglbLnkFSfLn (checked before any work; LNKFSFLN_REFUSED
 * with count 0 and table none wherever those outputs exist, no line on
 * standard output): a null tolA, numAreaLnP, areaLnSP or fltvecA; a zero or
 * non-finite fltvecA; tolA[0], tolA[1] or tolA[2] negative or not finite;
 * chkarea NaN; numSrfLn below 0, or above 0 with a null table; a line
 * holding points (pntSP not none) with fewer than 4 of them. A line whose
 * pntSP is none (for instance one a successful earlier call copied whole)
 * reads as empty: it takes no part and gives nothing. The steps, called on
 * their own, trust their counts and check the line numbers their contact
 * points name (their table statuses, -9).
 * ====================================================================== */

/* Flat-area outline, 56 bytes (64 on 64-bit): three f64 a point; closed. */
typedef struct lnInf {
    int32_t numPnt;     /* 0 */
    double* pntSP;      /* 4: numPnt·3 f64, a runtime-support area */
    double minA[3];     /* 8 */
    double maxA[3];     /* 32 */
} lnInf;

/* One half of a contact point, 48 bytes. */
typedef struct tPtHalf {
    int32_t lnNo;       /* 0: the line (1-based); 0 no contact on a second line */
    int32_t seg;        /* 4: vertex number when par is 0, else the segment */
    double par;         /* 8: parameter inside the segment */
    fpt pnt;            /* 16: the point on that line with its flag */
} tPtHalf;

/* Contact point, 104 bytes. */
typedef struct tPt {
    tPtHalf h[2];       /* 0, 48 */
    int32_t grpNo;      /* 96: contact group, 0 none; -g once joined */
    int32_t flag;       /* 100: TPT_... */
} tPt;

enum { TPT_OK = 0, TPT_UNUSABLE = -1 /* bounds no usable stretch */ };

/* Range of a line between two contact points, 12 bytes; it runs in the
 * line's direction from sTpNo to eTpNo, possibly across the seam. */
typedef struct rng {
    int32_t sTpNo;      /* 0 */
    int32_t eTpNo;      /* 4 */
    int32_t flag;       /* 8: RNG_... */
} rng;

/* Range states: shared ranges use FREE and MERGED; union ranges FREE,
 * WALKED and NEVER. */
enum { RNG_FREE = 0, RNG_MERGED = 1, RNG_WALKED = 1, RNG_NEVER = -1 };

/* Shared-range manager of one line, 12 bytes (16 on 64-bit). */
typedef struct duRgMng {
    int32_t flag;       /* 0: DURG_... */
    int32_t numRng;     /* 4: ranges; DURG_WHOLE when nothing of the line remains */
    rng* rngSP;         /* 8: none when numRng is 0 or DURG_WHOLE */
} duRgMng;

enum { DURG_IDLE = 0, DURG_PROCESSED = 1, DURG_WHOLE = -1 };

/* Union-range manager of one line, 12 bytes (16 on 64-bit). */
typedef struct unRgMng {
    int32_t flag;       /* 0: 1 the line has union ranges */
    int32_t numRng;     /* 4 */
    rng* rngSP;         /* 8 */
} unRgMng;

/* Trace (and memory owner) numbers of the linking. */
enum {
    FLT_TRC_PUTFLNPT = 74525, FLT_TRC_ERASAMEP = 74527, FLT_TRC_LNKFSFLN = 74528,
    FLT_TRC_GETFARDU = 74529, FLT_TRC_GETFDURG = 74530, FLT_TRC_GETF2LRG = 74531,
    FLT_TRC_MAKF2LRG = 74532, FLT_TRC_MRGFARDU = 74533, FLT_TRC_GETFARUN = 74534,
    FLT_TRC_MAKFARLN = 74535, FLT_TRC_ADJFARLN = 74536, FLT_TRC_DELFPT = 74537,
    FLT_TRC_CHKFAREA = 74538, FLT_TRC_ENTFLN = 74539, FLT_TRC_CHKFPTLN = 74540,
    FLT_TRC_CHKFPONL = 74541, FLT_TRC_PUTFTP = 74542, FLT_TRC_PUTFRG = 74543,
    FLT_TRC_SRTFARDU = 74544
};

#ifdef __cplusplus
/* The point-on-line view of a line: its srfLn tail. */
static inline blnInf* KQglbFLnTail(srfLn* l) { return reinterpret_cast<blnInf*>(&l->numPnt); }
#else
#define KQglbFLnTail(l) ((blnInf*)&(l)->numPnt)
#endif

enum {
    LNKFSFLN_OK = 0,        /* outlines built (possibly none: table none) */
    LNKFSFLN_SHARED = -1,   /* shared ranges failed */
    LNKFSFLN_UNION = -2,    /* union ranges failed */
    LNKFSFLN_WALK = -3,     /* the outline walk failed */
    LNKFSFLN_CLEAN = -4,    /* the clean-up failed */
    LNKFSFLN_REFUSED = -7   /* refused input (see the rule above); nothing done */
};

/* Links the lines of all surfaces into flat-area outlines.
 * fltvecA[3]: the flat direction; chkarea: an outline survives only when
 * its area projected along fltvecA is above it. numSrfLn, srfLnSP: the
 * table KQglbCreFSfLn built. tolA[4]: [0] vertex snapping, coincidence
 * (squared) and simplification tolerance; [1] angle tolerance, radians;
 * [2] on-line distance and box margin; [3] traced only.
 * Outputs cleared on entry: *numAreaLnP outlines in *areaLnSP, a
 * runtime-support table whose outlines' pntSP are areas too; the host
 * releases each pntSP and then the table with RsMemFree. No lines give
 * LNKFSFLN_OK with count 0 and table none; so does input whose outlines
 * are all dropped. On success the point arrays of the input lines copied
 * whole into outlines (lines of status SRFLN_INSIDE, and lines sharing
 * nothing with another surface's line) are released and those lines set
 * to pntSP none, numPnt 0; the rest of the input is unchanged. After any
 * failure the input is untouched (a retry gives the clean run's result),
 * the count is 0 and the table none. */
KQGLB_API int32_t KQglbLnkFSfLn(double* fltvecA, double chkarea, int32_t numSrfLn, srfLn* srfLnSP,
                                double* tolA, int32_t* numAreaLnP, lnInf** areaLnSP);

/* Appends pointA[3] to the outline being built (array owner 74525,
 * created at 1000 points, box reset, grown by 1000; *alcnumPtP the
 * capacity). FLTPUT_OK or FLTPUT_NOMEM (the outline unchanged). */
KQGLB_API int32_t KQglbPutFLnPt(double* pointA, int32_t* alcnumPtP, lnInf* lnInfSP);

/* Moves the finished outline into the table (owner 74539, created at 20,
 * grown by 20; *alcnumFLnP capacity, *numFLnP count); its point array is
 * resized to numPnt and moves with it: lnInfSP->pntSP is then none. On
 * FLTPUT_NOMEM the count is unchanged and the outline keeps its points. */
KQGLB_API int32_t KQglbEntFLn(lnInf* lnInfSP, int32_t* alcnumFLnP, int32_t* numFLnP, lnInf** fLnSP);

/* ---- point-on-line tests ---------------------------------------------- */

enum { FPONL_OFF = -1, FPONL_INSIDE = 0, FPONL_START = 1, FPONL_END = 2 };

/* Whether pntA lies on the segment spA→epA within dtol (atol the kernel's
 * angle tolerance). *parP: the parameter (-1 when off; 0 at the start, 1
 * at the end, snapped within 1e-8); footA[3]: the foot point (0 when off). */
KQGLB_API int32_t KQglbChkFPonL(double* pntA, double* spA, double* epA, double dtol, double atol,
                                double* parP, double* footA);

enum { FPTLN_OFF = 0, FPTLN_INSIDE = 1, FPTLN_VERTEX = 2 };

/* Whether point pno of line onLInfSP lies on line lnInfSP with the two
 * running together (opposite directions) there. Both lines are srfLn tail
 * views; flag-10 points never touch. *segP: the vertex (FPTLN_VERTEX, par
 * 0; the closing vertex reads as 1) or the segment (FPTLN_INSIDE) of
 * lnInfSP; *parP the parameter (-1 when off); *pntP the contact point on
 * lnInfSP with the flag of the tested point. ptol snaps a foot point to a
 * vertex nearer than it. Pure; never fails. */
KQGLB_API int32_t KQglbChkFPtLn(int32_t pno, blnInf* onLInfSP, blnInf* lnInfSP, double dtol,
                                double atol, double ptol, int32_t* segP, double* parP, fpt* pntP);

/* ---- contact points and shared ranges of two lines -------------------- */

enum {
    F2LRG_DONE = 0,         /* ranges appended (possibly none) */
    F2LRG_WHOLE = 1,        /* the first line is shared along its whole length */
    F2LRG_MAKE = -1,        /* KQglbGetF2LRg: the range making failed */
    F2LRG_PUTTP = -1,       /* KQglbMakF2LRg: a contact point could not be stored */
    F2LRG_PUTRG = -2,       /* KQglbMakF2LRg: a range could not be stored */
    F2LRG_NOMEM = -10
};

/* Appends to the first line's ranges (capacity, count, array: owner 74543)
 * and to the contact-point table (owner 74542) the stretches that line l1No
 * shares with line l2No (tail views), in the first line's direction.
 * tolA as KQglbLnkFSfLn's. On failure what was appended stays. */
KQGLB_API int32_t KQglbGetF2LRg(int32_t l1No, blnInf* l1InfSP, int32_t l2No, blnInf* l2InfSP,
                                double* tolA, int32_t* alcnumRngP, int32_t* numRngP, rng** rngSP,
                                int32_t* alcnumTPtP, int32_t* numTPtP, tPt** tPtSP);

/* Orders pcnt work records (every point of the first line, then the
 * second line's contacts inside its segments) along the first line and
 * turns each run of consecutive contacts into a range. */
KQGLB_API int32_t KQglbMakF2LRg(int32_t pcnt, tPt* ptSP, int32_t* alcnumRngP, int32_t* numRngP,
                                rng** rngSP, int32_t* alcnumTPtP, int32_t* numTPtP, tPt** tPtSP);

/* Copies *tPtP into the table (created at 50, grown by 50; owner 74542);
 * its number is the new count. FLTPUT_OK or FLTPUT_NOMEM. */
KQGLB_API int32_t KQglbPutFTp(tPt* tPtP, int32_t* alcnumTPtP, int32_t* numTPtP, tPt** tPtSP);

/* Appends the range {sTpNo, eTpNo, RNG_FREE} (created at 20, grown by 20;
 * owner 74543). FLTPUT_OK or FLTPUT_NOMEM. */
KQGLB_API int32_t KQglbPutFRg(int32_t sTpNo, int32_t eTpNo, int32_t* alcnumRngP, int32_t* numRngP,
                              rng** rngSP);

/* ---- shared ranges of all lines and contact groups -------------------- */

enum {
    FARDU_OK = 0,
    FARDU_PUTPT = -1,       /* KQglbPutFLnPt failed */
    FARDU_ENTRY = -2,       /* KQglbEntFLn failed */
    FARDU_RANGES = -3,      /* KQglbGetFDuRg failed */
    FARDU_NOMEM = -10
};

/* Enters status-0 lines as outlines (copied; the input is not changed,
 * the driver releases the input arrays after success) and finds, orders
 * and chains every other line's shared ranges. Outputs cleared on entry:
 * *duRgMngSP one manager per line (owner 74529; the caller releases each
 * rngSP and the table), *numGrpP, *numTPtP and *tPtSP (owner 74542). The
 * outline table is appended to. After a failure the managers and the
 * contact-point table are released and none, counts 0; outlines entered
 * stay. */
KQGLB_API int32_t KQglbGetFArDu(int32_t numSrfLn, srfLn* srfLnSP, double* tolA,
                                duRgMng** duRgMngSP, int32_t* numGrpP, int32_t* numTPtP,
                                tPt** tPtSP, int32_t* numAreaLnP, lnInf** areaLnSP);

enum { FDURG_OK = 0, FDURG_PUTRG = -1, FDURG_PAIR = -2, FDURG_NOMEM = -10 };

/* Shared ranges of every processed line (manager flag DURG_PROCESSED)
 * with every processed line of another surface whose box meets its own
 * (margin tolA[2]); the contact-point table is made anew (cleared on
 * entry, shrunk to its count). After a failure every range array and the
 * contact-point table are released (counts 0, none). */
KQGLB_API int32_t KQglbGetFDuRg(int32_t numSrfLn, srfLn* srfLnSP, double* tolA,
                                duRgMng* duRgMngSP, int32_t* numTPtP, tPt** tPtSP);

/* Orders the numRng ranges of line lnNo (numPnt points) by start, a
 * wrapping range first, and marks ranges lying inside an earlier one by
 * giving their contact points TPT_UNUSABLE. Returns 0. */
KQGLB_API int32_t KQglbSrtFArDu(int32_t lnNo, int32_t numPnt, int32_t numRng, rng* rngSP,
                                tPt* tPtSP);

/* Chains ranges of line lnNo that meet or overlap (or whose ends lie
 * closer than sqrt(dtol)), across the seam too; the contact points where
 * chained ranges meet join one group (groups 1..*numGrpP without gaps).
 * Rewrites the array and *numRngP in place. Returns 0. */
KQGLB_API int32_t KQglbMrgFArDu(int32_t lnNo, int32_t numPnt, int32_t numTPt, tPt* tPtSP,
                                double dtol, int32_t* numRngP, rng* rngSP, int32_t* numGrpP);

/* ---- union ranges and the outline walk -------------------------------- */

enum {
    FARUN_OK = 0,
    FARUN_PUTPT = -1,       /* KQglbPutFLnPt failed */
    FARUN_ENTRY = -2,       /* KQglbEntFLn failed */
    FARUN_PUTTP = -3,       /* KQglbPutFTp failed */
    FARUN_TABLE = -9,       /* a contact group cannot be joined */
    FARUN_NOMEM = -10
};

/* Enters processed lines that share nothing as outlines (copied), makes
 * each other line's union ranges and one joint contact point per group.
 * Outputs: *unRgMngSP one manager per line (owner 74534; the caller
 * releases each rngSP and the table; none after a failure). The contact
 * point and outline tables are appended to. */
KQGLB_API int32_t KQglbGetFArUn(int32_t numSrfLn, srfLn* srfLnSP, duRgMng* duRgMngSP,
                                int32_t numGrp, unRgMng** unRgMngSP, int32_t* numTPtP,
                                tPt** tPtSP, int32_t* numAreaLnP, lnInf** areaLnSP);

enum {
    FARLN_OK = 0,
    FARLN_PUTBL = -1,       /* KQglbPutFBLPt failed */
    FARLN_PUTPT = -2,       /* KQglbPutFLnPt failed */
    FARLN_ENTRY = -3,       /* KQglbEntFLn failed */
    FARLN_TABLE = -9,       /* a range walked twice, never to be walked, or no way on;
                               or a contact point naming an unknown line */
    FARLN_NOMEM = -10
};

/* Walks the free union ranges into closed outlines appended to the table
 * (each junction between two lines smoothed into one point); sets the
 * ranges' flags. numTPt bounds the contact-point numbers the ranges name.
 * Outlines entered before a failure stay. */
KQGLB_API int32_t KQglbMakFArLn(int32_t numSrfLn, srfLn* srfLnSP, unRgMng* unRgMngSP,
                                int32_t numTPt, tPt* tPtSP, int32_t* numAreaLnP,
                                lnInf** areaLnSP);

/* ---- outline clean-up ------------------------------------------------- */

enum { ADJFARLN_OK = 0, ADJFARLN_DEL = -1, ADJFARLN_AREA = -2, ADJFARLN_NOMEM = -10 };

/* Simplifies every outline (tolerance tolA[0]) and drops those that vanish
 * or whose area projected along fltvecA is not above chkarea; compacts
 * the table (a moved outline's old slot is cleared), releases it when
 * nothing is kept. After a failure every slot up to the count holds its
 * own array or none. */
KQGLB_API int32_t KQglbAdjFArLn(double* fltvecA, double chkarea, double* tolA,
                                int32_t* numAreaLnP, lnInf** areaLnSP);

enum {
    DELFPT_OK = 0, DELFPT_VANISHED = 1, DELFPT_ERASE = -1, DELFPT_NOMEM = -10
};

/* Removes repeated points, then points within sqrt(dtol) of a chord (dtol
 * a squared distance); the first point is kept. A vanished outline has its
 * points released (pntSP none, numPnt 0). */
KQGLB_API int32_t KQglbDelFPt(lnInf* lnInfSP, double dtol);

enum { ERASAMEP_OK = 0, ERASAMEP_VANISHED = 1 };

/* Removes points nearer than sqrt(dtol) to the last kept one, keeping the
 * outline closed; below 3 points it vanishes (points released). */
KQGLB_API int32_t KQglbEraSameP(lnInf* lnInfSP, double dtol);

enum { CHKFAREA_KEEP = 0, CHKFAREA_DROP = 1, CHKFAREA_NOMEM = -10, CHKFAREA_KERNEL = -11 };

/* Whether the closed polyline (numPnt points, three f64 each) has an area
 * projected along nvecA[3] above chkarea: KEEP, else DROP (also below 4
 * points). */
KQGLB_API int32_t KQglbChkFArea(double* nvecA, double chkarea, int32_t numPnt, double* pntSP);

#ifdef __cplusplus
}
#endif

#endif
