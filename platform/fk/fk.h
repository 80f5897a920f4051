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

/* ---- vectors and matrices ------------------------------------------------
 * Matrices are f64[16], row-major 4×4 acting on column vectors:
 * p' = M·(x, y, z, 1), element (r, c) at m[4·r + c]. */

/* FkVecAngAx: the angle from a to b about the axis ax (need not be unit),
 * right-hand rule, in [0, 2π); both vectors are taken square to the axis.
 * 0, or non-zero when the axis or a vector (across it) has no length. */
KQPLAT_API int32_t FkVecAngAx(const double a[3], const double b[3], const double ax[3],
                              double* ang);

/* FkMtxRotAx: the turn by ang (right-hand rule) about the axis ax (need
 * not be unit) through pnt; dim must be 3. 0, or non-zero when the axis
 * has no length (m then holds the identity). */
KQPLAT_API int32_t FkMtxRotAx(int32_t dim, const double pnt[3], const double ax[3], double ang,
                              double m[16]);

/* FkMtxNrmFrm: the frame at org whose z axis is the unit direction dir
 * (any length), right-handed. m[16] maps world points into the frame (org
 * to 0, dir onto +Z), inv[16] maps frame points back; row-major 4×4 acting
 * on column vectors, as FkPntTrf reads. 0, or non-zero for a zero or
 * non-finite direction or origin (both matrices then hold the identity). */
KQPLAT_API int32_t FkMtxNrmFrm(const double org[3], const double dir[3], double m[16],
                               double inv[16]);

/* FkPntTrf: out[i] = m·pnts[i] for n points of dimension dim = dim2 = 3
 * (f64[3]·n each; out may be pnts). 0, or non-zero for bad dimensions or a
 * matrix that is not affine-homogeneous. */
KQPLAT_API int32_t FkPntTrf(int32_t dim, int32_t n, int32_t dim2, const double* pnts,
                            const double m[16], double* out);

/* ---- points onto curves ----------------------------------------------------- */

/* FkPntPrjCrv: the foot of pnt on the trimmed curve (record or
 * definition): the nearest point, prm its curve parameter, foot (nullable)
 * its point. 0; 1 no foot (the nearest point is an end of the curve and
 * the point lies beyond it, farther than tol[0] and not square to the
 * curve); negative failure. */
KQPLAT_API int32_t FkPntPrjCrv(const double pnt[3], const void* crv, const double tol[2],
                               double* prm, double foot[3]);

/* FkPntPrjCrvSt: as FkPntPrjCrv, searching from the parameter start (the
 * previous foot) downhill, so that the foot nearest the start is kept. */
KQPLAT_API int32_t FkPntPrjCrvSt(const double pnt[3], const void* crv, double start,
                                 const double tol[2], double* prm, double foot[3]);
/* ---- FkLinLinIsc: crossing of two segments -------------------------------
 * Segments a0→a1 and b0→b1, each point dim values (2: u, v; 3: x, y, z).
 * Directions within the angle atol count as parallel; lines passing within
 * dtol meet, and a crossing within dtol of a segment's end lies on it.
 * prm: the fraction along each segment of the closest points (0 start,
 * 1 end); pnt: the point on segment a, then on b (z 0 in dim 2). Both are
 * written for FK_ISC_CROSS, FK_ISC_OUTSIDE and FK_ISC_SKEW, zero otherwise.
 * Negative: bad argument (kind -1) or a segment without length (-2). */
enum {
    FK_ISC_CROSS = 0,     /* the segments cross */
    FK_ISC_PARALLEL = 1,  /* parallel lines, apart */
    FK_ISC_COLLINEAR = 2, /* parallel lines within dtol of each other */
    FK_ISC_OUTSIDE = 3,   /* the lines meet outside one of the segments */
    FK_ISC_SKEW = 4       /* dim 3: the lines pass farther than dtol apart */
};
KQPLAT_API int32_t FkLinLinIsc(int32_t dim, const double* a0, const double* a1,
                               const double* b0, const double* b1, double dtol, double atol,
                               double prm[2], double pnt[2][3]);

/* ---- FkPntNeaSrfSt: nearest point on a surface from a start ---------------
 * srf a surface record or definition; the search starts at stuv. uv
 * receives the foot's parameters; tol[0] is the distance within which
 * S(uv) - pnt must be square to both partials. */
enum {
    FK_NEA_FOOT = 0,  /* uv is a foot of pnt */
    FK_NEA_NOFOOT = 1 /* no foot from this start (uv the nearest point found) */
};
KQPLAT_API int32_t FkPntNeaSrfSt(const void* srf, const double pnt[3], const double stuv[2],
                                 const double tol[2], double uv[2]);

