// Flat vertices: the majority vote of the flat sense, the first
// classification, the demotion of isolated flat vertices and the flat
// face table.
#include <algorithm>
#include <cmath>

#include "KQglbFltWrk.h"
#include "KQglbMem.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_INIFFCDT, "KQglbIniFFcDt"};

int32_t glbKernel(int32_t sts) {
    // The caller gets INIFFCDT_KERNEL for any kernel failure; the kernel's own status appears only
    // in the message.
    return kq::fail(INIFFCDT_KERNEL, "\n### %s ERROR(%d): FkVecParChk Error (%d)\n", kDsc.name,
                    INIFFCDT_KERNEL, sts);
}

// Vote: the vertices of faces not outside the trimmed face, each once.
int32_t glbVote(int32_t facnum, const mdlFac* facSP, int32_t vtxnum, const mdlVtx* vtxSP,
                const double* fltvecA, int32_t* vote) {
    // vote marks a vertex as soon as it is counted, 1 for same and -1 for reversed, so a vertex
    // shared by six faces still has one vote. Vertices used only by outside faces stay 0 and have
    // no say.
    int32_t rev = 0, sam = 0;
    std::fill(vote, vote + vtxnum, 0);
    for (int32_t i = 0; i < facnum; ++i) {
        if (facSP[i].vldflg == FAC_OUTSIDE) continue;
        for (int k = 0; k < 3; ++k) {
            const int32_t v = facSP[i].vtxno[k];
            if (vote[v - 1] != 0) continue;
            // A normal square to fltvecA gives 0 and counts as same.
            if (kq::vec::dot(fltvecA, vtxSP[v - 1].nrmA) >= 0.0)
                vote[v - 1] = 1, ++sam;
            else
                vote[v - 1] = -1, ++rev;
        }
    }
    // A tie keeps the given sense: 5 reversed against 5 same gives 0, 6 against 5 gives 1.
    const int32_t revflg = rev > sam ? 1 : 0;
    kq::dbgLine("revcnt=%5d samcnt=%5d (vtxnum=%5d) ==> revflg=%d", rev, sam, vtxnum, revflg);
    return revflg;
}

// Demotion passes until one changes nothing. *flatcnt is lowered per
// demotion; negative: a kernel failure.
int32_t glbDemote(int32_t unum, int32_t vnum, const mdlVtx* vtxSP, const double* chk,
                  double demang, int32_t* fvtx, int32_t* flatcnt) {
    // Vertices are numbered row by row, unum + 1 to a row, so the table must cover (unum + 1) *
    // (vnum + 1) of them. With unum = 4, row 2 and column 3 give v = 8, whose neighbours are 7 and
    // 9 in the row, 3 in the row before and 13 in the row after.
    const int32_t nu = unum + 1;
    // A demotion lowers the neighbour counts of vertices this pass has already visited, hence the
    // repeat. The loop ends because a pass that changes something takes at least one vertex out of
    // FVTX_FLAT and nothing puts one back.
    for (bool changed = true; changed;) {
        changed = false;
        for (int32_t r = 1; r <= vnum + 1; ++r)
            for (int32_t c = 1; c <= nu; ++c) {
                const int32_t v = (r - 1) * nu + c;
                if (fvtx[v - 1] != FVTX_FLAT) continue;
                int32_t nb = 0;
                // The tests on c and r must come first: they keep the reads inside the grid and
                // stop column 1 from taking the end of the previous row as its neighbour.
                if (c >= 2 && fvtx[v - 2] == FVTX_FLAT) ++nb;
                if (c <= unum && fvtx[v] == FVTX_FLAT) ++nb;
                if (r >= 2 && fvtx[v - 1 - nu] == FVTX_FLAT) ++nb;
                if (r <= vnum && fvtx[v - 1 + nu] == FVTX_FLAT) ++nb;
                // Two flat neighbours are enough to stay flat, without the tighter angle test.
                if (nb >= 2) continue;
                const int32_t par = FkVecParChk(3, chk, vtxSP[v - 1].nrmA, demang);
                if (par < 0) return par;
                const bool inner = c != 1 && c != nu && r != 1 && r != vnum + 1;
                // With 0 or 1 flat neighbours the normal must also pass demang. An inner vertex
                // with none is demoted even if it passes, while one on the edge of the grid may
                // stay.
                if (par != 0 || (nb == 0 && inner)) {
                    fvtx[v - 1] = FVTX_DEMOTED;
                    --*flatcnt;
                    changed = true;
                    kq::dbgLine("   change flat point no=%6d(u=%4d,v=%4d)", v, c, r);
                }
            }
    }
    return 0;
}

