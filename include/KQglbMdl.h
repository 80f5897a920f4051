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
 *   section state   outflg of a point (SEC_...): outside every section,
 *                   or first, last or inner point of a flag-3 section or
 *                   of another section, a point ending one kind and
 *                   starting the other, an inner point at a grid vertex,
 *                   or a point left by the gouge removal
 *   patch rows      the initial U and V parameter rows of a surface
 *
 * Layout comments give the 32-bit offsets; pointers are native width on
 * other builds. */
#ifndef KQGLB_MDL_H
#define KQGLB_MDL_H

#include <stdint.h>

#include "KQglbDgn.h"
#include "vadir_mdl.h"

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

/* Section states (outflg of boundary-line points and boundary points).
 * Flag-3 sections are the stretches of an edge whose stored section flag
 * is 3; "other" sections are those of any other flag. */
enum {
    SEC_OUT = 0,      /* outside every section */
    SEC3_FIRST = 1,   /* first point of a flag-3 section */
    SEC3_LAST = 2,    /* last point of a flag-3 section */
    SEC3_IN = 3,      /* inner point of a flag-3 section */
    SEC3_VTX = 4,     /* inner point of a flag-3 section at a grid vertex */
    SEC_GOUGE = 5,    /* left by the gouge removal: takes its neighbour's state */
    SECO_FIRST = 6,   /* first point of another section */
    SECO_LAST = 7,    /* last point of another section */
    SECO_IN = 8,      /* inner point of another section */
    SEC3_TO_O = 9,    /* last of a flag-3 section and first of another */
    SECO_TO_3 = 10,   /* last of another section and first of a flag-3 one */
    SECO_VTX = 11     /* inner point of another section at a grid vertex */
};

/* Model record. A surface model is one malloc block: the 128-byte header
 * mdlSP, then its sections, which the header's pointers point into:
 *   uprmSP, vprmSP  unum+1 and vnum+1 ascending grid parameters (null when
 *                   the builder was asked not to keep them)
 *   facSP           facnum faces (mdlFac): three 1-based vertex numbers
 *                   each and the face's state FAC_INSIDE, FAC_OUTSIDE or
 *                   FAC_CROSSED against the trimming loops
 *   vtxSP           vtxnum vertices (mdlVtx): point on the base surface
 *                   and unit normal
 *   bptSP           bptnum boundary points (mdlBpt), loop after loop
 *   trcSP           trcnum passage records (mdlTrc): the runs of boundary
 *                   points through one face
 *   blnSP           blnnum boundary-line records (mdlBln)
 *   mnmxA           box of the untrimmed base surface over its parameter
 *                   area (of the moved grid in an offset copy)
 * The holder releases the whole block with one free; the section pointers
 * are never freed on their own, and a copy of the block needs its pointers
 * moved (KQglbOfsMsh makes one). The layouts of mdlSP and its sections,
 * and of the boundary line (bndlinSP, bndlinPnt), are in vadir_mdl.h:
 * the model database stores them as well. */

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
    NMDLSRF_MESHCAP = 21,     /* model made; mesh density at its limit. The grid is
                                 measured against the (offset) surface and refined
                                 until every cell keeps chktol; a grid that would
                                 need more than 50 parts of one of its first rows'
                                 intervals, more than 2000 cells along a row or
                                 1 000 000 cells in all (or a twist count above
                                 50) is refined only as far as those limits
                                 allow: a complete, valid model whose faces may
                                 leave the surface by more than chktol. The
                                 boundary points keep their own tolerance. */
    NMDLSRF_NOLOOPTBL = -1,   /* allocation of the loop tables failed */
    NMDLSRF_BOX = -2,         /* the surface box failed; the block without
                                 its box stays in *out */
    NMDLSRF_GETGEO = -3,      /* the geometry record could not be read */
    NMDLSRF_FACLP = -4,       /* the face's loops could not be read */
    NMDLSRF_GETLOP = -5,      /* a loop could not be read */
    NMDLSRF_CHGSRF = -6,      /* the surface conversion failed */
    NMDLSRF_BNDLP = -7,       /* the boundary lines failed */
    NMDLSRF_PATCH = -8,       /* the patch rows failed */
    NMDLSRF_MESH = -9,        /* the initial mesh failed */
    NMDLSRF_INSERT = -10,     /* the boundary insertion failed */
    NMDLSRF_FACES = -11,      /* the face classification failed */
    NMDLSRF_PRMTOL = -12,     /* the parameter tolerances failed */
    NMDLSRF_NOMEM = -13,      /* no memory: the assembly, or any stage after the
                                 runtime refused an allocation (retried) */
    NMDLSRF_VTXFAIL = -14,    /* the vertex stage failed */
    NMDLSRF_NOGEOSLOT = -15,  /* geoRecP is null */
    /* Arguments refused before any work (nothing read, nothing made): */
    NMDLSRF_NOPOOL = -16,     /* pool is null */
    NMDLSRF_NOTOL = -17,      /* tol is null */
    NMDLSRF_NOOUT = -18,      /* out is null */
    NMDLSRF_NOSPARE = -19,    /* spare is null */
    NMDLSRF_NOCADID = -20,    /* cadIdP is null */
    NMDLSRF_CHKTOL = -21,     /* tol->chktol is not a finite number above 0 */
    NMDLSRF_TOLA = -22,       /* tol->tolA[0] or tolA[1] is not a finite number above 0 */
    NMDLSRF_DIA = -23         /* tol->dia is not finite */
};

/* Offset sides of the builder (OfsDir). */
enum { OFS_NONE = 0, OFS_ALONG = 1, OFS_AGAINST = 2, OFS_BOTH = 3 };

struct VAdirRec;

/* Offset polyhedral model of one trimmed surface: a grid of triangles over
 * the face's parameter area, dense enough that it stays within the chord
 * tolerance of the surface offset by half the tool diameter, with the
 * face's trimming loops placed on it (see "Model record" above for what
 * the block holds). Lengths are in the model's length unit, angles in
 * radians.
 *
 * Arguments:
 *   pool     the caller's page pool (RsPoolCreate); the stages take their
 *            working blocks from it. The caller deletes it after the call.
 *   SrfID    entity id of the face in the model database.
 *   tol      tolerance block, read: tolA[0] distance tolerance, tolA[1]
 *            angle tolerance, segtol segment tolerance of the trimming
 *            curves, chktol chord tolerance of the model, dia tool
 *            diameter (the offset is |dia|/2; prmtolA is only traced).
 *            tol->chktol is changed during the retries and restored
 *            before the call returns.
 *   OfsDir   side of the offset the model is made for: OFS_NONE the base
 *            surface, OFS_ALONG along the surface normal, OFS_AGAINST
 *            against it, OFS_BOTH both sides. An offset below tolA[0]
 *            counts as OFS_NONE.
 *   UVflg    1: the block keeps the grid's U and V parameter rows; any
 *            other value: uprmSP and vprmSP are null.
 *   out      *out is set to null on entry, then to the model: one malloc
 *            block the caller owns and releases with free.
 *   spare    *spare is set to 0.
 *   cadIdP   *cadIdP is set to 0 on entry, then to the face's CAD id (0
 *            when the face has none).
 *   geoRecP  must not be null. *geoRecP null: the builder reads the face's
 *            geometry record itself. Otherwise the face's geometry record
 *            (VAdirGetGeo) is taken over: *geoRecP is set to null and the
 *            record is released by the builder, whatever the status.
 *
 * Refused before any work, each by its own status: a null pool, tol, out,
 * spare, cadIdP or geoRecP (NMDLSRF_NOPOOL ... NMDLSRF_NOCADID,
 * NMDLSRF_NOGEOSLOT), a chktol, tolA[0] or tolA[1] that is not a finite
 * number above 0 (NMDLSRF_CHKTOL, NMDLSRF_TOLA), a dia that is not finite
 * (NMDLSRF_DIA).
 *
 * One attempt runs every stage once (KQglbNMdlSrf1); an attempt that runs
 * out of memory anywhere (NMDLSRF_NOMEM) or whose vertex stage fails
 * (NMDLSRF_VTXFAIL) is repeated up to ten times with a doubled chord
 * tolerance (at least 0.01 for the tenth), with a retry message
 * (NMDLSRF_RETRY) each time; a model made by a retry keeps the doubled
 * tolerance the message names.
 *
 * Statuses (NMDLSRF_... above): 0 a model in *out; NMDLSRF_REVNRM,
 * NMDLSRF_BADNRM and NMDLSRF_MESHCAP a model in *out with that remark;
 * NMDLSRF_SMALL no model, the surface is too small to model (skip it);
 * negative: the stage named failed and *out is null, except NMDLSRF_BOX,
 * where the model without its box stays in *out for the caller to free.
 * KQglbMdlErMsg prints any of them as the library words it. Everything
 * else the call took is released on every return. */
KQGLB_API int32_t KQglbNMdlSrf(struct RsPool* pool, int32_t SrfID, tolIn* tol, int32_t OfsDir,
                               int32_t UVflg, mdlSP** out, int32_t* spare, int32_t* cadIdP,
                               struct VAdirRec** geoRecP);

/* One attempt of KQglbNMdlSrf, same arguments and statuses. */
KQGLB_API int32_t KQglbNMdlSrf1(struct RsPool* pool, int32_t SrfID, tolIn* tol, int32_t OfsDir,
                                int32_t UVflg, mdlSP** out, int32_t* spare, int32_t* cadIdP,
                                struct VAdirRec** geoRecP);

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

enum {
    POLNVCAL_OK = 0,
    POLNVCAL_NOSTEP = -3,   /* the kernel gave no parameter steps */
    POLNVCAL_NOEVAL = -4    /* no evaluation on the walk gave a normal */
};

/* Normal of the nearest regular point: from the pole the point lies at
 * (the point is moved onto it), or towards the middle of the area. On
 * failure nothing is written. */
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
    NINPC_ARG = -5,      /* no pool, record, surface or parameter area */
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
 * Offset copy and boundary-point parameters
 * ====================================================================== */

enum { OFSMSH_OK = 0, OFSMSH_NOMEM = -1, OFSMSH_NOMODEL = -2 };

/* Offset copy of a surface model: a new model block with every vertex
 * moved by ofsval (model length unit, signed: positive along the vertex
 * normals) and every boundary point by ofsval along its offset direction,
 * or along the grid's normal at it when it has none; the boundary points'
 * parameters are made again and the box becomes that of the moved grid's
 * used faces. A horizontal flat grid lying on a Z level of the job's
 * common data is kept 0.0001 off the level. An |ofsval| below 1e-6 (off
 * any Z level) gives an unmoved copy.
 *   mdl    the source model, only read; it stays with the caller.
 *   copy   *copy is set to null on entry, then to the new block, which the
 *          caller owns and releases with free.
 * Statuses: OFSMSH_OK; OFSMSH_NOMODEL mdl or copy null; OFSMSH_NOMEM no
 * memory for the copy (*copy null). */
KQGLB_API int32_t KQglbOfsMsh(mdlSP* mdl, double ofsval, mdlSP** copy);

/* Chord-length parameters of the boundary points strictly between the
 * 1-based points sptno and eptno (sptno < eptno); the two ends keep theirs.
 * Always 0. */
KQGLB_API int32_t KQglbEBptPrm(int32_t sptno, int32_t eptno, mdlBpt* bptA);