/* ---- FkPntPrjLinRng: projection onto a bounded segment --------------------
 * Foot of pnt (dim values) on the line through sp and ep (dim2 = dim
 * values each): foot (dim values), t its fraction along sp→ep, dist the
 * distance to it. FK_PRJ_WITHIN when the foot lies on the segment within
 * tol[0] of its ends, FK_PRJ_OUTSIDE otherwise; negative bad argument. A
 * segment without length has its start as foot (t 0, within). */
enum {
    FK_PRJ_WITHIN = 0,
    FK_PRJ_OUTSIDE = 1
};
KQPLAT_API int32_t FkPntPrjLinRng(int32_t dim, const double* pnt, int32_t dim2, const double* sp,
                                  const double* ep, const double tol[2], double* foot, double* t,
                                  double* dist);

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
/* Circle through three points (dim 3, or 2 in z = 0): a circle curve
 * (kind 2) with the exact centre and radius, parameter 0 at p1 running
 * counter-clockwise about (p2 - p1) × (p3 - p1) through p2 to p3. 0 a curve
 * made (*out, released with EsFreeCrv); 1 no circle: two points coincide
 * (to the rounding of their coordinates, so circles far smaller than
 * tolA[0] are still found) or the three are collinear within the angle
 * tolA[1] (the largest angle of their triangle is within tolA[1] of a
 * straight one); -3 bad arguments or no memory. *out cleared on entry. */
KQPLAT_API int32_t FkCirThruPnt(int32_t dim, const double p1[3], const double p2[3],
                                const double p3[3], const double tolA[2], ycrvSP** out);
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

/* ---- 4x4 matrices ---------------------------------------------------------
 * Row-major 4x4 acting on column vectors: p' = M·(x, y, z, 1). */

/* Inverse of m into inv (which may be m). 0 done, 1 singular (no pivot
 * above 1e-14 times the largest entry; inv untouched), negative failure. */
KQPLAT_API int32_t FkMtxInv(const double m[16], double inv[16]);

/* ---- surface triangulation -------------------------------------------------
 * Flat triangles of the trimmed surface: every facet within t1 of the
 * surface, the facets' outer edges within t1 of the trimming loops; fewer
 * facets as t1 grows. a, b and t2 are not read (t1 rules). The buffers are
 * the caller's and are grown here when too small: a larger buffer is a
 * runtime-support area of the passed owner, the old one is released, and
 * the new capacity (in elements) written back. Buffer layouts per element:
 *   nrmA  f64[3] unit normal of facet k (the surface's side)
 *   idxA  8 bytes: u16 count (3), u16 vertex numbers (0-based) x 3
 *   triA  12 bytes: i32 vertex numbers x 3 (full width)
 *   vtxA  48 bytes: f64[3] point, f64[3] unit surface normal
 *   flgA  one byte per vertex: 1 on a trimming loop, else 0
 *   wrkA  work, one byte per facet
 * Vertex numbers are 16-bit: more than 65,535 vertices answer 4 (retry
 * with a larger t1). 0 done (*nfac facets, *ntri = *nfac, *nvtx vertices);
 * 2 nothing to triangulate (no area, no loop inside it); negative failure:
 * -1 bad arguments, -2 the surface cannot be evaluated, -10 no memory (the
 * caller's buffers are then left as they were). */
KQPLAT_API int32_t FkSrfFacApx(const ysrfSP* srf, int32_t a, int32_t b, double t1, double t2,
                               int32_t* unread, uint32_t owner, int32_t* facCap, int32_t* nfac,
                               double** nrmA, void** idxA, int32_t* triCap, int32_t* ntri,
                               void** triA, int32_t* vtxCap, int32_t* nvtx, void** vtxA,
                               int32_t* flgCap, uint8_t** flgA, int32_t* wrkCap, uint8_t** wrkA);

/* ---- gouges ------------------------------------------------------------- */

/* Where the ray from org along the unit direction dir meets the segment
 * sp→ep. The two may pass each other within dtol in space; atol is the
 * angle (radians) below which the ray runs along the segment. 0 hit
 * (point in hit), 1 no hit: parallel or a degenerate ray or segment,
 * 2 no hit: the meeting lies off the segment or behind the origin;
 * negative failure. */
KQPLAT_API int32_t FkRaySegIsc(const double sp[3], const double ep[3], const double org[3],
                    const double dir[3], double dtol, double atol, double hit[3]);

/* ---- point and vector tests ------------------------------------------------ */

