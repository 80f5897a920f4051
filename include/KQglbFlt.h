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
 *   segment        one piece of the flat boundary inside one face (a flat
 *                  run of a grid-border side, or the inner piece between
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
    CALFBPCR_TABLE = -9,    /* a segment lies in no passage record's face */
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

#ifdef __cplusplus
}
#endif

#endif
