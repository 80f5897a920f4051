// Crossing of a polyline segment with one candidate mesh edge, in the
// surface's parameter plane.
#include <cmath>

#include "KQglbEPrjGeo.h"
#include "KQglbEPrjTxt.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77809, "KQglbEPrjInt2"};

using namespace kq::geo;
namespace txt = kq::txt;

// Slack on both ends of the segment and the edge: a segment that ends
// exactly on an edge still crosses it.
constexpr double kEnd = 1e-8;
constexpr double kTiny = 1e-14;

// Direction classes of a line in the plane: x constant, y constant, other.
enum { DIR_OTHER = 0, DIR_XCONST = 1, DIR_YCONST = 2 };

const char* glbXLinText(int32_t c1, int32_t c2) {
    static const char* const tbl[3][3] = {
        {txt::kTxtXLin00, txt::kTxtXLin01, txt::kTxtXLin02},
        {txt::kTxtXLin10, txt::kTxtXLin11, txt::kTxtXLin12},
        {txt::kTxtXLin20, txt::kTxtXLin21, txt::kTxtXLin22}};
    return tbl[c1][c2];
}

// Signed distance from p to (x, y) along the unit direction d.
double glbSgnDist(const double* p, const double* d, double x, double y) {
    double w[2] = {x - p[0], y - p[1]};
    double l = len2(w);
    return w[0] * d[0] + w[1] * d[1] < 0.0 ? -l : l;
}
}  // namespace

// Intersection of the lines p1 + s·d1 and p2 + t·d2 (unit directions) of
// the plane; 1 when they are parallel. Lines along an axis are intersected
// exactly, so that crossings of grid lines keep the grid's own values.
int32_t glbXLin2(const double* p1, const double* d1, const double* p2, const double* d2,
                 double* iscA) {
    for (int k = 0; k < 9; ++k) iscA[k] = 0.0;
    auto cls = [](const double* d) {
        if (std::fabs(d[0]) < kTiny) return DIR_XCONST;
        if (std::fabs(d[1]) < kTiny) return DIR_YCONST;
        return DIR_OTHER;
    };
    int32_t c1 = cls(d1), c2 = cls(d2);
    double a1 = 0.0, b1 = 0.0, a2 = 0.0, b2 = 0.0;
    if (c1 == DIR_OTHER) {
        a1 = d1[1] / d1[0];
        b1 = p1[1] - a1 * p1[0];
    }
    if (c2 == DIR_OTHER) {
        a2 = d2[1] / d2[0];
        b2 = p2[1] - a2 * p2[0];
    }
    kq::dumpI("dflg1 =", c1);
    kq::dumpI("dflg2 =", c2);
    kq::dumpD("a1 =", a1);
    kq::dumpD("b1 =", b1);
    kq::dumpD("a2 =", a2);
    kq::dumpD("b2 =", b2);
    kq::dbgLine("%s", glbXLinText(c1, c2));

    double x = 0.0, y = 0.0;
    if (c1 == DIR_XCONST) {
        if (c2 == DIR_XCONST) return 1;
        x = p1[0];
        y = c2 == DIR_YCONST ? p2[1] : a2 * p1[0] + b2;
    } else if (c1 == DIR_YCONST) {
        if (c2 == DIR_YCONST) return 1;
        if (c2 == DIR_XCONST) {
            x = p2[0];
        } else {
            x = std::fabs(p1[1] - b2) < kTiny ? 0.0 : (p1[1] - b2) / a2;
        }
        y = p1[1];
    } else {
        if (c2 == DIR_XCONST) {
            x = p2[0];
            y = a1 * p2[0] + b1;
        } else if (c2 == DIR_YCONST) {
            x = std::fabs(p2[1] - b1) < kTiny ? 0.0 : (p2[1] - b1) / a1;
            y = p2[1];
        } else {
            if (std::fabs(a1 - a2) < kTiny) return 1;
            if (std::fabs(b2 - b1) < kTiny) {
                x = 0.0;
                y = b1;
            } else {
                x = (b2 - b1) / (a1 - a2);
                y = a1 * x + b1;
            }
        }
    }
    iscA[0] = iscA[4] = x;
    iscA[1] = iscA[5] = y;
    iscA[3] = glbSgnDist(p1, d1, x, y);
    iscA[7] = glbSgnDist(p2, d2, x, y);
    return 0;
}

