/*
 * Builds small test models in the model database by writing its face, edge, vertex and loop
 * records directly, and reads results back for comparison. Handles are a file number plus an index
 * into that file's vectors, and syncRow follows each appended record so that the id table keeps
 * up. Faces and edges must exist before the loop that joins them; the loop step derives the curves
 * in the face's parameters and settles which face lies on which side of an edge. Errors do not
 * throw: the first one is kept as the builder's status, which the ready-made models return. The
 * store is shared by the whole process and is cleared when a builder starts and ends, so two
 * builders must not overlap.
 */
#include "kqsample.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>

#include "dozur.h"
#include "dozur_desc.h"
#include "entsup.h"
#include "kqsurf.h"
#include "rtsup.h"
#include "vadir.h"
#include "vadir_fill.h"

namespace kqt {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Largest difference per coordinate at which vertex() reuses an existing vertex.
constexpr double kSameVtx = 1e-9;

// Dereferences without a test, so fd must be in range: callers pass the current file or one whose
// handle has been checked.
vadb::FileRec& glbFile(int32_t fd) { return *vadb::file(fd, true); }

// Whether a handle names an entity that exists.
bool glbFaceOk(Face f) {
    // Looks the file up without making it, so testing a bad handle leaves the store as it was. A
    // negative index is turned away before the lookup.
    const vadb::FileRec* r = f.idx >= 0 ? vadb::file(f.fd, false) : nullptr;
    return r && f.idx < static_cast<int32_t>(r->faces.size());
}
bool glbVtxOk(int32_t fd, Vtx v) {
    // The handle's file must match as well: edge records store bare vertex indices, which would
    // point at a different vertex in another file.
    const vadb::FileRec* r = v.fd == fd && v.idx >= 0 ? vadb::file(fd, false) : nullptr;
    return r && v.idx < static_cast<int32_t>(r->vtx.size());
}
bool glbEdgeOk(int32_t fd, Edge e) {
    const vadb::FileRec* r = e.fd == fd && e.idx >= 0 ? vadb::file(fd, false) : nullptr;
    return r && e.idx < static_cast<int32_t>(r->edges.size());
}

// The kernel curve the conversion makes of a description of file fd.
int32_t glbConvert(int32_t fd, const vadb::CrvDesc& d, bool reversed, ycrvSP** out) {
    const vadb::FileRec* f = vadb::file(fd, false);
    const ysrfSP* uvSrf = nullptr;
    // A face index that does not exist leaves uvSrf null, and the conversion's status then
    // decides; forms in space have no need of the surface.
    if (f && d.face >= 0 && d.face < static_cast<int32_t>(f->faces.size()))
        uvSrf = f->faces[d.face].srf;
    return dozurDescCurve(d, uvSrf, reversed, out);
}

vadb::CrvDesc glbDesc(const Curve& c) {
    vadb::CrvDesc d;
    switch (c.form) {
    case Curve::Form::Line: d.form = vadb::Form::Line; break;
    case Curve::Form::Circle: d.form = vadb::Form::Circle; break;
    case Curve::Form::Ellipse: d.form = vadb::Form::Ellipse; break;
    case Curve::Form::Bspline: d.form = vadb::Form::Bspline; break;
    case Curve::Form::UvLine: d.form = vadb::Form::UvLine; break;
    case Curve::Form::UvBspline: d.form = vadb::Form::UvBspline; break;
    }
    for (int k = 0; k < 3; ++k) {
        d.p0[k] = c.p0[k];
        d.p1[k] = c.p1[k];
        d.cen[k] = c.cen[k];
        d.xax[k] = c.xax[k];
        d.yax[k] = c.yax[k];
    }
    d.r1 = c.r1;
    d.r2 = c.r2;
    d.t0 = c.t0;
    d.t1 = c.t1;
    d.deg = c.deg;
    d.wflg = c.rational ? 1 : 0;
    d.cp = c.cp;
    d.knt = c.knt;
    d.face = c.face.idx;
    d.uv0[0] = c.uv0[0], d.uv0[1] = c.uv0[1];
    d.uv1[0] = c.uv1[0], d.uv1[1] = c.uv1[1];
    return d;
}

// Periods of a surface's parameters (0: not periodic): the angle of the
// rotational kinds, a closed directrix's range.
std::array<double, 2> glbPeriods(const ysrfSP* s) {
    std::array<double, 2> per = {0, 0};
    switch (s->bsrf_p->kind) {
    case FK_SRF_REVOL:
    case FK_SRF_CYL:
    case FK_SRF_CONE:
    case FK_SRF_SPHERE: per[0] = kTwoPi; break;
    case FK_SRF_TABCYL: {
        const ycrvSP* c = static_cast<const FkTbcDat*>(s->bsrf_p->data)->crv;
        double a[3], b[3], ts, te;
        if (FkCrvEndPnt(c, 0, a) == 0 && FkCrvEndPnt(c, 1, b) == 0 &&
            std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]) < 1e-9 &&
            FkCrvPrmRng(c, &ts, &te) == 0)
            per[0] = std::fabs(te - ts);
        break;
    }
    default: break;
    }
    return per;
}

// Moves the ends and the control points together, since both describe the same curve. With weights
// the stride is 3 and the third value is left alone.
void glbShift(vadb::Pcurve& pc, double du, double dv) {
    pc.uv0[0] += du, pc.uv0[1] += dv;
    pc.uv1[0] += du, pc.uv1[1] += dv;
    const size_t st = pc.wflg ? 3 : 2;
    for (size_t i = 0; i < pc.cp.size(); i += st) pc.cp[i] += du, pc.cp[i + 1] += dv;
}

// Turns the curve round while keeping its parameter range. Weights travel with their points, and
// the knots are mirrored about the middle of the range: 0, 0, 1, 3, 3 becomes 0, 0, 2, 3, 3. A
// line has no points or knots, so swapping its ends is enough.
void glbReverse(vadb::Pcurve& pc) {
    std::swap(pc.uv0[0], pc.uv1[0]);
    std::swap(pc.uv0[1], pc.uv1[1]);
    if (pc.kind != FK_CRV_BSPL) return;
    const size_t st = pc.wflg ? 3 : 2, n = pc.cp.size() / st;
    for (size_t i = 0; i < n / 2; ++i)
        for (size_t k = 0; k < st; ++k) std::swap(pc.cp[i * st + k], pc.cp[(n - 1 - i) * st + k]);
    const double a = pc.knt.front(), b = pc.knt.back();
    std::vector<double> r(pc.knt.size());
    for (size_t i = 0; i < r.size(); ++i) r[i] = a + b - pc.knt[r.size() - 1 - i];
    pc.knt = r;
}

