// Process-wide gouge state shared by the surface-model builder and its
// gouge judgment: whether the judgment kept a gouge section in the current
// build, and the surface it reports. Unlocked: surface-model builds run on
// one thread at a time.
#ifndef KQGLB_MODEL_GAU_H
#define KQGLB_MODEL_GAU_H

#include <cstdint>

namespace kq {
extern int32_t gauKeepFlg;
extern int32_t gauSrfId;
}  // namespace kq

#endif
