/* Boundary model: the model of kind 2 along one boundary line between a
 * left and a right face, bridging the two faces' offset surfaces.
 *
 * Terms:
 *   base polyline   the boundary line itself as a polyline (its own points
 *                   at station parameters 0, 1, 2, ...)
 *   side polyline   the points of one side: the boundary points that the
 *                   side face's offset model holds for the line, offset;
 *                   or a virtual side made from the base and the other side
 *   station         one point of the base polyline with the matching
 *                   points of the two sides; prm its station parameter
 *   cross-section   the points of a station from the start side (the right
 *                   side polyline) to the end side (the left one)
 *   own / added     cretyp 1: a point of the boundary line (or an own
 *                   boundary point of a side model); 2: inserted
 *   pin             a small arc of radius pinR closing a sharp corner
 *                   between the two sides' tangent lines
 *   arena           the request's bump allocator (memctr): every polyline,
 *                   point, station header and section point of one request
 *                   lives in it and goes with it in one release
 *
 * The one entry a host calls is KQglbBdMdlCre; the others serve it and are
 * exported for tests and tools. Layout comments give the 32-bit offsets;
 * pointers are native width on other builds. */
#ifndef KQGLB_BD_H
#define KQGLB_BD_H

#include <stdint.h>

#include "KQglbMdl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ======================================================================
 * Records
 * ====================================================================== */

/* Arena block: a 1,024,000-byte data area served back to back. */
#define BD_BLKSIZ 1024000u

typedef struct memblk {
    struct memblk* prvblk;  /* 0 */
    struct memblk* nxtblk;  /* 4 */
    uint32_t blksiz;        /* 8: BD_BLKSIZ once the data area exists, else 0 */
    uint32_t remsiz;        /* 12: bytes still free */
    uint8_t* dataP;         /* 16: the data area */
    uint8_t* curP;          /* 20: next free byte */
} memblk;

/* Arena control, zero at the start of a request. */
typedef struct memctr {
    int32_t nblk;           /* 0 */
    memblk* fstblk;         /* 4 */
    memblk* curblk;         /* 8 */
} memctr;

struct plyPnt;

/* Polyline header, 16 bytes (arena). */
typedef struct plylinSP {
    int32_t npnt;           /* 0 */
    uint8_t hriflg;         /* 4: 1 virtual side polyline */
    uint8_t chkflg;         /* 5: on the base polyline: the driver's flatness flag */
    uint8_t rsv[2];         /* 6 */
    struct plyPnt* spntSP;  /* 8: first point */
    struct plyPnt* epntSP;  /* 12: last point */
} plylinSP;

/* Point kinds (cretyp of a polyline point and of a station). */
enum { BD_OWN = 1, BD_ADDED = 2 };

/* Polyline point, 80 bytes (arena). */
typedef struct plyPnt {
    struct plyPnt* prev;    /* 0: null at the first */
    struct plyPnt* next;    /* 4: null at the last */
    int32_t cretyp;         /* 8: BD_OWN or BD_ADDED */
    int32_t addpos;         /* 12: 1 added outside the former parameter range */
    uint8_t outflg;         /* 16: section state */
    uint8_t angFlg;         /* 17: set by the virtual side */
    uint8_t rsv[6];         /* 18 */
    double prm;             /* 24: station parameter */
    double pntA[3];         /* 32 */
    double vecA[3];         /* 56: unit tangent (base polyline), else zero */
} plyPnt;

/* Cross-section point, 32 bytes (arena). */
typedef struct itpPnt {
    struct itpPnt* prev;    /* 0 */
    struct itpPnt* next;    /* 4 */
    double pntA[3];         /* 8 */
} itpPnt;

/* Pin record, 160 bytes; a station's records lie back to back (arena). */
typedef struct pinItp {
    int32_t npnt;           /* 0: points of the record's arc */
    int32_t itptyp;         /* 4: 0 arc, 1 degenerate */
    int32_t slnnum;         /* 8: straight run before the pin (first record) */
    int32_t elnnum;         /* 12: straight run after the pin (first record) */
    double bpntA[3];        /* 16: centre */
    double spntA[3];        /* 40 */
    double epntA[3];        /* 64 */
    double svecA[3];        /* 88 */
    double evecA[3];        /* 112 */
    double sleng;           /* 136 */
    double eleng;           /* 144 */
    double angle;           /* 152 */
} pinItp;