/* ======================================================================
 * Mesh record, initial mesh, density, vertices, faces
 *
 * Terms:
 *   mesh          the grid of one surface while its model is built: the
 *                 U and V rows, one state and one degeneracy byte per
 *                 face, the collapsed sides and the grid vertices
 *   cell (u, v)   column u = 1..unum, row v = 1..vnum; number
 *                 m = (v-1)·unum + u; parameters [U[u-1], U[u]] ×
 *                 [V[v-1], V[v]]
 *   U boundary    a grid line of constant v, one cell wide, in line
 *                 j = 0..vnum, column i: number j·unum + i; cell m has U
 *                 boundary m below it and m + unum above it
 *   V boundary    a grid line of constant u, one cell high, in row k,
 *                 column r = 1..unum+1: number k·(unum+1) + r
 *   vertex        column i = 1..unum+1, line j = 0..vnum: number
 *                 j·(unum+1) + i at (U[i-1], V[j])
 *   diagonal      of cell m, from LL to UR: number m
 *   faces         of cell m: upper 2m-1 (LL, UR, UL), edges 1 diagonal,
 *                 2 U boundary above, 3 V boundary left; lower 2m
 *                 (LL, LR, UR), edges 1 U boundary below, 2 V boundary
 *                 right, 3 diagonal
 *   around a      faces 1..6 clockwise from "down": lower and upper face
 *   vertex        of the lower-left cell, lower face of the upper-left
 *                 cell, upper and lower face of the upper-right cell,
 *                 upper face of the lower-right cell; radial edges 0..5
 *                 clockwise from "down": V boundary below, lower-left
 *                 diagonal, U boundary left, V boundary above, upper-right
 *                 diagonal, U boundary right
 *   division      extra row values strictly inside one patch, equally
 *   list          spaced, so that the grid follows the offset surface
 *                 within the chord tolerance
 * ====================================================================== */

/* Face states of the mesh (facflgSP); 0 until the faces are classified. */
enum { MSH_FAC_UNSET = 0 };

/* Face degeneracy bytes (dgnfacSP). */
enum {
    MSH_DGN_NONE = 0,
    MSH_DGN_U = 1,      /* the face's U-direction edge collapses */
    MSH_DGN_V = 2       /* its V-direction edge collapses */
};

/* Mesh record (a zero-filled pool block), 80 bytes. */
typedef struct mshRec {
    int32_t unum;       /* 0: cells along u, >= 1 */
    int32_t vnum;       /* 4: cells along v, >= 1 */
    double* uprmSP;     /* 8: unum+1 ascending values (pool) */
    double* vprmSP;     /* 12: vnum+1 ascending values (pool) */
    uint8_t* facflgSP;  /* 16: one state per face (FAC_..., 0 unset), malloc;
                           at least 2·unum·vnum bytes; freed with free */
    uint8_t* dgnfacSP;  /* 20: one MSH_DGN_... per face, malloc; freed with free */
    int32_t US;         /* 24: 1 the side u = U[0] collapses to a point */
    int32_t UE;         /* 28: 1 the side u = U[unum] collapses */
    int32_t VS;         /* 32: 1 the side v = V[0] collapses */
    int32_t VE;         /* 36: 1 the side v = V[vnum] collapses */
    double usprm;       /* 40: parameter of the collapsed side US */
    double ueprm;       /* 48 */
    double vsprm;       /* 56 */
    double veprm;       /* 64 */
    int32_t vtxnum;     /* 72: (unum+1)·(vnum+1) once the vertices exist */
    mdlVtx* vtxSP;      /* 76: grid vertices row by row, u fastest, malloc;
                           freed with free. With vtxnum 0: the points and
                           normals KQglbNInMhCre measured at the final
                           rows, which KQglbEVtxCre takes over */
} mshRec;

/* Cell record, 60 bytes. */
typedef struct mshInf {
    int32_t mshno;      /* 0: cell number */
    int32_t upos;       /* 4: column */
    int32_t vpos;       /* 8: row */
    int32_t ubndlo;     /* 12: U boundary below */
    int32_t ubndup;     /* 16: U boundary above */
    int32_t vbndlf;     /* 20: V boundary left */
    int32_t vbndrt;     /* 24: V boundary right */
    uint8_t outlo;      /* 28: 1 the side lies on the grid border (row 1) */
    uint8_t outup;      /* 29: (row vnum) */
    uint8_t outlf;      /* 30: (column 1) */
    uint8_t outrt;      /* 31: (column unum) */
    int32_t vtxll;      /* 32: corners */
    int32_t vtxul;      /* 36 */
    int32_t vtxlr;      /* 40 */
    int32_t vtxur;      /* 44 */
    int32_t facup;      /* 48: 2m-1 */
    int32_t faclo;      /* 52: 2m */
    uint8_t dgnup;      /* 56: degeneracy byte of the upper face */
    uint8_t dgnlo;      /* 57: of the lower face */
    uint8_t dgnpos;     /* 58: dgnup when 1 or 2; else 3 (dgnlo 1), 4 (dgnlo 2); else 0 */
    uint8_t rsv;        /* 59 */
} mshInf;

/* Edge types of mshEdg. */
enum { MSH_EDG_UBND = 1, MSH_EDG_VBND = 2, MSH_EDG_DIAG = 3 };

/* One edge of one face, 40 bytes. */
typedef struct mshEdg {
    int32_t facno;      /* 0: the face; 0 = empty record */
    int32_t edgid;      /* 4: U boundary, V boundary or cell (diagonal) number */
    int32_t stvtx;      /* 8: start vertex */
    int32_t edvtx;      /* 12: end vertex */
    uint8_t edgtyp;     /* 16: MSH_EDG_... */
    uint8_t bdrflg;     /* 17: 1 the edge lies on the grid border */
    uint8_t facdgn;     /* 18: degeneracy byte of the face */
    uint8_t facpos;     /* 19: 1 upper face of its cell, 2 lower */
    uint8_t onedg;      /* 20: the face's edge (1..3) the current point lies on */
    uint8_t rsv[3];     /* 21 */
    int32_t vtxll;      /* 24: corners of the face's cell */
    int32_t vtxul;      /* 28 */
    int32_t vtxlr;      /* 32 */
    int32_t vtxur;      /* 36 */
} mshEdg;

/* Division list entry of one patch (pool blocks). */
typedef struct pcDvInf {
    int32_t dvnum;      /* extra values inside the patch */
    double* dvprmSP;    /* dvnum ascending values, null when dvnum is 0 */
} pcDvInf;

struct etmpPnt;

/* ---- cell inquiries: pure functions of the mesh, no memory ------------ */

enum { EGETMHDT_OK = 0, EGETMHDT_RANGE = -2 };

/* Cell record of cell mshno, or (mshno 0) of column u, row v; mshno 0 with
 * u = v = 0 gives 0 and an all-zero record (an absent neighbour). out is
 * cleared first. */
KQGLB_API int32_t KQglbEGetMhDt(int32_t mshno, int32_t u, int32_t v, mshRec* msh, mshInf* out);

enum { EINQPMSH_OK = 0, EINQPMSH_NOCELL = -2, EINQPMSH_CELL = -4 };

/* The cell holding the parameter point uv[2]; a value on an interior grid
 * line belongs to the lower cell, values beyond the rows to the border
 * cell. out is untouched when no cell is found. */
KQGLB_API int32_t KQglbEInqPMsh(mshRec* msh, double* uv, mshInf* out);

enum { EINQEFC_OK = 0, EINQEFC_CELL = -1 };

/* Faces and cells on both sides of U boundary ubnd: below it the upper
 * face of the cell below, above it the lower face of the cell above; an
 * absent side gives 0 and leaves its record untouched. */
KQGLB_API int32_t KQglbEInqUeFc(mshRec* msh, int32_t ubnd, int32_t* facloP, int32_t* mshloP,
                                mshInf* inflo, int32_t* facupP, int32_t* mshupP,
                                mshInf* infup);
/* The same for V boundary vbnd: on its left the lower face of the left
 * cell, on its right the upper face of the right cell. */
KQGLB_API int32_t KQglbEInqVeFc(mshRec* msh, int32_t vbnd, int32_t* faclfP, int32_t* mshlfP,
                                mshInf* inflf, int32_t* facrtP, int32_t* mshrtP,
                                mshInf* infrt);

enum { EINQVTFC_OK = 0, EINQVTFC_CELL = -4 };

/* The six faces around vertex vtx (0 when absent) and the lower-left,
 * upper-left, upper-right and lower-right cells with their records (all
 * zero when absent). */
KQGLB_API int32_t KQglbEInqVtFc(mshRec* msh, int32_t vtx, int32_t* fac1P, int32_t* fac2P,
                                int32_t* fac3P, int32_t* fac4P, int32_t* fac5P,
                                int32_t* fac6P, int32_t* mshllP, mshInf* infll,
                                int32_t* mshulP, mshInf* inful, int32_t* mshurP,
                                mshInf* infur, int32_t* mshlrP, mshInf* inflr);

enum { EINQFCEG_OK = 0, EINQFCEG_CELL = -4 };

/* The three edges of face fac in its counter-clockwise order (out[3]). */
KQGLB_API int32_t KQglbEInqFcEg(int32_t fac, mshRec* msh, mshEdg* out);

enum {
    EINQMHEG_OK = 0,
    EINQMHEG_TYPE = -1,     /* the current point is not on a U or V boundary */
    EINQMHEG_CELL = -2,
    EINQMHEG_NOTNEXT = -3   /* the previous point is not next to the boundary */
};

/* Candidate edges out[4] for leaving a point on U boundary (curtyp
 * ETOP_UBND) or V boundary (ETOP_VBND) curid, the previous point being
 * (prvtyp, prvid): records 0, 1 the face below/left, 2, 3 the face
 * above/right, each empty when that face is absent or was come from. */
KQGLB_API int32_t KQglbEInqMhEg(int32_t prvtyp, int32_t prvid, int32_t curtyp, int32_t curid,
                                mshRec* msh, mshEdg* out);

enum { EINQDVEG_OK = 0, EINQDVEG_CELL = -4, EINQDVEG_NOTNEXT = -5 };

/* Candidate edges out[4] for leaving a point on the diagonal of cell
 * mshno: records 0, 1 of the upper face, 2, 3 of the lower. */
KQGLB_API int32_t KQglbEInqDvEg(int32_t prvtyp, int32_t prvid, int32_t mshno, mshRec* msh,
                                mshEdg* out);

enum { EINQVTEG_OK = 0, EINQVTEG_CELL = -4, EINQVTEG_NOTNEXT = -5 };

/* Candidate edges out[6] for leaving grid vertex vtx: record k-1 holds
 * face k's edge opposite the vertex, clockwise; vtxedgA[6] the radial
 * edge numbers. When every face is excluded by the previous point, all
 * faces are candidates. */
KQGLB_API int32_t KQglbEInqVtEg(int32_t prvtyp, int32_t prvid, int32_t vtx, mshRec* msh,
                                mshEdg* out, int32_t* vtxedgA);

enum { EGETFCPL_OK = 0, EGETFCPL_DEGEN = 1 };

/* Unit normal of the triangle p1, p2, p3; 1 when a side is shorter than
 * tol (the normal is then zero if it has no direction). */
