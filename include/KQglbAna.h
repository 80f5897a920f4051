/* Surface analyses and utilities.
 *
 * Terms:
 *   face        a trimmed face of the model database, by id; the analyses
 *               convert it into a kernel surface with its trimming loops.
 *   extremes    MaxNV / MinNV: the sampled unit normals with the largest and
 *               the smallest z component, started as (0, 0, -1) / (0, 0, +1)
 *               so that "no sample" shows as MinNV z > MaxNV z.
 *   pass        the first pass samples the untrimmed parameter area; the
 *               finer pass samples only points inside the trimmed face.
 *   section     an iso-parameter line of a surface, probed at its start,
 *               middle and end for a circular arc.
 *   work-buffer block  phnWrk: the triangulation buffers of the facet sets,
 *                      kept from one facet set to the next (made by the
 *                      first one after KQglbInt, released by KQglbTrm)
 *   work arena         a bump allocator in large blocks for the plain
 *                      polyhedra; nothing is freed piecewise, the host
 *                      resets or releases it as a whole (KQglbPhWrkGet)
 *   facet set          one trimmed face as flat triangles with their boxes,
 *                      planes and parameter bounds
 *   plain polyhedron   a model's faces as patches without topology: whole
 *                      triangles, or the parts of crossed triangles inside
 *                      the trimming loops as outlines in the triangle's own
 *                      coordinates (s, t): p = A + s·(B − A) + t·(C − A)
 *   overhang contour   grid edges where a face facing up meets one facing
 *                      down, linked into chains
 *
 * Boxes here are interleaved per axis: xmin, xmax, ymin, ymax, zmin, zmax.
 * Layout comments give the 32-bit offsets (doubles 8-aligned); pointers
 * are native width elsewhere. Not thread-safe: the block, the arena and
 * the facet sets must be used from one thread at a time. */
#ifndef KQGLB_ANA_H
#define KQGLB_ANA_H

#include <stdint.h>

#include "KQglbJobd.h"
#include "KQglbMdl.h"
#include "fk.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ======================================================================
 * Undercut check of a face against a tool coming down the Z axis
 * ====================================================================== */

/* Undercut class (offlgP). */
enum {
    CHKSRFOF_NOFUKAKU = 0,    /* no undercut: MaxNV z > 1e-5, MinNV z >= -1e-5 */
    CHKSRFOF_FUKAKU = 1,      /* undercut: MaxNV z <= 1e-5, MinNV z < -1e-5 */
    CHKSRFOF_ICHFUKAKU = 2,   /* partly undercut */
    CHKSRFOF_FUTEI = 3,       /* every normal horizontal: a vertical wall */
    CHKSRFOF_INVALIDITY = 99  /* not decided */
};
/* Orthogonality flag (hoflgP). */
enum { CHKSRFOF_NOCYOKO = 0, CHKSRFOF_CYOKO = 1 };

/* Statuses of KQglbChkSrfOf. */
enum {
    CHKSRFOF_OK = 0,          /* class decided */
    CHKSRFOF_PART_NONE = 1,   /* partly undercut: the finer pass found no sample */
    CHKSRFOF_PART_FEW = 2,    /* partly undercut: the finer pass found too few */
    CHKSRFOF_ERR_GEO = -1,    /* VAdirGetGeo failed for the face */
    CHKSRFOF_ERR_LOOPS = -2,  /* VAdirInqFacLp failed */
    CHKSRFOF_ERR_CNTMEM = -3, /* no memory for the loop counts */
    CHKSRFOF_ERR_DATMEM = -4, /* no memory for the loop data */
    CHKSRFOF_ERR_GETLOP = -5, /* VAdirGetLop failed for a loop */
    CHKSRFOF_ERR_CONV = -6,   /* DOzurChgSrfSY failed */
    CHKSRFOF_ERR_CHECK = -7,  /* KQglbChkSOSwt failed */
    CHKSRFOF_ERR_ARG = -9     /* null tolA or output */
};

/* Undercut check of face srfid. tolA: 2 f64 {distance, angle} for the
 * conversion and the inside tests. Outputs (the caller's; written on entry
 * to 99, 99 and 0, 0): offlgP the class, hoflgP the orthogonality flag,
 * angle[2] the elevations in degrees of MaxNV (0) and MinNV (1), in
 * [-90, 90]. cfmflg: the class (0..3) whose surface is shown for
 * confirmation (EsDspSrf); any other value shows none except for a finer
 * pass without enough samples. Statuses CHKSRFOF_*; on failure hoflgP is 99,
 * the angles 0 and offlgP 99 unless a class was written. Nothing the
 * database or the kernel handed out is held after the call. While tracing
 * every finer-pass sample appends four lines to "T_S.sc" in the current
 * directory. Trace number 77700. */
KQGLB_API int32_t KQglbChkSrfOf(int32_t srfid, double* tolA, int32_t* offlgP, int32_t* hoflgP,
                                double angle[2], int32_t cfmflg);

/* Statuses of KQglbChkSOSwt (beyond 0 and a sampler status r < 0, which
 * comes back as r * 10 - kind). */
enum {
    CHKSOSWT_OK = 0,
    CHKSOSWT_FIN_NONE = 1,    /* finer pass: no sample taken */
    CHKSOSWT_FIN_FEW = 2,     /* finer pass: too few samples inside the face */
    CHKSOSWT_ERR_KIND = -8,   /* surface kind outside 1..7 (or no surface) */
    CHKSOSWT_ERR_NONE = -10   /* first pass: no sample taken */
};

/* Dispatch on the surface kind and classification. MaxNV, MinNV: 3 f64
 * each, initialised by the caller, updated. finflg 0 first pass, 1 finer
 * pass (inside tests). Writes offlgP when it classes the face. Trace
 * number 77710. */
KQGLB_API int32_t KQglbChkSOSwt(ysrfSP* srf, double MaxNV[3], double MinNV[3], double* tolA,
                                int32_t* offlgP, int32_t cfmflg, int32_t finflg);