/* Station types. */
enum { ITP_CORNER = 0, ITP_DEGEN = 1, ITP_HALF = 2, ITP_STRAIGHT = 4 };

/* Station record, 200 bytes; the stations are one runtime-support area. */
typedef struct ItpLin {
    int32_t npnt;           /* 0: section points, equal in every station */
    int32_t itptyp;         /* 4: ITP_... */
    int32_t cretyp;         /* 8: the base point's BD_OWN / BD_ADDED */
    int32_t numPin;         /* 12: pin records, 0 to 2 */
    pinItp* pinSP;          /* 16: null when numPin is 0 */
    uint8_t gujFlg;         /* 20: gouge flag of the corner, 0, 1 or 2 */
    uint8_t rsv[3];         /* 21 */
    double bpntA[3];        /* 24: base point */
    double spntA[3];        /* 48: start (start-side polyline) */
    double epntA[3];        /* 72: end (end-side polyline) */
    double svecA[3];        /* 96: unit(spntA - base), or zero */
    double evecA[3];        /* 120: unit(epntA - base), or zero */
    double nvA[3];          /* 144: normal of the station plane */
    double sleng;           /* 168 */
    double eleng;           /* 176 */
    double angle;           /* 184: corner angle, radians */
    itpPnt* spntSP;         /* 192: first section point */
    itpPnt* epntSP;         /* 196: last section point */
} ItpLin;

/* Station header (arena); the station array is a runtime-support area of
 * owner 78400 that the driver releases with RsMemFree. */
typedef struct itphdrSP {
    int32_t itpnum;         /* 0: stations = base polyline points */
    ItpLin* itpLinSP;       /* 4 */
} itphdrSP;

/* ======================================================================
 * The boundary model (the host's entry)
 * ====================================================================== */

/* Offset sides of the entry. */
enum { BD_OFS_ALONG = 1, BD_OFS_AGAINST = 2, BD_OFS_NONE = 3 };
/* Sides to model (cretyp). */
enum { BD_BOTH = 0, BD_LEFT = 1, BD_RIGHT = 2 };

enum {
    BDMDLCRE_OK = 0,
    BDMDLCRE_FLAT = 1,        /* made; the sides coincide along the line */
    BDMDLCRE_DEGEN = 2,       /* made; a side face is degenerate on the line */
    BDMDLCRE_EXTENDED = 3,    /* made; the merged sides were extended at an end */
    BDMDLCRE_OFFBOTH = 4,     /* made; a one-sided base is off the line at both ends */
    BDMDLCRE_OFFSTART = 5,    /* ... at the start only */
    BDMDLCRE_OFFEND = 6,      /* ... at the end only */
    BDMDLCRE_FALLBACK = 10,   /* made; a side was taken from the line itself */
    BDMDLCRE_POOL = -1,       /* a work pool could not be created */
    BDMDLCRE_ARG = -2,        /* refused, or the drop does not fit the sides */
    BDMDLCRE_SIDE = -3,       /* a side model failed, or no side has one */
    BDMDLCRE_STRIP = -4,      /* the vertical strip failed */
    BDMDLCRE_CHG = -5,        /* the line could not become a polyline */
    BDMDLCRE_SMP = -6,        /* side sampling failed */
    BDMDLCRE_MRG = -7,        /* merging the two sides failed */
    BDMDLCRE_HRI = -8,        /* the virtual side failed */
    BDMDLCRE_CPY = -9,        /* copying stations between polylines failed */
    BDMDLCRE_ITP = -10,       /* the cross-sections failed */
    BDMDLCRE_UP = -11,        /* the raise failed */
    BDMDLCRE_DWN = -12,       /* the drop failed */
    BDMDLCRE_ASM = -13,       /* the model assembly failed */
    BDMDLCRE_VCT = -14,       /* the base tangents failed */
    BDMDLCRE_DEL = -15,       /* thinning a side failed */
    BDMDLCRE_CUT = -16        /* the section cut failed */
};

