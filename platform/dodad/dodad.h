/* Common-data library stand-in: the common data block of the current CAM
 * job, KQjobdCommon, and the records it points at. The host (and tests)
 * fill the records; the library reads them and never writes them.
 *
 * Layouts are the 32-bit ones (offsets in the comments); reserved bytes
 * stand for fields of the job that the library does not read. */
#ifndef KQ_PLATFORM_DODAD_H
#define KQ_PLATFORM_DODAD_H

#include <stdint.h>

#include "kqplat_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The stored outer-edge result is a record of the library that reads the
 * block; the block only points at it. */
struct OutEdg;

/* Flags record: fdNo 0x00, crnFlg 0x04, ofsFlgP 0x0c, pinFlgP 0x10. */
typedef struct flgInf {
    int32_t fdNo;       /* 1-based model file number (row of the id table) */
    uint8_t crnFlg;     /* corner flag of the boundary model */
    uint8_t rsv0[7];
    uint8_t* ofsFlgP;   /* per-surface byte at (id & 0xffffff) - 1; 1 takes addOfsVal; may be null */
    uint8_t* pinFlgP;   /* per-boundary-line bytes; may be null */
} flgInf;

/* Settings record: tolAP 0x04, flgInfSP 0x10, outEdgSP 0x14, gauChkLen 0x40,
 * gauChkAng 0x48, gauDelWid 0x58, rcalR 0x60, rcalT 0x68, addOfsVal 0x80,
 * pinRratio 0x88. */
typedef struct camSet {
    uint8_t rsv0[4];
    double* tolAP;        /* 0x04: job tolerance pair {distance, angle} */
    uint8_t rsv1[8];
    flgInf* flgInfSP;     /* 0x10 */
    struct OutEdg* outEdgSP; /* 0x14: stored outer-edge result, may be null */
    uint8_t rsv2[40];
    double gauChkLen;     /* 0x40: gouge-check length */
    double gauChkAng;     /* 0x48: gouge-check angle */
    double rsv3;
    double gauDelWid;     /* 0x58: gouge-removal width */
    double rcalR;         /* 0x60: pin radius base, first term */
    double rcalT;         /* 0x68: pin radius base, second term */
    double rsv4[2];
    double addOfsVal;     /* 0x80: extra offset of flagged surfaces, used above 0.01 */
    double pinRratio;     /* 0x88: pin radius ratio */
} camSet;

/* Work-group member, 80 bytes: memKey 0x28, memSrfId 0x30, fukkFlg 0x48,
 * ofsdir 0x49. Groups and members share one record layout. */
typedef struct wgrpMem {
    uint8_t rsv0[40];
    double memKey;        /* 0x28 */
    int32_t memSrfId;     /* 0x30: face id */
    uint8_t rsv1[20];
    uint8_t fukkFlg;      /* 0x48 */
    uint8_t ofsdir;       /* 0x49 */
    uint8_t rsv2[6];
} wgrpMem;

/* Work group, 80 bytes: memnum 0x30, memA 0x34, side 0x48, revflg 0x49. */
typedef struct wgrp {
    uint8_t rsv0[40];
    double key;           /* 0x28 */
    int32_t memnum;       /* 0x30 */
    wgrpMem* memA;        /* 0x34: memnum members */
    uint8_t rsv1[16];
    uint8_t side;         /* 0x48: offset side of the group */
    uint8_t revflg;       /* 0x49 */
    uint8_t rsv2[6];
} wgrp;

/* Work-group table: nwgrp 0x30, wgrpA 0x34. */
typedef struct wgrpTbl {
    uint8_t rsv0[48];
    int32_t nwgrp;        /* 0x30 */
    wgrp* wgrpA;          /* 0x34 */
} wgrpTbl;

/* Z-level list: nzlv 0x00, zlvA 0x38. */
typedef struct zlvLst {
    int32_t nzlv;         /* 0x00 */
    uint8_t rsv0[52];
    double* zlvA;         /* 0x38: nzlv Z values */
} zlvLst;

/* The block: camSetSP 0x04, wgrpTblSP 0x10, zlvLstSP 0x24. */
typedef struct KQjobdCommonBlk {
    uint8_t rsv0[4];
    camSet* camSetSP;     /* 0x04 */
    uint8_t rsv1[8];
    wgrpTbl* wgrpTblSP;   /* 0x10 */
    uint8_t rsv2[16];
    zlvLst* zlvLstSP;     /* 0x24: may be null */
    uint8_t rsv3[24];
} KQjobdCommonBlk;

extern KQPLAT_API KQjobdCommonBlk KQjobdCommon;

#ifdef __cplusplus
}
#endif

#endif
