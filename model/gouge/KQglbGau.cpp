#include "KQglbGau.h"

namespace kq {
int32_t gauKeepFlg = 0;
int32_t gauSrfId = 0;
}  // namespace kq