/* The boundary model of one boundary line (npnt points, its left and right
 * face ids, vertices and normals as the face's loop list gives them).
 * ofsdir BD_OFS_...; ofsval >= 0; cretyp BD_BOTH/LEFT/RIGHT; cretyp2 1 makes
 * a missing side from the same face offset the other way; cretyp3 1 cuts
 * the sections to the modelled side; prdflg 0..6 the vertical extension
 * (0 none, 1 the side the models decide, 3..6 drop position codes),
 * prdpos its Z level or height; uplval / uprval raise heights keeping the
 * first / last point (not both); chktol > 0 the chord tolerance. The byte
 * pos of the line is written (1 after a strip, the drop's position code
 * after a drop). *bndmdlSPP: null on entry, then the model of kind 2 (one
 * malloc block, the host frees it with free); null on failure, and nothing
 * of the request is held then. */
KQGLB_API int32_t KQglbBdMdlCre(bndlinSP* line, int32_t ofsdir, double ofsval, int32_t cretyp,
                                int32_t cretyp2, int32_t cretyp3, int32_t prdflg, double prdpos,
                                double uplval, double uprval, double chktol,
                                mdlSP** bndmdlSPP);

enum { BDARGCHK_OK = 0, BDARGCHK_REFUSED = -2 };
/* Argument rules of the entry; *errtypP the first rule that refuses (1 a
 * missing face, 2 ofsdir, 3 ofsval, 4 cretyp, 5 cretyp2, 15 cretyp3, 6
 * prdflg, 7 both raises, 8 chktol, 9..13 cretyp2 1 with two faces / a
 * drop / a raise, 14 nothing to build), 0 when accepted. */
KQGLB_API int32_t KQglbBdArgChk(int32_t bndid, int32_t lsfid, int32_t rsfid, int32_t ofsdir,
                                double ofsval, int32_t cretyp, int32_t cretyp2, int32_t cretyp3,
                                int32_t prdflg, double prdpos, double uplval, double uprval,
                                double chktol, int32_t* errtypP);

/* Flatness flags along the line. */
enum { BD_CHK_NONE = 0, BD_CHK_FLAT = 1, BD_CHK_SOME = 2, BD_CHK_DEGEN = 3, BD_CHK_EXTEND = 4,
       BD_CHK_OFFBOTH = 5, BD_CHK_OFFSTART = 6, BD_CHK_OFFEND = 7 };
enum { BDFLTCHK_OK = 0, BDFLTCHK_ONESIDED = 1 };
/* Whether the two offset surfaces coincide along the line: *chkflgP
 * BD_CHK_NONE, FLAT (at every point), SOME, or DEGEN (a side face is
 * singular at a point); BDFLTCHK_ONESIDED when the line lacks a face.
 * tolA: 2 f64. */
KQGLB_API int32_t KQglbBdFltChk(bndlinSP* line, int32_t ofsdir, double ofsval, double* tolA,
                                int32_t* chkflgP);

/* ======================================================================
 * Source surface models
 * ====================================================================== */

enum {
    BDSRCMDL_OK = 0,
    BDSRCMDL_POOL = -1,       /* RsPoolCreate returned null */
    BDSRCMDL_ARG = -2,        /* cretyp not 0, 1 or 2 */
    BDSRCMDL_LEFT = -3,       /* the left model failed (or was skipped as small) */
    BDSRCMDL_RIGHT = -4,
    BDSRCMDL_LEFTOFS = -5,    /* the left offset copy failed */
    BDSRCMDL_RIGHTOFS = -6
};
/* The offset models of the line's side faces (one page pool each, owner
 * 78403), with an offset copy for faces flagged for the extra offset.
 * Outputs cleared on entry; each receives a model (malloc block) or null,
 * and a model made stays in its output also when a later step fails: the
 * caller frees both with free. */
KQGLB_API int32_t KQglbBdSrcMdl(bndlinSP* line, int32_t cretyp, int32_t ofsdir, double ofsval,
                                double chktol, mdlSP** lftmdlSPP, mdlSP** rgtmdlSPP);

/* ======================================================================
 * Arena and polyline records
 * ====================================================================== */