/* Statuses of KQglbChkSOPre beyond a positive "no sample" answer (outside
 * the face, or the evaluation's positive code) and a negative inside test,
 * which comes back unchanged. */
enum { CHKSOPRE_OK = 0, CHKSOPRE_ERR_EVAL = -7 };

/* One normal sample at uvA (2 f64). inchkflg 1: test first whether uvA
 * lies inside the trimmed face. Updates MaxNV / MinNV (strictly larger /
 * smaller z replaces). Trace number 77709. */
KQGLB_API int32_t KQglbChkSOPre(ysrfSP* srf, double uvA[2], double MaxNV[3], double MinNV[3],
                                double* tolA, int32_t inchkflg);

/* ---- normal samplers per surface kind ----------------------------------
 * Each adds its samples to MaxNV / MinNV (never resetting them, the free-
 * form finer pass excepted) through KQglbChkSOPre with the inside test
 * when finflg is 1. Angles are stepped by 15° from 0.5° inside each end
 * of the range; ranges narrower than 1° are sampled once at their middle.
 * 0 on success; a sample's "no sample" answer is not an error. */

/* Plane: both extremes = unit(d1 × d2). Always 0. Trace number 77701. */
KQGLB_API int32_t KQglbChkSOPln(ysrfSP* srf, double MaxNV[3], double MinNV[3]);
/* Tabulated cylinder: v at the middle, the directrix sampled in u. The
 * curve sampler's status. Trace number 77702. */
KQGLB_API int32_t KQglbChkSOTbc(ysrfSP* srf, double MaxNV[3], double MinNV[3], double* tolA,
                                int32_t finflg);
/* Revolution: the angle u stepped, the profile sampled in v at each; the
 * first negative status of the curve sampler. Trace number 77703. */
KQGLB_API int32_t KQglbChkSORvl(ysrfSP* srf, double MaxNV[3], double MinNV[3], double* tolA,
                                int32_t finflg);
/* Cylinder and cone: v at the middle, the angle u stepped. -1 a sample
 * inside the range failed, -2 the closing sample failed. Trace numbers
 * 77704 and 77705. */
KQGLB_API int32_t KQglbChkSOCyl(ysrfSP* srf, double MaxNV[3], double MinNV[3], double* tolA,
                                int32_t finflg);
KQGLB_API int32_t KQglbChkSOCon(ysrfSP* srf, double MaxNV[3], double MinNV[3], double* tolA,
                                int32_t finflg);
/* Sphere: a grid of stepped angles, u outer. -1 a sample failed. Trace
 * number 77706. */
KQGLB_API int32_t KQglbChkSOSph(ysrfSP* srf, double MaxNV[3], double MinNV[3], double* tolA,
                                int32_t finflg);
/* Statuses of KQglbChkSOFsf. */
enum {
    CHKSOFSF_OK = 0,
    CHKSOFSF_ERR_GRID = -1,   /* a grid sample failed */
    CHKSOFSF_ERR_AREA = -2,   /* the coverage sampling failed */
    CHKSOFSF_ERR_AREA2 = -3,  /* the second area sampling failed */
    CHKSOFSF_FEW = 11         /* finer pass: fewer than 9 samples inside */
};
/* Free-form: fractions 0.1, 0.5, 0.9 (finer pass 0.1 .. 0.9 by 0.2) of
 * every B-spline patch; a finer pass over a face that covers too little of
 * the patch grid samples the face's own range instead. Trace number 77707. */
KQGLB_API int32_t KQglbChkSOFsf(ysrfSP* srf, double MaxNV[3], double MinNV[3], double* tolA,
                                int32_t finflg);
/* Statuses of KQglbChkSOCbl. */
enum { CHKSOCBL_OK = 0, CHKSOCBL_ERR_SAMPLE = -1, CHKSOCBL_ERR_FORM = -2 };
/* Curve sampler: sets uvA[index] (index 0 or 1) along the generating curve
 * crv by its form (ltyp 2, 4 stepped angles; 5 the middle; 6 three samples
 * per B-spline segment) and keeps the other element. A failed sample gives
 * -1 but the sampling goes on; another form -2. Trace number 77708. */
KQGLB_API int32_t KQglbChkSOCbl(ysrfSP* srf, ycrvSP* crv, double uvA[2], double MaxNV[3],
                                double MinNV[3], int32_t index, double* tolA, int32_t finflg);

/* ======================================================================
 * Offset side of the faces of a work group
 * ====================================================================== */

/* Statuses of KQglbChkSrfO2. */
enum {
    CHKSRFO2_OK = 0,
    CHKSRFO2_NOBASE = 1,          /* no member with fukkFlg 0 or 1 */
    CHKSRFO2_ERR_BGEO = -1,       /* base face: VAdirGetGeo */
    CHKSRFO2_ERR_BLOOPS = -2,     /* base face: VAdirInqFacLp */
    CHKSRFO2_ERR_BCNTMEM = -3,    /* base face: no memory for the loop counts */
    CHKSRFO2_ERR_BDATMEM = -4,    /* base face: no memory for the loop data */
    CHKSRFO2_ERR_BGETLOP = -5,    /* base face: VAdirGetLop */
    CHKSRFO2_ERR_BCONV = -6,      /* base face: DOzurChgSrfSY */
    CHKSRFO2_ERR_MGEO = -7,       /* member: VAdirGetGeo */
    CHKSRFO2_ERR_MLOOPS = -8,     /* member: VAdirInqFacLp */
    CHKSRFO2_ERR_MCNTMEM = -9,    /* member: no memory for the loop counts */
    CHKSRFO2_ERR_MDATMEM = -10,   /* member: no memory for the loop data */
    CHKSRFO2_ERR_MGETLOP = -11,   /* member: VAdirGetLop */
    CHKSRFO2_ERR_MCONV = -12,     /* member: DOzurChgSrfSY */
    CHKSRFO2_ERR_ARG = -13        /* null group, members or job tolerance pair */
};

