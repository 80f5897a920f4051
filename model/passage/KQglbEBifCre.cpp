// Boundary-line records of polyline 3: one per run of consecutive points
// of one boundary line.
#include "KQglbEGau.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77805, "KQglbEBifCre"};

// Walks the points and closes a record wherever the line changes or a
// loop closes. False when the runs need more records than room holds.
bool glbRuns(const etmpPly* ply, mdlBln* blnA, int32_t room, int32_t* count) {
    int32_t cur = 0, cnt = 0, rem = 0;
    bool haveId = false;
    for (int32_t k = 1; k <= ply->pntnum; ++k) {
        const etmpPnt& p = ply->tpntSP[k - 1];
        if (cur >= room) return false;
        mdlBln& r = blnA[cur];
        if (p.seflg == 1) {
            r.bndid = p.bndid;
            r.spno = r.epno = k;
            rem = p.bndid;
            haveId = true;
        } else if (p.seflg == 2) {
            r.epno = k;
            ++cnt;
            ++cur;
        } else if (haveId && p.bndid == rem) {
            r.epno = k;
        } else if (!haveId) {
            // A polyline that does not open with a loop start: the run
            // starts at its first point.
            r.bndid = p.bndid;
            r.spno = r.epno = k;
            rem = p.bndid;
            haveId = true;
        } else {
            // The joint point ends this run and starts the next one.
            r.epno = k;
            ++cnt;
            ++cur;
            if (cur >= room) return false;
            mdlBln& nr = blnA[cur];
            nr.bndid = p.bndid;
            nr.spno = nr.epno = k;
            rem = p.bndid;
        }
    }
    *count = cnt;
    return true;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbEBifCre(RsPool* pool, etmpPly* ply3, int32_t* blnnum,
                                          mdlBln** blnA) {
    kq::Frame f(kDsc);
    if (blnnum) *blnnum = 0;
    if (blnA) *blnA = nullptr;
    if (!pool || !ply3 || !blnnum || !blnA) return f.ret(EBIFCRE_NOMEM);
    kq::dumpI("nbnd =", ply3->bndnum);

    // Room for every line of every loop.
    const int32_t room = ply3->bndnum > 0 ? ply3->bndnum : 0;
    auto* blk = static_cast<mdlBln*>(RsPoolCAlloc(pool, sizeof(mdlBln) * static_cast<size_t>(room)));
    if (!blk) return f.ret(EBIFCRE_NOMEM);

    // One record per run.
    int32_t cnt = 0;
    if (!glbRuns(ply3, blk, room, &cnt)) {
        RsPoolFree(blk);
        return f.ret(EBIFCRE_RUNS);
    }

    *blnnum = cnt;
    *blnA = blk;
    kq::dumpI("blnnum =", cnt);
    return f.ret(EBIFCRE_OK);
}