// A B-spline pcurve from kernel-curve data in (u, v, 0) form (stride 3 or
// 4), ends set.
vadb::Pcurve glbFromBsp(const FkBspCrvDat* b) {
    vadb::Pcurve pc;
    pc.kind = FK_CRV_BSPL;
    pc.deg = b->deg;
    pc.wflg = b->wflg;
    const int32_t in = b->wflg ? 4 : 3;
    for (int32_t i = 0; i < b->ncp; ++i) {
        pc.cp.push_back(b->cpA[i * in]);
        pc.cp.push_back(b->cpA[i * in + 1]);
        if (b->wflg) pc.cp.push_back(b->cpA[i * in + 3]);
    }
    pc.knt.assign(b->kntA, b->kntA + b->nknt);
    const size_t st = pc.wflg ? 3 : 2;
    pc.uv0[0] = pc.cp[0], pc.uv0[1] = pc.cp[1];
    pc.uv1[0] = pc.cp[pc.cp.size() - st], pc.uv1[1] = pc.cp[pc.cp.size() - st + 1];
    return pc;
}

// Collapses a pcurve whose points all lie on the chord of its ends to
// the straight uv line.
void glbStraighten(vadb::Pcurve& pc) {
    if (pc.kind != FK_CRV_BSPL) return;
    const double du = pc.uv1[0] - pc.uv0[0], dv = pc.uv1[1] - pc.uv0[1];
    const double l = std::hypot(du, dv);
    // Ends that coincide, as on a closed curve, give no chord to measure against; the curve stays
    // a B-spline.
    if (l < 1e-12) return;
    const size_t st = pc.wflg ? 3 : 2;
    for (size_t i = 0; i < pc.cp.size(); i += st) {
        // The cross product divided by the chord length is the point's distance from the chord.
        // The tolerance grows with the chord: 1e-9 up to length 1, 2e-8 at length 20.
        const double cr = ((pc.cp[i] - pc.uv0[0]) * dv - (pc.cp[i + 1] - pc.uv0[1]) * du) / l;
        if (std::fabs(cr) > 1e-9 * std::max(1.0, l)) return;
    }
    // The control points lie on the chord in order only if they advance.
    double last = -1e300;
    for (size_t i = 0; i < pc.cp.size(); i += st) {
        const double a = ((pc.cp[i] - pc.uv0[0]) * du + (pc.cp[i + 1] - pc.uv0[1]) * dv) / l;
        // A point that steps back along the chord means the curve may double back on itself, which
        // a line from end to end would lose.
        if (a < last - 1e-9) return;
        last = a;
    }
    // The shape is kept but not the speed along it: with the knots gone, the line is described by
    // its two ends alone.
    pc.kind = FK_CRV_LINE;
    pc.cp.clear();
    pc.knt.clear();
    pc.deg = 1;
    pc.wflg = 0;
    // Projection noise off an iso-line: snap it onto the line exactly.
    for (int d = 0; d < 2; ++d)
        if (std::fabs(pc.uv1[d] - pc.uv0[d]) < 1e-9 * std::max(1.0, l)) pc.uv1[d] = pc.uv0[d];
}

// The exact uv image of a kernel curve on a plane: the plane is affine,
// so the control points map one by one and the weights stay.
bool glbPlaneImage(const ysrfSP* s, const ycrvSP* c, vadb::Pcurve* out) {
    const auto* p = static_cast<const FkPlnDat*>(s->bsrf_p->data);
    const double g11 = p->d1[0] * p->d1[0] + p->d1[1] * p->d1[1] + p->d1[2] * p->d1[2];
    const double g12 = p->d1[0] * p->d2[0] + p->d1[1] * p->d2[1] + p->d1[2] * p->d2[2];
    const double g22 = p->d2[0] * p->d2[0] + p->d2[1] * p->d2[1] + p->d2[2] * p->d2[2];
    const double det = g11 * g22 - g12 * g12;
    // Parallel or zero directions span no plane; the false answer sends loop() to the general
    // projection instead.
    if (std::fabs(det) < 1e-300) return false;
    auto map = [&](const double* x, double* uv) {
        const double r[3] = {x[0] - p->org[0], x[1] - p->org[1], x[2] - p->org[2]};
        const double a = r[0] * p->d1[0] + r[1] * p->d1[1] + r[2] * p->d1[2];
        const double b = r[0] * p->d2[0] + r[1] * p->d2[1] + r[2] * p->d2[2];
        uv[0] = (g22 * a - g12 * b) / det;
        uv[1] = (g11 * b - g12 * a) / det;
    };
    if (c->def->kind == FK_CRV_LINE) {
        const auto* l = static_cast<const FkLinDat*>(c->def->data);
        out->kind = FK_CRV_LINE;
        map(l->spnt, out->uv0);
        map(l->epnt, out->uv1);
        return true;
    }
    // Other curve kinds have no control points to map, and again the caller projects.
    if (c->def->kind != FK_CRV_BSPL) return false;
    const auto* b = static_cast<const FkBspCrvDat*>(c->def->data);
    const int32_t in = b->wflg ? 4 : 3;
    // Starts as a copy of the points with their weights, so that overwriting the three coordinates
    // below leaves each weight in its place.
    std::vector<double> cp(b->cpA, b->cpA + static_cast<size_t>(b->ncp) * in);
    for (int32_t i = 0; i < b->ncp; ++i) {
        double uv[2];
        map(&b->cpA[i * in], uv);
        cp[i * in] = uv[0];
        cp[i * in + 1] = uv[1];
        cp[i * in + 2] = 0;
    }
    // The struct copy still shares the knots with b and borrows cp. That is enough, because
    // glbFromBsp copies both before cp goes out of scope.
    FkBspCrvDat m = *b;
    m.cpA = cp.data();
    *out = glbFromBsp(&m);
    return true;
}

}  // namespace

// ---- curves ---------------------------------------------------------------------

Curve Curve::line(Vec3 a, Vec3 b) {
    Curve c;
    c.form = Form::Line;
    c.p0 = a;
    c.p1 = b;
    return c;
}

// Angles run from xax towards yax: with X and Y as axes, 0 to pi goes from +x over +y to -x.
Curve Curve::arc(Vec3 cen, Vec3 xax, Vec3 yax, double r, double t0, double t1) {
    Curve c;
    c.form = Form::Circle;
    c.cen = cen, c.xax = xax, c.yax = yax;
    c.r1 = c.r2 = r;
    c.t0 = t0, c.t1 = t1;
    return c;
}