/* Offset side of every member of work group grp (the caller's record):
 * picks the base face (largest memKey among members with fukkFlg 0, else
 * among those with fukkFlg 1; the first of equals), writes its surface's
 * side flag into grp->revflg and into each member's ofsdir 0 or 1, so that
 * offsetting member i along its surface normal times (-1)^ofsdir goes to
 * the group's side. The conversions use the job's tolerance pair
 * (KQjobdCommon.camSetSP->tolAP). After a base-face failure nothing is
 * written; after a member failure that member and the later ones keep
 * their ofsdir. Statuses CHKSRFO2_*. Trace number 567705. */
KQGLB_API int32_t KQglbChkSrfO2(wgrp* grp);

/* ======================================================================
 * Fillet recognition
 * ====================================================================== */

/* Arc type of a section (KQglbChkArc). */
enum {
    CHKARC_NONE = 0,  /* no circle, or its centre within tolA[0] of the middle point */
    CHKARC_NSIDE = 1, /* centre on the side the (z-positive turned) normal points to */
    CHKARC_OSIDE = 2  /* centre on the other side */
};
/* Statuses of KQglbChkArc. */
enum { CHKARC_OK = 0, CHKARC_ERR_SRF = -1, CHKARC_ERR_PNT = -2, CHKARC_ERR_FIT = -3,
       CHKARC_ERR_ARG = -4 /* null tolA, point or output */ };

/* Circle through the surface points at suvA, cuvA and euvA (2 f64 each).
 * Outputs (the caller's): arctyp the arc type (0 on entry), spntA and
 * epntA (3 f64) the start and end points; for a circle found, rad its
 * radius and cpntA (3 f64) its centre, also when the arc type stays 0
 * because the centre lies at the middle point. Trace number 77776. */
KQGLB_API int32_t KQglbChkArc(ysrfSP* srf, double suvA[2], double cuvA[2], double euvA[2],
                              double* tolA, int32_t* arctyp, double* rad, double cpntA[3],
                              double spntA[3], double epntA[3]);

/* Fillet type (KQglbChkFlt). */
enum {
    CHKFLT_NONE = 0,      /* not a fillet */
    CHKFLT_CONST_N = 1,   /* constant radius, arc type 1 */
    CHKFLT_CONST_O = 2,   /* constant radius, arc type 2 */
    CHKFLT_VAR_N = 3,     /* varying radius, arc type 1 */
    CHKFLT_VAR_O = 4      /* varying radius, arc type 2 */
};
/* fltuv: which sections are the arcs. */
enum { CHKFLT_ARCS_IN_V = 0 /* sections of constant u */, CHKFLT_ARCS_IN_U = 1 };
/* Statuses of KQglbChkFlt. */
enum { CHKFLT_OK = 0, CHKFLT_ERR_SRF = -1, CHKFLT_ERR_ARC = -2,
       CHKFLT_ERR_ARG = -3 /* null range, tolA or output */ };

/* Whether srf is a fillet with radius in radius range rrng[2] (min, max,
 * both allowed): three sections per parameter direction at 1/4, 1/2, 3/4.
 * Outputs (the caller's): type and fltuv (0 on entry); for a fillet, rad
 * the radius and cpnt, spnt, epnt (3 f64 each) the centre, start and end
 * of the middle section; untouched otherwise. Trace number 77775. */
KQGLB_API int32_t KQglbChkFlt(ysrfSP* srf, double rrng[2], double* tolA, int32_t* type,
                              int32_t* fltuv, double* rad, double cpnt[3], double spnt[3],
                              double epnt[3]);

/* ======================================================================
 * Library set-up and work arena
 * ====================================================================== */

/* Work-buffer block, 44 bytes: eleven words. Capacities count elements;
 * the buffers are runtime-support areas of owner 75620, the block itself
 * one of owner 75601. wbFacCap 0 also means that no buffer was made. */
typedef struct phnWrk {
    int32_t wbFacCap;   /* 0: facet capacity */
    double* wbNrmA;     /* 4: f64[3] unit normal per facet */
    void* wbIdxA;       /* 8: 8 bytes per facet: u16 count, u16 vertex numbers x 3 */
    int32_t wbTriCap;   /* 12 */
    void* wbTriA;       /* 16: 12 bytes per facet, kernel work */
    int32_t wbVtxCap;   /* 20: vertex capacity */
    void* wbVtxA;       /* 24: 48 bytes per vertex, the point first */
    int32_t wbFlgCap;   /* 28 */
    uint8_t* wbFlgA;    /* 32: kernel work */
    int32_t wbWrkCap;   /* 36 */
    uint8_t* wbWrkA;    /* 40: kernel work */
} phnWrk;

/* Arena node, 16 bytes. The head lives in the library; further nodes and
 * every block are runtime-support areas of owner 75603. */
typedef struct wrkArena {
    int32_t blkSize;            /* 0: bytes in the block */
    int32_t blkUsed;            /* 4: bytes handed out from its front */
    void* blkData;              /* 8: the block, null in an empty head */
    struct wrkArena* blkNext;   /* 12: next node or null */
} wrkArena;

/* Sizes of the arena: the first block and every further block, and the
 * step of blocks for larger requests (the next multiple strictly above). */
#define KQ_ARENA_BLOCK 2000000
#define KQ_ARENA_STEP 1000000
/* Largest request served: larger sizes (near 2^31) are refused with
 * KQ_WRK_ERR_MEM, since the rounding and the block size would overflow. */
#define KQ_ARENA_MAXREQ 2000000000

/* KQglbPhWrkGet statuses. */
enum { KQ_WRK_OK = 0, KQ_WRK_ERR_MEM = -1 };