KQGLB_API int32_t KQglbEGetFcPl(double* p1, double* p2, double* p3, double tol, double* nrm);

enum { EPTMHPRM_OK = 0, EPTMHPRM_TYPE = -4 };

/* Continuous grid position mprmA[2] (u in [0, unum], v in [0, vnum]) of a
 * point placed on the mesh, measured on the grid vertices. */
KQGLB_API int32_t KQglbEPtMhPrm(mshRec* msh, struct etmpPnt* pnt, double* mprmA);

/* ---- initial mesh -------------------------------------------------------- */

enum {
    NINMHCRE_OK = 0,
    NINMHCRE_CAPPED = 1,    /* a density limit was reached (re-division cap, or the
                               tolerance check at its split or row limit) */
    NINMHCRE_NOMEM = -1,
    NINMHCRE_COUNT = -2,    /* a patch count below 1 */
    NINMHCRE_DIVIDE = -10,  /* the patch division failed */
    NINMHCRE_HOLE = -11,    /* the hole lines failed */
    NINMHCRE_REDIV = -12,   /* the re-division failed */
    NINMHCRE_TOLEVAL = -13  /* an evaluation failed in the tolerance check */
};

/* Mesh record of the surface from its patch record: divided patch rows,
 * re-divided free-form rows, a line through each hole, face state bytes,
 * collapsed sides, free-form rows limited to the outer loop. *out: null on
 * entry, then the record (pool), also when a later step fails; its face
 * state bytes are malloc memory the caller frees, and so are the points
 * and normals it may leave in vtxSP (vtxnum 0) when it measured the final
 * rows. */
KQGLB_API int32_t KQglbNInMhCre(struct RsPool* pool, pcRec* pc, struct ysrfSP* srf,
                                plopSP* lop, int32_t OfsDir, double OfsVal, double* tolA,
                                double* prmtolA, double chktol, double plytol, mshRec** out);

enum { NMSHPRAD_OK = 0, NMSHPRAD_NONE = 1, NMSHPRAD_NOMEM = -1, NMSHPRAD_COUNT = -2 };

/* One grid line through the middle of each hole of the face, along the
 * direction with fewer cells (u on a tie). */
KQGLB_API int32_t KQglbNMshPrAd(struct RsPool* pool, plopSP* lop, double* tolA, double* prmtolA,
                                mshRec* msh);

/* ---- mesh density -------------------------------------------------------- */

enum {
    NPCUVDV_OK = 0,
    NPCUVDV_NOMEM = -1,
    NPCUVDV_COUNT = -2,     /* a patch count below 1 */
    NPCUVDV_EVAL = -3,      /* an evaluation failed in the chord pass */
    NPCUVDV_TWIST = -11     /* an evaluation failed in the twist pass */
};

/* Division lists of the patches, one per direction whose division type is
 * 1 (else null): pc->unum (pc->vnum) entries from the pool. *dvuP, *dvvP:
 * null on entry. */
KQGLB_API int32_t KQglbNPcUVDv(struct RsPool* pool, pcRec* pc, struct ysrfSP* srf, plopSP* lop,
                               int32_t OfsDir, double OfsVal, double* tolA, double* prmtolA,
                               double chktol, double plytol, pcDvInf** dvuP, pcDvInf** dvvP);

enum {
    NMSHREDV_OK = 0,
    NMSHREDV_NONE = 1,      /* not free-form, or already fine */
    NMSHREDV_CAPPED = 2,    /* re-divided; some cell count was capped */
    NMSHREDV_NOMEM = -1,
    NMSHREDV_COUNT = -2,
    NMSHREDV_EVAL = -5
};

/* Re-divides the rows of a free-form mesh cell by cell by the twist of
 * the offset cells (new rows from the pool). */
KQGLB_API int32_t KQglbNMshReDv(struct RsPool* pool, pcRec* pc, struct ysrfSP* srf, plopSP* lop,
                                int32_t OfsDir, double OfsVal, double* tolA, double* prmtolA,
                                double chktol, mshRec* msh);

enum {
    NMSHDVNM_OK = 0,
    NMSHDVNM_CAPPED = 1,
    NMSHDVNM_KERNEL = -1    /* the closest points of the diagonals could not be found */
};

/* Extra lines a cell needs for the twist of its offset corners: p1..p4 at
 * (ua, va), (ub, va), (ua, vb), (ub, vb) with unit normals m1..m4; the
 * count (at most 50) in *divnumP. srf is not read. */
KQGLB_API int32_t KQglbNMshDvNm(struct ysrfSP* srf, double* p1, double* m1, double* p2,
                                double* m2, double* p3, double* m3, double* p4, double* m4,
                                int32_t OfsDir, double OfsVal, double* tolA, double chktol,
                                int32_t* divnumP);

enum {
    NPRPRECK_OK = 0,        /* a new row in *rowP */
    NPRPRECK_PASSED = 1,    /* every interval passed, no row */
    NPRPRECK_SHORT = 10,    /* the row spans less than the parameter tolerance */
    NPRPRECK_NOMEM = -1,
    NPRPRECK_COUNT = -2,
    NPRPRECK_EVAL = -3
};

/* Re-checks a row of prnum parameters against the offset surface: v
 * values at u = uvprm when uvflg is 1, else u values at v = uvprm. *rowP:
 * null on entry; on 0 a runtime-support area of owner 77766 holding *cntP
 * values, released by the caller with RsMemFree. */
KQGLB_API int32_t KQglbNPrPreCk(struct ysrfSP* srf, int32_t uvflg, double uvprm, int32_t prnum,
                                double* prmP, int32_t OfsDir, double OfsVal, double* tolA,
                                double* prmtolA, double chktol, int32_t* cntP, double** rowP);

/* ---- grid vertices -------------------------------------------------------- */

enum {
    EVTXCRE_OK = 0,
    EVTXCRE_REPAIRED = 1,   /* reversed normals were repaired */
    EVTXCRE_BADNRM = 2,     /* normals disagree beyond repair */
    EVTXCRE_NOMEM = -1,
    EVTXCRE_EVAL = -4       /* an evaluation or the normal check failed */
};

/* Grid vertices (point, unit normal; the exact pole on collapsed sides)
 * and face degeneracy bytes of the mesh, both malloc arrays owned by the
 * mesh (freed with free); on a free-form surface with an offset side the
 * normals are made to agree. Points and normals KQglbNInMhCre left in
 * vtxSP (vtxnum 0) are taken over instead of evaluated again. On failure
 * the mesh holds neither. */
KQGLB_API int32_t KQglbEVtxCre(struct RsPool* pool, struct ysrfSP* srf, double* tolA,
                               double dtol, int32_t OfsDir, mshRec* msh);

enum {
    EVTXCHK_OK = 0,
    EVTXCHK_REPAIRED = 1,
    EVTXCHK_BADNRM = 2,     /* a pair 45..175 degrees apart; nothing changed */
    EVTXCHK_NOMEM = -1,
    EVTXCHK_RANGE = -4
};

/* Makes the vertex normals agree, walking out ring by ring from the
 * centre vertex; the smaller group is negated. */
KQGLB_API int32_t KQglbEVtxChk(struct RsPool* pool, mshRec* msh);

/* ---- faces --------------------------------------------------------------- */

enum { NFACCRE_OK = 0, NFACCRE_NOMEM = -1 };

/* Classifies every face not crossed by a loop as inside or outside the
 * face's trimming loops and makes the face section: *facnumP =
 * 2·unum·vnum faces in a new malloc array (*facP, the caller frees it);
 * *vtxnumP, *vtxP hand on the mesh's vertices (still owned by the mesh).
 * All four outputs cleared on entry. spare is not read. */
KQGLB_API int32_t KQglbNFacCre(struct RsPool* pool, struct ysrfSP* srf, mshRec* msh,
                               double* tolA, double* prmtolA, double spare, int32_t* vtxnumP,
                               mdlVtx** vtxP, int32_t* facnumP, mdlFac** facP);


/* ======================================================================
 * Boundary lines of a face
 * ====================================================================== */

/* ---- loop list and lines ------------------------------------------------- */

enum {
    MDLBNDLP_OK = 0,
    MDLBNDLP_NOMEM = -1,
    MDLBNDLP_DB = -3,       /* a loop, edge or stored-polyline inquiry failed,
                               or a stored polyline has no points */
    MDLBNDLP_LINE = -4,     /* KQglbMdlBndLn failed */
    MDLBNDLP_REVERSE = -5   /* KQglbMdlBndRv failed */
};

/* Offset sides of the boundary-line functions (ofsdir): the builder's
 * OFS_... plus one. */
enum { BNDOFS_NONE = 1, BNDOFS_ALONG = 2, BNDOFS_AGAINST = 3, BNDOFS_BOTH = 4 };

/* Faces of an edge a boundary-line function evaluates (lrflg). */
enum { BNDFACE_LEFT = 1, BNDFACE_RIGHT = 2, BNDFACE_BOTH = 3 };

/* The face's loops (outer first) as boundary lines, one per edge that gives
 * a line, in loop order and direction. ofsdir BNDOFS_...; ofsval the
 * offset; chktol the chord tolerance of the offset boundary; dsttol the
 * smallest wanted spacing.
 * *plopP: cleared on entry; on 0 the new list, all runtime-support areas,
 * which the caller releases with RsMemFree: for each of the nlop loops the
 * point array of each of its nbnd lines, then its line array; then the
 * loop array; then the list. On failure nothing is handed out. */
KQGLB_API int32_t KQglbMdlBndLp(int32_t srfid, int32_t ofsdir, double ofsval, double chktol,
                                double dsttol, double* tolA, plopSP** plopP);

enum {
    MDLBNDLN_OK = 0,
    MDLBNDLN_DEGEN = 1,     /* the edge curve is degenerate: no line */
    MDLBNDLN_GOUGE = -1,    /* the de-gouging failed */
    MDLBNDLN_POINTS = -4,   /* the initial points failed */
    MDLBNDLN_THIN = -7,     /* the thinning failed */
    MDLBNDLN_UVCHK = -8,    /* the parameter check failed */
    MDLBNDLN_TOPO = -10,    /* topology or curve inquiry failed, or not an edge */
    MDLBNDLN_CURVE = -11,   /* curve conversion failed */
    MDLBNDLN_FACE = -12,    /* face inquiry failed, no face, or face geometry */
    MDLBNDLN_SURF = -13,    /* surface conversion failed */
    MDLBNDLN_VERTEX = -14,  /* end-vertex inquiry failed */
    MDLBNDLN_ENDPNT = -15   /* end-coordinate inquiry failed */
};

/* The boundary line of edge bndid in its curve's direction, with section
 * states from the stored outer-edge result. *bndP is written only on 0;
 * it then owns its point array (npnt + 1 records, runtime-support area). */
KQGLB_API int32_t KQglbMdlBndLn(int32_t bndid, int32_t ofsdir, double ofsval, double chktol,
                                double dsttol, double* tolA, bndlinSP* bndP);

enum { MDLBNDRV_OK = 0, MDLBNDRV_NOMEM = -1, MDLBNDRV_FEW = -2 };

/* Reverses the points of a line in place: order, tangents, left and right,
 * section start and end codes; parameters still run from the first to the
 * last value. The header is left to the caller. tolA is only traced. */
KQGLB_API int32_t KQglbMdlBndRv(bndlinSP* bndP, double* tolA);