Curve Curve::circle(Vec3 cen, Vec3 xax, Vec3 yax, double r) { return arc(cen, xax, yax, r, 0, kTwoPi); }

Curve Curve::ellipse(Vec3 cen, Vec3 xax, Vec3 yax, double r1, double r2, double t0, double t1) {
    // Borrows the arc's centre, axes and angles, then replaces the form and the second radius,
    // which arc() had set equal to the first.
    Curve c = arc(cen, xax, yax, r1, t0, t1);
    c.form = Form::Ellipse;
    c.r2 = r2;
    return c;
}

Curve Curve::bspline(int32_t deg, std::vector<double> cp, std::vector<double> knt, bool rational) {
    Curve c;
    c.form = Form::Bspline;
    c.deg = deg;
    c.cp = std::move(cp);
    c.knt = std::move(knt);
    c.rational = rational;
    return c;
}

Curve Curve::uvLine(Face f, Vec2 uv0, Vec2 uv1) {
    Curve c;
    c.form = Form::UvLine;
    c.face = f;
    c.uv0 = uv0;
    c.uv1 = uv1;
    return c;
}

Curve Curve::uvBspline(Face f, int32_t deg, std::vector<double> cp, std::vector<double> knt,
                       bool rational) {
    Curve c = bspline(deg, std::move(cp), std::move(knt), rational);
    c.form = Form::UvBspline;
    c.face = f;
    return c;
}

// ---- the builder -------------------------------------------------------------------

SampleDb::SampleDb() {
    // Drops whatever an earlier user left in the store before file 1 is made the current file.
    vadb::reset();
    file(1);
}

// Keeps the status and text of the first failure, since later ones often follow from it, and
// counts them all. Callers write "return fail(...), Edge{}": the comma records the failure and
// then yields an empty handle.
int32_t SampleDb::fail(int32_t st, std::string what) {
    if (status_ == KQS_OK) {
        status_ = st;
        failure_ = std::move(what);
    }
    ++failures_;
    return st;
}

// The faces' surfaces belong to the store and go with it, so pointers from surface() end here.
SampleDb::~SampleDb() { vadb::reset(); }

// An out-of-range number records a failure and leaves the previous file current, so later calls
// still have a valid file to write to.
void SampleDb::file(int32_t fd) {
    if (!vadb::file(fd, true)) {
        fail(KQS_ERR_FILE, "file number " + std::to_string(fd) + " out of range");
        return;
    }
    fd_ = fd;
    vadb::syncRow(fd);
}

// Takes over srf, which the store owns from here on. A rectype of 0 asks for the type derived from
// the surface kind, 300 + 10 * kind, so a kind of 2 would give 320. A null surface is recorded as
// a failure and adds no face.
Face SampleDb::face(ysrfSP* srf, uint32_t cadId, int32_t srfside, int32_t rectype) {
    vadb::FileRec& f = glbFile(fd_);
    if (!srf) {
        fail(KQS_ERR_SURFACE, "face without a surface");
        return {};
    }
    vadb::FaceRec fr;
    fr.srf = srf;
    fr.cad = cadId;
    fr.srfside = srfside;
    fr.rectype = rectype ? rectype : 300 + 10 * srf->bsrf_p->kind;
    f.faces.push_back(std::move(fr));
    vadb::syncRow(fd_);
    return {fd_, static_cast<int32_t>(f.faces.size()) - 1};
}

// Returns the first vertex within tolerance in the current file, or adds a new one. This sharing
// is what lets separately made edges meet: loop() compares vertex indices, not coordinates.
Vtx SampleDb::vertex(Vec3 p) {
    vadb::FileRec& f = glbFile(fd_);
    for (size_t i = 0; i < f.vtx.size(); ++i) {
        const double* q = f.vtx[i].p;
        if (std::fabs(q[0] - p[0]) <= kSameVtx && std::fabs(q[1] - p[1]) <= kSameVtx &&
            std::fabs(q[2] - p[2]) <= kSameVtx)
            return {fd_, static_cast<int32_t>(i)};
    }
    vadb::VtxRec v;
    std::memcpy(v.p, p.data(), sizeof v.p);
    f.vtx.push_back(v);
    vadb::syncRow(fd_);
    return {fd_, static_cast<int32_t>(f.vtx.size()) - 1};
}

// The curve's end points: those of its converted kernel curve, or the one
// point of a degenerate curve.
static void glbEnds(int32_t fd, const vadb::CrvDesc& d, Vec3& a, Vec3& b) {
    ycrvSP* c = nullptr;
    int32_t st = glbConvert(fd, d, false, &c);
    if (st == 0 && c) {
        FkCrvEndPnt(c, 0, a.data());
        FkCrvEndPnt(c, 1, b.data());
        EsFreeCrv(c);
        return;
    }
    // Without a kernel curve the point comes from the description itself, and b is set equal to a.
    // Uv forms go through the face's surface to reach space, so d.face must be valid; both edge()
    // calls check it first.
    if (d.form == vadb::Form::UvLine || d.form == vadb::Form::UvBspline) {
        const vadb::FileRec& f = *vadb::file(fd, false);
        double uv[2] = {d.uv0[0], d.uv0[1]};
        if (d.form == vadb::Form::UvBspline) uv[0] = d.cp[0], uv[1] = d.cp[1];
        FkSrfEvl ev;
        FkSrfEval(f.faces[d.face].srf, uv, 0, &ev, nullptr);
        std::memcpy(a.data(), ev.pnt, sizeof ev.pnt);
    } else if (d.form == vadb::Form::Bspline) {
        std::memcpy(a.data(), d.cp.data(), 3 * sizeof(double));
    } else if (d.form == vadb::Form::Line) {
        std::memcpy(a.data(), d.p0, sizeof d.p0);
    } else {
        // For a circle or ellipse the centre stands in, which is the whole curve when its radii
        // are zero.
        std::memcpy(a.data(), d.cen, sizeof d.cen);
    }
    b = a;
}

Edge SampleDb::edge(const Curve& c) {
    const bool uvForm = c.form == Curve::Form::UvLine || c.form == Curve::Form::UvBspline;
    // Must come before glbEnds, which may evaluate the surface of that face.
    if (uvForm && !glbFaceOk(c.face)) return fail(KQS_ERR_HANDLE, "edge on an empty face"), Edge{};
    Vec3 a, b;
    glbEnds(fd_, glbDesc(c), a, b);
    Vtx sv = vertex(a);
    Vtx ev = vertex(b);
    return edge(c, sv, ev);
}

