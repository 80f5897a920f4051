/* Geometry kernel stand-in: curve and surface records, evaluation,
 * projection, approximation and inside tests.
 *
 * Terms:
 *   definition   the base definition of a curve or surface: its kind word
 *                first, then a pointer to the kind data.
 *   trim block   {type, tsprm, teprm} of a curve: type 1 whole range,
 *                2 whole range reversed, 3 an explicit [ts, te].
 *   area         the parameter area {us, ue, vs, ve} of a surface.
 *   trimming     the face's loops as curves in the surface's parameters
 *   loops        (z = 0), kept in the surface record for inside tests.
 *
 * Parameterisations. They are fixed, because the library keeps
 * parameters beyond one call: boundary-line points and edge sections hold
 * curve parameters, the grid and the model records hold surface
 * parameters, and the arc rows of circles, cylinders, cones and spheres
 * are laid out in the angle. A parameter must therefore mean the same
 * point on every call and after every conversion:
 *   line       P(t) = P0 + t·unit(P1 - P0), t in [0, |P1 - P0|]
 *   circle     C + r(cos t·X + sin t·Y), t the angle in radians, counter-
 *              clockwise about X × Y
 *   ellipse    C + r1 cos t·X + r2 sin t·Y
 *   free-form  rational B-spline over its knot range
 *   plane      O + u·D1 + v·D2
 *   tab. cyl.  C(u) + v·D, u along the directrix
 *   revolution the profile point P(v) turned by u about the axis (O, Z)
 *   cylinder   O + r(cos u·X + sin u·Y) + v·Z
 *   cone       O + (r + v·tan a)(cos u·X + sin u·Y) + v·Z
 *   sphere     O + r cos v (cos u·X + sin u·Y) + r sin v·Z, v in [-π/2, π/2]
 * with Z negated first when the sense word is 2. The unit normal of every
 * kind is unit(Su × Sv).
 *
 * All records are runtime-support areas of the kernel's owner; curves and
 * surfaces are released with EsFreeCrv and EsFreeSrf (entsup.h), the work
 * arrays of the approximations with EsFreeWork. */
#ifndef KQ_PLATFORM_FK_H
#define KQ_PLATFORM_FK_H

#include <stddef.h>
#include <stdint.h>

#include "kqplat_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Owner number of every kernel area. */
#define FK_OWNER 900100u

/* ---- degeneracy record ----------------------------------------------------
 * Degeneracy record of a kernel surface: which sides of the parameter area
 * collapse to a point (cone apex, sphere poles, revolution profiles that
 * touch the axis, free-form patches with a collapsed row), where, and the
 * pole point of each collapsed side. The kernel keeps one behind the
 * definition of every surface of revolution, cone, sphere and free-form
 * surface; the surface model reads it field by field. */
/* Side codes of ucode and vcode. */
enum {
    DGN_NONE = 0,
    DGN_START = 2, /* the start side collapses */
    DGN_END = 3,   /* the end side collapses */
    DGN_BOTH = 4   /* both sides collapse */
};

/* Layout (bytes): ucode 0, vcode 4, uprm 24/32, upol 40/64, vprm 136/144,
 * vpol 152/176; 200 bytes in all. */
typedef struct dgnInf {
    int32_t ucode;       /* 0 */
    int32_t vcode;       /* 4 */
    uint8_t rsv0[16];    /* 8 */
    double uprmS;        /* 24: u of the collapsed u-start side */
    double uprmE;        /* 32: u of the collapsed u-end side */
    double upolS[3];     /* 40: pole of the u-start side */
    double upolE[3];     /* 64: pole of the u-end side */
    uint8_t rsv1[48];    /* 88 */
    double vprmS;        /* 136 */
    double vprmE;        /* 144 */
    double vpolS[3];     /* 152 */
    double vpolE[3];     /* 176 */
} dgnInf;

/* ---- curve records ----------------------------------------------------- */

enum { FK_CRV_LINE = 1, FK_CRV_CIRCLE = 2, FK_CRV_ELLIPSE = 3, FK_CRV_BSPL = 4 };
enum { FK_TRM_WHOLE = 1, FK_TRM_REVERSED = 2, FK_TRM_RANGE = 3 };

/* Trim block, 24 bytes: type 0, tsprm 8, teprm 16. */
typedef struct FkTrim {
    int32_t type;
    int32_t rsv;
    double tsprm;
    double teprm;
} FkTrim;

