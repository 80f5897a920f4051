// Flat traces of the chained segments, in the model's own boundary-point
// and passage layouts: one passage record per run of a chain through one
// face, near points and degenerate faces merged.
#include <cstring>

#include "KQglbFltWrk.h"
#include "KQglbMem.h"

namespace {
// Turns closed chains of boundary segments into linked boundary points and one passage record per
// run through a face. Each chain must begin with an FSE_FIRST segment whose seno names its last
// segment, and the chains must follow one another in the table. Within a chain, a new run starts
// at the last stored point, so neighbouring passages share it. Points closer than ftolA[0] are
// merged, and degenerate faces are drawn together. Given tables are extended, and both are cut to
// size at the end.
const RsTrcDsc kDsc = {FLT_TRC_MAKFTRBP, "KQglbMakFTrBp"};

struct End {
    double p[3];
    double n[3];
};

// Midpoint of two ends with the unit sum of their normals; opposite normals cancel and give a zero
// normal.
void glbAvg(const double* ap, const double* an, const End& e, End* r) {
    double s[3];
    for (int k = 0; k < 3; ++k) r->p[k] = 0.5 * (ap[k] + e.p[k]), s[k] = an[k] + e.n[k];
    const double l = kq::vec::len(s);
    for (int k = 0; k < 3; ++k) r->n[k] = l > 0.0 ? s[k] / l : 0.0;
}

void glbSnap(int32_t nt, const ftrc* tr, int32_t nb, const fbpt* bp) {
    if (!kq::dbgOn()) return;
    kq::dbgLine("### ftrcSP Table snap ###");
    for (int32_t i = 0; i < nt; ++i)
        kq::dbgLine("%5d:facno=%5d spno=%5d epno=%5d", i + 1, tr[i].fno, tr[i].spno, tr[i].epno);
    kq::dbgLine("### fbptSP Table snap ###");
    for (int32_t i = 0; i < nb; ++i) {
        kq::dbgLine("%5d:orgflg=%d seflg=%d seno=%5d", i + 1, bp[i].orgflg, bp[i].seflg, bp[i].seno);
        kq::dbgLine("      pntA(%12.6f,%12.6f,%12.6f)", bp[i].pntA[0], bp[i].pntA[1], bp[i].pntA[2]);
        kq::dbgLine("      nrmA(%12.6f,%12.6f,%12.6f)", bp[i].nrmA[0], bp[i].nrmA[1], bp[i].nrmA[2]);
    }
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbMakFTrBp(int32_t numSg, bdSgDt* bdSgDtSP, ffac* ffacSP,
                                           int32_t vtxnum, mdlVtx* vtxSP, int32_t numBp,
                                           fSdBp* fSdBpSP, double* ftolA, int32_t* ftrcnumP,
                                           ftrc** ftrcP, int32_t* fbptnumP, fbpt** fbptP) {
    kq::Frame f(kDsc);
    const bdSgDt* sg = bdSgDtSP;
    const double d = ftolA[0];
    // Releases the records of earlier calls too, since those tables are extended in place.
    auto clear = [&]() {
        RsMemFree(*ftrcP);
        RsMemFree(*fbptP);
        *ftrcP = nullptr;
        *fbptP = nullptr;
        *ftrcnumP = 0;
        *fbptnumP = 0;
    };
    auto noMem = [&]() {
        clear();
        return f.ret(kq::fail(MAKFTRBP_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n",
                              kDsc.name, MAKFTRBP_NOMEM));
    };
    auto badTable = [&]() {
        clear();
        return f.ret(kq::fail(MAKFTRBP_TABLE, "\n### %s ERROR(%d): bdSgDtSP TABLE Error \n",
                              kDsc.name, MAKFTRBP_TABLE));
    };
    if (kq::dbgOn())
        for (int32_t i = 0; i < numSg; ++i) {
            kq::dbgLine("%5d:fno=%5d seflg=%d seno=%5d", i + 1, sg[i].fno, sg[i].seflg, sg[i].seno);
            kq::dbgLine("      spno=%6d spos=%2d sorgfg=%d", sg[i].spno, sg[i].spos, sg[i].sorgfg);
            kq::dbgLine("      epno=%6d epos=%2d eorgfg=%d", sg[i].epno, sg[i].epos, sg[i].eorgfg);
        }

    // Tables for the worst case: one end point per segment and a first
    // point per chain
    int32_t chains = 0;
    for (int32_t i = 0; i < numSg; ++i)
        if (sg[i].seflg == FSE_FIRST) ++chains;
    // New records go behind those already there, so the point numbers written below count from the
    // start of the whole table.
    int32_t nb = *fbptP ? *fbptnumP : 0, nt = *ftrcP ? *ftrcnumP : 0;
    auto* bp = *fbptP ? static_cast<fbpt*>(RsMemRealloc(*fbptP, sizeof(fbpt) * size_t(nb + numSg + chains)))
                      : static_cast<fbpt*>(RsMemAlloc(FLT_TRC_MAKFTRBP, sizeof(fbpt) * size_t(numSg + chains)));
    if (!bp) return noMem();
    *fbptP = bp;
    // The point table has already been handed back through fbptP, so a failure here releases it as
    // well.
    auto* tr = *ftrcP ? static_cast<ftrc*>(RsMemRealloc(*ftrcP, sizeof(ftrc) * size_t(nt + numSg)))
                      : static_cast<ftrc*>(RsMemAlloc(FLT_TRC_MAKFTRBP, sizeof(ftrc) * size_t(numSg)));
    if (!tr) return noMem();
    *ftrcP = tr;

    // The point and normal of a segment end
    auto endOf = [&](int32_t no, int32_t orgfg, End* e) {
        const double *p, *n;
        // The origin flag picks the table: 1 means a model vertex, otherwise a side point. A
        // number outside its table is an error.
        if (orgfg == 1) {
            if (no < 1 || no > vtxnum) return false;
            p = vtxSP[no - 1].pntA, n = vtxSP[no - 1].nrmA;
        } else {
            if (no < 1 || no > numBp) return false;
            p = fSdBpSP[no - 1].pntA, n = fSdBpSP[no - 1].nrmA;
        }
        kq::vec::copy3(p, e->p);
        kq::vec::copy3(n, e->n);
        return true;
    };
    // Returns the new point's 1-based number. The bytes are cleared first, so seno is 0 until the
    // chain is closed.
    auto store = [&](int32_t seflg, int32_t orgflg, const End& e) {
        fbpt& b = bp[nb++];
        std::memset(&b, 0, sizeof b);
        b.seflg = uint8_t(seflg);
        b.orgflg = uint8_t(orgflg);
        kq::vec::copy3(e.p, b.pntA);
        kq::vec::copy3(e.n, b.nrmA);
        return nb;
    };
    // Moves a stored point but leaves its seflg and seno alone, so links survive the merging.
    auto setPt = [&](int32_t no, int32_t orgflg, const End& e) {
        bp[no - 1].orgflg = uint8_t(orgflg);
        kq::vec::copy3(e.p, bp[no - 1].pntA);
        kq::vec::copy3(e.n, bp[no - 1].nrmA);
    };

    // Chains in table order
    for (int32_t cs = 1; cs < numSg;) {
        const int32_t ce = sg[cs - 1].seno;
        // The upper bound on ce keeps the inner walk within the table, and the lower one makes
        // sure that cs moves on.
        if (sg[cs - 1].seflg != FSE_FIRST || ce < cs || ce > numSg) return badTable();
        int32_t st = 0, runStart = 0, entryPos = 0;
        ftrc open{};
        // The chain is closed, so the segment before the first one is the last.
        int32_t prevf = sg[ce - 1].fno;
        for (int32_t i = cs; i <= ce; ++i) {
            const bdSgDt& s = sg[i - 1];
            const int32_t fno = s.fno;
            if (fno < 1) return badTable();
            const bool last = i == ce;
            const int32_t nextf = last ? sg[cs - 1].fno : sg[i].fno;
            const bool degen = ffacSP[fno - 1].sflg == 1;
            kq::dbgLine("<%4d> prefno=%6d fno=%6d (sflg=%d) nxtfno=%6d", i, prevf, fno, degen ? 1 : 0,
                        nextf);
            kq::dbgLine("       spno=%4d spos=%2d / epno=%4d epos=%2d", s.spno, s.spos, s.epno, s.epos);
            // Where the run through this face begins
            if (st == 0) {
                // The chain opens in the middle of a run through a degenerate face. These segments
                // are passed over, and the first point is taken where that face is left; the rest
                // of its run comes at the chain's end.
                if (degen && fno == prevf) {
                    prevf = fno;
                    continue;
                }
                End e;
                if (!endOf(s.spno, s.sorgfg, &e)) return badTable();
                st = store(FSE_FIRST, s.sorgfg, e);
                open = {fno, 0, st, 0};
                runStart = st;
                entryPos = s.spos;
            } else if (fno != prevf) {
                // The last stored point is the end of the run before. With segments in faces 7, 7,
                // 9, 9 and nothing merged, points 1 to 5 are stored and the passages are 7: 1 to 3
                // and 9: 3 to 5.
                open = {fno, 0, nb, 0};
                runStart = nb;
                entryPos = s.spos;
            }
            kq::dbgLine("       st_pno=%4d st_pos=%2d", runStart, entryPos);
            End e;
            if (!endOf(s.epno, s.eorgfg, &e)) return badTable();
            // The end point, merged with what lies too near it
            bool put = true;
            End pe = e;
            if (degen) {
                if (nextf == fno) {
                    if (!last) {
                        // Points within a degenerate face are dropped.
                        put = false;
                    } else {
                        // The run goes on over the chain's end, so its start, the chain's first
                        // point and the closing point are all put at the mean.
                        glbAvg(bp[runStart - 1].pntA, bp[runStart - 1].nrmA, e, &pe);
                        setPt(runStart, s.eorgfg, pe);
                        setPt(st, s.eorgfg, pe);
                    }
                } else if (entryPos > 0 && s.epos > 0 && entryPos != s.epos) {
                    glbAvg(bp[runStart - 1].pntA, bp[runStart - 1].nrmA, e, &pe);
                    setPt(runStart, s.eorgfg, pe);
                    if (last) setPt(st, s.eorgfg, pe);
                }
            } else if (nextf == fno) {
                // Inside a run a point too near the last one is left out. The chain's last point
                // is still stored, because the links need a closing point, and the near one is
                // moved onto it.
                if (kq::flt::near(e.p, bp[nb - 1].pntA, d)) {
                    if (!last)
                        put = false;
                    else
                        setPt(nb, s.eorgfg, e);
                }
            } else if (kq::flt::near(e.p, bp[runStart - 1].pntA, d)) {
                // The whole run ends close to where it began. Its start moves onto the end and the
                // points between are dropped, but the end is still stored, so the face keeps a
                // passage of two equal points.
                setPt(runStart, s.eorgfg, e);
                nb = runStart;
            } else if (kq::flt::near(e.p, bp[nb - 1].pntA, d) && nb > runStart) {
                // The end of the run replaces a near inner point: with a tolerance of 0.01, an end
                // at 1.004 takes the place of one at 1.000. The run's start is kept out of this,
                // as the passage before shares it.
                --nb;
            }
            if (put) {
                const int32_t no = store(FSE_OTHER, s.eorgfg, pe);
                // A passage closes when the face changes or the chain ends, so a face that goes on
                // over the chain's start can get two.
                if (nextf != fno || last) {
                    open.epno = no;
                    tr[nt++] = open;
                }
                if (last) {
                    // First and closing point name each other through seno, which prevPt and
                    // nextPt follow to step round the loop.
                    bp[no - 1].seflg = FSE_LAST;
                    bp[no - 1].seno = st;
                    bp[st - 1].seno = no;
                }
            }
            prevf = fno;
        }
        cs = ce + 1;
    }

    // Cut both tables to their counts
    if (nb == 0) {
        // Nothing was stored, so the caller gets a null table with count 0.
        RsMemFree(*fbptP);
        *fbptP = nullptr;
    } else if (void* p = RsMemRealloc(*fbptP, sizeof(fbpt) * size_t(nb))) {
        *fbptP = static_cast<fbpt*>(p);
    } else {
        return noMem();
    }
    if (nt == 0) {
        RsMemFree(*ftrcP);
        *ftrcP = nullptr;
    } else if (void* p = RsMemRealloc(*ftrcP, sizeof(ftrc) * size_t(nt))) {
        *ftrcP = static_cast<ftrc*>(p);
    } else {
        // The point table was cut before this, but it is released here too.
        return noMem();
    }
    *fbptnumP = nb;
    *ftrcnumP = nt;
    glbSnap(nt, *ftrcP, nb, *fbptP);
    return f.ret(MAKFTRBP_OK);
}