/* ---- initial points ------------------------------------------------------ */

enum {
    MDLBNDPT_OK = 0,
    MDLBNDPT_NOMEM = -1,     /* work points or the line's point array */
    MDLBNDPT_TOL = -2,       /* a parameter tolerance failed, a face without
                                surface, or a free-form curve not wholly trimmed */
    MDLBNDPT_EVAL = -3,      /* approximation, range, end point or point evaluation */
    MDLBNDPT_REFINE = -4,
    MDLBNDPT_NOMEM2 = -5,    /* the two parameters of a straight edge */
    MDLBNDPT_SECTION = -6,   /* KQglbGetEdgSc failed (also for want of memory) */
    MDLBNDPT_NOMEM3 = -7,    /* the merged parameters */
    MDLBNDPT_FREE1 = -8,     /* release of the old parameters in the merge */
    MDLBNDPT_FREE2 = -9,     /* release of the section pairs */
    MDLBNDPT_FREE3 = -10,    /* release of the kernel's points or of the section flags */
    MDLBNDPT_NOMEM4 = -11,   /* the parameter array */
    MDLBNDPT_FREE4 = -12,    /* release of the kernel's parameter array */
    MDLBNDPT_FREE5 = -13,    /* final release of the parameter array */
    MDLBNDPT_PROJECT = -90   /* projection of the first point onto a face */
};

/* The first point list of an edge's line: the curve approximated within
 * apxtol, section ends merged in, every point on the curve and on the
 * faces lrflg names (BNDFACE_...), section states, the normal
 * and horizontal refinements, close points marked, tangents repaired.
 * bndP->pntSP receives a new array of npnt + 1 records (the caller's);
 * nothing else of the header but npnt, the word at 4 and boxA is written. */
KQGLB_API int32_t KQglbMdlBndPt(int32_t bndid, struct ycrvSP* crv, int32_t lrflg,
                                struct ysrfSP* lysfSP, struct ysrfSP* rysfSP, int32_t ofsdir,
                                double ofsval, double chktol, double dsttol, double apxtol,
                                double* tolA, bndlinSP* bndP);

enum {
    GETEDGSC_OK = 0,
    GETEDGSC_NOMEM1 = 1,     /* the pair array */
    GETEDGSC_NOMEM2 = 2,     /* the flag array, or growing either */
    GETEDGSC_TOPO = -1,
    GETEDGSC_GEO = -2,
    GETEDGSC_CURVE = -3,
    GETEDGSC_FREETOP = -90,  /* release of the topology record */
    GETEDGSC_FREEGEO = -91,  /* release of the curve record */
    GETEDGSC_FREEPAR = -92   /* release of the pair array */
};

/* Section coverage of an edge (*outFlg). */
enum {
    EDGSC_NONE = 0,      /* no section */
    EDGSC_WHOLE = 1,     /* one section reaching both ends */
    EDGSC_START = 3,     /* the first reaches the start, the last stops short */
    EDGSC_END = 4,       /* the first starts late, the last reaches the end */
    EDGSC_INSIDE = 5,    /* strictly inside */
    EDGSC_BOTH = 6       /* several, reaching both ends */
};

/* The sections of edge bndid in the stored outer-edge result: *numSec
 * pairs (start <= end) of edge-curve parameters in *parAP, sorted by
 * start, and their flags in *secF (3 a flag-3 section). All four outputs
 * are cleared on entry; on 0 with sections the arrays are runtime-support
 * areas (owner 74694) that the caller releases with RsMemFree; on any
 * other status nothing is handed out. */
KQGLB_API int32_t KQglbGetEdgSc(int32_t bndid, uint8_t* outFlg, int32_t* numSec,
                                double** parAP, int32_t** secF);

/* ---- point evaluation ---------------------------------------------------- */

enum { PLYDIV_OK = 0, PLYDIV_NOSURF = -2, PLYDIV_EVAL = -3 };

/* Fills one line point at curve parameter prm: point and unit tangent, and
 * for each face lrflg names (1 left, 2 right, 3 both) the projected (u, v)
 * (searched from luvA / ruvA when luvflg / ruvflg is 1), the unit normal
 * and the singularity flag. prev and next are left to the caller;
 * lprmtolA and rprmtolA are not read. */
KQGLB_API int32_t KQglbPlyDiv(double prm, struct ycrvSP* crv, int32_t lrflg,
                              struct ysrfSP* lysfSP, struct ysrfSP* rysfSP, int32_t luvflg,
                              double* luvA, int32_t ruvflg, double* ruvA, int32_t insflg,
                              double* tolA, double* lprmtolA, double* rprmtolA,
                              bndlinPnt* pnt);

/* ---- refinement and thinning --------------------------------------------
 * The line's points must be contiguous in list order; a function that
 * changes anything replaces the point array (npnt + 1 records) and npnt
 * and releases the old array. */

enum { MDLBNDCK_OK = 0, MDLBNDCK_NOMEM = -1, MDLBNDCK_FEW = -2, MDLBNDCK_EVAL = -3 };

/* Inserts points so that the line offset along the faces' normals by
 * ofsval (per ofsdir) keeps within chktol; at most 15 per segment. */
KQGLB_API int32_t KQglbMdlBndCk(struct ycrvSP* crv, int32_t lrflg, struct ysrfSP* lysfSP,
                                struct ysrfSP* rysfSP, int32_t ofsdir, double ofsval,
                                double chktol, double dsttol, double apxtol, double* tolA,
                                double* lprmtolA, double* rprmtolA, bndlinSP* bndP);

enum { MDLBNDDV_OK = 0, MDLBNDDV_NOMEM = -1, MDLBNDDV_FEW = -2, MDLBNDDV_EVAL = -3 };

/* The same for the line offset horizontally (square to the curve and to
 * Z) by ofsval on the side of each face; vertical stretches are skipped. */
KQGLB_API int32_t KQglbMdlBndDv(struct ycrvSP* crv, int32_t lrflg, struct ysrfSP* lysfSP,
                                struct ysrfSP* rysfSP, int32_t ofsdir, double ofsval,
                                double chktol, double dsttol, double apxtol, double* tolA,
                                double* lprmtolA, double* rprmtolA, bndlinSP* bndP);

enum { MDLBNDFR_OK = 0, MDLBNDFR_NOMEM = -1, MDLBNDFR_FEW = -2 };

/* Removes points within tolA[0] of a neighbour and of the line through
 * their neighbours, unless a face normal turns there or the point starts
 * or ends a section; never below three points. */
KQGLB_API int32_t KQglbMdlBndFr(bndlinSP* bndP, double* tolA);

/* ---- clean-up and parameter checks ------------------------------------- */

enum {
    BNDUVCHK_OK = 0,
    BNDUVCHK_NOMEM = -1,
    BNDUVCHK_ARG = -2,
    BNDUVCHK_EVAL = -3      /* a middle point or an inserted point could not be evaluated */
};

/* Inserts points where the line's path in a face's parameters bends more
 * than the face's parameter tolerance allows. chktol is only traced. */
KQGLB_API int32_t KQglbBndUVChk(bndlinSP* bndP, struct ycrvSP* crv, int32_t lrflg,
                                struct ysrfSP* lysfSP, struct ysrfSP* rysfSP, int32_t ofsdir,
                                double ofsval, double chktol, double dsttol, double* tolA);

/* Gives points on a collapsed side of a face (normal flag 2) the parameter
 * that is undefined there from their neighbours. Always 0; tolA unused. */
KQGLB_API int32_t KQglbBndReMak(int32_t lrflg, struct ysrfSP* lysfSP, struct ysrfSP* rysfSP,
                                double* tolA, bndlinSP* bndP);

enum { MDLBNDAS_OK = 0, MDLBNDAS_NOMEM = -1, MDLBNDAS_FEW = -2 };

/* Removes points where the line doubles back (tangent or face-parameter
 * step reverses); ends and section ends stay; never below three points. */
KQGLB_API int32_t KQglbMdlBndAs(bndlinSP* bndP, double* tolA);


/* ======================================================================
 * Working polylines on the mesh
 *
 * A working polyline carries one trimming loop through the grid: its
 * points are placed on a face, a grid line, a cell diagonal or a grid
 * vertex (toptyp, topid), and later stages insert the grid vertices of
 * collapsed sides and the crossings with mesh edges between them.
 * ====================================================================== */

/* Placement of a point on the mesh (toptyp), and what topid then names. */
enum {
    ETOP_NONE = 0,  /* not placed */
    ETOP_FACE = 1,  /* inside a triangle: face number */
    ETOP_UBND = 2,  /* on a U boundary (constant v): its number */
    ETOP_VBND = 3,  /* on a V boundary (constant u): its number */
    ETOP_DIAG = 4,  /* on a cell diagonal: the cell number */
    ETOP_VTX = 5    /* on a grid vertex: the vertex number */
};

/* One point of a working polyline. */
typedef struct etmpPnt {
    int32_t pntno;      /* 1-based number in its polyline (index + 1) */
    int32_t bndno;      /* 1-based boundary line of the loop it comes from */
    double prm;         /* parameter along the polyline */
    double uvA[2];      /* (u, v) on the surface */
    double pntA[3];     /* point on the surface or on a mesh triangle */
    double nrmA[3];     /* unit surface normal; zero on inserted crossings */
    uint8_t seflg;      /* 1 first point of a loop, 2 last; polyline 3 only */
    uint8_t orgflg;     /* 1 own point of the boundary line, 0 inserted */
    uint8_t dgnflg;     /* degeneracy byte of the triangle of a crossing */
    uint8_t toptyp;     /* ETOP_... */
    int32_t seno;       /* pntno of the loop's other end; polyline 3 only */
    int32_t bndid;      /* boundary-line id; 0 on the loop's last point */
    int32_t vtxid;      /* model vertex at the point, 0 none */
    int32_t topid;      /* mesh element named by toptyp */
    int32_t bptno;      /* among the line's own points, 1-based; 0 inserted */
    uint8_t outflg;     /* section state */
} etmpPnt;

/* A working polyline: pntnum points of a pool block of pntmax. */
typedef struct etmpPly {
    int32_t lpno;       /* loop number */
    int32_t bndnum;     /* boundary lines of the loop (or of all loops) */
    int32_t pntmax;     /* capacity of tpntSP */
    int32_t pntnum;     /* points stored */
    etmpPnt* tpntSP;    /* pool block of the caller */
} etmpPly;

/* Where a segment crosses an edge (crstyp). */
enum {
    ECRS_NONE = 0,      /* no crossing */
    ECRS_START = 1,     /* at the edge's start vertex */
    ECRS_END = 2,       /* at its end vertex */
    ECRS_INSIDE = 3     /* inside the edge */
};

/* The crossing of one segment with one candidate edge. */
typedef struct crsPnt {
    double uvA[2];      /* (u, v) of the crossing; written only when found */
    double pntA[3];     /* point of the crossing; written only when found */
    uint8_t dgnflg;     /* the candidate's face degeneracy byte */
    uint8_t toptyp;     /* ETOP_VTX, or the edge's type + 1 */
    uint8_t crstyp;     /* ECRS_... */
    uint8_t sonflg;     /* 1 the segment's start lies on the edge */
    int32_t topid;      /* vertex number, or the edge's number */
} crsPnt;