// The curve must run from sv to ev. Nothing is stored unless both vertices fit, and the side faces
// stay at -1 until loop() or setFaces() names them.
Edge SampleDb::edge(const Curve& c, Vtx sv, Vtx ev) {
    vadb::FileRec& f = glbFile(fd_);
    const bool uvForm = c.form == Curve::Form::UvLine || c.form == Curve::Form::UvBspline;
    if (!glbVtxOk(fd_, sv) || !glbVtxOk(fd_, ev) || (uvForm && !glbFaceOk(c.face))) {
        fail(KQS_ERR_HANDLE, "edge on an empty vertex or face");
        return {};
    }
    vadb::EdgeRec er;
    er.crv = glbDesc(c);
    Vec3 a, b;
    glbEnds(fd_, er.crv, a, b);
    // The 1e-6 per coordinate is wider than the 1e-9 at which vertex() merges, so an edge whose
    // ends were merged with older vertices still passes.
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(f.vtx[sv.idx].p[k] - a[k]) > 1e-6)
            return fail(KQS_ERR_VERTEX, "start vertex off the curve"), Edge{};
        if (std::fabs(f.vtx[ev.idx].p[k] - b[k]) > 1e-6)
            return fail(KQS_ERR_VERTEX, "end vertex off the curve"), Edge{};
    }
    er.sv = sv.idx;
    er.ev = ev.idx;
    f.edges.push_back(std::move(er));
    vadb::syncRow(fd_);
    return {fd_, static_cast<int32_t>(f.edges.size()) - 1};
}

// Works on a local loop record and touches the store only at the end, so a failure on the way
// leaves faces and edges unchanged. The steps depend on their order: parameter curves first, then
// the vertex chain, then unwrapping, then the gaps, and last the shift of the whole loop.
Loop SampleDb::loop(Face fc, const std::vector<Use>& uses, int32_t period) {
    if (!glbFaceOk(fc)) return fail(KQS_ERR_HANDLE, "loop of an empty face"), Loop{};
    for (const Use& u : uses)
        if (!glbEdgeOk(fc.fd, u.edge)) return fail(KQS_ERR_HANDLE, "loop on an empty edge"), Loop{};
    vadb::FileRec& f = glbFile(fc.fd);
    const ysrfSP* srf = f.faces[fc.idx].srf;
    const std::array<double, 2> per = glbPeriods(srf);
    static const double kPrjTol[2] = {1e-7, 1e-7};

    // Each use's curve in the face's parameters, in the use's direction;
    // gaps (zero-length edges) are filled once their neighbours stand.
    vadb::LoopRec lr;
    lr.face = fc.idx;
    std::vector<bool> gap(uses.size(), false);
    for (size_t i = 0; i < uses.size(); ++i) {
        const vadb::EdgeRec& er = f.edges[uses[i].edge.idx];
        vadb::UseRec u;
        u.edge = uses[i].edge.idx;
        u.dirflg = uses[i].reversed ? 2 : 1;
        const vadb::CrvDesc& d = er.crv;
        // A curve already given in this face's parameters is taken as it stands, with no
        // projection error. One given on another face goes through its curve in space like any
        // other edge.
        if ((d.form == vadb::Form::UvLine || d.form == vadb::Form::UvBspline) && d.face == fc.idx) {
            if (d.form == vadb::Form::UvLine) {
                u.pc.kind = FK_CRV_LINE;
                std::memcpy(u.pc.uv0, d.uv0, sizeof d.uv0);
                std::memcpy(u.pc.uv1, d.uv1, sizeof d.uv1);
            } else {
                u.pc.kind = FK_CRV_BSPL;
                u.pc.deg = d.deg;
                u.pc.wflg = d.wflg;
                u.pc.cp = d.cp;
                u.pc.knt = d.knt;
                const size_t st = d.wflg ? 3 : 2;
                u.pc.uv0[0] = d.cp[0], u.pc.uv0[1] = d.cp[1];
                u.pc.uv1[0] = d.cp[d.cp.size() - st], u.pc.uv1[1] = d.cp[d.cp.size() - st + 1];
            }
        } else {
            ycrvSP* c = nullptr;
            const int32_t st = glbConvert(fc.fd, d, false, &c);
            if (st == DOZUR_DEGENERATE) {
                // A curve without length has no image of its own to compute; its ends are taken
                // from its neighbours further down.
                gap[i] = true;
            } else if (st != 0 || !c) {
                EsFreeCrv(c);
                return fail(KQS_ERR_CONVERT,
                            "edge curve of use " + std::to_string(i) + " does not convert"),
                       Loop{};
            } else {
                // Planes get the exact image. Other surfaces, and curves the plane mapping
                // declines, go to the kernel's projection with a tolerance of 1e-7.
                bool done = srf->bsrf_p->kind == FK_SRF_PLANE && glbPlaneImage(srf, c, &u.pc);
                if (!done) {
                    ycrvSP* uvc = nullptr;
                    if (FkCrvSrfUv(c, srf, 0, 0.0, 0.0, 2, 0.01, kPrjTol, &uvc) == 0 && uvc) {
                        u.pc = glbFromBsp(static_cast<const FkBspCrvDat*>(uvc->def->data));
                        EsFreeCrv(uvc);
                    } else {
                        EsFreeCrv(c);
                        return fail(KQS_ERR_PROJECT,
                                    "edge curve of use " + std::to_string(i) + " does not project"),
                               Loop{};
                    }
                }
                glbStraighten(u.pc);
                EsFreeCrv(c);
            }
        }
        // The curves so far follow the edge's own direction; this turns them along the loop. A gap
        // still holds two equal ends, so the reversal does not affect it.
        if (uses[i].reversed) glbReverse(u.pc);
        lr.uses.push_back(std::move(u));
    }

    // Head to tail in space.
    for (size_t i = 0; i < uses.size(); ++i) {
        const vadb::EdgeRec& a = f.edges[uses[i].edge.idx];
        const vadb::EdgeRec& b = f.edges[uses[(i + 1) % uses.size()].edge.idx];
        const int32_t aend = uses[i].reversed ? a.sv : a.ev;
        const int32_t bsta = uses[(i + 1) % uses.size()].reversed ? b.ev : b.sv;
        if (aend != bsta)
            return fail(KQS_ERR_CHAIN,
                        "use " + std::to_string(i) + " does not end where the next starts"),
                   Loop{};
    }

    // Unwrap periodic parameters along the loop, starting after the first
    // gap so that the gap closes the loop (a pole edge runs along its side).
    const size_t n = lr.uses.size();
    // With no gap the walk starts at use 0. With a gap at index 2 of 4 it visits 3, 0, 1 and then
    // passes over 2.
    size_t first = 0;
    for (size_t i = 0; i < n; ++i)
        if (gap[i]) {
            first = (i + 1) % n;
            break;
        }
    const double* prevEnd = nullptr;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (first + k) % n;
        if (gap[i]) continue;
        vadb::Pcurve& pc = lr.uses[i].pc;
        // Picks the whole number of periods that brings this start nearest to the previous end. If
        // a full circle ends at u = 2 pi and the seam line was projected to u = 0, round(2 pi / 2
        // pi) = 1 moves the seam to 2 pi. The first curve stays put and sets the reference.
        if (prevEnd) {
            double s[2] = {0, 0};
            for (int d = 0; d < 2; ++d)
                if (per[d] > 0) s[d] = per[d] * std::round((prevEnd[d] - pc.uv0[d]) / per[d]);
            glbShift(pc, s[0], s[1]);
        }
        // Points into the use itself and is taken after the shift, so the next use sees the moved
        // end. The vector does not grow in this loop, which keeps the pointer valid.
        prevEnd = pc.uv1;
    }
    // Has to follow the unwrapping, because the neighbours' final ends define the gap. On a sphere
    // cap the pole edge becomes a line in u from 2 pi back to 0, though in space it is one point.
    for (size_t i = 0; i < n; ++i) {
        if (!gap[i]) continue;
        vadb::Pcurve& pc = lr.uses[i].pc;
        pc.kind = FK_CRV_LINE;
        const vadb::Pcurve& pv = lr.uses[(i + n - 1) % n].pc;
        const vadb::Pcurve& nx = lr.uses[(i + 1) % n].pc;
        std::memcpy(pc.uv0, pv.uv1, sizeof pc.uv0);
        std::memcpy(pc.uv1, nx.uv0, sizeof pc.uv1);
    }

    // The whole loop onto the area by whole periods, then the asked shift.
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    // The box is taken over the curves' ends alone; a bulge between them does not count.
    for (const auto& u : lr.uses)
        for (const double* p : {u.pc.uv0, u.pc.uv1})
            for (int d = 0; d < 2; ++d) lo[d] = std::min(lo[d], p[d]), hi[d] = std::max(hi[d], p[d]);
    double s[2] = {0, 0};
    for (int d = 0; d < 2; ++d) {
        // An empty loop is skipped as well, since its box still holds the starting extremes.
        if (per[d] <= 0 || n == 0) continue;
        // Compares the middle of the area with the middle of the box. For an area of 0 to 2 pi and
        // a loop lying in 2 pi to 4 pi, the middles are pi and 3 pi, and the loop moves by -2 pi.
        const double mid = (srf->prmA[2 * d] + srf->prmA[2 * d + 1]) / 2;
        s[d] = per[d] * std::round((mid - (lo[d] + hi[d]) / 2) / per[d]);
    }
    // The request shifts along u if u is periodic, otherwise along v. On the full cylinder a
    // period of 1 puts the loop one turn past the place just found, still the same curve in space.
    if (period != 0) {
        if (per[0] > 0) s[0] += period * per[0];
        else if (per[1] > 0) s[1] += period * per[1];
        else return fail(KQS_ERR_PERIOD, "loop shifted by a period on a surface without one"), Loop{};
    }
    for (auto& u : lr.uses) glbShift(u.pc, s[0], s[1]);

    // The face takes its side of each edge.
    for (const auto& u : uses) {
        // A forward use makes this the edge's left face, a reversed use its right face. A seam
        // used both ways in one loop gets the same face on both sides.
        vadb::EdgeRec& er = f.edges[u.edge.idx];
        (u.reversed ? er.rface : er.lface) = fc.idx;
    }
    f.loops.push_back(std::move(lr));
    f.faces[fc.idx].loops.push_back(static_cast<int32_t>(f.loops.size()) - 1);
    vadb::syncRow(fc.fd);
    return {fc.fd, static_cast<int32_t>(f.loops.size()) - 1};
}

