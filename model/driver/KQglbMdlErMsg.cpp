// The "Surface Modeling" message of a surface-model builder status.
#include <cstdio>

#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77819, "KQglbMdlErMsg"};
}  // namespace

extern "C" KQGLB_API int32_t KQglbMdlErMsg(int32_t status, int32_t SrfID, int32_t cadId) {
    kq::Frame f(kDsc);
    if (status == NMDLSRF_OK) return f.ret(0);

    // Warnings leave the model in use; every error skips the surface
    const char* detail = nullptr;
    bool warn = true;
    switch (status) {
        case NMDLSRF_SMALL: detail = "    >>> Small Surface (Skiped)\n"; warn = false; break;
        case NMDLSRF_REVNRM: detail = "    >>> Reverse Normal Vector (Repaired)\n"; break;
        case NMDLSRF_BADNRM: detail = "    >>> Bad Normal Vector\n"; break;
        case NMDLSRF_RETRY:
            detail = "    >>> Output Memoly Allocation Error (Adjust Tolerance)\n";
            break;
        case NMDLSRF_MESHCAP:
            detail = "    >>> Not Enough Division Surface (Adjust Division Number)\n";
            break;
        case NMDLSRF_NOMEM:
        case NMDLSRF_VTXFAIL:
            detail = "    >>> Output Memoly Allocation Error (Skiped)\n";
            warn = false;
            break;
        default: warn = false; break;
    }

    // Head and ids on one line, then the detail line
    std::printf(warn ? "### WARNING : Surface Modeling " : "### ERROR   : Surface Modeling ");
    std::printf(" db=%8.8x file=%8.8d ###\n", static_cast<unsigned>(cadId), SrfID);
    if (detail)
        std::printf("%s", detail);
    else
        std::printf("    >>> Internal Error Status = %d (Skiped)\n", status);
    std::fflush(stdout);
    return f.ret(warn ? 0 : 1);
}
