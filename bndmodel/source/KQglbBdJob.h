// What the boundary model reads of the job's common data: the settings,
// the flags record and the per-surface extra-offset byte.
#ifndef KQGLB_BD_JOB_H
#define KQGLB_BD_JOB_H

#include "dodad.h"
#include "vadir.h"

namespace kq::bd {

inline const camSet* jobSet() { return KQjobdCommon.camSetSP; }
inline const flgInf* jobFlags() { return jobSet() ? jobSet()->flgInfSP : nullptr; }
inline uint8_t crnFlg() { return jobFlags() ? jobFlags()->crnFlg : 0; }

// The face's byte of the per-surface flag array is 1. The array has no
// length of its own: the byte of an element number beyond the face count
// of its file is not read.
inline bool ofsFlagged(int32_t id) {
    const flgInf* f = jobFlags();
    if (!f || !f->ofsFlgP || id == 0) return false;
    const int32_t el = id & 0xffffff, fd = (id >> 24) & 0xff;
    if (el < 1) return false;
    if (fd >= 1 && fd <= VADIR_MAXFILE && el > KQapixIdTblBuf[fd - 1].facCnt) return false;
    return f->ofsFlgP[el - 1] == 1;
}

}  // namespace kq::bd

#endif