typedef struct FkLinDat {
    double spnt[3]; /* P0 */
    double epnt[3]; /* P1 */
    double dir[3];  /* unit(P1 - P0) */
    double len;     /* |P1 - P0| */
} FkLinDat;

typedef struct FkCirDat {
    double cen[3];
    double rad;
    double xax[3]; /* unit */
    double yax[3]; /* unit, square to xax; plane normal xax × yax */
} FkCirDat;

typedef struct FkElpDat {
    double cen[3];
    double xax[3];
    double rad1; /* along xax */
    double rad2; /* along yax */
    double yax[3];
} FkElpDat;

/* Rational B-spline curve. Control points are Euclidean x, y, z, followed
 * by the weight w when wflg is 1 (stride 4, else 3). brkA holds the sgm + 1
 * distinct knot values that bound its polynomial segments. */
typedef struct FkBspCrvDat {
    int32_t sgm;    /* polynomial segments */
    int32_t wflg;   /* 1 rational: stride 4 */
    double* cpA;    /* ncp control points */
    double* brkA;   /* sgm + 1 breakpoints, ascending */
    int32_t deg;
    int32_t ncp;
    int32_t nknt;   /* ncp + deg + 1 */
    double* kntA;   /* full knot vector, clamped */
} FkBspCrvDat;

/* Base definition of a curve: kind, data, trim (the same trim block the
 * record points at). */
typedef struct FkCrvDef {
    int32_t kind; /* FK_CRV_... */
    void* data;   /* FkLinDat, FkCirDat, FkElpDat or FkBspCrvDat */
    FkTrim* trm;
} FkCrvDef;

/* Kernel curve record: definition 0, ltyp 4, trm_p 8 (32-bit layout). */
typedef struct ycrvSP {
    FkCrvDef* def;
    int32_t ltyp;   /* form code: 5 line, 2 circle, 4 ellipse, 6 B-spline */
    FkTrim* trm_p;  /* trim block */
    int32_t boxflg; /* 1 when boxA holds the box of the trimmed curve */
    double boxA[6]; /* min x, y, z, max x, y, z */
} ycrvSP;

/* ---- surface records ----------------------------------------------------- */

enum {
    FK_SRF_PLANE = 1,
    FK_SRF_TABCYL = 2,
    FK_SRF_REVOL = 3,
    FK_SRF_CYL = 4,
    FK_SRF_CONE = 5,
    FK_SRF_SPHERE = 6,
    FK_SRF_BSPL = 7
};

typedef struct FkPlnDat {
    double d1[3];
    double d2[3];
    double org[3];
} FkPlnDat;

/* Tabulated cylinder: the directrix swept along dir. */
typedef struct FkTbcDat {
    struct ycrvSP* crv; /* directrix, curve kind 1 to 4 */
    double dir[3];
} FkTbcDat;

/* Revolution (32-bit layout): sense 0, profile 4, org 8, zax 32, dgn 56. */
typedef struct FkRvlDat {
    int32_t sense;        /* 2: axis reversed */
    struct ycrvSP* prof;  /* profile curve, in a plane through the axis */
    double org[3];
    double zax[3];        /* unit */
    dgnInf* dgn;
} FkRvlDat;

/* Cylinder, cone and sphere share the frame (32-bit layout): sense 0,
 * org 8, xax 32, yax 56, zax 80, rad 104; then the sphere's dgn at 112 and
 * the cone's half angle at 112 and dgn at 120. */
typedef struct FkCylDat {
    int32_t sense;
    double org[3];
    double xax[3];
    double yax[3];
    double zax[3];
    double rad;
} FkCylDat;

typedef struct FkSphDat {
    int32_t sense;
    double org[3];
    double xax[3];
    double yax[3];
    double zax[3];
    double rad;
    dgnInf* dgn;
} FkSphDat;

typedef struct FkConDat {
    int32_t sense;
    double org[3];
    double xax[3];
    double yax[3];
    double zax[3];
    double rad;   /* radius at v = 0 */
    double ang;   /* half angle a, |a| < π/2; radius r + v·tan a */
    dgnInf* dgn;
} FkConDat;

/* Rational B-spline surface (32-bit layout): sgmU 0, sgmV 4, brkU 8,
 * brkV 12, dgn 76. Control points row by row, u fastest: cp[(j·ncpU + i)·stride]. */