/* Set-up: makes the work-buffer block with zero words and an empty arena
 * head. A second call releases what the first one made before. When the
 * block cannot be made the library stays without one; facet sets then
 * answer KQ_PHN_ERR_MEM. Trace 75601. */
KQGLB_API void KQglbInt(void);

/* Tear-down: releases the triangulation buffers, the block and the whole
 * arena; afterwards the library is as before KQglbInt. Safe without a
 * prior KQglbInt and when called twice. Trace 75602. */
KQGLB_API void KQglbTrm(void);

/* The work arena, by the sign of size:
 *   size < 0  release every block and node; KQ_WRK_OK.
 *   size = 0  create the 2,000,000-byte first block, or reset an existing
 *             arena (first block kept and emptied, chained blocks freed);
 *             chained blocks of requests made before the first creation
 *             are freed as well. KQ_WRK_OK or KQ_WRK_ERR_MEM. out not read.
 *   size > 0  *out = size rounded up to 8 bytes of uninitialised memory,
 *             valid until the next reset or release; from the first node
 *             whose free space exceeds the rounded size, else from a new
 *             chained block. KQ_WRK_ERR_MEM (no memory, or size above
 *             KQ_ARENA_MAXREQ): *out null.
 * out: one pointer, written only when size > 0. Trace 75603. */
KQGLB_API int32_t KQglbPhWrkGet(int32_t size, void** out);

/* ======================================================================
 * Facet sets and polyline sets
 * ====================================================================== */

/* Edge line of a patch or facet, 136 bytes: lflg 0, spnt 8, epnt 32,
 * v12 56, l12 80, v122d 88, l122d 112, sin 120, cos 128. */
typedef struct phLine {
    int32_t lflg;       /* 1 at least 1e-14 long; 0 not made or too short */
    double spnt[3];     /* the lower end (smaller z; on equal z the first) */
    double epnt[3];     /* the other end */
    double v12[3];      /* epnt - spnt */
    double l12;         /* |v12| */
    double v122d[3];    /* x, y of v12; the third value not written */
    double l122d;       /* horizontal length (lflg 1) */
    double sin;         /* v12.z / l12 (lflg 1) */
    double cos;         /* l122d / l12 (lflg 1) */
} phLine;

/* Facet, 648 bytes: mnmxA 0, vldflg 48, nrmA 56, nrmz 80, nrmxy 88,
 * plnd 96, linA 104, vtxA 512, edg1 584, edg2 608, prmlo 632, prmhi 640.
 * nrmz, nrmxy, plnd, prmlo, prmhi are written for usable facets only. */
typedef struct phnFac {
    double mnmxA[6];    /* box of the vertices widened by the tolerance */
    int32_t vldflg;     /* 1 usable; 0 thin, a short edge, or no normal */
    double nrmA[3];     /* unit normal, z not negative (usable facets) */
    double nrmz;
    double nrmxy;       /* sqrt(nx² + ny²) */
    double plnd;        /* -(nrmA · first vertex) */
    phLine linA[3];     /* edge-line slots, flags 0 here */
    double vtxA[3][3];  /* vertices in the kernel's order */
    double edg1[3];     /* second vertex - first */
    double edg2[3];     /* third vertex - first */
    double prmlo;       /* -tol / (|edg1| + |edg2|) */
    double prmhi;       /* 1 + tol / (|edg1| + |edg2|) */
} phnFac;

/* Facet set, 56 bytes, held by the host (zeroed before the first use):
 * facnum 0, facA 4, mnmxA 8. facA is a runtime-support area of owner 75620 that the
 * host releases with RsMemFree. */
typedef struct phnSP {
    int32_t facnum;     /* facets, also the size of facA */
    phnFac* facA;
    double mnmxA[6];    /* box of all facets */
} phnSP;

/* Polyline set, 64 bytes, held by the host (zeroed before the first use):
 * pntnum 0, linA 4, pntA 8, segmnmxA 12, mnmxA 16. The three arrays are runtime-
 * support areas of owner 75640, released by the host with RsMemFree. */
typedef struct linSetSP {
    int32_t pntnum;         /* points; also the size of the arrays */
    phLine* linA;           /* pntnum slots, flags of the segments 0 */
    double (*pntA)[3];      /* pntnum points */
    double (*segmnmxA)[6];  /* pntnum - 1 segment boxes */
    double mnmxA[6];        /* box of all segments */
} linSetSP;

struct VAdirRec;

/* KQglbPhnCre01 statuses. */
enum {
    KQ_PHN_REUSED = 0,     /* done, facet array reused */
    KQ_PHN_NEW = 1,        /* done, facet array made anew (*allocnumP written) */
    KQ_PHN_NOFACE = 2,     /* not triangulated: conversion failed, no usable
                              triangulation, or no facet; set unchanged */
    KQ_PHN_ENLARGED = 3,   /* done with a doubled triangulation tolerance */
    KQ_PHN_ERR_TRI = -2,   /* triangulation failed; buffers released */
    KQ_PHN_ERR_MEM = -3    /* a buffer or the facet array could not be made
                              (or no KQglbInt): facA null, facnum 0 */
};
/* Largest facet count of one set, and the rounds of tolerance doubling
 * tried before a face is given up (KQ_PHN_NOFACE). */
#define KQ_PHN_MAXFAC 25500
#define KQ_PHN_MAXROUND 24

/* One trimmed face as a facet set. rec, nlop, cnt, lopB: the face record
 * and its loops as read from the database (handed to DOzurChgSrfSY: nlop
 * loops, loop k with cnt[k] items in lopB[k]). allocnumP: one i32,
 * receives the new facet count when the array was made anew. tol: one f64,
 * capped at 0.01 for the conversion and triangulation, uncapped for the
 * boxes, the thin-facet test and the parameter bounds. set: refilled;
 * its array reused when large enough. Needs KQglbInt. Trace 75620. */
KQGLB_API int32_t KQglbPhnCre01(const struct VAdirRec* rec, int32_t nlop, const int32_t* cnt,
                                void** const* lopB, int32_t* allocnumP, double* tol, phnSP* set);

