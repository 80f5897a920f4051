// Continuation of a polyline at a collapsed side: among the candidate
// edges of the faces there, the one a parameter-space direction leads into.
#include "KQglbEPrjGeo.h"
#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77810, "KQglbEPrjLnPF"};

using namespace kq::geo;
namespace txt = kq::txt;

// Whether the direction from the test edge's start towards eprmA turns
// left of the edge, so that it leads into the candidate's face.
bool glbPFTurnsIn(const mshRec* mesh, const mshEdg& c, const double* eprmA) {
    // The corners run counter-clockwise in the parameter plane for either triangle, so the face
    // lies left of each side. onedg 1 tests the side v1 to v2, 2 the side v2 to v3, and any other
    // value v3 to v1.
    int32_t v1 = c.vtxll;
    int32_t v2 = c.facpos == 1 ? c.vtxur : c.vtxlr;
    int32_t v3 = c.facpos == 1 ? c.vtxul : c.vtxur;
    int32_t vtxidA[3] = {v1, v2, v3};
    int32_t sv = v3, ev = v1;
    if (c.onedg == 1) {
        sv = v1;
        ev = v2;
    } else if (c.onedg == 2) {
        sv = v2;
        ev = v3;
    }
    double sprm[2], eprm[2], s[2], w[2];
    vtxPrm(mesh, sv, sprm);
    vtxPrm(mesh, ev, eprm);
    dir2(sprm, eprm, s);
    dir2(sprm, eprmA, w);
    // Positive means a left turn: s = (1, 0) with w = (0, 1) gives 1. A direction along the edge
    // gives 0 and still counts as leading in.
    double dir = cross2(s, w);
    // Column and row serve the trace only. Vertices are numbered from 1 row by row: with unum = 4,
    // vertex 7 is column 2, row 2.
    int32_t su = (sv - 1) % (mesh->unum + 1) + 1, svn = (sv - 1) / (mesh->unum + 1) + 1;
    int32_t eu = (ev - 1) % (mesh->unum + 1) + 1, evn = (ev - 1) / (mesh->unum + 1) + 1;
    kq::dumpI("vtxidA =", vtxidA, 3, 3);
    kq::dumpI("svtxid =", sv);
    kq::dumpI("evtxid =", ev);
    kq::dumpI("svtx-uno =", su);
    kq::dumpI("svtx-vno =", svn);
    kq::dumpD("svprmA =", sprm, 2, 2);
    kq::dumpI("evtx-uno =", eu);
    kq::dumpI("evtx-vno =", evn);
    kq::dumpD("evprmA =", eprm, 2, 2);
    kq::dumpD("sevecA =", s, 2, 2);
    kq::dumpD("vtvecA =", w, 2, 2);
    kq::dumpD("dir =", dir);
    return dir >= 0.0;
}

// All six vertices are checked because the corner choice and the result index the mesh with them
// unguarded.
bool glbPFEdgOk(const mshRec* mesh, const mshEdg& c) {
    return vtxOk(mesh, c.stvtx) && vtxOk(mesh, c.edvtx) && vtxOk(mesh, c.vtxll) &&
           vtxOk(mesh, c.vtxlr) && vtxOk(mesh, c.vtxul) && vtxOk(mesh, c.vtxur);
}
}  // namespace