typedef struct FkBspSrfDat {
    int32_t sgmU;
    int32_t sgmV;
    double* brkU;   /* sgmU + 1 breakpoints */
    double* brkV;   /* sgmV + 1 breakpoints */
    int32_t degU;
    int32_t degV;
    int32_t ncpU;
    int32_t ncpV;
    int32_t nkntU;
    int32_t nkntV;
    int32_t wflg;   /* 1 rational: stride 4 */
    double* cpA;
    double* kntU;
    double* kntV;
    int32_t rsv[5];
    dgnInf* dgn;
} FkBspSrfDat;

/* Base definition of a surface: kind 0, data 1, word 2 unused, B-spline
 * data 3 (kind 7; for the other kinds null). */
typedef struct FkSrfDef {
    int32_t kind;
    void* data;
    void* rsv;
    FkBspSrfDat* bsp;
} FkSrfDef;

/* One trimming loop: curves in the surface's parameters (x = u, y = v,
 * z = 0), kind 1 or 4, head to tail. */
typedef struct FkTrmLop {
    int32_t ncrv;
    struct ycrvSP** crvA;
} FkTrmLop;

struct FkUvCache;

/* Kernel surface record. */
typedef struct ysrfSP {
    FkSrfDef* bsrf_p;    /* base definition */
    int32_t mtype;       /* kind, equal to bsrf_p->kind */
    double* prmA;        /* area {us, ue, vs, ve}, writable */
    int32_t srfside;     /* side of the face on its surface: 0 or 1 */
    int32_t boxflg;      /* 1 when boxA holds the box */
    double boxA[6];      /* min x, y, z, max x, y, z */
    int32_t nlop;        /* trimming loops, outer first; 0: untrimmed */
    FkTrmLop* lopA;
    struct FkUvCache* uvc; /* inside-test cache, made on demand */
    struct FkPrjCache* prjc; /* projection start grid, made on demand */
} ysrfSP;

/* Result of a surface evaluation: point, then the first partials. */
typedef struct FkSrfEvl {
    double pnt[3];
    double su[3];
    double sv[3];
} FkSrfEvl;

/* ---- making records ----------------------------------------------------
 * Constructors copy their inputs; a curve handed to a surface constructor
 * is taken over by the surface. Area null: the natural area of the kind
 * (plane and cylinder need one). Null on failure. */
/* Kernel additions: the curve handed to FkSrfNewTbc / FkSrfNewRvl is taken
 * over also when the constructor fails (it is released then), so callers
 * never release it themselves. Circle and ellipse frames are stored
 * orthonormal (yax made square to xax). Every pointer field of a record is
 * a runtime-support area of FK_OWNER of its own; EsFreeCrv / EsFreeSrf
 * release them part by part. FkSrfTrmSet takes the loops over only when it
 * returns 0. */

KQPLAT_API ycrvSP* FkCrvNewLin(const double p0[3], const double p1[3]);
KQPLAT_API ycrvSP* FkCrvNewCir(const double cen[3], const double xax[3], const double yax[3], double rad,
                    double t0, double t1);
KQPLAT_API ycrvSP* FkCrvNewElp(const double cen[3], const double xax[3], const double yax[3], double rad1,
                    double rad2, double t0, double t1);
/* ncp control points of stride 3 (wflg 0) or 4 (wflg 1), knots ncp+deg+1. */
KQPLAT_API ycrvSP* FkCrvNewBsp(int32_t deg, int32_t ncp, const double* cpA, int32_t wflg,
                    const double* kntA);
/* A deep copy of a curve, trim included. */
KQPLAT_API ycrvSP* FkCrvCopy(const ycrvSP* crv);

KQPLAT_API ysrfSP* FkSrfNewPln(const double org[3], const double d1[3], const double d2[3],
                    const double area[4]);
KQPLAT_API ysrfSP* FkSrfNewTbc(ycrvSP* crv, const double dir[3], const double area[4]);
KQPLAT_API ysrfSP* FkSrfNewRvl(ycrvSP* prof, const double org[3], const double zax[3], int32_t sense,
                    const double area[4]);
KQPLAT_API ysrfSP* FkSrfNewCyl(const double org[3], const double xax[3], const double yax[3],
                    const double zax[3], double rad, int32_t sense, const double area[4]);
KQPLAT_API ysrfSP* FkSrfNewCon(const double org[3], const double xax[3], const double yax[3],
                    const double zax[3], double rad, double ang, int32_t sense,
                    const double area[4]);
KQPLAT_API ysrfSP* FkSrfNewSph(const double org[3], const double xax[3], const double yax[3],
                    const double zax[3], double rad, int32_t sense, const double area[4]);
