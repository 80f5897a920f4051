// Second step of the linking: lines sharing nothing as outlines, the
// union ranges of every other line, and one joint point per contact group.
#include "KQglbLnkWrk.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_GETFARUN, "KQglbGetFArUn"};

// Joins the members of group g into one contact point between the two
// lines left when the lines the members share cancel out. 0 built, 1
// nothing to join, -1 the members do not chain. A chain that closes on
// itself (its two ends on one line) is set aside and the members not yet
// used are joined instead.
int32_t glbJntFTp(int32_t g, int32_t numTPt, tPt* tPtSP, tPt* joint) {
    for (;;) {
        int32_t first = -1, cnt = 0;
        for (int32_t i = 0; i < numTPt; ++i)
            if (tPtSP[i].grpNo == g) {
                if (first < 0) first = i;
                ++cnt;
            }
        if (first < 0) {
            kq::dbgLine("None element");
            return 1;
        }
        if (cnt < 2) {
            kq::dbgLine("None target");
            return 1;
        }
        *joint = tPtSP[first];
        tPtSP[first].grpNo = -g;
        int32_t joined = 1;
        bool closed = false;
        while (!closed) {
            int32_t hit = -1, jh = 0, mh = 0;
            for (int32_t i = 0; i < numTPt && hit < 0; ++i) {
                if (tPtSP[i].grpNo != g) continue;
                static constexpr int32_t kTry[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
                for (const auto& t : kTry)
                    if (joint->h[t[0]].lnNo == tPtSP[i].h[t[1]].lnNo) {
                        hit = i, jh = t[0], mh = t[1];
                        break;
                    }
            }
            if (hit < 0) {
                kq::dbgLine("%3d:joint Error", g);
                return -1;
            }
            joint->h[jh] = tPtSP[hit].h[1 - mh];
            if (joint->h[1].lnNo < joint->h[0].lnNo) {
                const tPtHalf t = joint->h[0];
                joint->h[0] = joint->h[1];
                joint->h[1] = t;
            }
            tPtSP[hit].grpNo = -g;
            ++joined;
            if (joint->h[0].lnNo == joint->h[1].lnNo) closed = true;
            else if (joined == cnt) return 0;
        }
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbGetFArUn(int32_t numSrfLn, srfLn* srfLnSP, duRgMng* duRgMngSP,
                                           int32_t numGrp, unRgMng** unRgMngSP, int32_t* numTPtP,
                                           tPt** tPtSP, int32_t* numAreaLnP, lnInf** areaLnSP) {
    kq::Frame f(kDsc);
    *unRgMngSP = nullptr;
    auto* mgr = static_cast<unRgMng*>(RsMemAlloc(FLT_TRC_GETFARUN, sizeof(unRgMng) * size_t(numSrfLn)));
    if (!mgr)
        return f.ret(kq::fail(FARUN_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                              FARUN_NOMEM));
    *unRgMngSP = mgr;
    for (int32_t i = 0; i < numSrfLn; ++i) mgr[i] = unRgMng{0, 0, nullptr};
    int32_t alcTp = *numTPtP, alcLn = *numAreaLnP, sts = FARUN_OK;
    // Lines sharing nothing are outlines as they are.
    for (int32_t i = 0; i < numSrfLn && sts == FARUN_OK; ++i) {
        const duRgMng& d = duRgMngSP[i];
        if (d.flag != DURG_PROCESSED) continue;
        if (d.numRng > 0) {
            mgr[i].flag = 1;
            kq::dbgLine("%3d:Process In", i + 1);
            continue;
        }
        if (d.numRng != 0) continue;
        sts = kq::flt::copyLine(srfLnSP, i, &alcLn, numAreaLnP, areaLnSP, kDsc.name);
    }
    // Union ranges: from one shared range's end to the next one's start
    for (int32_t i = 0; i < numSrfLn && sts == FARUN_OK; ++i) {
        if (!mgr[i].flag) continue;
        const int32_t n = duRgMngSP[i].numRng;
        const rng* D = duRgMngSP[i].rngSP;
        auto* u = static_cast<rng*>(RsMemAlloc(FLT_TRC_GETFARUN, sizeof(rng) * size_t(n)));
        if (!u) {
            sts = kq::fail(FARUN_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name, FARUN_NOMEM);
            break;
        }
        mgr[i].rngSP = u;
        mgr[i].numRng = n;
        for (int32_t k = 0; k < n; ++k) {
            u[k].sTpNo = D[k == 0 ? n - 1 : k - 1].eTpNo;
            u[k].eTpNo = D[k].sTpNo;
            u[k].flag = (*tPtSP)[u[k].sTpNo - 1].flag != TPT_OK || (*tPtSP)[u[k].eTpNo - 1].flag != TPT_OK
                            ? RNG_NEVER
                            : RNG_FREE;
        }
    }
    // One joint point per group
    for (int32_t g = 1; g <= numGrp && sts == FARUN_OK; ++g) {
        tPt joint{};
        const int32_t r = glbJntFTp(g, *numTPtP, *tPtSP, &joint);
        if (r < 0) {
            sts = kq::fail(FARUN_TABLE, "\n### %s ERROR(%d): KUKAN TANTEN TABLE Error \n", kDsc.name,
                           FARUN_TABLE);
            break;
        }
        int32_t ent = 0;
        if (r == 0) {
            if (KQglbPutFTp(&joint, &alcTp, numTPtP, tPtSP) < 0) {
                sts = kq::fail(FARUN_PUTTP, "\n### %s ERROR(%d): KQglbPutFTp Error (%d)\n", kDsc.name,
                               FARUN_PUTTP, FLTPUT_NOMEM);
                break;
            }
            ent = *numTPtP;
        }
        for (int32_t i = 0; i < numSrfLn; ++i) {
            if (!mgr[i].flag) continue;
            for (int32_t k = 0; k < mgr[i].numRng; ++k) {
                rng& u = mgr[i].rngSP[k];
                if ((*tPtSP)[u.sTpNo - 1].grpNo == -g) {
                    kq::dbgLine("gNo=%3d:lnNo=%3d rgNo=%3d(S) %3d entNo=%3d", g, i + 1, k + 1, u.sTpNo, ent);
                    if (ent) u.sTpNo = ent;
                    else u.flag = RNG_NEVER;
                }
                if ((*tPtSP)[u.eTpNo - 1].grpNo == -g) {
                    kq::dbgLine("gNo=%3d:lnNo=%3d rgNo=%3d(E) %3d entNo=%3d", g, i + 1, k + 1, u.eTpNo, ent);
                    if (ent) u.eTpNo = ent;
                    else u.flag = RNG_NEVER;
                }
            }
        }
    }
    if (sts == FARUN_OK && (!kq::flt::shrink(tPtSP, alcTp, *numTPtP) ||
                            !kq::flt::shrink(areaLnSP, alcLn, *numAreaLnP)))
        sts = kq::fail(FARUN_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name, FARUN_NOMEM);
    if (sts != FARUN_OK) kq::flt::dropMgrs(unRgMngSP, numSrfLn);
    return f.ret(sts);
}