// Overwrites the sides that loop() assigned, so call it after the loops. The face handles are not
// checked and just their indices are kept: they must belong to the edge's file, and -1 means no
// face.
void SampleDb::setFaces(Edge e, Face right, Face left) {
    if (!glbEdgeOk(e.fd, e)) return void(fail(KQS_ERR_HANDLE, "faces of an empty edge"));
    vadb::EdgeRec& er = glbFile(e.fd).edges[e.idx];
    er.rface = right.idx;
    er.lface = left.idx;
}

// Derives the header and points from bare positions, then stores them through the other overload.
// A point without a given parameter gets its index as parameter.
void SampleDb::storedPolyline(Edge e, const std::vector<Vec3>& pts, const std::vector<double>& prm) {
    if (!glbEdgeOk(e.fd, e)) return void(fail(KQS_ERR_HANDLE, "stored polyline of an empty edge"));
    vadb::EdgeRec& er = glbFile(e.fd).edges[e.idx];
    bndlinSP hdr{};
    std::vector<bndlinPnt> ps(pts.size());
    double box[6] = {1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
    for (size_t i = 0; i < pts.size(); ++i) {
        bndlinPnt& p = ps[i];
        std::memset(&p, 0, sizeof p);
        std::memcpy(p.pntA, pts[i].data(), sizeof p.pntA);
        p.prm = i < prm.size() ? prm[i] : static_cast<double>(i);
        for (int k = 0; k < 3; ++k) box[k] = std::min(box[k], pts[i][k]), box[3 + k] = std::max(box[3 + k], pts[i][k]);
    }
    // The tangent is the unit direction to the next point: from (0,0,0) to (3,4,0) the length is 5
    // and the tangent (0.6, 0.8, 0). Coinciding points give a zero tangent. The last point has no
    // successor and repeats the tangent before it.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        double d[3], l = 0;
        for (int k = 0; k < 3; ++k) d[k] = pts[i + 1][k] - pts[i][k], l += d[k] * d[k];
        l = std::sqrt(l);
        for (int k = 0; k < 3; ++k) ps[i].tanA[k] = l > 0 ? d[k] / l : 0;
    }
    if (pts.size() >= 2) std::memcpy(ps.back().tanA, ps[ps.size() - 2].tanA, sizeof ps.back().tanA);
    // With no points the box stays zero instead of taking the 1e300 starting values.
    if (!pts.empty()) std::memcpy(hdr.boxA, box, sizeof box);
    storedPolyline(e, hdr, ps);
    // Set after the call, because the other overload clears it. Header and points built here carry
    // no ids or faces, so they are filled in at hand-out.
    er.plyIds = true;
}