// EPRJLNPF_OK does not mean that an edge was found: *toptypP stays 0 when none was chosen, and
// pntout is then left unwritten.
extern "C" KQGLB_API int32_t KQglbEPrjLnPF(mshRec* mesh, int32_t enttyp, double* pntA,
                                           double* eprmA, double* refpnt, int32_t count,
                                           mshEdg* cand, int32_t rsv1, int32_t rsv2,
                                           int32_t rsv3, double* pntout, int32_t* toptypP,
                                           int32_t* topidP, uint8_t* dgnflgP) {
    (void)rsv1;
    (void)rsv2;
    (void)rsv3;
    kq::Frame f(kDsc);
    // This return comes before the outputs are cleared, so they keep their old values.
    if (enttyp < ETOP_UBND || enttyp > ETOP_VTX) return f.ret(EPRJLNPF_TYPE);
    if (toptypP) *toptypP = 0;
    if (topidP) *topidP = 0;
    if (dgnflgP) *dgnflgP = 0;
    if (!mesh || !pntA || !eprmA || !refpnt || !pntout || !toptypP || !topidP || !dgnflgP ||
        (!cand && count > 0))
        return f.ret(EPRJLNPF_OK);
    kq::dumpI("enttyp=", enttyp);
    kq::dumpD("pntA =", pntA, 3, 3);
    kq::dumpD("eprmA =", eprmA, 2, 2);

    // The candidates of collapsed faces, and the others.
    int32_t sn = 0, nn = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (cand[i].facno == 0) continue;
        // One candidate with a bad vertex ends the whole search without a result, even if others
        // are usable.
        if (!glbPFEdgOk(mesh, cand[i])) return f.ret(EPRJLNPF_OK);
        (cand[i].facdgn != 0 ? sn : nn)++;
    }
    kq::dumpI("sfcdatnum =", sn);
    kq::dumpI("nfcdatnum =", nn);
    if (sn == 0) return f.ret(EPRJLNPF_OK);

    // The first collapsed face the direction leads into; without a choice
    // and without other faces, the first collapsed face.
    int32_t k = -1;
    // A lone collapsed face with no others is taken untested. With sn = 2 and nn = 0 both are
    // tested, and if neither passes, the second pass takes the first. With sn = 1 and nn = 2 a
    // failed test leaves k at -1, as the second pass is skipped.
    for (int pass = 0; pass < 2 && k < 0; ++pass) {
        if (pass == 1 && nn != 0) break;
        bool test = pass == 0 && (sn > 1 || nn >= 1);
        for (int32_t i = 0; i < count; ++i) {
            const mshEdg& c = cand[i];
            if (c.facno == 0 || c.facdgn == 0) continue;
            if (test && !glbPFTurnsIn(mesh, c, eprmA)) continue;
            k = i;
            break;
        }
    }

    if (k >= 0) {
        const mshEdg& c = cand[k];
        if (enttyp == ETOP_VTX) {
            copy3(pntA, pntout);
            *toptypP = ETOP_VTX;
            // k is the slot in cand with empty slots counted, so the caller's slot order decides
            // which end vertex is named. Slots 0 and 3 give the start, 1 and 4 the end, and 2 and
            // 5 depend on facdgn.
            if (k == 0 || k == 3)
                *topidP = c.stvtx;
            else if (k == 2 || k == 5)
                *topidP = c.facdgn == 1 ? c.stvtx : c.edvtx;
            else
                *topidP = c.edvtx;
        } else if (c.bdrflg == 1) {
            // On the grid border the nearer end vertex takes the point.
            double ds = dist3(vtxPnt(mesh, c.stvtx), refpnt);
            double de = dist3(vtxPnt(mesh, c.edvtx), refpnt);
            // Distances are taken from refpnt, not pntA, and a tie goes to the end vertex.
            int32_t v = de <= ds ? c.edvtx : c.stvtx;
            copy3(vtxPnt(mesh, v), pntout);
            *toptypP = ETOP_VTX;
            *topidP = v;
        } else {
            // Inside the grid the point stays where it is and only gets the edge's name; edgtyp +
            // 1 is the matching ETOP code, as in KQglbEPrjInt3.
            copy3(pntA, pntout);
            *toptypP = c.edgtyp + 1;
            *topidP = c.edgid;
        }
        *dgnflgP = c.facdgn;
    }
    kq::dbgLine(txt::kTxtPfRes, pntout[0], pntout[1], pntout[2], *toptypP, *topidP, *dgnflgP);
    return f.ret(EPRJLNPF_OK);
}
