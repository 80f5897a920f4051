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
 *               middle and end for a circular arc. */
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

#ifdef __cplusplus
}
#endif

#endif