// Stores the caller's header and points as given, ids included. The count comes from pts whatever
// hdr says, and the point pointer is cleared because the points are held in the edge's own vector.
void SampleDb::storedPolyline(Edge e, const bndlinSP& hdr, const std::vector<bndlinPnt>& pts) {
    if (!glbEdgeOk(e.fd, e)) return void(fail(KQS_ERR_HANDLE, "stored polyline of an empty edge"));
    vadb::EdgeRec& er = glbFile(e.fd).edges[e.idx];
    er.hasPly = true;
    er.plyIds = false;
    er.plyHdr = hdr;
    er.plyHdr.npnt = static_cast<int32_t>(pts.size());
    er.plyHdr.pntSP = nullptr;
    er.plyPts = pts;
}

// Takes over mdl, which must come from malloc, and frees it on each way out, the failing handle
// included. A null mdl is meaningful: the face is marked as having a mesh with nothing in it.
void SampleDb::storedMesh(Face fc, mdlSP* mdl) {
    // The block is the caller's no longer: it goes when the copy is made.
    std::unique_ptr<mdlSP, void (*)(void*)> own(mdl, std::free);
    if (!glbFaceOk(fc)) return void(fail(KQS_ERR_HANDLE, "stored mesh of an empty face"));
    vadb::FaceRec& fr = glbFile(fc.fd).faces[fc.idx];
    fr.hasMesh = true;
    fr.mesh.clear();
    if (!mdl) return;
    // The block's extent: the end of its farthest section.
    const mdlSP* m = mdl;
    const auto* base = reinterpret_cast<const unsigned char*>(m);
    size_t size = sizeof(mdlSP);
    // Raises the size to the end of a section if that lies farther than what is known so far;
    // absent sections are passed over. Four vertices at offset 128 reach 128 + 4 * 48 = 320. The
    // sections must lie in the same block as the header.
    auto reach = [&](const void* p, size_t bytes) {
        if (p) size = std::max(size, static_cast<size_t>(static_cast<const unsigned char*>(p) - base) + bytes);
    };
    reach(m->uprmSP, (m->unum + 1) * sizeof(double));
    reach(m->vprmSP, (m->vnum + 1) * sizeof(double));
    reach(m->facSP, m->facnum * sizeof(mdlFac));
    reach(m->vtxSP, m->vtxnum * sizeof(mdlVtx));
    reach(m->bptSP, m->bptnum * sizeof(mdlBpt));
    reach(m->trcSP, m->trcnum * sizeof(mdlTrc));
    reach(m->blnSP, m->blnnum * sizeof(mdlBln));
    fr.mesh.assign(base, base + size);
    auto* cm = reinterpret_cast<mdlSP*>(fr.mesh.data());
    // Turns a pointer into its distance from the block's start, so the stored bytes can be copied
    // to any address: base + 128 becomes 128. Null stays null and cannot be mistaken for an
    // offset, as offset 0 is the header.
    auto off = [&](auto*& p) {
        if (p) p = reinterpret_cast<std::remove_reference_t<decltype(p)>>(
                   static_cast<uintptr_t>(reinterpret_cast<const unsigned char*>(p) - base));
    };
    off(cm->uprmSP);
    off(cm->vprmSP);
    off(cm->facSP);
    off(cm->vtxSP);
    off(cm->bptSP);
    off(cm->trcSP);
    off(cm->blnSP);
}

void SampleDb::cadId(Face fc, uint32_t id) {
    if (!glbFaceOk(fc)) return void(fail(KQS_ERR_HANDLE, "CAD id of an empty face"));
    glbFile(fc.fd).faces[fc.idx].cad = id;
}
void SampleDb::cadId(Edge e, uint32_t id) {
    if (!glbEdgeOk(e.fd, e)) return void(fail(KQS_ERR_HANDLE, "CAD id of an empty edge"));
    glbFile(e.fd).edges[e.idx].cad = id;
}

int32_t SampleDb::id(Face f) const { return vadb::idOf(f.fd, vadb::Kind::Face, f.idx); }
int32_t SampleDb::id(Loop l) const { return vadb::idOf(l.fd, vadb::Kind::Loop, l.idx); }
int32_t SampleDb::id(Edge e) const { return vadb::idOf(e.fd, vadb::Kind::Edge, e.idx); }
int32_t SampleDb::id(Vtx v) const { return vadb::idOf(v.fd, vadb::Kind::Vertex, v.idx); }
int32_t SampleDb::curveId(Edge e) const { return vadb::idOf(e.fd, vadb::Kind::Curve, e.idx); }

// Takes the route of a user of the database: record, loop list, loop data, then the conversion to
// a trimmed surface. Null means a step failed. The resulting surface is not released here and
// passes to the caller.
ysrfSP* SampleDb::trimmed(Face f) const {
    if (!glbFaceOk(f)) return nullptr;
    const int32_t faceId = id(f);
    VAdirRec* rec = nullptr;
    if (VAdirGetGeo(faceId, 1, &rec) != 0) return nullptr;
    int32_t n = 0, *lops = nullptr;
    int32_t st = VAdirInqFacLp(faceId, &n, &lops);
    std::vector<int32_t> cnt(n > 0 ? n : 0);
    std::vector<void**> lstB(cnt.size(), nullptr);
    // Stops at the first loop that fails. Loops not reached keep a count of 0 and a null list,
    // which the cleanup below goes through as well.
    for (int32_t i = 0; st == 0 && i < n; ++i) {
        void** a = nullptr;
        st = VAdirGetLop(lops[i], &cnt[i], &a, &lstB[i]);
        // The first of the two lists is not used, so it goes at once: its entries first, then the
        // array itself. The second list has to live until the conversion has read it.
        VAdirWkFree01(cnt[i], a);
        RsMemFree(a);
    }
    ysrfSP* s = nullptr;
    if (st == 0 && DOzurChgSrfSY(rec, n, cnt.data(), lstB.data(), nullptr, &s) != 0) s = nullptr;
    for (size_t i = 0; i < lstB.size(); ++i) {
        VAdirWkFree01(cnt[i], lstB[i]);
        RsMemFree(lstB[i]);
    }
    VAdirWkFree02(lops);
    // The release call expects an array of pointers; the address of this local serves as an array
    // of one.
    void* p = rec;
    VAdirWkFree01(1, &p);
    return s;
}

const ysrfSP* SampleDb::surface(Face f) const {
    return glbFaceOk(f) ? glbFile(f.fd).faces[f.idx].srf : nullptr;
}