/* ---- polyline 1 and the point append -------------------------------- */

enum {
    ETMPPLY_OK = 0,
    ETMPPLY_FEW = 10,       /* fewer than 3 points stored (polyline complete) */
    ETMPPLY_NOMEM = -1,     /* a point array, or the kernel's memory (-10) */
    ETMPPLY_PTNRM = -2,     /* KQglbCSfPtNrm failed */
    ETMPPLY_PMSH = -3,      /* KQglbEInqPMsh failed */
    ETMPPLY_PRJFC = -4,     /* KQglbEPrjPtFc failed */
    ETMPPLY_PRJ = -5,       /* the parameter refinement's projection (-50, -1) */
    ETMPPLY_KERNEL = -6     /* any other kernel failure of the refinement */
};

/* Polyline 1 of loop lpidx (0-based): the loop's boundary-line points with
 * their (u, v) on this surface (the right-face parameters of a line whose
 * rsfid is srfid, else the left-face ones), point and normal, each placed
 * on the mesh; coincident points merged. The points go into out's array
 * (grown from pool by 100 points when full; a replaced array goes back to
 * the pool at once); out->pntnum counts what was stored, also on failure.
 * prjtolA: the projection tolerance pair; pnttol: the coincidence
 * distance. */
KQGLB_API int32_t KQglbETmpPly(struct RsPool* pool, int32_t srfid, struct ysrfSP* srf,
                               mshRec* mesh, lopLn* loop, int32_t lpidx, double* tolA,
                               double* prjtolA, double pnttol, etmpPly* out);

enum {
    ETMPPYRG_OK = 0,
    ETMPPYRG_MOVED = 1,     /* appended; the array moved, old addresses stale */
    ETMPPYRG_NOMEM = -1     /* nothing appended, the polyline unchanged */
};

/* Appends one point with these values and pntno = pntnum + 1; *newP its
 * address (null on failure). A full array grows by 1000 points from pool.
 * The value arguments may point into ply itself. */
KQGLB_API int32_t KQglbETmpPyRg(struct RsPool* pool, int32_t bndno, double prm, double* uvA,
                                double* pntA, double* nrmA, uint8_t seflg, uint8_t orgflg,
                                uint8_t outflg, uint8_t dgnflg, uint8_t toptyp, int32_t seno,
                                int32_t bptno, int32_t bndid, int32_t vtxid, int32_t topid,
                                etmpPnt** newP, etmpPly* ply);

/* Trace dumps of a polyline, while tracing: the table of its points, and
 * its points as a dumped polyline block ("$$%% PLY START" ... "END").
 * Each returns 0. */
KQGLB_API int32_t KQglbETPlySnp(const char* title, etmpPly* ply);
KQGLB_API int32_t KQglbEWPlySnp(const char* title, etmpPly* ply);

/* ---- placement of a point -------------------------------------------- */

enum {
    EPRJPTFC_OK = 0,
    EPRJPTFC_FCPL = -1,     /* a triangle's plane failed (or an unusable cell) */
    EPRJPTFC_PRJLIN = -2,   /* a point-to-line projection failed */
    EPRJPTFC_ROUND = -3,    /* the rounding in parameter space failed */
    EPRJPTFC_KERNEL = -4    /* a plane projection failed */
};

/* Places the point in onto the triangle of cell (the cell holding in's
 * (u, v)) and names the element it lies on. out: a copy of in with pntA,
 * uvA, toptyp and topid set; points closer than pnttol to an edge or
 * vertex are snapped onto it. in and out may be the same record. */
KQGLB_API int32_t KQglbEPrjPtFc(mshRec* mesh, mshInf* cell, etmpPnt* in, double* prjtolA,
                                double pnttol, etmpPnt* out);

/* ---- crossings of a segment with mesh edges ---------------------------- */

enum {
    EPRJINT_OK = 0,         /* a crossing in out, or none (crstyp 0) */
    EPRJINT_NOCRS = 1,      /* no crossing */
    EPRJINT3_FCPL = -1,     /* KQglbEGetFcPl failed */
    EPRJINT3_PRJLIN = -2,   /* FkPntPrjLin failed */
    EPRJINT3_KERNEL = -3    /* a plane projection or the closest points of two lines failed */
};

/* Crossing of the segment sp→ep with the candidate edge, in the parameter
 * plane (Int2) or in space (Int3). out's bytes and topid are cleared on
 * entry; uvA and pntA are written only when a crossing is found. */
KQGLB_API int32_t KQglbEPrjInt2(mshRec* mesh, etmpPnt* sp, etmpPnt* ep, mshEdg* edge,
                                double* prjtolA, double pnttol, crsPnt* out);
KQGLB_API int32_t KQglbEPrjInt3(mshRec* mesh, etmpPnt* sp, etmpPnt* ep, mshEdg* edge,
                                double* prjtolA, double pnttol, crsPnt* out);

enum {
    EPRJLNEG_OK = 0,
    EPRJLNEG_INT2 = -4,     /* KQglbEPrjInt2 failed */
    EPRJLNEG_INT3 = -5,     /* KQglbEPrjInt3 failed */
    EPRJLNEG_NONE = -6      /* no candidate gave a crossing */
};

/* Where the segment sp→ep leaves through one of the fcdatnum candidate
 * edges cand (those of sp's placement); out: the crossing. */
KQGLB_API int32_t KQglbEPrjLnEg(mshRec* mesh, etmpPnt* sp, etmpPnt* ep, int32_t fcdatnum,
                                mshEdg* cand, double* prjtolA, double pnttol, crsPnt* out);

enum { EPRJLNPF_OK = 0, EPRJLNPF_TYPE = -2 /* enttyp not 2 to 5 */ };

/* Among count candidate edges of faces at a collapsed side, the one the
 * direction towards eprmA[2] leads into: pntout[3], *toptypP, *topidP and
 * *dgnflgP (all 0 when nothing was chosen). rsv1..rsv3 are not read. */
KQGLB_API int32_t KQglbEPrjLnPF(mshRec* mesh, int32_t enttyp, double* pntA, double* eprmA,
                                double* refpnt, int32_t count, mshEdg* cand, int32_t rsv1,
                                int32_t rsv2, int32_t rsv3, double* pntout, int32_t* toptypP,
                                int32_t* topidP, uint8_t* dgnflgP);

/* ---- projection across the mesh ---------------------------------------- */

enum { EPRJPOL_OK = 0, EPRJPOL_APPEND = -4 };

/* Polyline 1.5: polyline 1 (ply1, closed) with every point on a grid
 * vertex of a collapsed side replaced by the run of that side's vertices
 * between its neighbours' positions. Appends to ply15 (pool blocks). */
KQGLB_API int32_t KQglbEPrjPol(struct RsPool* pool, mshRec* mesh, etmpPly* ply1,
                               etmpPly* ply15);

enum {
    EPRJPLY_OK = 0,
    EPRJPLY_APPEND = -3,    /* appending a point failed */
    EPRJPLY_WALK = -4,      /* the segment walk failed */
    EPRJPLY_PRM = -5        /* the parameter update failed */
};

/* Polyline 2: polyline 1.5 with the crossings of every segment with the
 * mesh edges inserted, their parameters by chord length. */
KQGLB_API int32_t KQglbEPrjPly(struct RsPool* pool, mshRec* mesh, etmpPly* ply15,
                               double* prjtolA, double pnttol, etmpPly* ply2);

enum {
    EPRJLNFC_OK = 0,
    EPRJLNFC_FCEG = -1,     /* KQglbEInqFcEg failed */
    EPRJLNFC_MHEG = -2,     /* KQglbEInqMhEg failed */
    EPRJLNFC_DVEG = -3,     /* KQglbEInqDvEg failed */
    EPRJLNFC_VTEG = -4,     /* KQglbEInqVtEg failed */
    EPRJLNFC_TYPE = -5,     /* the current point has no placement */
    EPRJLNFC_NOCRS = -6,    /* no crossing even on the retry, or the walk
                               took more steps than the grid has elements */
    EPRJLNFC_APPEND = -7    /* appending failed */
};

/* Appends to out the crossings met on the way from sp to ep (ep itself
 * excluded). unused is not read. */
KQGLB_API int32_t KQglbEPrjLnFc(struct RsPool* pool, mshRec* mesh, void* unused, etmpPnt* sp,
                                etmpPnt* ep, double* prjtolA, double pnttol, etmpPly* out);

enum { EPLYPRM_OK = 0 };

/* Chord-length parameters prm of the points strictly between the 1-based
 * points sptno and eptno of ply, from the parameters of the two. Always 0. */
KQGLB_API int32_t KQglbEPlyPrm(int32_t sptno, int32_t eptno, etmpPly* ply);

/* ======================================================================
 * Gouges, passages and tables
 *
 * Terms:
 *   gouge chain     one record per distinct point of a loop's polyline,
 *                   linked in loop order; a record and its partner
 *                   (ovlno) lie at one place on two stretches of the loop
 *   gouge section   the stretch of the chain from a record to its partner:
 *                   where the placed boundary touches or crosses itself
 *   raw passage     (face, first point, last point) of a run of polyline 3
 *                   that lies in or on one face, before sorting
 * ====================================================================== */

/* One gouge-information record (pool memory, numbered from 1). The
 * record's point, as start of its segment, is point pntno + samnum of the
 * polyline; the segment ends at the next record's point pntno. */
typedef struct egauInf {
    int32_t prvno;       /* previous record in the chain, 0 at the first */
    int32_t nxtno;       /* next record, 0 at the last */
    int32_t samnum;      /* further coincident points merged into it */
    int32_t pntno;       /* its point in the polyline */
    int32_t ovlno;       /* record at the same place elsewhere, 0 none */
    double segmnmxA[6];  /* box of the segment: min x, max x, min y, max y,
                            min z, max z, enlarged by the distance tolerance */
} egauInf;

/* Gouge-information chain, reused for every loop of a face. */
typedef struct egauHdr {
    int32_t infmax;      /* capacity of infSP */
    int32_t infnum;      /* records in use */
    egauInf* infSP;      /* infmax records, a block of the caller's pool */
    int32_t sinfno;      /* first record of the chain */
    int32_t einfno;      /* last record (the loop's closing point) */
} egauHdr;

/* Segment group of the crossing search: the segments that start at
 * sinfno and the records after it, up to but not including einfno. */
typedef struct egauGrp {
    int32_t sinfno;
    int32_t einfno;
    int32_t skpflg;      /* 1 skipped against the group being searched */
    double grpmnmxA[6];  /* union of the members' segment boxes */
} egauGrp;

/* Room of the group table: the group size keeps every loop within it. */
enum { EGAU_GRPMAX = 100 };

/* Raw passage list; its records have the layout of mdlTrc (fno, 0, first
 * point, last point; 1-based numbers in polyline 3). */
typedef struct fcTrcLst {
    int32_t trcmax;      /* capacity in records */
    int32_t trcnum;      /* records in use */
    mdlTrc* ftrcSP;      /* a block of the caller's pool */
} fcTrcLst;

/* ---- gouge detection ------------------------------------------------------ */