KQPLAT_API ysrfSP* FkSrfNewBsp(int32_t degU, int32_t degV, int32_t ncpU, int32_t ncpV, const double* cpA,
                    int32_t wflg, const double* kntU, const double* kntV, const double area[4]);
/* A deep copy of a surface, trimming loops included. */
KQPLAT_API ysrfSP* FkSrfCopy(const ysrfSP* srf);
/* Hand nlop trimming loops to the surface (taken over, replacing any). */
KQPLAT_API int32_t FkSrfTrmSet(ysrfSP* srf, int32_t nlop, FkTrmLop* lopA);

/* ---- evaluation and inquiry ----------------------------------------------
 * Where an operation takes "def" it accepts either a definition (FkSrfDef*,
 * FkCrvDef*) or the record (ysrfSP*, ycrvSP*): word 0 of a definition is a
 * small kind code, word 0 of a record a pointer. */

/* 0 regular, 3 singular (point valid; normal the limit normal where one
 * exists), 2 no point at uv, negative failure. nrm may be null with nflg 0. */
KQPLAT_API int32_t FkSrfEval(const void* def, const double uv[2], int32_t nflg, FkSrfEvl* res,
                  double nrm[3]);
/* Parameter steps du, dv that move a point about tolA[0] on the surface. */
KQPLAT_API int32_t FkSrfPrmStp(const ysrfSP* srf, const double tolA[2], double* du, double* dv);
/* Box of the surface over its area: min x, y, z, max x, y, z. */
KQPLAT_API int32_t FkSrfBox(const ysrfSP* srf, const double tolA[2], double box[6]);
/* Point and (dflg 1) derivative dC/dt at t; der may be null with dflg 0. */
KQPLAT_API int32_t FkCrvEval(const void* def, double t, int32_t dflg, double pnt[3], double der[3]);
/* which 0 start, 1 end of the trimmed curve. */
KQPLAT_API int32_t FkCrvEndPnt(const ycrvSP* crv, int32_t which, double pnt[3]);
/* Parameter range of the trimmed curve, in curve order. */
KQPLAT_API int32_t FkCrvPrmRng(const ycrvSP* crv, double* ts, double* te);

/* ---- projection and nearest points ---------------------------------------- */

/* Foot of pnt on the surface: uv in the surface's own parameters (periodic
 * directions reduced into the period nearest the area). */
KQPLAT_API int32_t FkPntPrjSrf(const void* def, const double pnt[3], const double tolA[2], double uv[2]);
/* As FkPntPrjSrf, starting from stuv; 0 or negative. foot may be null. */
KQPLAT_API int32_t FkPntPrjSrfSt(const void* def, const double pnt[3], const double stuv[2],
                      const double tol[2], double uv[2], double foot[3]);
/* Point onto the infinite line (lpnt, ldir) in dim 2 or 3; ldir is
 * normalised inside; prm the signed length from lpnt, dist the distance. */
KQPLAT_API int32_t FkPntPrjLin(int32_t dim, const double* pnt, int32_t dim2, const double* lpnt,
                    const double* ldir, const double tol[2], double* foot, double* prm,
                    double* dist);
/* Foot on the plane (ppnt, unit pnrm) and signed distance (nullable);
 * non-zero when the plane is degenerate. */
KQPLAT_API int32_t FkPntPrjPln(const double pnt[3], const double ppnt[3], const double pnrm[3], double dtol,
                    double foot[3], double* sdist);
/* Closest points of two lines with unit directions: 0, or 1 parallel,
 * 2 degenerate; t1, t2 signed lengths from p1, p2. */
KQPLAT_API int32_t FkLinLinNea(const double p1[3], const double d1[3], const double p2[3],
                    const double d2[3], const double tol[2], double c1[3], double c2[3],
                    double* t1, double* t2, double* dist);

/* ---- making curves, conversion ----------------------------------------- */

/* Arc about the unit normal from sp to ep, counter-clockwise; coincident
 * ends make a full circle. The parameter is the angle in the frame X =
 * unit(sp - cen), Y = nrm × X, so it runs from 0 to the swept angle.
 * -5 when an end is not square to the normal. */
KQPLAT_API int32_t FkArcCrvCre(int32_t dim, const double cen[3], const double nrm[3], const double sp[3],
                    const double ep[3], const double tol[2], ycrvSP** out);