/* Arena options. */
enum { BD_MEM_RESET = 0, BD_MEM_GET = 1, BD_MEM_FREE = 2 };
enum { BDMEMCTR_OK = 0, BDMEMCTR_NOMEM = -1, BDMEMCTR_SIZE = -2, BDMEMCTR_FREE = -3 };
/* opt BD_MEM_GET: *out = size bytes (at most BD_BLKSIZ, zero-filled);
 * BD_MEM_RESET: every block empty again; BD_MEM_FREE: every block
 * released (BDMEMCTR_FREE stops at a block whose release failed). */
KQGLB_API int32_t KQglbBdMemCtr(memctr* ctr, int32_t opt, uint32_t size, void** out);

/* Point kinds of the maker. */
enum { BD_PNT_PLY = 1, BD_PNT_ITP = 2 };
enum { BDPNTCRE_OK = 0, BDPNTCRE_NOMEM = -1, BDPNTCRE_ARG = -2 };
/* A polyline point (pnttyp 1: cretyp, addpos, prm, pntA, vecA, 3 f64 each)
 * or a section point (pnttyp 2: pntA) from the arena, unlinked. */
KQGLB_API int32_t KQglbBdPntCre(memctr* ctr, int32_t pnttyp, int32_t cretyp, int32_t addpos,
                                double prm, double* pntA, double* vecA, void** out);

/* Line kinds of the linking operations. */
enum { BD_LIN_PLY = 1, BD_LIN_ITP = 2 };
/* Link positions. */
enum { BD_ADD_HEAD = 1, BD_ADD_TAIL = 2, BD_ADD_AFTER = 3 };
enum { BDPNTADD_OK = 0, BDPNTADD_ARG = -2 };
/* Links the point nw into the line (ltype BD_LIN_PLY: a plylinSP, then
 * section codes follow the neighbours; BD_LIN_ITP: a station record) at
 * its head, tail, or between p1 and p1's next (p2 not read). */
KQGLB_API int32_t KQglbBdPntAdd(int32_t ltype, void* line, int32_t addflg, void* p1, void* p2,
                                void* nw);

enum { BDPLYRVR_OK = 0, BDPLYRVR_NOMEM = -1, BDPLYRVR_ARG = -2 };
/* Reverses a line in place (station) or into new arena points
 * (polyline: codes mirrored, station parameters counted from the end). */
KQGLB_API int32_t KQglbBdPlyRvr(memctr* ctr, int32_t ltype, void* line);

enum { BDPLYCHG_OK = 0, BDPLYCHG_NOMEM = -1, BDPLYCHG_FEW = -2 };
/* The boundary line as a polyline of own points at prm 0, 1, 2, ... (points
 * within 0.0001 of the previous kept one dropped, the last point kept).
 * *out: null on entry, then arena memory. */
KQGLB_API int32_t KQglbBdPlyChg(memctr* ctr, bndlinSP* line, plylinSP** out);

enum { BDPLYDEL_OK = 0, BDPLYDEL_ARG = -2 };
/* Unlinks added points closer than distol (and prmtol in prm) to a
 * neighbour; own points are never removed. */
KQGLB_API int32_t KQglbBdPlyDel(plylinSP* ply, double distol, double prmtol);

/* Prints a line (ltype BD_LIN_PLY / BD_LIN_ITP) to the trace while
 * debugging. Always 0. */
KQGLB_API int32_t KQglbBdPlySnp(const char* title, int32_t ltype, void* line);

/* ======================================================================
 * Side polylines
 * ====================================================================== */

enum {
    BDPLYSMP_OK = 0,
    BDPLYSMP_VERTICAL = 1,    /* every segment vertical */
    BDPLYSMP_FALLBACK = 10,   /* made from the boundary line itself */
    BDPLYSMP_NOMEM = -1,
    BDPLYSMP_ARG = -2,
    BDPLYSMP_PRM = -3,        /* parameter recomputation failed */
    BDPLYSMP_CHG = -4,        /* the line could not become a polyline */
    BDPLYSMP_RVR = -5         /* reversal failed */
};
/* The side polyline of one side (lrflg 1 left, 2 right) from the model's
 * boundary points of the line, offset by ofsval (ofsdir 1 +, 2 -, 3 none),
 * reversed with dirflg 1. tolA: 2 f64. *out: null on entry, arena. */