enum {
    EGAUPLY_OK = 0,
    EGAUPLY_GREW = 1,      /* done; the record array was (re)allocated in this
                              call, or nothing was left of the loop */
    EGAUPLY_NOMEM = -1,    /* the record array could not be allocated */
    EGAUPLY_SEARCH = -3,   /* the crossing search failed */
    EGAUPLY_REMOVE = -4,   /* the removal failed */
    EGAUPLY_APPEND = -5,   /* appending to polyline 3 failed */
    EGAUPLY_JUDGE = -10    /* the touch judgment failed */
};

/* Polyline 2 of one loop (ply2) into polyline 3 (ply3): the gouge chain
 * over its points in inf, its self-touches and crossings found, the gouge
 * sections judged and removed, and what is left appended to ply3 with the
 * loop's first and closing points marked (seflg, seno). tolA is the
 * projection tolerance pair. Points found on crossings are appended to
 * ply2. Nothing of a loop that does not survive the removal reaches ply3. */
KQGLB_API int32_t KQglbEGauPly(struct RsPool* pool, mshRec* msh, etmpPly* ply2, egauHdr* inf,
                               double* tolA, etmpPly* ply3);

enum {
    EGINTPLY_OK = 0,
    EGINTPLY_NOLINK = -4,    /* a chain link is 0 where a next record is needed */
    EGINTPLY_SEGTEST = -5,   /* the segment test failed */
    EGINTPLY_REGISTER = -6,  /* registering a record failed */
    EGINTPLY_APPEND = -9,    /* appending a point failed */
    EGINTPLY_LOCATE = -10    /* the face location of a point failed */
};

/* Crossing search over the chain: segments are compared group by group
 * (grpnum groups of grpA; groups whose boxes lie apart are skipped), and
 * every touch or crossing of two segments at one mesh place becomes a
 * pair of partner records, with the crossing points appended to ply2.
 * grpbox: grpnum × 6 box values in the order of grpmnmxA, used in place
 * of the table's boxes when not null. */
KQGLB_API int32_t KQglbEGIntPly(struct RsPool* pool, mshRec* msh, etmpPly* ply2, egauHdr* inf,
                                double* tolA, int32_t grpnum, egauGrp* grpA, double* grpbox);

/* Cases of the segment test (xstatA). */
enum {
    EGX_NONE = 0,
    EGX_AC = 1,     /* the two starts coincide */
    EGX_AD = 2,     /* the first's start at the second's end */
    EGX_AIN = 3,    /* the first's start inside the second */
    EGX_BC = 4,     /* the first's end at the second's start */
    EGX_BD = 5,     /* the two ends coincide */
    EGX_BIN = 6,    /* the first's end inside the second */
    EGX_CIN = 7,    /* the second's start inside the first */
    EGX_DIN = 8,    /* the second's end inside the first */
    EGX_CROSS = 9   /* a proper crossing; xpntA the point on the first */
};

enum { EGINTLIN_OK = 0, EGINTLIN_KERNEL = -3 };

/* Touches and crossing of segments l1s→l1e and l2s→l2e within tolA[0]:
 * *xnum results (0 to 2) in xstatA[2], EGX_...; xpntA[3] a point. */
KQGLB_API int32_t KQglbEGIntLin(double* l1s, double* l1e, double* l2s, double* l2e, double* tolA,
                                int32_t* xnum, int32_t* xstatA, double* xpntA);

enum {
    EGINFREG_OK = 0,
    EGINFREG_MOVED = 1,    /* appended; the record array moved */
    EGINFREG_NOMEM = -1,
    EGINFREG_REF = -2      /* the reference record is not in the array */
};

/* Appends one zeroed record and links it after (side 1) or before (other
 * side) record ref; ref 0 is accepted only for an empty chain. The array
 * grows by 100 records at a time. *newno, *newrec: the new record. */
KQGLB_API int32_t KQglbEGInfReg(struct RsPool* pool, egauHdr* inf, int32_t ref, int32_t side,
                                int32_t* newno, egauInf** newrec);

/* Trace dump of the chain; 0. */
KQGLB_API int32_t KQglbEGPlySnp(const char* title, egauHdr* inf);

/* ---- gouge judgment and removal ------------------------------------------ */

enum {
    EGAUCHK_OK = 0,
    EGAUCHK_NOMEM = -1,   /* no room for the loop's point table */
    EGAUCHK_RAY = -2,     /* the ray intersection failed */
    EGAUCHK_WALK = -3     /* a walk found no point at the check length */
};

/* Unlinks the partner pairs of the chain that are only touches of the
 * boundary at corners (the boundary line changes at both points and the
 * smaller side is not pinched). Only ovlno fields change. */
KQGLB_API int32_t KQglbEGauChk(etmpPly* ply2, egauHdr* inf);

enum {
    EGDELPLY_OK = 0,
    EGDELPLY_DROP = 1,      /* nothing usable is left of the loop */
    EGDELPLY_NOLINK = -4,   /* a chain link is 0 where a next record is needed */
    EGDELPLY_CHECK = -5,    /* appending a grid vertex or the loop check failed */
    EGDELPLY_REGISTER = -6  /* registering a record failed */
};

/* Judges every remaining gouge section of the chain and cuts out those
 * judged for removal; grid vertices along a collapsed side are put back
 * between two vertex ends; the loop left over is checked. */
KQGLB_API int32_t KQglbEGDelPly(struct RsPool* pool, mshRec* msh, etmpPly* ply2, egauHdr* inf,
                                double* tolA);

enum {
    EGDELCHK_OK = 0,
    EGDELCHK_FRAME = -1,    /* the plane frame could not be made */
    EGDELCHK_SECTION = -2,  /* the walk over the section did not end */
    EGDELCHK_REST = -3      /* the walk over the rest of the loop did not end */
};

/* Judges gouge section (ra, rb): *keep 1 the section stays (and the
 * process-wide keep flag is raised), 0 it goes. Prints the gouge report
 * on standard output in every case. */
KQGLB_API int32_t KQglbEGDelChk(int32_t ra, int32_t rb, etmpPly* ply2, egauHdr* inf,
                                int32_t* keep);

enum { ECHKBDLP_VALID = 0, ECHKBDLP_INVALID = 1, ECHKBDLP_PRM = -4 };

/* Whether the loop left in the chain is still a loop: an outer loop
 * (ply2->lpno 1) runs counter-clockwise in grid parameters, an inner one
 * clockwise, and it is at least 4·tolA[0] long. */
KQGLB_API int32_t KQglbEChkBdLp(mshRec* msh, etmpPly* ply2, egauHdr* inf, double* tolA);

enum { MTXVCTTZ_OK = 0, MTXVCTTZ_ZERO = -1 };

/* 4×4 frame (rows of four) whose third row is unit(vct); the identity
 * for a vector along +z. */
KQGLB_API int32_t KQglbMtxVctTZ(double* vct, double* mtx);

/* ---- passage through faces ----------------------------------------------- */

enum {
    ETRFCCRE_OK = 0,
    ETRFCCRE_APPEND = -1,
    ETRFCCRE_EDGFC = -2,
    ETRFCCRE_TCHPT = -3,
    ETRFCCRE_FCLR = -4,
    ETRFCCRE_VTXFC = -5
};

/* Raw passage records of polyline 3 (ply3, every loop with its seflg and
 * seno) into lst: one per run of points in or on one face, one (face, k,
 * k) per face touched at point k only; along a grid line the face on the
 * left of the travel takes the run. */
KQGLB_API int32_t KQglbETrFcCre(struct RsPool* pool, mshRec* msh, etmpPly* ply3, double pnttol,
                                fcTrcLst* lst);

enum { ETRCFCRG_OK = 0, ETRCFCRG_GREW = 1, ETRCFCRG_NOMEM = -1 };

/* Appends (fno, sno, eno) to lst; the array grows by 1000 records. */
KQGLB_API int32_t KQglbETrcFcRg(struct RsPool* pool, int32_t fno, int32_t sno, int32_t eno,
                                fcTrcLst* lst);

/* The neighbour of point *pntno in its closed loop: dir 0 the previous,
 * else the next; a loop's first point stands for its closing point
 * backwards and the closing point for the first forwards (*pntno is
 * rewritten then). A neighbour outside the polyline is 0. Always 0. */
KQGLB_API int32_t KQglbEPlyFBPt(etmpPly* ply, int32_t dir, int32_t* pntno, int32_t* toptyp,
                                int32_t* topid, int32_t* nbno, int32_t* nbtyp, int32_t* nbid);

enum { ETRVTXFC_OK = 0, ETRVTXFC_INQ = -2, ETRVTXFC_NOPOS = -3 };

/* Position (1..12, clockwise from the V boundary below) of the neighbour
 * (dir as KQglbEPlyFBPt) of point pntno, which lies on a grid vertex;
 * idA[12] the element number at each position (0 outside the grid),
 * *nbno the neighbour. Neighbours on the same vertex are passed over. */
KQGLB_API int32_t KQglbETrVtxFc(mshRec* msh, etmpPly* ply, int32_t pntno, int32_t dir,
                                int32_t* pos, int32_t* idA, int32_t* nbno);

enum { ETREDGFC_OK = 0, ETREDGFC_UE = -2, ETREDGFC_VE = -3, ETREDGFC_CELL = -4 };

/* The face beside the grid line of point pntno that holds its neighbour
 * (dir as KQglbEPlyFBPt), and the face on the other side; both 0 when the
 * neighbour lies on the same line or on neither face. */
KQGLB_API int32_t KQglbETrEdgFc(mshRec* msh, etmpPly* ply, int32_t pntno, int32_t dir,
                                int32_t* face, int32_t* oface, int32_t* nbno);

enum { ETRFCLR_OK = 0, ETRFCLR_UE = -1, ETRFCLR_VE = -2, ETRFCLR_CELL = -3, ETRFCLR_TYPE = -4 };

/* Left and right face of grid line (ltyp ETOP_UBND, ETOP_VBND or
 * ETOP_DIAG, lid) for the travel from point frm to point to. */
KQGLB_API int32_t KQglbETrFcLR(mshRec* msh, etmpPly* ply, int32_t ltyp, int32_t lid, int32_t frm,
                               int32_t to, int32_t* left, int32_t* right);

enum { ETRTCHPT_OK = 0, ETRTCHPT_CELL = -1, ETRTCHPT_FACE = -2, ETRTCHPT_PNTS = -3 };

/* *regflg 0 when the boundary turns left at point pntno (counter-clockwise
 * about the normal of face fac, or in (u, v) on a degenerate face), else 1. */
KQGLB_API int32_t KQglbETrTchPt(mshRec* msh, etmpPly* ply, int32_t fac, int32_t pntno,
                                int32_t prvno, int32_t nxtno, double tol, int32_t* regflg);

/* ---- boundary-point and boundary-line tables ------------------------------ */

enum { EBIFCRE_OK = 0, EBIFCRE_NOMEM = -1, EBIFCRE_RUNS = -2 };

/* Boundary-line records of polyline 3, one per run of points of one line;
 * consecutive records of a loop share their joint point. *blnnum and
 * *blnA are cleared on entry; *blnA is a block of the pool (at most
 * ply3->bndnum records). */
KQGLB_API int32_t KQglbEBifCre(struct RsPool* pool, etmpPly* ply3, int32_t* blnnum, mdlBln** blnA);

enum { ETRFCSRT_OK = 0, ETRFCSRT_NOMEM = -1, ETRFCSRT_NRM = -4 };

