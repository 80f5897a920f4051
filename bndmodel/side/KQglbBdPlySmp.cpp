// Side polyline of one side: the run of boundary points that the side
// model holds for the line, moved by the offset, with station parameters
// that put the line's own points on their index.
#include <cmath>

#include "KQglbBdInt.h"
#include "KQglbMem.h"

namespace {
// Turns the boundary run that a side model stores for a line into a linked polyline. The run is
// copied without repeated end vertices, moved along its normals, given new end codes and
// parameters, and then written to points from the caller's memory control. A line with no usable
// run goes through glbFallBack, which offsets the line's own points instead. The steps depend on
// their order: chord parameters need the moved positions, and the base parameter needs the chord
// parameters.
const RsTrcDsc kDsc = {kq::bd::kOwnPlySmp, "KQglbBdPlySmp"};

const mdlBln* glbFindBln(const mdlSP* m, int32_t bndid) {
    if (!m || !m->blnSP) return nullptr;
    for (int32_t i = 0; i < m->blnnum; ++i)
        if (m->blnSP[i].bndid == bndid) return &m->blnSP[i];
    return nullptr;
}

// The line's own points as a polyline, moved along the chosen face
// normals of the line points they were made from.
int32_t glbFallBack(memctr* ctr, bndlinSP* line, int32_t lrflg, int32_t ofsdir, double ofs,
                    plylinSP** out) {
    plylinSP* ply = nullptr;
    if (KQglbBdPlyChg(ctr, line, &ply) != 0) return BDPLYSMP_CHG;
    if (ofsdir != BD_OFS_NONE) {
        // Kept points are exact copies, in order: find each one's source.
        int32_t j = 0;
        // Both lists run in the same order, so j only moves forward. The bound stops it at the
        // last line point when no exact match turns up.
        for (plyPnt* p = ply->spntSP; p; p = p->next) {
            while (j < line->npnt - 1 && kq::bd::dist2(line->pntSP[j].pntA, p->pntA) != 0.0) ++j;
            const bndlinPnt& s = line->pntSP[j];
            kq::bd::axpy(p->pntA, ofs, lrflg == 1 ? s.lsnrmA : s.rsnrmA, p->pntA);
        }
    }
    *out = ply;
    return BDPLYSMP_FALLBACK;
}

// Section code of the work copy's end records.
uint8_t glbEndCode(uint8_t c, bool first, int32_t seflg) {
    // Applies when repeats were dropped at the start. Codes 9 and 10 stay unchanged here, while
    // the general start table below turns them into 6 and 1.
    if (first && seflg == 1) {
        switch (c) { case 4: return 1; case 2: return 0; case 11: return 6; case 7: return 0; default: return c; }
    }
    if (!first && seflg == 2) {
        switch (c) { case 4: return 2; case 1: return 0; case 11: return 7; case 6: return 0; default: return c; }
    }
    // General start table, also used for the first record when the repeats were at the end.
    if (first) {
        switch (c) { case 4: return 1; case 11: return 6; case 10: return 1; case 9: return 6;
                     case 2: case 7: return 0; default: return c; }
    }
    switch (c) { case 4: return 2; case 11: return 7; case 10: return 7; case 9: return 2;
                 case 1: case 6: return 0; default: return c; }
}

// Compares the size of the unit direction's z part with 1, so upward and downward pieces both
// pass: (0,0,-5) becomes (0,0,-1) and differs by 0.
bool glbVertical(const double* a, const double* b, double tau) {
    double d[3];
    kq::bd::sub(b, a, d);
    if (!kq::bd::normalize(d)) return true;  // no direction: nothing to fail the test
    return std::fabs(1.0 - std::fabs(d[2])) < tau;
}

}  // namespace