void glbSnap(int32_t unum, int32_t vnum, int32_t facnum, const ffac* ff, const int32_t* fvtx,
             const mdlVtx* vtxSP, int32_t revflg) {
    if (!kq::dbgOn()) return;
    for (int32_t i = 0; i < facnum; ++i)
        for (int k = 0; k < 3; ++k) {
            const int32_t v = ff[i].vpnoA[k];
            const double* p = vtxSP[v - 1].pntA;
            if (k == 0)
                kq::dbgLine("(%5d) %4d:%12.6f %12.6f %12.6f [%d]", i + 1, v, p[0], p[1], p[2],
                            fvtx[v - 1]);
            else
                kq::dbgLine("        %4d:%12.6f %12.6f %12.6f [%d]", v, p[0], p[1], p[2],
                            fvtx[v - 1]);
        }
    kq::dbgLine("revflg=%d", revflg);
    kq::dbgLine("### ffacSP Table snap (facnum=%6d) ###", facnum);
    for (int32_t i = 0; i < facnum; ++i) {
        const ffac& a = ff[i];
        kq::dbgLine("[%5d] %5d:%d/%5d:%d/%5d:%d cflg=%d sflg=%d", i + 1, a.vpnoA[0],
                    fvtx[a.vpnoA[0] - 1], a.vpnoA[1], fvtx[a.vpnoA[1] - 1], a.vpnoA[2],
                    fvtx[a.vpnoA[2] - 1], a.cflg, a.sflg);
    }
    kq::dbgLine("### FLAT POINT MAP ###");
    // row has 260 characters: unum = 254 needs 255 digits and the terminator, 256 in all.
    if (unum >= 255) {
        kq::dbgLine(" Not Make MAP ");
        return;
    }
    char row[260];
    // The last row is printed first, so v grows upwards in the map.
    for (int32_t r = vnum + 1; r >= 1; --r) {
        for (int32_t c = 1; c <= unum + 1; ++c) row[c - 1] = char('0' + fvtx[(r - 1) * (unum + 1) + c - 1]);
        row[unum + 1] = '\0';
        kq::dbgLine("%s", row);
    }
}
}  // namespace

// The vote fixes the direction, the classification uses it, and the faces are filled only after
// demotion has settled the vertex states. The outputs are cleared first and set at the end, so a
// failing return leaves null tables and revflg 0. On INIFFCDT_OK the caller owns both tables; on
// INIFFCDT_NOFLAT revflg is set but the tables stay null.
extern "C" KQGLB_API int32_t KQglbIniFFcDt(int32_t unum, int32_t vnum, int32_t facnum,
                                           mdlFac* facSP, int32_t vtxnum, mdlVtx* vtxSP,
                                           double* fltvecA, double epsang, double* tolA,
                                           double* ftolA, ffac** ffacP, int32_t** fvtxP,
                                           int32_t* revflg) {
    kq::Frame f(kDsc);
    *ffacP = nullptr;
    *fvtxP = nullptr;
    *revflg = 0;
    // The angle for weakly supported vertices is narrowed by twice tolA[1], but not below tolA[1].
    // With tolA[1] = 0.01, epsang 0.10 gives 0.08, and epsang 0.02 gives 0.01 instead of 0.
    const double demang = std::max(tolA[1], epsang - 2.0 * tolA[1]);
    const double d2 = ftolA[0] * ftolA[0];

    // Tables
    auto fv = kq::rsAlloc<int32_t>(FLT_TRC_INIFFCDT, size_t(vtxnum));
    auto ff = kq::rsAlloc<ffac>(FLT_TRC_INIFFCDT, size_t(facnum));
    auto vote = kq::rsAlloc<int32_t>(FLT_TRC_INIFFCDT, size_t(vtxnum));
    if (!fv || !ff || !vote)
        return f.ret(kq::fail(INIFFCDT_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n",
                              kDsc.name, INIFFCDT_NOMEM));

    // Majority vote of the flat sense
    const int32_t rev = glbVote(facnum, facSP, vtxnum, vtxSP, fltvecA, vote.get());
    vote.reset();
    double chk[3];
    // The angle checks below measure against the side the majority voted for, not against fltvecA
    // as given.
    for (int k = 0; k < 3; ++k) chk[k] = rev ? -fltvecA[k] : fltvecA[k];
    kq::dbgLine("chkvecA:%12.6f %12.6f %12.6f", chk[0], chk[1], chk[2]);

    // First classification
    int32_t flatcnt = 0;
    for (int32_t v = 0; v < vtxnum; ++v) {
        const int32_t par = FkVecParChk(3, chk, vtxSP[v].nrmA, epsang);
        if (par < 0) return f.ret(glbKernel(par));
        fv.get()[v] = par == 0 ? FVTX_FLAT : FVTX_NOTFLAT;
        if (par == 0) ++flatcnt;
    }
    kq::dbgLine("   (1st)flat-point count=%d", flatcnt);

    // Demotion of isolated flat vertices
    if (int32_t sts = glbDemote(unum, vnum, vtxSP, chk, demang, fv.get(), &flatcnt); sts < 0)
        return f.ret(glbKernel(sts));
    kq::dbgLine("   (2nd)flat-point count=%d", flatcnt);

    // Flat faces
    for (int32_t i = 0; i < facnum; ++i) {
        ffac& a = ff.get()[i];
        // Clears sflg, which is set below only when a short side turns up.
        a = ffac{};
        int32_t nflat = 0;
        for (int k = 0; k < 3; ++k) {
            a.vpnoA[k] = facSP[i].vtxno[k];
            if (fv.get()[a.vpnoA[k] - 1] == FVTX_FLAT) ++nflat;
        }
        // Demoted vertices count as not flat here, so one or two remaining flat vertices give
        // FFAC_SOME.
        a.cflg = nflat == 3 ? FFAC_ALL : (nflat == 0 ? FFAC_NONE : FFAC_SOME);
        // The index wraps to test the sides 0-1, 1-2 and 2-0; one side shorter than ftolA[0] is
        // enough to set sflg.
        for (int k = 0; k < 3; ++k)
            if (kq::vec::dist2(vtxSP[a.vpnoA[k] - 1].pntA, vtxSP[a.vpnoA[(k + 1) % 3] - 1].pntA) < d2) {
                a.sflg = 1;
                break;
            }
    }
    glbSnap(unum, vnum, facnum, ff.get(), fv.get(), vtxSP, rev);

    *revflg = rev;
    if (flatcnt <= 0) return f.ret(INIFFCDT_NOFLAT);
    *ffacP = ff.release();
    *fvtxP = fv.release();
    return f.ret(INIFFCDT_OK);
}