/* Boundary points (one per point of ply3, with offset directions when
 * OfsDir is not 0) and the passage records of lst that name a face of the
 * grid, sorted by (fno, spno, epno); those faces get state FAC_CROSSED in
 * the mesh. The four outputs are cleared on entry; the arrays are blocks
 * of the pool. */
KQGLB_API int32_t KQglbETrFcSrt(struct RsPool* pool, mshRec* msh, etmpPly* ply3, fcTrcLst* lst,
                                int32_t OfsDir, double OfsVal, int32_t* bptnum, mdlBpt** bptA,
                                int32_t* trcnum, mdlTrc** trcA);

enum { EPLYNRM_OK = 0, EPLYNRM_OFSDIR = -2, EPLYNRM_TOPTYP = -4 };

/* Offset direction of a placed point into its nrmA: where the point's
 * grid position lies on the grid moved along the vertex normals, minus
 * the point, per unit offset (not normalised). */
KQGLB_API int32_t KQglbEPlyNrm(mshRec* msh, int32_t OfsDir, double OfsVal, etmpPnt* pnt);

/* ======================================================================
 * Older passage tree: loops traced through the grid in parameter space
 *
 * The older of the two boundary insertions, exported for hosts and called
 * by nothing inside the library. It follows the boundary lines' own points
 * in the surface's (u, v) from cell to cell, corrects spikes of that
 * polyline instead of removing gouges in space, and returns boundary
 * points on the surface with unit normals and passage records sorted by
 * face; no model block and no boundary-line records are made.
 *
 * Terms:
 *   polyline 1      one loop's boundary points in (u, v), clamped into the
 *                   grid's parameter box
 *   polyline 2      polyline 1 with a point where it leaves each cell
 *   polyline 3      every loop of the face, polyline 2 with a point where
 *                   it crosses each cell's diagonal
 *   cell passage    the run of polyline-2 points inside one cell, with the
 *                   entry and exit positions
 *   face passage    the run of polyline-3 points inside one triangle
 *   position (pos)  where a point lies in a cell: NPOS_...
 *   direction       lindir of a segment S→E: per axis none when the
 *                   coordinates differ by less than 1e-8, else its sign
 *
 * A host makes the three inputs of KQglbNTrIfCre as the surface-model
 * builder does: the kernel surface with DOzurChgSrfSY from the surface's
 * database record; the loop list with KQglbMdlBndLp (the face's loops as
 * boundary lines, outer loop first); the mesh record with the grid stages
 * (KQglbNInPcCre for the patch rows, then KQglbNInMhCre for the mesh
 * with its rows, face bytes and collapsed sides); no grid vertices are
 * needed. Every array this tree makes is a block of the host's pool.
 * ====================================================================== */

/* Positions of a point in a cell. */
enum {
    NPOS_NONE = 0,
    NPOS_LEFT = 1,      /* u = umin */
    NPOS_RIGHT = 2,     /* u = umax */
    NPOS_BOTTOM = 3,    /* v = vmin */
    NPOS_TOP = 4,       /* v = vmax */
    NPOS_LL = 5,        /* lower-left corner */
    NPOS_LR = 6,
    NPOS_UL = 7,
    NPOS_UR = 8,        /* upper-right corner */
    NPOS_INSIDE = 9
};

/* Directions of a segment (u change, v change). */
enum {
    NDIR_NONE = 0,
    NDIR_UP = 1,        /* (none, +) */
    NDIR_DOWN = 2,      /* (none, -) */
    NDIR_RIGHT = 3,     /* (+, none) */
    NDIR_LEFT = 4,      /* (-, none) */
    NDIR_UPRIGHT = 5,   /* (+, +) */
    NDIR_DOWNRIGHT = 6, /* (+, -) */
    NDIR_UPLEFT = 7,    /* (-, +) */
    NDIR_DOWNLEFT = 8   /* (-, -) */
};

/* One point of a working polyline, 48 bytes. */
typedef struct ntmpPnt {
    int32_t pntno;      /* 0: 1-based number in its polyline (index + 1) */
    int32_t bndno;      /* 4: 1-based boundary line of the loop */
    double prm;         /* 8: polyline 1 counts 0, 1, 2, ...; inserted
                           points interpolated */
    double uvA[2];      /* 16: (u, v) on the surface */
    uint8_t seflg;      /* 32: 1 first point of a loop, 2 last; polyline 3 */
    uint8_t rsv[3];     /* 33 */
    int32_t seno;       /* 36: pntno of the loop's other end; polyline 3 */
    int32_t bndid;      /* 40: boundary-line id, 0 none */
    int32_t vtxid;      /* 44: model vertex at the point, 0 none */
} ntmpPnt;

/* A working polyline, 20 bytes: pntnum points of a pool block of pntmax. */
typedef struct ntmpPly {
    int32_t lpno;       /* 0: loop number, 1-based (0-based from KQglbNTmpPly
                           until the driver numbers it) */
    int32_t bndnum;     /* 4: boundary lines of the loop (polyline 1) */
    int32_t pntmax;     /* 8: capacity of tpntSP */
    int32_t pntnum;     /* 12 */
    ntmpPnt* tpntSP;    /* 16: zero-filled pool block */
} ntmpPly;

/* A cell, 40 bytes: (uno, vno) spans U[uno-1]..U[uno] × V[vno-1]..V[vno]. */
typedef struct nmshCel {
    int32_t uno;        /* 0: 1..unum */
    int32_t vno;        /* 4: 1..vnum */
    double umin;        /* 8 */
    double vmin;        /* 16 */
    double umax;        /* 24 */
    double vmax;        /* 32 */
} nmshCel;

/* One cell passage, 40 bytes. Consecutive passages of a loop share their
 * joint point (eno of one is sno of the next); a one-point passage names
 * the point twice. */
typedef struct mhTrc {
    int32_t uno;        /* 0 */
    int32_t vno;        /* 4 */
    int32_t sno;        /* 8: pntno in polyline 2 of the first point */
    int32_t eno;        /* 12: of the last point */
    int32_t pnum;       /* 16: eno - sno + 1 */
    uint8_t spos;       /* 20: NPOS_ of the first point in the cell */
    uint8_t epos;       /* 21: of the last point */
    uint8_t rsv[2];     /* 22 */
    double sprm;        /* 24: prm of the first point */
    double eprm;        /* 32: of the last point */
} mhTrc;

/* Cell passage list, 12 bytes. */
typedef struct mhTrcLst {
    int32_t trcmax;     /* 0: capacity */
    int32_t trcnum;     /* 4 */
    mhTrc* mtrcSP;      /* 8: pool block */
} mhTrcLst;

/* Cells touched at one point, 40 bytes: entries 0..nmesh-1 are used. */
typedef struct nbrMsh {
    int32_t nmesh;      /* 0: 0..3 */
    int32_t celA[3][2]; /* 4: (uno, vno) */
    int32_t posA[3];    /* 28: NPOS_ of the point in each */
} nbrMsh;

/* Working lists of one cell passage, 24 bytes: the polyline-3 points noted
 * for the upper and the lower triangle of the cell. */
typedef struct fcPntLst {
    int32_t upmax;      /* 0: capacities, 100 at first */
    int32_t lwmax;      /* 4 */
    int32_t upnum;      /* 8 */
    int32_t lwnum;      /* 12 */
    int32_t* upA;       /* 16: runtime-support areas of the face trace */
    int32_t* lwA;       /* 20 */
} fcPntLst;

/* ---- working polylines ---------------------------------------------------- */

enum { NTMPPLY_OK = 0, NTMPPLY_NOMEM = -1 };

/* Polyline 1 of loop lpidx (0-based): its lines' points in order, the
 * right-face parameters of a line whose rsfid is srfid, else the left-face
 * ones, clamped into the grid's box; a point closer to the last one stored
 * than ptolA[0]·ptolA[1] in squared (u, v) distance is dropped, and each
 * line's last point but the loop's last stands as the next line's first.
 * out->lpno = lpidx, bndnum = loop->nbnd; out->pntnum counts the points
 * stored, also on failure. The array grows by 100 points from pool (a
 * replaced array goes back to the pool at once). tolA is not used. */
KQGLB_API int32_t KQglbNTmpPly(struct RsPool* pool, int32_t srfid, mshRec* mesh, lopLn* loop,
                               int32_t lpidx, double* tolA, double* ptolA, ntmpPly* out);

enum { NTMPPYRG_OK = 0, NTMPPYRG_MOVED = 1, NTMPPYRG_NOMEM = -1 };

/* Appends one point with these values and pntno = pntnum + 1; *newP its
 * address (null on failure). A full array grows by 1000 points; after
 * NTMPPYRG_MOVED addresses into the old array are stale. uvA: 2 values,
 * which may lie in ply itself. */
KQGLB_API int32_t KQglbNTmpPyRg(struct RsPool* pool, uint8_t seflg, int32_t seno, int32_t bndno,
                                double prm, double* uvA, int32_t bndid, int32_t vtxid,
                                ntmpPnt** newP, ntmpPly* ply);

enum {
    NTMPPYAS_OK = 0,    /* corrected; also with fewer than 4 points (unchanged) */
    NTMPPYAS_NONE = 1,  /* nothing to remove */
    NTMPPYAS_FEW = 2,   /* fewer than 4 points would remain (unchanged) */
    NTMPPYAS_NOMEM = -1
};

/* Spike correction of polyline 1 in (u, v): points closer than ptolA to a
 * neighbour and points where the polyline turns back by more than 150
 * degrees are removed, pass after pass; the rest are renumbered into a new
 * array (pntmax its capacity) and the loop closed again with a copy of
 * its first point when the ends lie apart. */
KQGLB_API int32_t KQglbNTmpPyAs(struct RsPool* pool, ntmpPly* ply, double* ptolA);

/* Trace dumps, while tracing: the table of a polyline's points, and its
 * points (u, v, 0) as a dumped polyline block. */
KQGLB_API void KQglbNTPlySnp(const char* title, ntmpPly* ply);
KQGLB_API void KQglbNWPlySnp(const char* title, ntmpPly* ply);

/* ---- cell location and crossing rules --------------------------------------
 * tol: the (u, v) tolerance pair within which a point lies on a grid line.
 * A point on a border belongs to the cell that a segment leaving it in
 * direction lindir enters; along a grid line, to the cell on the left. */

enum { NTRMHSRC_OK = 0, NTRMHSRC_OUT = 1, NTRMHSRC_NOCELL = -3 };

/* The cell holding uvA (2 values) for travel in lindir, and the point's
 * position in it. Points up to 10·tol beyond the grid count as on it;
 * farther out NTRMHSRC_OUT with nothing written. With lindir NDIR_NONE the
 * cell whose box holds the point is taken. */
KQGLB_API int32_t KQglbNTrMhSrc(mshRec* mesh, double* uvA, int32_t lindir, double* tol,
                                nmshCel* cell, int32_t* pos);

/* Inclusion results. */
enum { NINC_INSIDE = 1, NINC_OUTSIDE = 2, NINC_SIDE = 3, NINC_CORNER = 4 };

/* Whether and where uvA lies in cell: *incflg NINC_..., *pos NPOS_ (0
 * outside). Beyond the grid's outer border a point counts as on it.
 * Always 0. */
KQGLB_API int32_t KQglbNTrMhInc(mshRec* mesh, nmshCel* cell, double* uvA, double* tol,
                                int32_t* incflg, int32_t* pos);

