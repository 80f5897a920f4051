// Initial patch rows of a kernel surface: the patch record, by kind.
#include "KQglbMdl.h"
#include "KQglbSjis.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
// Checks the surface, takes a zeroed record from the pool and has the function for the surface's
// kind fill in its U and V parameter rows, then traces them. The caller's pointer is cleared early
// and set only once that function has succeeded, so a failure after the clearing leaves it null.
const RsTrcDsc kDsc = {77725, "KQglbNInPcCre"};

// A row to the trace, five values a line.
void glbRowSnp(const char* head, int32_t n, const double* row) {
    kq::dbgLine("%s", head);
    if (!row) return;
    for (int32_t i = 0; i < n; i += 5) {
        if (!kq::dbgOn()) continue;
        char buf[128];
        int len = std::snprintf(buf, sizeof buf, "  ");
        // With n = 7 the first line holds values 0 to 4 and the second 5 and 6.
        for (int32_t k = i; k < n && k < i + 5; ++k)
            len += std::snprintf(buf + len, sizeof buf - len, " %12.6f", row[k]);
        kq::dbgLine("%s", buf);
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbNInPcCre(RsPool* pool, ysrfSP* srf, int32_t OfsDir,
                                           double OfsVal, double* tolA, double* prmtolA,
                                           double chktol, double plytol, pcRec** out) {
    kq::Frame f(kDsc);
    kq::dbgLine("ofsdir:%d ofsval:%f\n", OfsDir, OfsVal);
    if (!out) return f.ret(NINPCCRE_KIND);
    *out = nullptr;
    if (!srf || !srf->bsrf_p) return f.ret(NINPCCRE_KIND);
    const int32_t kind = srf->bsrf_p->kind;
    // The default case below does not test the kind, so this range check is what keeps foreign
    // kinds from the free-form function.
    if (kind < FK_SRF_PLANE || kind > FK_SRF_BSPL) return f.ret(NINPCCRE_KIND);

    // The record, zero-filled so that a direction without a row has count 0
    auto* pc = static_cast<pcRec*>(pool ? RsPoolCAlloc(pool, sizeof(pcRec)) : nullptr);
    // A null pool also ends here, reported as out of memory.
    if (!pc) return f.ret(NINPCCRE_NOMEM);

    // Rows by kind; a kind function's own failure is reported by kind
    int32_t st = 0, err = 0;
    switch (kind) {
        case FK_SRF_PLANE:
            st = KQglbNInPcPln(pool, srf, OfsDir, OfsVal, tolA, prmtolA, chktol, pc);
            err = NINPCCRE_PLANE;
            break;
        case FK_SRF_TABCYL:
            st = KQglbNInPcTbc(pool, srf, OfsDir, OfsVal, tolA, prmtolA, chktol, plytol, pc);
            err = NINPCCRE_TABCYL;
            break;
        case FK_SRF_REVOL:
            st = KQglbNInPcRvl(pool, srf, OfsDir, OfsVal, tolA, prmtolA, chktol, plytol, pc);
            err = NINPCCRE_REVOL;
            break;
        case FK_SRF_CYL:
            st = KQglbNInPcCyl(pool, srf, OfsDir, OfsVal, tolA, prmtolA, chktol, plytol, pc);
            err = NINPCCRE_CYL;
            break;
        case FK_SRF_CONE:
            st = KQglbNInPcCon(pool, srf, OfsDir, OfsVal, tolA, prmtolA, chktol, plytol, pc);
            err = NINPCCRE_CONE;
            break;
        case FK_SRF_SPHERE:
            st = KQglbNInPcSph(pool, srf, OfsDir, OfsVal, tolA, prmtolA, chktol, plytol, pc);
            err = NINPCCRE_SPHERE;
            break;
        default:
            // No plytol here, nor for the plane: their rows are copied parameters, with no arc to
            // divide.
            st = KQglbNInPcFsf(pool, srf, OfsDir, OfsVal, tolA, prmtolA, chktol, pc);
            err = NINPCCRE_BSPL;
            break;
    }
    // Lack of memory keeps its own code whatever the kind; any other failure, such as NINPC_ONAXIS
    // from a revolution, becomes the kind's code.
    if (st == NINPC_NOMEM) return f.ret(NINPCCRE_NOMEM);
    if (st != NINPC_OK) return f.ret(err);

    // Trace of the rows
    kq::dbgLine(kq::sjis::kPcHed, pc->unum, pc->vnum);
    // The count is of intervals, so a row holds one value more: a plane has unum 1 and two values.
    // A missing row passes 0 and prints its heading alone.
    glbRowSnp(kq::sjis::kPcURow, pc->uprmSP ? pc->unum + 1 : 0, pc->uprmSP);
    glbRowSnp(kq::sjis::kPcVRow, pc->vprmSP ? pc->vnum + 1 : 0, pc->vprmSP);

    *out = pc;
    return f.ret(NINPCCRE_OK);
}
