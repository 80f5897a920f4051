/* Entity library stand-in, drawing and composite members: entity headers
 * of curves and point records, their creation in the host's drawing, and
 * the member surfaces of a composite.
 *
 * Nothing is drawn: every created entity is recorded with its attributes
 * and geometry so that a test can count and inspect them. Headers and
 * point records are tracked by the stand-in and released at EsDrwReset
 * (their users never release them); a header does not own its curve. */
#ifndef KQ_PLATFORM_ESDRW_H
#define KQ_PLATFORM_ESDRW_H

#include <stdint.h>

#include "fk.h"
#include "kqplat_api.h"
#include "vadir.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Entity kinds of the headers. */
enum { ES_KIND_CURVE = 0x21, ES_KIND_POINT = 0x11 };

/* Entity header of a curve: the curve and the writable attributes. */
typedef struct EsCrvHdr {
    ycrvSP* crv;
    int32_t style1;  /* line style */
    int32_t style2;  /* line width */
    int32_t kind;    /* ES_KIND_CURVE */
    int32_t colour;
} EsCrvHdr;

/* Point record: coordinates and the writable attributes. */
typedef struct EsPntRec {
    double pnt[3];
    int32_t style1;
    int32_t style2;
    int32_t kind;    /* ES_KIND_POINT */
    int32_t colour;
} EsPntRec;

/* A new header for crv (attributes 0), or null (no memory, or a fault). */
KQPLAT_API EsCrvHdr* EsCrvHdrNew(ycrvSP* crv);
/* Creates the curve entity; *out1 and *out2 receive its entity number.
 * 0 done; -1 a null header or curve; a fault's status. a..e not read. */
KQPLAT_API int32_t EsDrwCrvCre(EsCrvHdr* hdr, int32_t a, int32_t b, int32_t c, int32_t d,
                               int32_t e, int32_t* out1, int32_t* out2);
/* A new point record (all 0), or null. */
KQPLAT_API EsPntRec* EsPntRecNew(void);
/* Creates the point entity; *out its entity number. 0 done; -1 a null
 * record; a fault's status. */
KQPLAT_API int32_t EsDrwPntCre(EsPntRec* rec, int32_t a, int32_t b, int32_t c, int32_t d,
                               int32_t e, int32_t* out);

/* Member surfaces of a composite (entry from DOzurInqCmp): *n entries in
 * *ents, an area of DOZUR_OWNER released with RsMemFree (null with n 0).
 * Outputs cleared on entry. -1 null outputs; -2 an entry that names no
 * composite; -3 no memory. */
KQPLAT_API int32_t EsInqCmpSrf(const VAdirCmpEnt* cmp, int32_t* n, VAdirCmpEnt** ents);

/* ---- the record of created entities (tests) ---- */
typedef struct EsDrwEnt {
    int32_t what;      /* 1 curve, 2 point */
    int32_t id;        /* entity number, from 1 */
    int32_t kind;      /* attributes as set */
    int32_t colour;
    int32_t style1;
    int32_t style2;
    int32_t crvkind;   /* curves: FK_CRV_... */
    double sp[3];      /* curves: start and end of the trimmed curve */
    double ep[3];
    double cen[3];     /* circles: centre, radius, plane normal X × Y, */
    double rad;        /* swept angle (end minus start parameter) */
    double nrm[3];
    double sweep;
    double pnt[3];     /* points */
} EsDrwEnt;

KQPLAT_API int32_t EsDrwCount(void);
KQPLAT_API const EsDrwEnt* EsDrwGet(int32_t i);
/* Forgets the record and releases every header and point record made. */
KQPLAT_API void EsDrwReset(void);
/* Headers and point records made and not yet released by a reset. */
KQPLAT_API int32_t EsDrwLive(void);

#ifdef __cplusplus
}
#endif

#endif