/* KQglbPhnBox01 statuses. */
enum { KQ_BOX_OK = 0, KQ_BOX_NOVALID = 1, KQ_BOX_ERR_EMPTY = -1 };

/* Mean unit normal of the set's usable facets and the slab of planes with
 * that normal holding all its vertices: Pln (5 f64) = nx, ny, nz, then the
 * smallest and largest -(n · v). KQ_BOX_ERR_EMPTY (facnum 0 or no array):
 * Pln untouched; KQ_BOX_NOVALID (no usable facet, or normals summing to
 * zero): Pln[0..2] zeroed. Trace 75621. */
KQGLB_API int32_t KQglbPhnBox01(const phnSP* set, double Pln[5]);

/* KQglbLinCre01 statuses. */
enum {
    KQ_LIN_REUSED = 0,     /* done, arrays reused */
    KQ_LIN_NEW = 1,        /* done, arrays made anew (*allocnumP written) */
    KQ_LIN_NOAPX = 2,      /* the curve cannot be approximated; set unchanged */
    KQ_LIN_ERR_CRV = -1,   /* the curve could not be converted */
    KQ_LIN_ERR_APX = -2,   /* the approximation failed, or did not settle */
    KQ_LIN_ERR_MEM = -3    /* an array could not be made: arrays null, pntnum 0 */
};
/* Rounds of raising the point cap by 1,000 before giving up. */
#define KQ_LIN_MAXROUND 100

/* One curve as a polyline set with a box per segment. rec: the curve's
 * geometry record (handed to DOzurChgCrvSY). allocnumP: one i32, receives
 * the new point count when the arrays were made anew. tolA: 2 f64,
 * distance and angle of the approximation. Trace 75640. */
KQGLB_API int32_t KQglbLinCre01(const struct VAdirRec* rec, int32_t* allocnumP, double* tolA,
                                linSetSP* set);

/* ======================================================================
 * Plain polyhedra
 * ====================================================================== */

/* Patch, 160 bytes: vldflg 0, nrmA 8, nrmz 32, nrmxy 40, plnd 48, vtxA 56,
 * segnum 128, segprmA 132, linA 136, mnmxP 140, fno 144, fackind 148,
 * pFlg 152. Every pointer points into the work arena. */
typedef struct phPatch {
    int32_t vldflg;         /* 1 usable plane, 0 degenerate */
    double nrmA[3];         /* unit normal, z not negative (raw cross when 0) */
    double nrmz;
    double nrmxy;
    double plnd;            /* -(nrmA · first vertex) */
    double vtxA[3][3];      /* the model face's vertices A, B, C */
    int32_t segnum;         /* outline points; 0 the whole triangle */
    double (*segprmA)[2];   /* segnum (s, t) points, closed implicitly */
    phLine* linA;           /* KQglbChgPhLin: segnum lines (3 for a triangle) */
    double* mnmxP;          /* KQglbPhSrtFac: the patch box (6 f64) */
    int32_t fno;            /* 1-based model face */
    int32_t fackind;        /* 1 inside face, 2 crossed face */
    uint8_t* pFlg;          /* segnum flag bytes, or null */
} phPatch;

/* Plain polyhedron, 56 bytes, held by the host: patnum 0, patA 4, mnmxA 8. */
typedef struct phPatchSet {
    int32_t patnum;     /* patches in patA */
    phPatch* patA;      /* the host's array, room for KQ_PH_CHUNK patches */
    double mnmxA[6];    /* box of all patches (KQglbPhSrtFac) */
} phPatchSet;

/* Patches of one conversion call, and the patches of one sorted block. */
#define KQ_PH_CHUNK 10000
#define KQ_PH_BLOCK 300

/* KQglbPhChgRef statuses. */
enum {
    KQ_PHC_CHUNK = 0,      /* a chunk was converted (possibly empty) */
    KQ_PHC_DONE = 1,       /* *facno at or past facnum: nothing converted */
    KQ_PHC_LOST = 2,       /* a chunk was converted, but faces were left
                              out because the arena could not serve them */
    KQ_PHC_ERR_ARG = -1    /* null model, set, patch array or facno */
};

/* Converts model faces from *facno on into patches of set (patnum reset
 * to 0), at most KQ_PH_CHUNK per call; *facno (one i32, 0-based) returns
 * the face to continue with (facnum when done). tol: distance tolerance of
 * the clipping. Reads the job's pin flags (KQjobdCommon) when present.
 * Outlines, flag bytes and work tables come from the arena (create it with
 * KQglbPhWrkGet(0) first). Trace 75765. */
KQGLB_API int32_t KQglbPhChgRef(const mdlSP* model, double tol, int32_t* facno,
                                phPatchSet* set);

/* KQglbPhSrtFac statuses. */
enum { KQ_SRT_OK = 0, KQ_SRT_ERR_MEM = -1 };
/* mode asking KQglbPhSrtFac to reorder. */
#define KQ_SRT_REORDER 2

/* Boxes every unboxed patch (six f64 from the arena; polygon patches
 * widened by tol) and the set; with mode KQ_SRT_REORDER also reorders the
 * patches coarsely along the longer horizontal axis and, within each block
 * of KQ_PH_BLOCK, by descending top. KQ_SRT_ERR_MEM: the arena could not
 * serve a box (boxes made stay; a later call boxes the rest) or the work
 * tables of the reordering (order unchanged). rsv: 8 bytes, not read.
 * Trace 75606. */
KQGLB_API int32_t KQglbPhSrtFac(int32_t mode, int64_t rsv, double tol, phPatchSet* set);

