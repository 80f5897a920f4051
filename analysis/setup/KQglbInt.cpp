#include "KQglbAna.h"
#include "KQglbAnaWrk.h"
#include "KQglbTrc.h"

namespace {

const RsTrcDsc kDsc = {75601, "KQglbInt"};

}  // namespace

// A second set-up without tear-down releases what the first one made, so
// that neither the block, its buffers nor the arena leak.
extern "C" KQGLB_API void KQglbInt(void) {
    kq::Frame f(kDsc);
    kq::anaBlockFree();
    kq::anaArenaFreeAll();
    kq::gPhnWrk = static_cast<phnWrk*>(RsMemCAlloc(kq::kOwnBlock, sizeof(phnWrk)));
}
