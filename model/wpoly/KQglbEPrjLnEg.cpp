// The crossing of a polyline segment with the mesh edges that leave its
// start: every candidate is tried in the parameter plane and in space, and
// one candidate and one of its two results is taken by a fixed rule.
#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77809, "KQglbEPrjLnEg"};

namespace txt = kq::txt;
}  // namespace

extern "C" KQGLB_API int32_t KQglbEPrjLnEg(mshRec* mesh, etmpPnt* sp, etmpPnt* ep,
                                           int32_t fcdatnum, mshEdg* cand, double* prjtolA,
                                           double pnttol, crsPnt* out) {
    kq::Frame f(kDsc);
    if (!out) return f.ret(EPRJLNEG_NONE);
    out->dgnflg = out->toptyp = out->crstyp = out->sonflg = 0;
    out->topid = 0;
    if (!mesh || !sp || !ep || !prjtolA || (!cand && fcdatnum > 0)) return f.ret(EPRJLNEG_NONE);

    // Scan the candidates. prev2 is the plane type of the last accepted
    // candidate, use3 the space type to deliver (0: the plane result).
    int32_t prev2 = 0, use3 = 0, phase = 0, seen = 0, chosen = -1;
    crsPnt best2{}, best3{};
    for (int32_t i = 0; i < fcdatnum; ++i) {
        if (cand[i].facno == 0) continue;
        crsPnt r2{}, r3{};
        if (KQglbEPrjInt2(mesh, sp, ep, &cand[i], prjtolA, pnttol, &r2) < 0)
            return f.ret(EPRJLNEG_INT2);
        if (KQglbEPrjInt3(mesh, sp, ep, &cand[i], prjtolA, pnttol, &r3) < 0)
            return f.ret(EPRJLNEG_INT3);
        int32_t c2 = r2.crstyp, c3 = r3.crstyp, s3 = r3.sonflg;
        if (c2 == 0 && c3 == 0) continue;
        if (c2 != 0 && c3 != 0) {
            if (prev2 != 0 && use3 != 0) continue;
            phase = 1;
        } else {
            if (phase == 2 || seen == 2) continue;
            if (!((s3 == 1 && use3 == 0) || (s3 == 0 && prev2 == 0))) continue;
        }
        // Accepted.
        prev2 = c2;
        use3 = (c2 == c3 || (c2 == 0 && s3 == 1)) ? c3 : 0;
        if (s3 == 1) seen = 2;
        chosen = i;
        best2 = r2;
        best3 = r3;
        if (phase == 1) {
            phase = 2;
            if (use3 != 0) break;
        } else if (phase == 2) {
            if (use3 != 0) break;
        }
    }
    kq::dbgLine("trcnum:%d trctyp2:%d trctyp3:%d", chosen + 1, prev2, use3);
    if (chosen < 0) return f.ret(EPRJLNEG_NONE);

    // The chosen result. A candidate taken for its space crossing alone has
    // no plane record to deliver: its space record is the crossing found.
    *out = (use3 != 0 || best2.crstyp == 0) ? best3 : best2;
    kq::dbgLine(txt::kTxtCrsPnt, out->pntA[0], out->pntA[1], out->pntA[2], out->uvA[0],
                out->uvA[1]);
    kq::dbgLine(txt::kTxtCrsTyp, out->crstyp, out->toptyp, out->topid, out->dgnflg);
    return f.ret(EPRJLNEG_OK);
}
