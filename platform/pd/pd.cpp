// Trace prints of path and element records.
#include <cstdarg>
#include <cstdio>

#include "pd.h"
#include "pffault.h"
#include "rtsup.h"

namespace {

// Only the value 1 switches tracing on, and a thread with no current frame prints nothing.
bool tracing() {
    if (RsDbgOnFlg != 1) return false;
    const RsTrcFrm* f = RsTrcCurFrm();
    return f && f->level >= 1;
}

void line(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void line(const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    // Text beyond 255 characters is cut, so a long label loses its tail.
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    RsDbgLine(buf);
}

}  // namespace

extern "C" KQPLAT_API int32_t PdPathDump(uint32_t owner, const char* label, const PbPath* path,
                                         int32_t a) {
    (void)owner, (void)a;
    int32_t sts = 0;
    // Asked before the tracing test, so faults fire and calls are counted even when nothing would
    // be printed.
    if (PfFault("PdPathDump", 0, &sts)) return sts;
    if (!tracing()) return 0;
    line("%s", label ? label : "");
    if (!path) {
        line("  (null)");
        return 0;
    }
    // The precision stops the read at 32 bytes, even if the name fills its array without a
    // terminator.
    line("  name [%.*s] kind %d nelt %d npnt %d", PB_NAME_LEN, path->name, path->kind, path->nelt,
         path->npnt);
    line("  box %g %g %g / %g %g %g", path->boxMin[0], path->boxMin[1], path->boxMin[2],
         path->boxMax[0], path->boxMax[1], path->boxMax[2]);
    line("  set %g %d (%g %g %g) %d", path->set.rval, path->set.ival, path->set.dir[0],
         path->set.dir[1], path->set.dir[2], path->set.ival2);
    return 0;
}

extern "C" KQPLAT_API int32_t PdElmDump(uint32_t owner, const char* label, const PbElm* elm) {
    (void)owner;
    int32_t sts = 0;
    if (PfFault("PdElmDump", 0, &sts)) return sts;
    if (!tracing()) return 0;
    line("%s", label ? label : "");
    if (!elm) {
        line("  (null)");
        return 0;
    }
    line("  npnt %d dir (%g %g %g)", elm->hdr.npnt, elm->hdr.dir[0], elm->hdr.dir[1],
         elm->hdr.dir[2]);
    line("  box %g %g %g / %g %g %g", elm->boxMin[0], elm->boxMin[1], elm->boxMin[2],
         elm->boxMax[0], elm->boxMax[1], elm->boxMax[2]);
    // Both the header's count and the capacity bound the loop: npnt 5 with cap 3 prints three
    // points, and a null pnt prints none. The flag word shows one hex digit per field, so an arc
    // centre alone reads 01000000.
    for (int32_t i = 0; elm->pnt && i < elm->hdr.npnt && i < elm->cap; ++i)
        line("  %g %g %g %08x", elm->pnt[i].x, elm->pnt[i].y, elm->pnt[i].z, elm->pnt[i].flag);
    return 0;
}
