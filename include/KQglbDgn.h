/* Degeneracy record of a kernel surface: which sides of the parameter area
 * collapse to a point (cone apex, sphere poles, revolution profiles that
 * touch the axis, free-form patches with a collapsed row), where, and the
 * pole point of each collapsed side. The kernel keeps one behind the
 * definition of every surface of revolution, cone, sphere and free-form
 * surface; the surface model reads it field by field. */
#ifndef KQGLB_DGN_H
#define KQGLB_DGN_H

#include <stdint.h>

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

#endif