KQGLB_API int32_t KQglbBdPlySmp(memctr* ctr, bndlinSP* line, mdlSP* mdl, int32_t lrflg,
                                int32_t ofsdir, double ofsval, int32_t dirflg, double* tolA,
                                plylinSP** out);

enum { BDPLYVCT_OK = 0, BDPLYVCT_FEW = -2, BDPLYVCT_TOP = -3, BDPLYVCT_GEO = -4,
       BDPLYVCT_CRV = -5 };
/* Unit tangents vecA of the base polyline from the edge curve (the
 * neighbours' directions where a point has no foot on it). */
KQGLB_API int32_t KQglbBdPlyVct(int32_t bndid, bndlinSP* line, int32_t unused, double* tolA,
                                plylinSP* ply);

enum { BDPLYHRI_OK = 0, BDPLYHRI_VERTICAL = 1, BDPLYHRI_NOMEM = -1, BDPLYHRI_ARG = -2,
       BDPLYHRI_CRC = -3 };
/* The virtual side (lrflg 1..4) from the base polyline (with tangents) and
 * the existing side refplySP, same point count; rdia the offset for lrflg
 * 3 and 4. *out: null on entry, arena. */
KQGLB_API int32_t KQglbBdPlyHri(memctr* ctr, int32_t lrflg, int32_t ofsdir, double rdia,
                                double* tolA, plylinSP* basplySP, plylinSP* refplySP,
                                plylinSP** out);

enum { BDPLYCRC_OK = 0, BDPLYCRC_ARG = -2 };
/* Turns the flagged virtual points (n flags) about the base tangent. */
KQGLB_API int32_t KQglbBdPlyCrc(int32_t mode, int32_t ofsdir, int32_t n, int32_t* flags,
                                plylinSP* base, plylinSP* ref, plylinSP* hri);

/* ======================================================================
 * Station alignment
 * ====================================================================== */

enum { BDPLYCPY_OK = 0, BDPLYCPY_PNT = -3, BDPLYCPY_ADD = -4 };
/* Adds to target a point at every station parameter of source it lacks. */
KQGLB_API int32_t KQglbBdPlyCpy(memctr* ctr, plylinSP* source, plylinSP* target);

enum { BDPLYMRG_OK = 0, BDPLYMRG_EXTENDED = 1, BDPLYMRG_DEL = -3, BDPLYMRG_PNT = -4,
       BDPLYMRG_ADD = -5, BDPLYMRG_OWN = -6, BDPLYMRG_SCT = -7, BDPLYMRG_COUNT = -8 };
/* Brings the two side polylines to the same station parameters. */
KQGLB_API int32_t KQglbBdPlyMrg(memctr* ctr, plylinSP* ply1, plylinSP* ply2);

enum { BDSCTMRG_OK = 0, BDSCTMRG_NOMEM = -1, BDSCTMRG_PNT = -4, BDSCTMRG_ADD = -5 };
/* Equalises the added points after the own points s1 (cnt1 of them, in
 * ply1) and s2 (cnt2, in ply2). */
KQGLB_API int32_t KQglbBdSctMrg(memctr* ctr, int32_t cnt1, int32_t cnt2, plyPnt* s1, plyPnt* s2,
                                plylinSP* ply1, plylinSP* ply2);

/* ======================================================================
 * Stations, cross-sections, pins, cut
 * ====================================================================== */

enum { BDITPNUM_OK = 0, BDITPNUM_NOMEM = -1, BDITPNUM_ARG = -2, BDITPNUM_PIN = -10 };
/* The stations of the line: header and section points from the arena, the
 * station array a runtime-support area (owner 78400) that the header holds
 * from the moment it exists, also on failure: the caller releases it with
 * RsMemFree. ctyp the work type 0..7, ctyp2 0..2, ctyp3 the cut request.
 * *out: null on entry, the header (also after a failure once made). */
KQGLB_API int32_t KQglbBdItpNum(memctr* ctr, int32_t bndid, int32_t ctyp, int32_t ctyp2,
                                int32_t ctyp3, plylinSP* basplySP, plylinSP* strplySP,
                                plylinSP* endplySP, int32_t ofsdir, double ofsval, double chktol,
                                double* tolA, itphdrSP** out);