extern "C" int32_t KQglbBdPlySmp(memctr* ctr, bndlinSP* line, mdlSP* mdl, int32_t lrflg,
                                 int32_t ofsdir, double ofsval, int32_t dirflg, double* tolA,
                                 plylinSP** out) {
    kq::Frame frm(kDsc);
    kq::dumpI("lrflg = ", lrflg);
    kq::dumpI("ofsdir = ", ofsdir);
    kq::dumpD("ofsval = ", ofsval);
    kq::dumpI("dirflg = ", dirflg);
    if (out) *out = nullptr;
    if ((lrflg != 1 && lrflg != 2) || ofsdir < 1 || ofsdir > 3 || (dirflg != 0 && dirflg != 1) ||
        !line || !mdl || !tolA || !out)
        return frm.ret(BDPLYSMP_ARG);
    const double ofs = ofsdir == BD_OFS_ALONG ? ofsval : ofsdir == BD_OFS_AGAINST ? -ofsval : 0.0;

    // The run of the line in the model.
    const mdlBln* bln = glbFindBln(mdl, line->bndid);
    // Point numbers count from 1 and include both ends: spno 3 and epno 7 give five points,
    // starting at bptSP[2].
    const int32_t n = bln ? bln->epno - bln->spno + 1 : 0;
    const bool runOk = bln && n >= 2 && bln->spno >= 1 && bln->epno <= mdl->bptnum && mdl->bptSP;
    // Ends less than 0.01 apart, as in a closed run, are handled like a missing run.
    if (!runOk || kq::bd::dist(mdl->bptSP[bln->spno - 1].pntA, mdl->bptSP[bln->epno - 1].pntA) < 0.01)
        return frm.ret(glbFallBack(ctr, line, lrflg, ofsdir, ofs, out));
    const mdlBpt* run = &mdl->bptSP[bln->spno - 1];

    // Repeated ends at one grid vertex.
    const bool ownEnds = run[0].orgflg == 1 && run[n - 1].orgflg == 1;
    // Counts the extra records at one end: vertex ids 5, 5, 5, 8 give seflg 1 and dup 2. The far
    // end is looked at only if the start has no repeat, and id 0 does not count as a vertex.
    int32_t seflg = 0, dup = 0;
    if (ownEnds) {
        if (run[0].vtxid != 0 && run[0].vtxid == run[1].vtxid) {
            seflg = 1;
            while (1 + dup < n && run[1 + dup].vtxid == run[0].vtxid) ++dup;
        } else if (run[n - 1].vtxid != 0 && run[n - 1].vtxid == run[n - 2].vtxid) {
            seflg = 2;
            while (n - 2 - dup >= 0 && run[n - 2 - dup].vtxid == run[n - 1].vtxid) ++dup;
        }
    }
    kq::dbgLine("seflg = %d", seflg);
    // If the run does not both begin and end on own points, the whole boundary is copied, so that
    // own points outside the run can bound the chord parameters. dup is 0 in that case.
    const mdlBpt* src = ownEnds ? run : mdl->bptSP;
    const int32_t c = ownEnds ? n : mdl->bptnum;
    const int32_t w = c - dup;
    if (w < 1) return frm.ret(BDPLYSMP_ARG);

    // Work copy, moved by the offset.
    auto copy = kq::rsAlloc<mdlBpt>(kq::bd::kOwnPlySmp, size_t(w), true);
    if (!copy) return frm.ret(BDPLYSMP_NOMEM);
    mdlBpt* cp = copy.get();
    for (int32_t k = 0; k < w; ++k) {
        int32_t attr = k, pos = k;
        // The first record keeps its own attributes but takes the position and normal of the last
        // repeat. With dup 2, record 0 uses position 2 and record 1 is source 3.
        if (seflg == 1) attr = k == 0 ? 0 : k + dup, pos = k + dup;
        // Mirror case: the last record keeps its attributes and takes the position of the first
        // repeat. With c 6 and dup 2, record 3 has attributes from 5 and position from 3.
        if (seflg == 2 && k == w - 1) attr = c - 1, pos = c - 1 - dup;
        cp[k] = src[attr];
        kq::bd::axpy(src[pos].pntA, ofs, src[pos].nrmA, cp[k].pntA);
        kq::dbgLine(" (%d) outflg = %d", k, cp[k].outflg);
    }
    cp[0].outflg = glbEndCode(cp[0].outflg, true, seflg);
    if (w > 1) cp[w - 1].outflg = glbEndCode(cp[w - 1].outflg, false, seflg);

    // Chord parameters between own points along the moved positions.
    if (ofsdir != BD_OFS_NONE) {
        // Spans run from one own point to the next, passed with numbers from 1: own points at
        // indices 0 and 3 give the call (1, 4). Records before the first or after the last own
        // point keep their parameters.
        int32_t a = 0;
        while (a < w && cp[a].orgflg != 1) ++a;
        for (int32_t b = a + 1; b < w; ++b) {
            if (cp[b].orgflg != 1) continue;
            if (KQglbEBptPrm(a + 1, b + 1, cp) != 0) return frm.ret(BDPLYSMP_PRM);
            a = b;
        }
    }

    // The polyline of the run.
    const int32_t r0 = ownEnds ? 0 : bln->spno - 1;
    const int32_t m = n - dup;
    void* hm = nullptr;
    void* pm = nullptr;
    if (KQglbBdMemCtr(ctr, BD_MEM_GET, sizeof(plylinSP), &hm) != 0 ||
        KQglbBdMemCtr(ctr, BD_MEM_GET, uint32_t(m) * sizeof(plyPnt), &pm) != 0)
        return frm.ret(BDPLYSMP_NOMEM);
    const mdlBpt* rr = &cp[r0];
    // Used only if the run has no own point: a first parameter of 4.6 gives base 4 and starts the
    // polyline at 0.6.
    double basprm = std::trunc(rr[0].prm);
    for (int32_t k = 0; k < m; ++k)
        if (rr[k].orgflg == 1) {
            // Shifts the parameters so that an own point lands on its number less one: prm 7 with
            // bptno 3 gives base 5, and the point ends up at 2.
            basprm = rr[k].prm - (rr[k].bptno - 1);
            break;
        }
    kq::dumpD("basprm =", basprm);
    auto* ply = static_cast<plylinSP*>(hm);
    auto* pa = static_cast<plyPnt*>(pm);
    for (int32_t k = 0; k < m; ++k) {
        plyPnt& p = pa[k];
        p.prev = k > 0 ? &pa[k - 1] : nullptr;
        p.next = k + 1 < m ? &pa[k + 1] : nullptr;
        p.cretyp = rr[k].orgflg == 1 ? BD_OWN : BD_ADDED;
        p.addpos = 0;
        p.angFlg = 0;
        p.prm = rr[k].prm - basprm;
        kq::bd::copy3(rr[k].pntA, p.pntA);
        p.outflg = rr[k].outflg;
    }
    // With the whole boundary copied, glbEndCode treated the ends of that copy, so the ends of the
    // run within it are recoded here.
    if (!ownEnds) {
        uint8_t& f = pa[0].outflg;
        f = (f == 2 || f == 7) ? 0 : f == 4 ? 1 : f == 11 ? 6 : f;
        uint8_t& l = pa[m - 1].outflg;
        l = l == 4 ? 2 : l == 11 ? 7 : l;
    }
    ply->npnt = m;
    ply->spntSP = &pa[0];
    ply->epntSP = &pa[m - 1];

    // Vertical run?
    const double tau = tolA[0] * tolA[0];
    // Tested on the moved points; the first piece that is not vertical ends the loop. The result
    // only selects the return status.
    bool allVert = true;
    for (int32_t k = 0; k + 1 < m && allVert; ++k) allVert = glbVertical(pa[k].pntA, pa[k + 1].pntA, tau);

    // Reversal comes last, since the codes and parameters above are set in the model's own
    // direction.
    if (dirflg == 1 && KQglbBdPlyRvr(ctr, BD_LIN_PLY, ply) != 0) return frm.ret(BDPLYSMP_RVR);
    KQglbBdPlySnp("##### plylinSPP_OUT [KQglbBdPlySmp] #####", BD_LIN_PLY, ply);
    *out = ply;
    return frm.ret(allVert ? BDPLYSMP_VERTICAL : BDPLYSMP_OK);
}