/* Groups of KQ_PH_BLOCK patches: *numgrp (one i32) = floor((patnum-1)/300)+1
 * (0 without patches); per group counts[g], boxes[g] (union of the usable
 * patches' boxes) and planes[g] (mean unit normal n of the usable patches
 * and d = min -(n · v) over all their vertices; a group without usable
 * patch takes the normal (0, 0, 1)); plane: the same for the whole set.
 * The arrays are the host's, sized for the groups. Needs the boxes of
 * KQglbPhSrtFac. rsv: 8 bytes, not read. Always 0. Trace 75607. */
KQGLB_API int32_t KQglbPhGrpFac(const phPatchSet* set, int64_t rsv, int32_t* numgrp,
                                int32_t counts[], double boxes[][6], double planes[][4],
                                double plane[4]);

/* Edge lines of one patch from the arena (three for a whole triangle,
 * segnum for an outline); linA null when the arena cannot serve them.
 * Trace 75604. */
KQGLB_API void KQglbChgPhLin(phPatch* patch);

/* Trace dumps of a plain polyhedron and of one patch; always 0. */
KQGLB_API int32_t KQglbPhd2Snp(const char* title, const phPatchSet* set);
KQGLB_API int32_t KQglbHdPh2Snp(const char* title, const phPatch* patch);

/* ======================================================================
 * Overhang contour
 * ====================================================================== */

/* Contour edge, 20 bytes. */
typedef struct OhEdg {
    int32_t a;      /* first vertex (1-based), a boundary point when prev is -4 */
    int32_t b;      /* second vertex, a boundary point when next is -4 */
    int32_t prev;   /* edge ending at a (1-based); -2 open; -4 boundary point */
    int32_t next;   /* edge starting at b; -2 open; -4 boundary point */
    int32_t type;   /* 1 or 2 */
} OhEdg;

/* Result, filled here (24 bytes): entid 0, capacity 4, edgnum 8, edges 12,
 * maxZval 16. edges: zero-filled runtime-support area of owner 566551,
 * released by the caller with RsMemFree (also after a failure). */
typedef struct OhInf {
    int32_t entid;
    int32_t capacity;
    int32_t edgnum;
    OhEdg* edges;
    double maxZval;     /* highest z of the open chains, -DBL_MAX when none */
} OhInf;

/* Face classes written into each face's rsv[0]. */
enum { OH_UP = 1, OH_DOWN = 2, OH_VERTICAL = 3, OH_DEGENERATE = 9 };
/* Edge links. */
enum { OH_LINK_BUILD = -1, OH_LINK_OPEN = -2, OH_LINK_BPT = -4 };
/* KQglbChkSrfOh statuses. */
enum { KQ_OH_OK = 0, KQ_OH_ERR_MEM = -1, KQ_OH_ERR_ARG = -2 };

/* Classifies every face (writing the class into the caller's model),
 * collects the grid edges between faces facing up and down, ends them at
 * boundary points where the trimming cuts them, links them into chains
 * and finds the highest z of the open chains. KQ_OH_ERR_MEM: the edge
 * array could not be made or grown (edges found so far stay). KQ_OH_ERR_ARG:
 * null model or result (result cleared when given). Trace 566551. */
KQGLB_API int32_t KQglbChkSrfOh(mdlSP* model, OhInf* result);

/* ======================================================================
 * Point-in-model test
 * ====================================================================== */

/* 1 when pnt (3 f64; x and y used) lies inside the model's boundary loops
 * seen from above, 0 outside, on the boundary, or filtered out. With
 * atrflg 1 the surface's attribute byte (attrP, maxelt bytes of file fd)
 * must be 2, else 0. A null model or point answers 0. Trace 74560. */
KQGLB_API int32_t KQglbJdgFacIO(const double pnt[3], const mdlSP* model, int32_t fd,
                                int32_t maxelt, uint8_t* attrP, int32_t atrflg);

/* ======================================================================
 * Host utilities: entity inquiries
 * ====================================================================== */

/* Statuses of the four inquiries. */
enum {
    INQ_OK = 0,     /* the geometry type keeps the values */
    INQ_NOTYPE = 1  /* another type, or no record: outputs untouched */
};

/* Box of curve crvid as stored in its geometry record (types 210, 250:
 * slots 1-6; 220-241: slots 3-8, interleaved per axis): minA, maxA (3 f64
 * each, the caller's) the minimum and maximum corner. Trace number 75771. */
KQGLB_API int32_t KQglbCrvMnMx(int32_t crvid, double minA[3], double maxA[3]);
/* Start and end point of curve crvid (types 220, 231, 241, 250): spntA,
 * epntA (3 f64 each). Trace number 75770. */
KQGLB_API int32_t KQglbCrvStEt(int32_t crvid, double spntA[3], double epntA[3]);
/* Box of surface srfid (types 310-370). Trace number 75772. */
KQGLB_API int32_t KQglbSrfMnMx(int32_t srfid, double minA[3], double maxA[3]);
/* Normal or axis vector of surface srfid as stored, not normalised
 * (types 310-370): nrmA (3 f64). Trace number 75774. */
KQGLB_API int32_t KQglbSrfNrm(int32_t srfid, double nrmA[3]);

/* ======================================================================
 * Host utilities: path point lists
 * ====================================================================== */

/* Path point, 32 bytes: a leading value these functions neither read nor
 * set (0 in the thinned copies), then x, y, z. */
typedef struct pthPnt {
    double val;      /* 0 */
    double pntA[3];  /* 8 */
} pthPnt;

/* Statuses of KQglbPathCrv. */
enum { PATHCRV_OK = 0, PATHCRV_ERR_MEM = -1, PATHCRV_ERR_FEW = -2, PATHCRV_ERR_ITP = -3 };
/* Free-form curve through the npnt points pnts (npnt pthPnt): *crv (the
 * caller's, released with EsFreeCrv; null on entry and after a failure).
 * tol: the interpolation tolerance pair. A null output gives
 * PATHCRV_ERR_ITP. Trace number 77005. */
KQGLB_API int32_t KQglbPathCrv(int32_t npnt, pthPnt* pnts, double* tol, struct ycrvSP** crv);

