#include "KQglbAna.h"
#include "KQglbAnaWrk.h"
#include "KQglbTrc.h"

namespace {

const RsTrcDsc kDsc = {75602, "KQglbTrm"};

}  // namespace

// Without a block (no set-up, or a second tear-down) only the arena is
// released; buffers never made (or released after a failed triangulation)
// are null and cost nothing.
extern "C" KQGLB_API void KQglbTrm(void) {
    kq::Frame f(kDsc);
    kq::anaBlockFree();
    kq::anaArenaFreeAll();
}
