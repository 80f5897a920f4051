/* Drawing library stand-in for tool paths and markers: paths and their
 * elements created in the host's drawing, and markers at points.
 *
 * Nothing is shown: the drawing keeps copies of what it is given, and
 * every marker is recorded, so that a test can read them back. Released
 * at VkReset. */
#ifndef KQ_PLATFORM_VK_H
#define KQ_PLATFORM_VK_H

#include <stdint.h>

#include "kqplat_api.h"
#include "pb.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { VK_ERR_ARG = -1, VK_ERR_PATH = -2 /* no such path in the drawing */ };

/* Creates the path in the drawing (a copy of the record); *pathId its
 * id, from 1. a..d not read. */
KQPLAT_API int32_t VkPathCre(int32_t a, int32_t b, int32_t c, const PbPath* path, int32_t d,
                             int32_t* pathId);
/* Adds a copy of the element (its hdr.npnt points) to the path; *elmId
 * its number in the path, from 1. */
KQPLAT_API int32_t VkElmAdd(const int32_t* pathId, const PbElm* elm, int32_t a, int32_t* elmId);
/* Replaces the drawing's copy of the path record. */
KQPLAT_API int32_t VkPathUpd(int32_t a, int32_t b, int32_t c, const int32_t* pathId,
                             const PbPath* path, int32_t d);
/* A marker of the given kind and size at pnt. a..e and f not read; 0. */
KQPLAT_API int32_t VkMarkShow(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                              int32_t kind, int32_t size, int32_t f, const double pnt[3]);

/* ---- tests ---- */
typedef struct VkMark {
    int32_t kind;
    int32_t size;
    double pnt[3];
} VkMark;
KQPLAT_API int32_t VkMarkCount(void);
KQPLAT_API const VkMark* VkMarkGet(int32_t i);
/* Paths in the drawing; the i-th path's record (as last created or
 * updated), its element count and its j-th element (points inside). */
KQPLAT_API int32_t VkPathCount(void);
KQPLAT_API const PbPath* VkPathGet(int32_t i);
KQPLAT_API int32_t VkElmCount(int32_t i);
KQPLAT_API const PbElm* VkElmGet(int32_t i, int32_t j);
KQPLAT_API void VkReset(void);

#ifdef __cplusplus
}
#endif

#endif