/* Statuses of KQglbPthPtDiv. */
enum { PTHDIV_OK = 0, PTHDIV_NONE = 1, PTHDIV_ERR_MEM = -1, PTHDIV_ERR_FEW = -2 };
/* Points at which the path bends by more than angtol degrees: *ndiv their
 * count and *divA (a zero-filled block of the caller's pool, null unless
 * the status is 0) their 1-based numbers, ascending. Interior points whose
 * next leg is shorter than 1e-7, or whose previous leg has no length, are
 * passed over. unused is not read. With fewer than 3 points *ndiv is not
 * written; a null pool or output gives PTHDIV_ERR_MEM. Trace number 77006. */
KQGLB_API int32_t KQglbPthPtDiv(struct RsPool* pool, int32_t npnt, pthPnt* pnts, double angtol,
                                int32_t unused, int32_t* ndiv, int32_t** divA);

/* Statuses of KQglbPthPtFar. */
enum { PTHFAR_OK = 0, PTHFAR_NONE = 1, PTHFAR_ERR_MEM = -1, PTHFAR_ERR_ARG = -2 };
/* Thinned copy of the points: the first point, then each point farther
 * than mindist from the last one kept. *nkeep the kept count and *keepA
 * (a zero-filled block of the pool, leading values 0) the kept points,
 * when some were dropped (status 0); when every point was kept *nkeep is
 * 0, *keepA null and the status 1. PTHFAR_ERR_ARG for no points (npnt < 1
 * or null points; *nkeep 0). Trace number 77007. */
KQGLB_API int32_t KQglbPthPtFar(struct RsPool* pool, int32_t npnt, pthPnt* pnts, double mindist,
                                int32_t* nkeep, pthPnt** keepA);

/* ======================================================================
 * Host utilities: drawing of dumped polylines
 * ====================================================================== */

/* Point-entry codes of the arc variants. */
enum { DSPPL_ENT_ARC = 2 /* enttyp: the point is an arc centre */ };
/* Arc-axis codes (axis): the arc's normal +X, -X, +Y, -Y, +Z, -Z, or the
 * normal of the plane through the arc's start, centre and end. */
enum { DSPPL_AX_PX = 1, DSPPL_AX_MX, DSPPL_AX_PY, DSPPL_AX_MY, DSPPL_AX_PZ, DSPPL_AX_MZ,
       DSPPL_AX_PLANE };
/* Statuses of the arc variants. */
enum { DSPPL_OK = 0, DSPPL_ERR_ARC = -5 /* an arc end not square to its normal */ };

/* Draws one dumped polyline block as temporary entities: the ntc tool-
 * centre points tcA (3 f64 each) joined by segments and drawn as points
 * (colour 2), the ncp contact points cpA joined and drawn (colour 7), and
 * markers at first and last points, at tool-centre points within 0.01 of
 * their predecessor and at points with ctflg 1 (ntc i32). Always 0. Trace
 * number 75661. */
KQGLB_API int32_t KQglbDspPlCre(int32_t ntc, double* tcA, int32_t* ctflg, int32_t ncp,
                                double* cpA);
/* The same with arcs: a tool-centre point with enttyp 2 is the centre of
 * an arc between its neighbours (from the previous point to the next when
 * its revodir is 1 or axis is 7, else the other way), about the normal
 * that axis gives (DSPPL_AX_*; arcs with another axis code are skipped);
 * an arc centre on the last point is a plain vertex. No point entities;
 * a single tool-centre point is drawn as one point and nothing else.
 * enttyp, revodir: ntc i32 each. 0, or DSPPL_ERR_ARC (drawing stopped).
 * Trace number 75832. */
KQGLB_API int32_t KQglbDspPlCC2(int32_t ntc, double* tcA, int32_t* ctflg, int32_t* enttyp,
                                int32_t* revodir, int32_t axis, int32_t ncp, double* cpA);
/* As KQglbDspPlCC2, but every tool-centre and contact point is drawn as a
 * point entity too, and one tool-centre point is not a case of its own.
 * Trace number 75832. */
KQGLB_API int32_t KQglbDspPlCrC(int32_t ntc, double* tcA, int32_t* ctflg, int32_t* enttyp,
                                int32_t* revodir, int32_t axis, int32_t ncp, double* cpA);

/* ======================================================================
 * Host utilities: dumped polyline files
 * ====================================================================== */

/* Statuses of KQglbDspPlyC and KQglbDspPthC (beyond a negative drawing
 * status of KQglbDspPlCC2, which ends the reading). */
enum {
    DSPPLY_OK = 0,
    DSPPLY_ERR_OPEN = 101,    /* the file cannot be opened (or no name) */
    DSPPLY_ERR_MEM = 102,     /* a table cannot be allocated or grown */
    DSPPTH_ERR_PATH = -80,    /* no tool-path record */
    DSPPTH_ERR_PCRE = -81,    /* the path cannot be created in the drawing */
    DSPPTH_ERR_PUPD = -82,    /* the path cannot be updated in the drawing */
    DSPPTH_ERR_ELM = -90,     /* no element record */
    DSPPTH_ERR_EADD = -91     /* the element cannot be added */
};

/* Reads the dumped polyline file fnameA and draws each complete block
 * with KQglbDspPlCre. Lines: "$$%% PLY START" and "$$%% PLY END" open and
 * close a block; "C x y z [v4 ctflg ...]" tool-centre points, "T x y z"
 * contact points, anything else is ignored; tokens are separated by
 * blanks, tabs and commas, missing or malformed numbers read 0. Reports
 * nothing: an unreadable file or a lack of memory ends it. Trace number
 * 75660. */
KQGLB_API void KQglbDspPly(char* fnameA);
/* The same with arcs (KQglbDspPlCC2 with *axisP, one i32): 'C' lines read
 * up to nine values (x, y, z, -, ctflg, -, -, enttyp, revodir); 'T' lines
 * are ignored. *statusP: DSPPLY_*, or the drawing's negative status.
 * Trace number 75831. */