// t is the parameter of the converted curve, within edgeRange(). An edge that does not convert,
// such as a zero-length one, answers with its start vertex, and an empty handle gives the origin.
Vec3 SampleDb::edgePoint(Edge e, double t) const {
    Vec3 p{};
    if (!glbEdgeOk(e.fd, e)) return p;
    ycrvSP* c = nullptr;
    if (glbConvert(e.fd, glbFile(e.fd).edges[e.idx].crv, false, &c) == 0 && c) {
        FkCrvEval(c, t, 0, p.data(), nullptr);
        EsFreeCrv(c);
    } else {
        p = {glbFile(e.fd).vtx[glbFile(e.fd).edges[e.idx].sv].p[0],
             glbFile(e.fd).vtx[glbFile(e.fd).edges[e.idx].sv].p[1],
             glbFile(e.fd).vtx[glbFile(e.fd).edges[e.idx].sv].p[2]};
    }
    return p;
}

// Start and end parameter of the converted curve's trim. An empty handle or an edge that does not
// convert gives 0 to 0.
std::array<double, 2> SampleDb::edgeRange(Edge e) const {
    std::array<double, 2> r{0, 0};
    if (!glbEdgeOk(e.fd, e)) return r;
    ycrvSP* c = nullptr;
    if (glbConvert(e.fd, glbFile(e.fd).edges[e.idx].crv, false, &c) == 0 && c) {
        r = {c->trm_p->tsprm, c->trm_p->teprm};
        EsFreeCrv(c);
    }
    return r;
}

std::vector<Vec2> SampleDb::loopUv(Loop l, int32_t perSegment) const {
    std::vector<Vec2> out;
    const vadb::FileRec* fr = l.idx >= 0 ? vadb::file(l.fd, false) : nullptr;
    if (!fr || l.idx >= static_cast<int32_t>(fr->loops.size())) return out;
    const vadb::LoopRec& lr = glbFile(l.fd).loops[l.idx];
    for (const auto& u : lr.uses) {
        const vadb::Pcurve& pc = u.pc;
        if (pc.kind == FK_CRV_LINE) {
            for (int32_t k = 0; k < perSegment; ++k) {
                const double t = static_cast<double>(k) / perSegment;
                out.push_back({pc.uv0[0] + t * (pc.uv1[0] - pc.uv0[0]), pc.uv0[1] + t * (pc.uv1[1] - pc.uv0[1])});
            }
            continue;
        }
        // Independent of the kernel: de Boor on the stored B-spline.
        const size_t st = pc.wflg ? 3 : 2;
        const int32_t p = pc.deg;
        const int32_t ncp = static_cast<int32_t>(pc.cp.size() / st);
        // Knot spans from the degree up to the point count cover the curve's valid range. Repeated
        // knots make spans of zero length, which are skipped and add no points.
        for (int32_t span = p; span < ncp; ++span) {
            const double a = pc.knt[span], b = pc.knt[span + 1];
            if (b <= a) continue;
            for (int32_t k = 0; k < perSegment; ++k) {
                const double t = a + (b - a) * k / perSegment;
                std::vector<std::array<double, 3>> d(p + 1);
                // Just deg + 1 control points affect a span. They are multiplied by their weights
                // first, so that the blending is linear for rational curves too.
                for (int32_t j = 0; j <= p; ++j) {
                    const double* c = &pc.cp[(span - p + j) * st];
                    const double w = pc.wflg ? c[2] : 1.0;
                    d[j] = {c[0] * w, c[1] * w, w};
                }
                for (int32_t r = 1; r <= p; ++r)
                    for (int32_t j = p; j >= r; --j) {
                        // j runs downwards because d[j - 1] must still hold the value of the round
                        // before. For degree 1 with knots 0, 0, 1, 1 and t = 0.5, i is 1, den is 1
                        // and al is 0.5, the midpoint of the two points. A zero den from repeated
                        // knots keeps the earlier point.
                        const int32_t i = span - p + j;
                        const double den = pc.knt[i + p - r + 1] - pc.knt[i];
                        const double al = den > 0 ? (t - pc.knt[i]) / den : 0;
                        for (int q = 0; q < 3; ++q) d[j][q] = (1 - al) * d[j - 1][q] + al * d[j][q];
                    }
                // Dividing by the blended weight returns from weighted to plain coordinates;
                // without weights the divisor is 1.
                out.push_back({d[p][0] / d[p][2], d[p][1] / d[p][2]});
            }
        }
    }
    return out;
}

// ---- ready-made models ------------------------------------------------------------

namespace {
constexpr Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};
}  // namespace

