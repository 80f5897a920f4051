/*
 * Writes a titled dump of one database record to the debug trace, and does nothing unless tracing
 * is on. The record's type decides how its data block is read, and a geometry block must also show
 * its magic word before its slots are printed.
 */
#include <cstdio>

#include "rtsup.h"
#include "vadir.h"
#include "vivor.h"

namespace {

bool glbTracing() {
    if (RsDbgOnFlg != 1) return false;
    const RsTrcFrm* f = RsTrcCurFrm();
    return f && f->level >= 1;
}

}  // namespace

extern "C" KQPLAT_API void VIvorSnpOut(const char* title, const VAdirRec* rec) {
    if (!glbTracing()) return;
    char buf[256];

    // Title and record type; titles pass through as they are (Shift-JIS).
    std::snprintf(buf, sizeof buf, "%.200s", title ? title : "");
    RsDbgLine(buf);
    if (!rec) {
        RsDbgLine("  (null record)");
        return;
    }
    std::snprintf(buf, sizeof buf, "  type = %d", rec->type);
    RsDbgLine(buf);
    if (!rec->data) return;

    // Topology data: its words; geometry data: its slots, four to a line.
    if (rec->type == VADIR_TYP_EDGE) {
        const auto* t = static_cast<const VAdirTopDat*>(rec->data);
        std::snprintf(buf, sizeof buf, "  curve = %d  svtx = %d  evtx = %d", t->crvId, t->svtxId,
                      t->evtxId);
        RsDbgLine(buf);
        return;
    }
    const auto* d = static_cast<const VAdirGeoDat*>(rec->data);
    // Groups and other data blocks reach this point too; without the magic word the slots are not
    // read, and the dump ends after the type.
    if (d->tail.magic != VADIR_GEO_MAGIC) return;
    for (int k = 0; k < VADIR_NSLOT; k += 4) {
        std::snprintf(buf, sizeof buf, "  [%2d] %f %f %f %f", k, d->slot[k], d->slot[k + 1],
                      d->slot[k + 2], d->slot[k + 3]);
        RsDbgLine(buf);
    }
}
