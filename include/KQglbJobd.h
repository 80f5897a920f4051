/* Common data block of the current CAM job: the records the host fills and
 * the library reads (never writes). The block itself, KQjobdCommon, and
 * its records belong to the common-data library (dodad.h, where their
 * 32-bit layouts are given); the outer-edge result a settings record
 * points at is this library's (KQglbOutEdg.h). */
#ifndef KQGLB_JOBD_H
#define KQGLB_JOBD_H

#include "KQglbOutEdg.h"
#include "dodad.h"

#endif