// A 10 by 10 square with a circular hole of radius 2. Seen from +z the outer loop runs
// counter-clockwise and the hole, through its reversed use, clockwise. The four sides share their
// corners because edge() merges equal vertices. Like the other models, it fills *out even after a
// failure, so check the returned status.
int32_t makePlaneHole(SampleDb& db, PlaneHole* out, uint32_t cadId) {
    PlaneHole m;
    m.face = db.face(fxPlane(), cadId);
    const Vec3 c[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    for (int i = 0; i < 4; ++i) m.side[i] = db.edge(Curve::line(c[i], c[(i + 1) % 4]));
    m.circle = db.edge(Curve::circle({5, 5, 0}, kX, kY, 2));
    m.outer = db.loop(m.face, {fwd(m.side[0]), fwd(m.side[1]), fwd(m.side[2]), fwd(m.side[3])});
    m.hole = db.loop(m.face, {rev(m.circle)});
    *out = m;
    return db.status();
}

// Both arcs run from +x to -x. The loop goes along the bottom arc, up the left line, back along
// the reversed top arc and down the right line, which is why that line is built from top to
// bottom.
int32_t makeHalfCylinder(SampleDb& db, HalfCyl* out) {
    HalfCyl m;
    m.face = db.face(fxHalfCylinder());
    m.bottom = db.edge(Curve::arc({0, 0, 0}, kX, kY, 10, 0, kPi));
    m.left = db.edge(Curve::line({-10, 0, 0}, {-10, 0, 20}));
    m.top = db.edge(Curve::arc({0, 0, 20}, kX, kY, 10, 0, kPi));
    m.right = db.edge(Curve::line({10, 0, 20}, {10, 0, 0}));
    m.outer = db.loop(m.face, {fwd(m.bottom), fwd(m.left), rev(m.top), fwd(m.right)});
    *out = m;
    return db.status();
}

// One seam edge serves both sides of the unrolled cylinder: upwards after the bottom circle,
// downwards after the top one. In parameters the two uses lie a full period apart, which the
// unwrapping in loop() brings about.
int32_t makeFullCylinder(SampleDb& db, FullCyl* out, int32_t period) {
    FullCyl m;
    m.face = db.face(fxFullCylinder());
    m.bottom = db.edge(Curve::circle({0, 0, 0}, kX, kY, 10));
    m.seam = db.edge(Curve::line({10, 0, 0}, {10, 0, 20}));
    m.top = db.edge(Curve::circle({0, 0, 20}, kX, kY, 10));
    m.outer = db.loop(m.face, {fwd(m.bottom), fwd(m.seam), rev(m.top), rev(m.seam)}, period);
    *out = m;
    return db.status();
}

int32_t makeConeApex(SampleDb& db, ConeApex* out) {
    ConeApex m;
    m.face = db.face(fxCone());
    m.top = db.edge(Curve::circle({0, 0, 10}, kX, kY, 10));
    m.seam = db.edge(Curve::line({10, 0, 10}, {0, 0, -10}));
    // A line of zero length whose ends merge into one vertex. It keeps the chain closed at the tip
    // and gives the loop a gap that is filled along the apex side of the parameter area.
    m.apex = db.edge(Curve::line({0, 0, -10}, {0, 0, -10}));
    m.outer = db.loop(m.face, {rev(m.top), fwd(m.seam), fwd(m.apex), rev(m.seam)});
    *out = m;
    return db.status();
}

int32_t makeSphereCap(SampleDb& db, SphereCap* out) {
    SphereCap m;
    m.v0 = kPi / 6;
    m.face = db.face(fxSphere());
    // Height and radius of the rim at 30 degrees latitude: r is about 8.66 and z is 5. The seam
    // arc starts at the same angle, so its first point falls on the rim's start vertex.
    const double r = 10 * std::cos(m.v0), z = 10 * std::sin(m.v0);
    m.rim = db.edge(Curve::circle({0, 0, z}, kX, kY, r));
    m.seam = db.edge(Curve::arc({0, 0, 0}, kX, kZ, 10, m.v0, kPi / 2));
    m.pole = db.edge(Curve::line({0, 0, 10}, {0, 0, 10}));
    m.outer = db.loop(m.face, {fwd(m.rim), fwd(m.seam), fwd(m.pole), rev(m.seam)});
    *out = m;
    return db.status();
}

// The seam runs from radius 4 at z = 0 to radius 8 at z = 10, so the two circles must have just
// these radii and heights to meet it.
int32_t makeRevolution(SampleDb& db, Revol* out) {
    Revol m;
    m.face = db.face(fxRevolution(Profile::Line));
    m.bottom = db.edge(Curve::circle({0, 0, 0}, kX, kY, 4));
    m.seam = db.edge(Curve::line({4, 0, 0}, {8, 0, 10}));
    m.top = db.edge(Curve::circle({0, 0, 10}, kX, kY, 8));
    m.outer = db.loop(m.face, {fwd(m.bottom), fwd(m.seam), rev(m.top), rev(m.seam)});
    *out = m;
    return db.status();
}

// Laid out like the half cylinder, with half ellipses of radii 10 and 5 in place of the arcs;
// their ends at x = 10 and x = -10 meet the straight sides.
int32_t makeTabCylinder(SampleDb& db, TabCyl* out) {
    TabCyl m;
    m.face = db.face(fxTabCyl(Directrix::Ellipse));
    m.bottom = db.edge(Curve::ellipse({0, 0, 0}, kX, kY, 10, 5, 0, kPi));
    m.left = db.edge(Curve::line({-10, 0, 0}, {-10, 0, 10}));
    m.top = db.edge(Curve::ellipse({0, 0, 10}, kX, kY, 10, 5, 0, kPi));
    m.right = db.edge(Curve::line({10, 0, 10}, {10, 0, 0}));
    m.outer = db.loop(m.face, {fwd(m.bottom), fwd(m.left), rev(m.top), fwd(m.right)});
    *out = m;
    return db.status();
}

int32_t makeBicubic(SampleDb& db, Bicubic* out) {
    Bicubic m;
    m.face = db.face(fxBicubic());
    m.corner[0] = {1, 1};
    m.corner[1] = {9, 2};
    m.corner[2] = {8, 9};
    m.corner[3] = {2, 8};
    // The sides are given in the face's own parameters, so loop() takes them over exactly and
    // nothing is projected onto the surface. Their vertices come from evaluating the surface at
    // the corners.
    for (int i = 0; i < 4; ++i) m.side[i] = db.edge(Curve::uvLine(m.face, m.corner[i], m.corner[(i + 1) % 4]));
    m.outer = db.loop(m.face, {fwd(m.side[0]), fwd(m.side[1]), fwd(m.side[2]), fwd(m.side[3])});
    *out = m;
    return db.status();
}

// Two planes that meet at a right angle along the x axis. Face a uses the shared edge forward and
// face b uses it reversed, so after both loops the edge has a on its left and b on its right.
int32_t makeSharpEdge(SampleDb& db, SharpEdge* out) {
    SharpEdge m;
    m.a = db.face(fxPlane());
    const double o[3] = {0, 0, 0}, d1[3] = {0, 0, -1}, d2[3] = {1, 0, 0}, area[4] = {0, 10, 0, 10};
    m.b = db.face(FkSrfNewPln(o, d1, d2, area));
    m.shared = db.edge(Curve::line({0, 0, 0}, {10, 0, 0}));
    m.aSide[0] = db.edge(Curve::line({10, 0, 0}, {10, 10, 0}));
    m.aSide[1] = db.edge(Curve::line({10, 10, 0}, {0, 10, 0}));
    m.aSide[2] = db.edge(Curve::line({0, 10, 0}, {0, 0, 0}));
    // B in its (u, v): (0,0)→(10,0) is (0,0,0)→(0,0,-10), and so on.
    m.bSide[0] = db.edge(Curve::line({0, 0, 0}, {0, 0, -10}));
    m.bSide[1] = db.edge(Curve::line({0, 0, -10}, {10, 0, -10}));
    m.bSide[2] = db.edge(Curve::line({10, 0, -10}, {10, 0, 0}));
    db.loop(m.a, {fwd(m.shared), fwd(m.aSide[0]), fwd(m.aSide[1]), fwd(m.aSide[2])});
    db.loop(m.b, {fwd(m.bSide[0]), fwd(m.bSide[1]), fwd(m.bSide[2]), rev(m.shared)});
    *out = m;
    return db.status();
}

}  // namespace kqt
