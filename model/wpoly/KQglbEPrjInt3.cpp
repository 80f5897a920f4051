// Crossing of a polyline segment with one candidate mesh edge, in space.
#include <cmath>

#include "KQglbEPrjGeo.h"
#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"
#include "fk.h"

namespace {
const RsTrcDsc kDsc = {77809, "KQglbEPrjInt3"};

using namespace kq::geo;
namespace txt = kq::txt;

// Lengths below this count as zero, as no direction can be taken from such a segment.
constexpr double kTiny = 1e-14;
}  // namespace

// With a sound face, the segment's end is laid on the face's plane and the segment line is met
// with the edge line. A collapsed face gives no plane, so the segment's start is projected onto
// the edge line instead. EPRJINT_OK is also returned when nothing is found, so callers must read
// out->crstyp.
extern "C" KQGLB_API int32_t KQglbEPrjInt3(mshRec* mesh, etmpPnt* sp, etmpPnt* ep,
                                           mshEdg* edge, double* prjtolA, double pnttol,
                                           crsPnt* out) {
    kq::Frame f(kDsc);
    if (!out) return f.ret(EPRJINT_NOCRS);
    // Cleared ahead of the other checks, so that an early return leaves crstyp 0, which
    // KQglbEPrjLnEg takes as no crossing.
    out->dgnflg = out->toptyp = out->crstyp = out->sonflg = 0;
    out->topid = 0;
    if (!edge || edge->facno == 0) return f.ret(EPRJINT_OK);
    if (!mesh || !sp || !ep || !prjtolA || !vtxOk(mesh, edge->stvtx) ||
        !vtxOk(mesh, edge->edvtx) || !vtxOk(mesh, edge->vtxll) || !vtxOk(mesh, edge->vtxlr) ||
        !vtxOk(mesh, edge->vtxul) || !vtxOk(mesh, edge->vtxur))
        return f.ret(EPRJINT_NOCRS);

    // The edge in space; one shorter than the tolerance crosses nothing.
    const double* Ps = vtxPnt(mesh, edge->stvtx);
    const double* Pe = vtxPnt(mesh, edge->edvtx);
    double ev[3], eu[3];
    sub3(Pe, Ps, ev);
    // eu has unit length, so parameters along the edge line are lengths from Ps and compare
    // directly with Le.
    double Le = unit3(ev, eu);
    if (Le < prjtolA[0]) return f.ret(EPRJINT_OK);

    // The candidate's face, and whether it collapses.
    const double* c1 = vtxPnt(mesh, edge->vtxll);
    // facpos 1 gives the corners ll, ur, ul, any other value ll, lr, ur. Both orders turn the same
    // way, as in glbTriMake.
    const double* c2 = vtxPnt(mesh, edge->facpos == 1 ? edge->vtxur : edge->vtxlr);
    const double* c3 = vtxPnt(mesh, edge->facpos == 1 ? edge->vtxul : edge->vtxur);
    double fn[3];
    int32_t fs = KQglbEGetFcPl(const_cast<double*>(c1), const_cast<double*>(c2),
                               const_cast<double*>(c3), pnttol, fn);
    if (fs < 0) return f.ret(EPRJINT3_FCPL);

    int32_t typ = ECRS_NONE;
    double pnt[3] = {};
    if (fs != 1) {
        // The segment from the start to the end's foot on the face's plane.
        double foot[3], q[3];
        int32_t ps = FkPntPrjPln(ep->pntA, c1, fn, prjtolA[0], foot, nullptr);
        if (ps < 0) return f.ret(EPRJINT3_KERNEL);
        // A positive status keeps the end point where it is. The start is not projected, so the
        // segment may stay tilted against the plane.
        copy3(ps == 0 ? foot : ep->pntA, q);
        kq::dbgLine(txt::kTxtFcPrj, ps, q[0], q[1], q[2]);
        double sv[3], su[3];
        sub3(q, sp->pntA, sv);
        double Ls = unit3(sv, su);
        kq::dbgLine("%s", txt::kTxtEdgLine);
        kq::dumpD("spnt", Ps, 3, 3);
        kq::dumpD("epnt", Pe, 3, 3);
        kq::dumpD("vec", eu, 3, 3);
        kq::dbgLine("%s", txt::kTxtSegLine);
        kq::dumpD("spnt", sp->pntA, 3, 3);
        kq::dumpD("epnt", q, 3, 3);
        kq::dumpD("vec", su, 3, 3);
        if (Ls < kTiny) return f.ret(EPRJINT_NOCRS);

        // Nearest points of the edge line and the segment line, within both.
        double n1[3], n2[3], te = 0.0, ts = 0.0, dd = 0.0;
        int32_t ls = FkLinLinNea(Ps, eu, sp->pntA, su, prjtolA, n1, n2, &te, &ts, &dd);
        kq::dumpI("FkLinLinNea status  =", ls);
        if (ls < 0) return f.ret(EPRJINT3_KERNEL);
        if (ls == 1 || ls == 2) return f.ret(EPRJINT_NOCRS);
        double tol = prjtolA[0];
        // Both ranges are widened by the tolerance: with Ls = 5 and tol = 0.01, ts = 5.005 still
        // counts and ts = 5.02 does not.
        if (ts < -tol || ts > Ls + tol || te < -tol || te > Le + tol)
            return f.ret(EPRJINT_NOCRS);
        // Close to an end the vertex replaces the edge: with Le = 10 and pnttol = 0.01, te = 9.995
        // gives ECRS_END.
        if (te < pnttol) {
            typ = ECRS_START;
        } else if (te > Le - pnttol) {
            typ = ECRS_END;
        } else if (edge->bdrflg == 1) {
            // A border edge is never crossed in its inside; the end vertex nearer to q takes the
            // crossing, and a tie goes to the end.
            typ = dist3(Pe, q) <= dist3(Ps, q) ? ECRS_END : ECRS_START;
        } else {
            typ = ECRS_INSIDE;
            copy3(n1, pnt);
        }
    } else {
        // A collapsed face: where the segment's start lies on the edge line.
        double foot[3] = {}, t = 0.0, d = 0.0;
        int32_t ps = FkPntPrjLin(3, sp->pntA, 3, Ps, eu, prjtolA, foot, &t, &d);
        kq::dbgLine(txt::kTxtNearSts, ps, t, d);
        if (ps < 0) return f.ret(EPRJINT3_PRJLIN);
        if (t < -prjtolA[0] || t > Le + prjtolA[0]) return f.ret(EPRJINT_NOCRS);
        if (t < pnttol) {
            typ = ECRS_START;
        } else if (t > Le - pnttol) {
            typ = ECRS_END;
        } else if (edge->bdrflg == 1) {
            // Tells KQglbEPrjLnEg that the start lies on this border edge, so the space crossing
            // can be taken even where the plane test found none.
            if (d < pnttol) out->sonflg = 1;
            // Measured from the segment's end, not its start, so that the walk moves towards its
            // goal.
            typ = dist3(Ps, ep->pntA) < dist3(Pe, ep->pntA) ? ECRS_START : ECRS_END;
        } else {
            typ = ECRS_INSIDE;
            copy3(foot, pnt);
        }
    }

    // The crossing record.
    if (typ == ECRS_START || typ == ECRS_END) {
        int32_t v = typ == ECRS_START ? edge->stvtx : edge->edvtx;
        out->toptyp = ETOP_VTX;
        out->topid = v;
        copy3(vtxPnt(mesh, v), out->pntA);
        vtxPrm(mesh, v, out->uvA);
    } else {
        double es[2], ee[2];
        vtxPrm(mesh, edge->stvtx, es);
        vtxPrm(mesh, edge->edvtx, ee);
        // Parameters follow the share of the edge's length in space: u from 2 to 4 with r = 0.25
        // gives 2.5.
        double r = dist3(pnt, Ps) / Le;
        out->toptyp = static_cast<uint8_t>(edge->edgtyp + 1);
        out->topid = edge->edgid;
        copy3(pnt, out->pntA);
        out->uvA[0] = es[0] + (ee[0] - es[0]) * r;
        out->uvA[1] = es[1] + (ee[1] - es[1]) * r;
    }
    out->crstyp = static_cast<uint8_t>(typ);
    // Taken from the candidate record, not from the status fs found above.
    out->dgnflg = edge->facdgn;
    kq::dbgLine(txt::kTxtCrs3, out->pntA[0], out->pntA[1], out->pntA[2], out->uvA[0],
                out->uvA[1]);
    kq::dbgLine(txt::kTxtCrsKnd, out->crstyp, out->toptyp, out->topid, out->dgnflg);
    return f.ret(EPRJINT_OK);
}