/* Prints the stations to the trace while debugging. Always 0. */
KQGLB_API int32_t KQglbBdItpSnp(const char* title, itphdrSP* hdr);

enum { BDITPCRE_OK = 0, BDITPCRE_DEGEN = 1, BDITPCRE_NOMEM = -1, BDITPCRE_ARG = -2,
       BDITPCRE_NUM = -3, BDITPCRE_PIN = -4 };
/* The cross-sections of every station (the stations through
 * KQglbBdItpNum, the same ownership of *out). */
KQGLB_API int32_t KQglbBdItpCre(memctr* ctr, int32_t bndid, plylinSP* basplySP,
                                plylinSP* strplySP, plylinSP* endplySP, int32_t ofsdir,
                                double ofsval, int32_t ctyp, int32_t ctyp2, int32_t ctyp3,
                                double chktol, double* tolA, itphdrSP** out);

enum { BDITPPIN_OK = 0, BDITPPIN_NOMEM = -1 };
/* Pin records and the common point count of every own station. */
KQGLB_API int32_t KQglbBdItpPin(memctr* ctr, int32_t ctyp, double* tolA, itphdrSP** hdr);

enum { BDITPNCR_OK = 0, BDITPNCR_ARG = -2 };
/* Writes the section points of the pinned stations. */
KQGLB_API int32_t KQglbBdItPnCr(int32_t ctyp, double chktol, double* tolA, itphdrSP** hdr);

enum { BDITPCUT_OK = 0, BDITPCUT_ARG = -2 };
/* Keeps the five section points next to the modelled side (cretyp 1 the
 * last five, 2 the first five). The arena is not used. */
KQGLB_API int32_t KQglbBdItpCut(memctr* ctr, int32_t cretyp, itphdrSP* hdr);

/* ======================================================================
 * Vertical extension and strip
 * ====================================================================== */

enum { BDPRDUP_OK = 0, BDPRDUP_ARG = -2, BDPRDUP_PNT = -3, BDPRDUP_ADD = -4 };
/* Raises every section by prdval keeping its first (prdpos 1) or last (2)
 * point. */
KQGLB_API int32_t KQglbBdPrdUp(memctr* ctr, int32_t prdpos, double prdval, itphdrSP* hdr);

enum { BDPRDDWN_OK = 0, BDPRDDWN_REFUSED = 1, BDPRDDWN_ARG = -2, BDPRDDWN_PNT = -3,
       BDPRDDWN_ADD = -4, BDPRDDWN_FAR = -10 };
/* Extends every section vertically to the Z level prdval at the position
 * prdpos 1..6 (1 start, 2 end, 3 / 4 through the farthest point at the
 * start / end, 5 / 6 the end / start with sharp stations). */
KQGLB_API int32_t KQglbBdPrdDwn(memctr* ctr, int32_t prdpos, double prdval, itphdrSP* hdr);

enum { BDPLNUP_OK = 0, BDPLNUP_NOMEM = -1 };
/* The vertical strip of two vertex rows along the base polyline: position
 * 0 or ±1 a height, ±2 a Z level; negative moves row 1. *bndmdlSPP: null
 * on entry, then a kind-2 model (malloc, the host frees it). */
KQGLB_API int32_t KQglbBdPlnUp(bndlinSP* line, plylinSP* base, int32_t position,
                               double prdval, mdlSP** bndmdlSPP);

/* ======================================================================
 * Kind-2 model assembly
 * ====================================================================== */

enum { BDMDLCHG_OK = 0, BDMDLCHG_NOMEM = -1, BDMDLCHG_ARG = -2 };
/* The stations as a kind-2 model: stations are the columns, section points
 * the rows, one boundary point per station from the base polyline.
 * BDMDLCHG_ARG also when a section's point count differs from the first.
 * *bndmdlSPP: null on entry, then one malloc block (the host frees it). */
KQGLB_API int32_t KQglbBdMdlChg(itphdrSP* hdr, plylinSP* base, int32_t bndid, int32_t lsfid,
                                int32_t rsfid, int32_t svtxid, int32_t evtxid, int32_t ofsdir,
                                mdlSP** bndmdlSPP);

#ifdef __cplusplus
}
#endif

#endif
