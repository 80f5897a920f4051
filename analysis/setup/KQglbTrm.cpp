#include "KQglbAna.h"
#include "KQglbAnaWrk.h"
#include "KQglbTrc.h"

namespace {

const RsTrcDsc kDsc = {75602, "KQglbTrm"};

}  // namespace

// Without a block (no set-up, or a second tear-down) only the arena is
// released.
extern "C" KQGLB_API void KQglbTrm(void) {
    kq::Frame f(kDsc);
    if (kq::gPhnWrk) {
        if (kq::gPhnWrk->wbFacCap > 0) kq::anaWrkBufFree(kq::gPhnWrk);
        RsMemFree(kq::gPhnWrk);
        kq::gPhnWrk = nullptr;
    }
    kq::anaArenaFreeAll();
}