/* FkPntOnSeg: whether pnt lies within dtol of the closed segment sp→ep
 * (dim 2 reads x, y of 3-value points, dim 3 all three). *t (nullable):
 * the parameter of pnt's foot on the segment's line, 0 at sp, 1 at ep,
 * not clamped; 0 for a zero-length segment, which is accepted. atol is
 * accepted as passed and not needed for a point test. 0 on, 1 off,
 * negative failure (bad dimension, null or non-finite input, negative or
 * NaN dtol). */
KQPLAT_API int32_t FkPntOnSeg(const double* pnt, int32_t dim, const double* sp, const double* ep,
                              double dtol, double atol, double* t);

/* FkVecParChk: 0 when a and b point the same way within ang (radians),
 * 1 otherwise, also when either is zero; a and b need not be unit. dim 2
 * compares the x, y parts. Negative failure (bad dimension, null or
 * non-finite input, NaN angle). */
KQPLAT_API int32_t FkVecParChk(int32_t dim, const double* a, const double* b, double ang);

/* ---- nearest points on segments and curves ------------------------------ */

/* FkPntNeaSeg: nearest point of pnt on the segment sp → ep. dim 3 in
 * space; dim 2 in the XY plane on xyz triples (dim2 must equal dim). foot
 * receives 3 values (in dim 2 its z lies on the segment at t), t in [0, 1]
 * from sp, endflg 1 when the point lies beyond an end by more than dtol
 * (the foot clamped there; for a segment without length, farther than
 * dtol), dist the distance in the working dimension. A segment without
 * length gives sp and t 0. atol is not read. 0, or negative on failure.
 * foot, t, endflg and dist may be null. */
KQPLAT_API int32_t FkPntNeaSeg(int32_t dim, const double* pnt, int32_t dim2, const double* sp,
                               const double* ep, double dtol, double atol, double* foot,
                               double* t, int32_t* endflg, double* dist);

/* FkSegPntLen: the point at the signed length len from sp along the
 * segment's line (beyond ep when len exceeds its length). 0, negative for
 * a segment without length asked for |len| > tol (a shorter one gives sp). */
KQPLAT_API int32_t FkSegPntLen(const double sp[3], const double ep[3], double len, double tol,
                               double pnt[3]);

/* FkPntNeaCrvLst: nearest points of pnt on the trimmed curve (dim 3).
 * *lst receives a list (one area; release with EsFreeNeaLst) of num
 * entries, nearest first, every minimum of the distance within tol[0] of
 * the nearest: position pos (1 the trimmed start, 2 its end, 3 inside),
 * the curve parameter, the point and its distance. *dist is the nearest
 * distance, *endflg 1 when the nearest is an end and pnt lies beyond it
 * by more than tol[0]. 0, negative on failure (no list). */
typedef struct FkNeaEnt {
    int32_t pos;
    int32_t rsv;
    double prm;
    double pnt[3];
    double dist;
} FkNeaEnt;
typedef struct FkNeaLst {
    int32_t num;
    FkNeaEnt* entA; /* num entries inside the same area */
} FkNeaLst;
KQPLAT_API int32_t FkPntNeaCrvLst(int32_t dim, const double pnt[3], const ycrvSP* crv,
                                  const double tol[2], double* dist, int32_t* endflg,
                                  FkNeaLst** lst);

/* ---- bounding curves ------------------------------------------------------
 * Both write the curve's own trim block and refresh its box (boxA, min
 * corner then max corner; boxflg 1); the work and trim arguments are
 * accepted and not read. 0, negative on failure (the curve unchanged). */

/* FkCrvTrmAll: the whole range, trim type 1 with tsprm / teprm filled. */
KQPLAT_API int32_t FkCrvTrmAll(ycrvSP* crv, void* work, void* trm);

/* FkCrvTrmRng: trim type 3 with [ts, te] as given (mode not read). te
 * below ts is, on a closed curve, the range across its seam (ts to the
 * end, the start to te) and, on an open one, [te, ts] run backwards.
 * Parameters outside the curve's range are refused (angle curves take any
 * angle). */
KQPLAT_API int32_t FkCrvTrmRng(ycrvSP* crv, int32_t mode, double ts, double te, void* work1,
                               void* work2, void* trm);

/* ---- vectors --------------------------------------------------------------- */

/* FkVecAng: angle from a to b counter-clockwise seen from +Z, in [0, 2π),
 * between their XY projections. 0, 1 when a projection has no length
 * (angle 0), negative for bad arguments. */
KQPLAT_API int32_t FkVecAng(const double a[3], const double b[3], double* ang);