/* Elliptic arc with radii r1 along xax and r2 along nrm × xax. */
KQPLAT_API int32_t FkElpCrvCre(int32_t dim, const double cen[3], const double xax[3], double rad1,
                    double rad2, const double nrm[3], const double sp[3], const double ep[3],
                    const double tol[2], ycrvSP** out);
/* Free-form (kind 4) copy of a curve, same trim range; lines keep their
 * parameterisation exactly, conics match theirs at the knots. The first
 * argument is not read. */
KQPLAT_API int32_t FkFcrvApx(intptr_t kind, const ycrvSP* crv, int32_t flg, const double tol[2],
                  ycrvSP** out);
/* Kernel additions to the two above: FkArcCrvCre returns -4 when the start
 * lies on the centre. FkFcrvApx spans the trimmed range ascending with trim
 * type 1 (type 2 when the source runs backwards); conics become rational
 * quadratic segments of at most 90°; -4 for a curve without extent. */
/* Iso-parameter curve: dir 1 along u at v = val, 0 along v at u = val;
 * its parameter is the surface parameter along it; straight ones kind 1. */
/* Kernel additions: a line's parameter is its length, so a straight iso
 * curve carries the surface parameter times its speed (the same for the
 * unit-speed rulings of planes with unit axes, cylinders and tabulated
 * cylinders with a unit sweep; √(1 + tan²a) on a cone), with trim type 3
 * [lo·speed, hi·speed] unless it starts at 0. 2: no point at val (outside a
 * free-form surface's knots); 4: the iso curve collapses to a point (apex,
 * pole, profile end on the axis). */
KQPLAT_API int32_t FkSrfIsoCrv(const ysrfSP* srf, double val, int32_t dir, const double tol[2],
                    ycrvSP** out);
/* Parameter-space curve of a space curve on a surface (x = u, y = v). */
KQPLAT_API int32_t FkCrvSrfUv(const ycrvSP* crv, const ysrfSP* srf, int32_t a, double b, double c,
                   int32_t d, double chktol, const double tol[2], ycrvSP** out);

/* ---- approximation ------------------------------------------------------
 * Polyline of the trimmed curve within tol[0] chord distance and tol[1]
 * turning angle, at most maxpnt points. Parameters strictly increasing from
 * the trim start to the trim end. 0 done, 1 the point cap was reached
 * (arrays valid), 4 or 5 the curve cannot be approximated (no arrays),
 * negative failure. Both arrays go with EsFreeWork. a..f are not read. */
KQPLAT_API int32_t FkCrvPlyApx(const ycrvSP* crv, int32_t a, double b, double c, int32_t d, double e,
                    int32_t f, const double tol[2], int32_t maxpnt, int32_t* unread, int32_t* n,
                    double** pnts, double** prms);
/* Kernel additions: the angle tolerance binds only on segments longer than
 * tol[0] / tol[1] (shorter ones cannot stray tol[0] by a direction error of
 * tol[1]), so tiny angles never explode the point count on small radii. At
 * the cap the line is the best of maxpnt points (worst segment split
 * first), so raising maxpnt converges to 0. A reversed trim gives
 * parameters falling from its start to its end. 4: no extent; 5: no point
 * somewhere in the range. */

/* ---- inside tests ------------------------------------------------------ */

/* Prepare the inside test; only warms the cache. */
KQPLAT_API int32_t FkSrfUvPrep(ysrfSP* srf, int32_t mode, double segtol, const double tolA[2]);
/* 0 inside the trimming loops, 2 outside, negative failure. uv in the
 * surface's own parameters; periodic loops are matched a period away. */
KQPLAT_API int32_t FkSrfUvInOut(ysrfSP* srf, const double uv[2], const double tolA[2]);
/* Releases the inside-test cache of a surface (EsFreeSrf calls it). */
KQPLAT_API void FkUvCacheFree(struct FkUvCache* uvc);

/* ---- gouges ------------------------------------------------------------- */

/* Where the ray from org along the unit direction dir meets the segment
 * sp→ep. The two may pass each other within dtol in space; atol is the
 * angle (radians) below which the ray runs along the segment. 0 hit
 * (point in hit), 1 no hit: parallel or a degenerate ray or segment,
 * 2 no hit: the meeting lies off the segment or behind the origin;
 * negative failure. */
KQPLAT_API int32_t FkRaySegIsc(const double sp[3], const double ep[3], const double org[3],
                    const double dir[3], double dtol, double atol, double hit[3]);

#ifdef __cplusplus
}
#endif

#endif
