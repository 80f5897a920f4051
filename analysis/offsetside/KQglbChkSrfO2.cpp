// Offset side of every face of a work group relative to the base face.
#include "KQglbAna.h"
#include "KQglbAnaFcCnv.h"
#include "KQglbTrc.h"
#include "dodad.h"
#include "entsup.h"

namespace {
const RsTrcDsc kDsc = {567705, "KQglbChkSrfO2"};

// Members with these undercut flags can be the base face.
enum { kFukkNone = 0, kFukkUnder = 1 };

// Conversion steps to our statuses: base face first, a member's 6 lower.
int32_t glbConvSts(kq::FcStep s, bool member) {
    int32_t b = 0;
    switch (s) {
    case kq::FcStep::GetGeo: b = CHKSRFO2_ERR_BGEO; break;
    case kq::FcStep::InqFacLp: b = CHKSRFO2_ERR_BLOOPS; break;
    case kq::FcStep::AllocCnt: b = CHKSRFO2_ERR_BCNTMEM; break;
    case kq::FcStep::AllocDat: b = CHKSRFO2_ERR_BDATMEM; break;
    case kq::FcStep::GetLop: b = CHKSRFO2_ERR_BGETLOP; break;
    case kq::FcStep::ChgSrf: b = CHKSRFO2_ERR_BCONV; break;
    default: return 0;
    }
    return member ? b + (CHKSRFO2_ERR_MGEO - CHKSRFO2_ERR_BGEO) : b;
}

// Side flag of a face's surface; 0 or a negative status.
int32_t glbSide(int32_t srfid, const double tolA[2], bool member, int32_t* side) {
    ysrfSP* srf = nullptr;
    const kq::FcStep step = kq::anaFaceConv(srfid, tolA, kDsc.trcno, &srf);
    if (step != kq::FcStep::None) return glbConvSts(step, member);
    *side = srf->srfside;
    EsFreeSrf(srf);
    return 0;
}

// Index of the base face, or -1: the largest memKey among members with
// fukkFlg 0, else among those with 1; a later member must be strictly
// larger.
int32_t glbBase(const wgrp* g) {
    int32_t best[2] = {-1, -1};
    for (int32_t i = 0; i < g->memnum; ++i) {
        const wgrpMem& m = g->memA[i];
        if (m.fukkFlg != kFukkNone && m.fukkFlg != kFukkUnder) continue;
        int32_t& b = best[m.fukkFlg];
        if (b < 0 || m.memKey > g->memA[b].memKey) b = i;
    }
    return best[0] >= 0 ? best[0] : best[1];
}

// The member goes against its surface normal exactly when the group's side
// and a differing side flag do not cancel; unknown side flags go against.
uint8_t glbOfsdir(bool side, int32_t bside, int32_t cside) {
    const bool known = (bside == 0 || bside == 1) && (cside == 0 || cside == 1);
    if (!known) return 1;
    return (side != (cside != bside)) ? 1 : 0;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbChkSrfO2(wgrp* grp) {
    kq::Frame f(kDsc);
    auto ret = [&f](int32_t sts) { return f.ret(sts, "\tstatus ="); };
    if (!grp || (grp->memnum > 0 && !grp->memA)) return ret(CHKSRFO2_ERR_ARG);
    const camSet* cs = KQjobdCommon.camSetSP;
    if (!cs || !cs->tolAP) return ret(CHKSRFO2_ERR_ARG);
    const double tolA[2] = {cs->tolAP[0], cs->tolAP[1]};
    auto report = [grp]() {
        for (int32_t i = 0; i < grp->memnum; ++i)
            kq::dbgLine("(%d) fukkFlg=%d ofsdir=%d", i, grp->memA[i].fukkFlg, grp->memA[i].ofsdir);
    };

    // Base face and its side flag
    const int32_t base = glbBase(grp);
    if (base < 0) {
        report();
        return ret(CHKSRFO2_NOBASE);
    }
    int32_t bside = 0;
    if (const int32_t st = glbSide(grp->memA[base].memSrfId, tolA, false, &bside); st < 0) {
        report();
        return ret(st);
    }
    grp->revflg = static_cast<uint8_t>(bside);
    kq::dbgLine("bside:%d", bside);

    // Each member against the base
    const bool side = grp->side != 0;
    int32_t sts = CHKSRFO2_OK;
    for (int32_t i = 0; i < grp->memnum; ++i) {
        wgrpMem& m = grp->memA[i];
        if (i == base) {
            m.ofsdir = side ? 1 : 0;
            continue;
        }
        kq::dbgLine(" chkNo=%d", i);
        int32_t cside = 0;
        if (const int32_t st = glbSide(m.memSrfId, tolA, true, &cside); st < 0) {
            sts = st;
            break;
        }
        kq::dbgLine("  cside:%d", cside);
        m.ofsdir = glbOfsdir(side, bside, cside);
    }
    report();
    return ret(sts);
}