/* FkVecUnit: length and unit vector of vec (dim 2 or 3). 0, 1 for a vector
 * without length (length 0, unit 0), negative for bad arguments. len and
 * uvec may be null. */
KQPLAT_API int32_t FkVecUnit(int32_t dim, const double* vec, double* len, double* uvec);

/* ---- FkLinCrvCre --------------------------------------------------------
 * Line segment from sp to ep (dim 3, or 2 in z = 0), parameterised as every
 * line (t in [0, length]). 0 a curve made (*out, released with EsFreeCrv);
 * -4 the segment has no length (tol is not read); -1 bad
 * arguments; -10 no memory. *out cleared on entry. */
KQPLAT_API int32_t FkLinCrvCre(int32_t dim, const double sp[3], const double ep[3],
                               const double tol[2], ycrvSP** out);

/* ---- FkVecPlnNrm --------------------------------------------------------
 * Unit normal unit(a × b) of the plane of two vectors (dim 3, or 2 with z
 * ignored). 0 done; 1 a vector without length or the two parallel (nrm not
 * written); -1 bad arguments. */
KQPLAT_API int32_t FkVecPlnNrm(int32_t dim, const double a[3], const double b[3],
                               double nrm[3]);

/* ---- FkFcrvItp ----------------------------------------------------------
 * Free-form (kind 4) curve interpolating n points xyz (3 f64 each; dim 2
 * ignores z): a cubic B-spline on the cumulative chord length, tangent-
 * continuous, through every point. a..f are not read; the interpolation is
 * exact, within any tolerance tol. Points repeating their predecessor are
 * passed over. 0 a curve made (*out, released with EsFreeCrv); -1 bad
 * arguments or fewer than two distinct points; -10 no memory. */
KQPLAT_API int32_t FkFcrvItp(int32_t dim, int32_t n, const double* xyz, int32_t a, int32_t b,
                             int32_t c, int32_t d, int32_t e, int32_t f, const double* tol,
                             ycrvSP** out);

/* ---- FkPntNeaSrf --------------------------------------------------------
 * Nearest point of a surface (record or definition) to pnt, over the
 * surface's area: foot parameters uv, foot point and distance. 0 found;
 * negative failure (nothing meaningful written). */
KQPLAT_API int32_t FkPntNeaSrf(const void* srf, const double pnt[3], const double tol[2],
                               double uv[2], double foot[3], double* dist);

/* ---- FkPntNeaSrfLst -----------------------------------------------------
 * The same as a list, nearest first: *lst one area released with
 * EsFreeNeaLst, *dist the distance of its first entry. 0 found; negative
 * failure (*lst null). */
typedef struct FkNeaSrfEnt {
    double uv[2];
    double pnt[3];
    double dist;
} FkNeaSrfEnt;
typedef struct FkNeaSrfLst {
    int32_t num;           /* entries, at least 1 */
    FkNeaSrfEnt ent[1];    /* nearest first */
} FkNeaSrfLst;
KQPLAT_API int32_t FkPntNeaSrfLst(const void* srf, const double pnt[3], const double tol[2],
                                  double* dist, FkNeaSrfLst** lst);

/* ---- FkSrfRowNew / FkSrfRowEval / FkSrfRowFree -----------------------------
 * Evaluation of a surface (record or definition) at fixed u values us[0..nu-1]
 * along rows of constant v: what depends on u alone (angles, directrix
 * points, the u basis of a free-form surface) is worked out once by
 * FkSrfRowNew, what depends on v alone once per row. Every point, partial,
 * unit normal and status a row gives is the one FkSrfEval (nflg 1) gives
 * at (us[i], v), bit for bit.
 * FkSrfRowNew copies us; null on bad arguments (nu < 1, an unknown record)
 * or no memory. Released with FkSrfRowFree (null accepted).
 * FkSrfRowEval: n columns, idx[0..n-1] (idx null: columns 0..n-1), into
 * res[n], nrm[3n] and sts[n] (FkSrfEval's statuses). 0, or negative: bad
 * arguments (nothing written). */
typedef struct FkSrfRow FkSrfRow;
KQPLAT_API FkSrfRow* FkSrfRowNew(const void* def, const double* us, int32_t nu);
KQPLAT_API int32_t FkSrfRowEval(const FkSrfRow* row, double v, int32_t n, const int32_t* idx,
                                FkSrfEvl* res, double* nrm, int32_t* sts);
KQPLAT_API void FkSrfRowFree(FkSrfRow* row);

#ifdef __cplusplus
}
#endif

#endif
