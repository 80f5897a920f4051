// Trace dump of the stations while debugging.
#include "KQglbBdInt.h"

// Prints the optional title, then every station's section through KQglbBdPlySnp, numbered from 1;
// the result is 0 whether or not anything was printed.
extern "C" int32_t KQglbBdItpSnp(const char* title, itphdrSP* hdr) {
    if (!kq::dbgOn()) return 0;
    if (title) kq::dbgLine("%s", title);
    if (!hdr || !hdr->itpLinSP) return 0;
    for (int32_t k = 1; k <= hdr->itpnum; ++k) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "##### ItpLin_No = %d #####", k);
        KQglbBdPlySnp(buf, BD_LIN_ITP, &hdr->itpLinSP[k - 1]);
    }
    return 0;
}