enum { NTRMHCNT_OK = 0, NTRMHCNT_NONE = 1 };

/* The cell a polyline continues into from position pos (1..8) of cell
 * when its next segment has direction lindir, and the point's position
 * there (possibly cell itself). NTRMHCNT_NONE: outside the grid, or no
 * rule (pos 9, lindir 0); nothing written. tol is not used. */
KQGLB_API int32_t KQglbNTrMhCnt(mshRec* mesh, nmshCel* cell, int32_t pos, int32_t lindir,
                                double* tol, nmshCel* out, int32_t* outpos);

enum { NTRMHISC_OK = 0, NTRMHISC_ALONG = 1, NTRMHISC_NONE = -999 };

/* Where the segment S→E (direction lindir, S at position spos) leaves
 * cell: iscA (2 values), its polyline parameter (interpolated by the ratio
 * of squared (u, v) distances), the exit position *epos, the next cell
 * and the entry position there. NTRMHISC_ALONG: E lies in the neighbour
 * across the side the segment runs along; only next and NPOS_INSIDE are
 * written. NTRMHISC_NONE: no way out, also when the exit would lead out of
 * the grid. tolA is not used. */
KQGLB_API int32_t KQglbNTrMhIsc(mshRec* mesh, nmshCel* cell, ntmpPnt* S, ntmpPnt* E,
                                int32_t lindir, int32_t spos, double* tolA, double* tol,
                                double* iscA, double* prm, int32_t* epos, nmshCel* next,
                                int32_t* pos);

/* ---- mesh trace of a loop ------------------------------------------------ */

enum {
    NTRMHCRE_OK = 0,
    NTRMHCRE_FEW = -2,      /* polyline 1 has fewer than 2 points */
    NTRMHCRE_NOCELL = -3,   /* no cell for the first point, or no direction
                               after a border point */
    NTRMHCRE_NOEXIT = -11,  /* a segment found no way out of its cell */
    NTRMHCRE_APPEND = -12,  /* a point append failed */
    NTRMHCRE_RECORD = -13   /* a passage append failed */
};

/* Polyline 2 and the cell passages of polyline 1 (ply1, closed: its last
 * point repeats the first). ply2 takes ply1's lpno and is rebuilt from
 * empty, as is lst; arrays they held stay in the pool. The trace works with
 * the fixed tolerance pair (1e-6, 1e-6); tolA is not used and ptolA only
 * dumped. */
KQGLB_API int32_t KQglbNTrMhCre(struct RsPool* pool, ntmpPly* ply1, double* tolA, double* ptolA,
                                mshRec* mesh, ntmpPly* ply2, mhTrcLst* lst);

/* How a segment ends (trctyp). */
enum { NTRC_INSIDE = 1, NTRC_CROSS = 2, NTRC_SIDE = 3, NTRC_CORNER = 4 };

enum { NTRMHTRC_OK = 0, NTRMHTRC_NODIR = -3, NTRMHTRC_NOISC = -10 };

/* One segment S→E of polyline 1 from cell (S at spos): *trctyp NTRC_...,
 * the crossing iscA (NTRC_CROSS), the parameter where the segment stops,
 * the exit position, the next cell and the position there. For an end on
 * a side or corner the continuation follows E's next segment (after the
 * closing point, the loop's second point). */
KQGLB_API int32_t KQglbNTrMhTrc(mshRec* mesh, nmshCel* cell, ntmpPly* ply1, ntmpPnt* S,
                                ntmpPnt* E, int32_t lindir, int32_t spos, double* tolA,
                                double* tol, int32_t* trctyp, double* iscA, double* prm,
                                int32_t* epos, nmshCel* next, int32_t* npos);

enum { NTRCMHRG_OK = 0, NTRCMHRG_MOVED = 1, NTRCMHRG_NOMEM = -1 };

/* Appends one cell passage (pnum = eno - sno + 1); the array grows by 1000
 * records from pool. */
KQGLB_API int32_t KQglbNTrcMhRg(struct RsPool* pool, int32_t uno, int32_t vno, int32_t sno,
                                int32_t eno, int32_t spos, int32_t epos, double sprm,
                                double eprm, mhTrcLst* lst);

/* The cell beside a diagonal corner exit at epos (lindir 5..8) that the
 * polyline only touches; *out cleared first. Always 0. */
KQGLB_API int32_t KQglbNTrMhTa1(mshRec* mesh, nmshCel* cell, int32_t lindir, int32_t epos,
                                nbrMsh* out);

/* The cells touched where the polyline S→E→N stops at E on a side
 * (pflg 1) or corner (pflg 2, epos) of cell and goes on in next; *out
 * cleared first. Always 0. */
KQGLB_API int32_t KQglbNTrMhTa2(mshRec* mesh, nmshCel* cell, nmshCel* next, int32_t pflg,
                                ntmpPnt* S, ntmpPnt* E, ntmpPnt* N, int32_t epos, double* tol,
                                nbrMsh* out);

/* ---- face passage ----------------------------------------------------------- */

/* Side of a point in its cell. */
enum { NSIDE_UPPER = 1, NSIDE_LOWER = 2, NSIDE_DIAG = 3 };

enum {
    NTRFCCRE_OK = 0,
    NTRFCCRE_NOMEM = -1,    /* the working lists */
    NTRFCCRE_ISC = -3,      /* a diagonal crossing failed */
    NTRFCCRE_NOTE = -10,    /* noting a point failed */
    NTRFCCRE_RECORD = -11,  /* appending a face passage failed */
    NTRFCCRE_OUTSIDE = -12  /* a passage point lies outside its cell */
};

/* Appends the loop of ply2 (with its cell passages lst) to ply3, with a
 * point wherever it crosses a cell diagonal, and records the runs of
 * ply3 points in each triangle into flst; the loop's ends get seflg 1 and
 * 2 and each other's pntno in seno. In a cell whose side collapses in
 * space at a collapsed grid side, the collapsed triangle is skipped.
 * OfsDir 1 or 3 offsets along the normal, 2 against it, by ofsval, when
 * crossings are placed in space. The tolerance pair of the trace is
 * (1e-6, 1e-6); ptolA is the collapse test's. */
KQGLB_API int32_t KQglbNTrFcCre(struct RsPool* pool, struct ysrfSP* srf, mhTrcLst* lst,
                                ntmpPly* ply2, int32_t OfsDir, double ofsval, double* tolA,
                                double* ptolA, mshRec* mesh, ntmpPly* ply3, fcTrcLst* flst);

enum { NTRCFCRG_OK = 0, NTRCFCRG_MOVED = 1, NTRCFCRG_NOMEM = -1 };

/* Appends (fno, 0, sno, eno) to lst; the array grows by 1000 records. */
KQGLB_API int32_t KQglbNTrcFcRg(struct RsPool* pool, int32_t fno, int32_t sno, int32_t eno,
                                fcTrcLst* lst);

/* Collapsed triangles of a cell. */
enum { NPOL_NONE = 0, NPOL_UPPER = 1, NPOL_LOWER = 2 };

enum { NTRFCCHK_OK = 0, NTRFCCHK_EVAL = -3 };

/* Whether a triangle of cell collapses: the cell's side on a collapsed
 * grid side (within ptolA of its parameter) whose offset ends lie closer
 * than tolA[0]: *polflg NPOL_UPPER (left or top side), NPOL_LOWER (right
 * or bottom side), else NPOL_NONE. */
KQGLB_API int32_t KQglbNTrFcChk(struct ysrfSP* srf, mshRec* mesh, nmshCel* cell, int32_t OfsDir,
                                double ofsval, double* tolA, double* ptolA, int32_t* polflg);

enum { NTRFCISC_SPACE = 0, NTRFCISC_PARAM = 1, NTRFCISC_FAIL = -1 };

/* Crossing of the polyline segment lnsA→lneA with the cell diagonal
 * uvsA→uveA (each 2 values): NTRFCISC_SPACE when found on the (offset)
 * surface in space and verified there (iscpntA 3 values and iscprmA 2
 * values written), NTRFCISC_PARAM when the parameter-space crossing is
 * taken (iscprmA only). */
KQGLB_API int32_t KQglbNTrFcIsc(struct ysrfSP* srf, double* uvsA, double* uveA, double* lnsA,
                                double* lneA, int32_t OfsDir, double ofsval, double* tolA,
                                double* tol, double* iscpntA, double* iscprmA);

/* ---- boundary points, passages and the driver ---------------------------- */

enum { NTRFCSRT_OK = 0, NTRFCSRT_NOMEM = -1, NTRFCSRT_EVAL = -3 };

/* One boundary point per ply3 point (bndid, vtxid, seflg, seno, point on
 * the surface and unit normal; every other byte 0) and the passages of
 * flst sorted by face, stably; each named face gets FAC_CROSSED in the
 * mesh. A loop's closing point takes its own first point's vertex id; a
 * point at a pole takes the vertex id noted for that collapsed side. The
 * four outputs are cleared on entry and set on success; the arrays are
 * blocks of pool. */
KQGLB_API int32_t KQglbNTrFcSrt(struct RsPool* pool, struct ysrfSP* srf, mshRec* mesh,
                                ntmpPly* ply3, fcTrcLst* flst, double* tolA, int32_t* bptnum,
                                mdlBpt** bptA, int32_t* trcnum, mdlTrc** trcA);

enum {
    NTRIFCRE_OK = 0,
    NTRIFCRE_SMALL = 10,    /* the outer loop would keep fewer than 4 points
                               after its correction */
    NTRIFCRE_RETRACE = -4,  /* the mesh trace failed again after a correction */
    NTRIFCRE_CORRECT = -5,  /* the correction failed */
    NTRIFCRE_PLY1 = -10,    /* polyline 1 was not made; also a null input */
    NTRIFCRE_NOFIX = -11,   /* the outer loop failed and nothing was corrected */
    NTRIFCRE_FACE = -12,    /* the face trace failed */
    NTRIFCRE_TABLES = -13   /* boundary points or passages not made; also a
                               null output */
};

/* Traces the loops of loops (outer first) of the face of surface srfid
 * (kernel surface srf) into the grid of mesh: *bptnum boundary points
 * (mdlBpt, one per polyline-3 point: bndid, vtxid, seflg, seno, point and
 * unit normal; orgflg, outflg, gujFlg, bptno and prm 0) and *trcnum
 * passage records sorted by face (spno, epno 1-based boundary points).
 * A loop whose trace fails is corrected once; an inner loop that cannot be
 * corrected is left out. Only on 0 are the outputs written: both arrays
 * are blocks of pool, released with RsPoolFree or with the pool. The faces
 * named by a passage get FAC_CROSSED in mesh->facflgSP. tolA {distance,
 * angle}; ptolA the (u, v) tolerance pair; OfsDir, ofsval as for
 * KQglbNTrFcCre. Nothing is written to standard output. */
KQGLB_API int32_t KQglbNTrIfCre(struct RsPool* pool, int32_t srfid, struct ysrfSP* srf,
                                plopSP* loops, mshRec* mesh, int32_t OfsDir, double ofsval,
                                double* tolA, double* ptolA, int32_t* bptnum, mdlBpt** bptA,
                                int32_t* trcnum, mdlTrc** trcA);

#ifdef __cplusplus
}
#endif

#endif