extern "C" KQGLB_API int32_t KQglbEPrjInt2(mshRec* mesh, etmpPnt* sp, etmpPnt* ep,
                                           mshEdg* edge, double* prjtolA, double pnttol,
                                           crsPnt* out) {
    kq::Frame f(kDsc);
    if (!out) return f.ret(EPRJINT_NOCRS);
    out->dgnflg = out->toptyp = out->crstyp = out->sonflg = 0;
    out->topid = 0;
    if (!edge || edge->facno == 0) return f.ret(EPRJINT_OK);
    if (!mesh || !sp || !ep || !prjtolA || !vtxOk(mesh, edge->stvtx) ||
        !vtxOk(mesh, edge->edvtx))
        return f.ret(EPRJINT_NOCRS);

    // The edge and the segment in the parameter plane.
    double es[2], ee[2];
    vtxPrm(mesh, edge->stvtx, es);
    vtxPrm(mesh, edge->edvtx, ee);
    const double* Ps = vtxPnt(mesh, edge->stvtx);
    const double* Pe = vtxPnt(mesh, edge->edvtx);
    double ed[2], sd[2];
    double Le = dir2(es, ee, ed);
    double Ls = dir2(sp->uvA, ep->uvA, sd);
    kq::dumpD("svtx", Ps, 3, 3);
    kq::dumpD("evtx", Pe, 3, 3);
    kq::dumpD("fply", sp->pntA, 3, 3);
    kq::dumpD("eply", ep->pntA, 3, 3);
    kq::dbgLine("%s", txt::kTxtEdgLine);
    kq::dumpD("spnt", es, 2, 2);
    kq::dumpD("epnt", ee, 2, 2);
    kq::dumpD("vec", ed, 2, 2);
    kq::dbgLine("%s", txt::kTxtSegLine);
    kq::dumpD("spnt", sp->uvA, 2, 2);
    kq::dumpD("epnt", ep->uvA, 2, 2);
    kq::dumpD("vec", sd, 2, 2);
    // A zero-length edge or segment crosses nothing.
    if (Le <= 0.0 || Ls <= 0.0) return f.ret(EPRJINT_NOCRS);

    // Intersection of the two lines, within both.
    double isc[9];
    int32_t xs = glbXLin2(es, ed, sp->uvA, sd, isc);
    kq::dumpI("glbXLin2 status  =", xs);
    kq::dumpD("iscA", isc, 9, 3);
    if (xs != 0) return f.ret(EPRJINT_NOCRS);
    if (isc[7] < -kEnd || isc[7] > Ls + kEnd) return f.ret(EPRJINT_NOCRS);
    if (isc[3] < -kEnd || isc[3] > Le + kEnd) return f.ret(EPRJINT_NOCRS);

    // Where on the edge: at an end vertex, or inside.
    double te = isc[3];
    int32_t typ = ECRS_INSIDE;
    double uv[2] = {}, pnt[3] = {};
    if (te < prjtolA[0]) {
        typ = ECRS_START;
    } else if (te > Le - prjtolA[0]) {
        typ = ECRS_END;
    } else {
        uv[0] = isc[0];
        uv[1] = isc[1];
        double r = dist2(uv, es) / Le;
        for (int k = 0; k < 3; ++k) pnt[k] = Ps[k] + r * (Pe[k] - Ps[k]);
        double ds = dist3(Ps, pnt), de = dist3(Pe, pnt);
        kq::dumpD("sdist", ds);
        kq::dumpD("edist", de);
        if (edge->bdrflg == 1) {
            // The grid border takes crossings only at its vertices.
            typ = de <= ds ? ECRS_END : ECRS_START;
        } else if (ds + de < 1e-8) {
            typ = dist2(uv, ee) <= dist2(uv, es) ? ECRS_END : ECRS_START;
        } else if (ds + de > pnttol) {
            if (ds < pnttol)
                typ = ECRS_START;
            else if (de < pnttol)
                typ = ECRS_END;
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
        out->toptyp = static_cast<uint8_t>(edge->edgtyp + 1);
        out->topid = edge->edgid;
        copy3(pnt, out->pntA);
        out->uvA[0] = uv[0];
        out->uvA[1] = uv[1];
    }
    out->crstyp = static_cast<uint8_t>(typ);
    out->dgnflg = edge->facdgn;
    kq::dbgLine(txt::kTxtCrs2, out->pntA[0], out->pntA[1], out->pntA[2], out->uvA[0],
                out->uvA[1]);
    kq::dbgLine(txt::kTxtCrsKnd, out->crstyp, out->toptyp, out->topid, out->dgnflg);
    return f.ret(EPRJINT_OK);
}
