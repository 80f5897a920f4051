// Orders the boundary segments in place into closed chains, following each
// segment's end into the face where the next one starts.
#include "KQglbFltWrk.h"
#include "KQglbMem.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_SRTFFCSG, "KQglbSrtFFcSg"};

// A face has at most one segment starting at each of its 7 start
// positions (-3..-1 vertices, 1..3 sides), so (face, pos) keys the
// segments; a table that breaks this is searched segment by segment.
inline int64_t glbSlot(int32_t fno, int32_t pos) { return int64_t(fno - 1) * 7 + (pos + 3); }

void glbSnap(const char* title, int32_t numSg, const bdSgDt* sg) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("%s", title);
    for (int32_t i = 0; i < numSg; ++i)
        kq::dbgLine("%6d:fno=%6d S:pno=%6d pos=%2d fg=%d E:pno=%6d pos=%2d fg=%d", i + 1,
                    sg[i].fno, sg[i].spno, sg[i].spos, sg[i].sorgfg, sg[i].epno, sg[i].epos,
                    sg[i].eorgfg);
}

// Link key of the end of segment i: the (face, start pos) of the segment
// that must follow it. Negative: no border side round a vertex end.
int32_t glbLinkKey(int32_t facnum, const facInf* fi, int32_t i, const bdSgDt& s, int32_t* kf,
                   int32_t* kp) {
    const int32_t f = s.fno, p = s.epos;
    if (p >= 1) {
        if (p > 3) return SRTFFCSG_LINK;
        const facInf& a = fi[f - 1];
        if (a.sdflg[p - 1] == 1) {
            *kf = f, *kp = p;
        } else {
            *kf = a.adjfA[p - 1], *kp = a.adjsA[p - 1];
        }
        return 0;
    }
    // Round the vertex: at most 6 faces meet at a grid vertex. The key's
    // position is the vertex's index in the face where the border side is
    // found, which need not be its index in the first face.
    int32_t g = f, idx = -p;
    for (int n = 0; n < 6; ++n) {
        if (g < 1 || g > facnum || idx < 1 || idx > 3) break;
        const facInf& a = fi[g - 1];
        kq::dbgLine("%6d:(chk%d)fno=%6d, pos=%2d", i, n + 1, g, -idx);
        if (a.sdflg[idx - 1] == 1) {
            *kf = g, *kp = -idx;
            return 0;
        }
        const int32_t ng = a.adjfA[idx - 1], ns = a.adjsA[idx - 1];
        kq::dbgLine("%6d:(adj%d)fno=%6d, sno=%2d", i, n + 1, ng, ns);
        if (ng == 0) break;
        g = ng;
        idx = ns % 3 + 1;
    }
    return kq::fail(SRTFFCSG_VERTEX, "\n### %s ERROR(%d): facInfSP TABLE Error \n", kDsc.name,
                    SRTFFCSG_VERTEX);
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbSrtFFcSg(int32_t facnum, facInf* facInfSP, int32_t numSg,
                                           bdSgDt* bdSgDtSP) {
    kq::Frame f(kDsc);
    bdSgDt* sg = bdSgDtSP;
    glbSnap("### bdSgDtSP Table snap ###", numSg, sg);
    auto linkErr = [&]() {
        return f.ret(kq::fail(SRTFFCSG_LINK, "\n### %s ERROR(%d): bdSgInfSP TABLE Error \n",
                              kDsc.name, SRTFFCSG_LINK));
    };
    // Where each start key sits now
    // (without room for the keys the search runs segment by segment, with
    // the same result)
    auto whereA = kq::rsAlloc<int32_t>(FLT_TRC_SRTFFCSG, size_t(facnum) * 7, true);
    int32_t* where = whereA.get();
    bool keyed = where != nullptr;
    for (int32_t j = 1; j <= numSg; ++j) {
        const bdSgDt& s = sg[j - 1];
        if (s.fno < 1 || s.fno > facnum || s.spos < -3 || s.spos > 3 || s.spos == 0) return linkErr();
        if (!keyed) continue;
        int32_t& w = where[(glbSlot(s.fno, s.spos))];
        if (w != 0) keyed = false;
        w = j;
    }

    int32_t top = 1;
    for (int32_t i = 1; i <= numSg; ++i) {
        int32_t kf = 0, kp = 0;
        if (int32_t s = glbLinkKey(facnum, facInfSP, i, sg[i - 1], &kf, &kp); s < 0) return f.ret(s);
        kq::dbgLine("%6d:(now)fno=%6d, pos=%2d (lnk)fno=%6d, pos=%2d", i, sg[i - 1].fno,
                    sg[i - 1].epos, kf, kp);
        // The first later segment that starts there
        int32_t j = 0;
        if (keyed) {
            if (kf >= 1 && kf <= facnum && kp >= -3 && kp <= 3 && kp != 0) {
                const int32_t w = where[(glbSlot(kf, kp))];
                if (w > i) j = w;
            }
        } else {
            for (int32_t m = i + 1; m <= numSg && !j; ++m)
                if (sg[m - 1].fno == kf && sg[m - 1].spos == kp) j = m;
        }
        if (j) {
            if (j != i + 1) {
                const bdSgDt t = sg[i];
                sg[i] = sg[j - 1];
                sg[j - 1] = t;
                if (keyed) {
                    where[(glbSlot(sg[i].fno, sg[i].spos))] = i + 1;
                    where[(glbSlot(sg[j - 1].fno, sg[j - 1].spos))] = j;
                }
            }
            kq::dbgLine("%6d Link", j);
            continue;
        }
        // Nothing follows: the chain must close on its first segment
        if (kf == sg[top - 1].fno && kp == sg[top - 1].spos) {
            kq::dbgLine("Top Link");
            kq::dbgLine("          chnNo=%6d", top);
            sg[top - 1].seflg = FSE_FIRST;
            sg[top - 1].seno = i;
            sg[i - 1].seflg = FSE_LAST;
            sg[i - 1].seno = top;
            top = i + 1;
            continue;
        }
        kq::dbgLine("Non Link");
        return linkErr();
    }
    glbSnap("### bdSgDtSP Table snap ###", numSg, sg);
    return f.ret(SRTFFCSG_OK);
}