KQGLB_API void KQglbDspPlyC(char* fnameA, int32_t* axisP, int32_t* statusP);
/* Reads the file into one tool path named pname (cut to the tool-path
 * library's name length) in the drawing, one element per block; each
 * point's flag word marks arc centres (enttyp 2) and reverse direction
 * (revodir not 0); a one-point block gives an element of two equal
 * points. *statusP: DSPPLY_* / DSPPTH_*. Trace number 75831. */
KQGLB_API void KQglbDspPthC(char* fnameA, char* pname, int32_t* statusP);

/* ======================================================================
 * Host utilities: model display and dummy model
 * ====================================================================== */

/* Draws a model's grid (cell edges, diagonals and vertices, colour 4) and
 * its boundary loops (segments colour 6, points coloured by their kind)
 * as temporary entities. Loops are taken from the boundary points' first
 * and closing marks (seflg); a model without marks (the dummy) has them
 * closed where a point repeats the loop's first vtxid. A grid larger than
 * the vertex section is not drawn. Always 0. Trace number 77099. */
KQGLB_API int32_t KQglbPhDspShd(mdlSP* mdl);

/* Statuses of KQglbDmyStb. */
enum { DMYSTB_OK = 0, DMYSTB_ERR_MEM = -1, DMYSTB_ERR_ARG = -2 };
/* Dummy model of floor(ucnt) × floor(vcnt) cells of 10 × 10 with an outer
 * loop of 20 and an inner loop of 12 boundary points (plus their closing
 * points) on ellipses about the grid's centre. *out (the caller's, null on
 * entry and after a failure) is one malloc block, released with free; it
 * has no faces (facSP null). DMYSTB_ERR_ARG for a null output or counts
 * below 1 or above 10000. Trace number 77097. */
KQGLB_API int32_t KQglbDmyStb(double ucnt, double vcnt, mdlSP** out);

/* ======================================================================
 * Host utilities: composite surfaces
 * ====================================================================== */

/* Entries and records of the conversion library (vadir.h). */
struct VAdirCmpEnt;
struct VAdirBdyRec;

/* Statuses of KQglbSpcCmpSf. */
enum {
    SPCCMP_OK = 0,
    SPCCMP_NOCRV = 1,      /* curves asked for but none found, or storing failed */
    SPCCMP_ERR_MEM = -1,   /* an area cannot be allocated or grown */
    SPCCMP_ERR_INQ = -3    /* an inquiry failed, or there is no composite */
};
/* Member surfaces of numcmp composites cmpidP (16-byte entries; numcmp 0:
 * all composites of the model) and their outer-boundary records. Outputs
 * (cleared on entry; areas of owner 75408, the caller's): *numgsfP and
 * *gsfidP the surface ids, composite by composite; *outsfP, *recsP and
 * *flgsP the outer-boundary records (16 bytes each) and one i32 flag per
 * record; *errP the summed problem counts. With edgflg 1 and all
 * composites, the surfaces' boundary curves are stored as one group
 * entity (type 410), its id in *gcvidP. tol: 2 f64. After a failure
 * *gsfidP is null and *numgsfP 0; the record arrays stay with the caller.
 * Trace number 75408. */
KQGLB_API int32_t KQglbSpcCmpSf(int32_t numcmp, struct VAdirCmpEnt* cmpidP, int32_t edgflg, double* tol,
                                int32_t* numgsfP, int32_t** gsfidP, int32_t* gcvidP,
                                int32_t* outsfP, struct VAdirBdyRec** recsP, int32_t** flgsP,
                                int32_t* errP);

/* ======================================================================
 * Host utilities: test routines
 * ====================================================================== */

/* Statuses of KQglbTstCkNrm. */
enum { TSTCKNRM_OK = 0, TSTCKNRM_REVERSED = 1, TSTCKNRM_ERR_ARG = -1 };
/* Looks for neighbouring grid vertices (next in the row, above) whose
 * normals point in opposite directions; prints "## Error Pnt [x y z]" with
 * the first such vertex in row order on standard output. TSTCKNRM_ERR_ARG
 * for a null model or a grid larger than its vertex section. No trace
 * frame. */
KQGLB_API int32_t KQglbTstCkNrm(mdlSP* mdl);

/* Measuring modes of KQglbTstCkPre. */
enum { TSTCKPRE_AS_IS = 0, TSTCKPRE_PLUS = 1, TSTCKPRE_MINUS = 2, TSTCKPRE_BOTH = 3 };
/* Statuses of KQglbTstCkPre. */
enum {
    TSTCKPRE_OK = 0,
    TSTCKPRE_ERR_MEM = -1,    /* no memory */
    TSTCKPRE_ERR_GEO = -2,    /* the face's geometry or loops cannot be read */
    TSTCKPRE_ERR_LOP = -3,    /* a loop's geometry cannot be read */
    TSTCKPRE_ERR_CONV = -4,   /* the face cannot be converted */
    TSTCKPRE_ERR_ARG = -5     /* null model, tolA or output, or a mode outside 0-3 */
};
/* Precision of model mdl against face srfid: face centroids and boundary
 * midpoints (moved by d along the vertex normals / unit offset directions
 * as mode says) against the nearest points of the face's surface; the
 * deviation is |distance - d|. Outputs (cleared on entry): the face and
 * boundary sample counts, their counts over the limit lim, and their
 * largest deviations. Boundary points without an offset direction are not
 * moved. While tracing the face samples are dumped as a polyline block.
 * Trace number 33333. */
KQGLB_API int32_t KQglbTstCkPre(int32_t srfid, mdlSP* mdl, double* tolA, double lim, int32_t mode,
                                double d, int32_t* nfac, int32_t* nbpt, int32_t* nfacOv,
                                int32_t* nbptOv, double* facMax, double* bptMax);

#ifdef __cplusplus
}
#endif

#endif
