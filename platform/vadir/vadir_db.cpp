/*
 * Keeps the in-memory model files and translates between entity ids, store indices and geometry
 * records. find resolves an id against the element counts of its file, and idOf is the inverse.
 * geoRecord fills a record's slots from the store and writes the entity id into its tail;
 * recordFace and recordCurve go back from that tail, through recordEntity and find, to the stored
 * surface or curve. The file table, the id table and the list of loaned polylines are globals that
 * these functions share, and reset empties all three.
 */
#include "vadir_db.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <numbers>

#include "entsup.h"
#include "rtsup.h"

extern "C" {
VAdirIdRow KQapixIdTblBuf[VADIR_MAXFILE];
}

// The byte offsets of the row are part of its contract, so a moved or resized field has to stop
// the build here.
static_assert(sizeof(VAdirIdRow) == 296);
static_assert(offsetof(VAdirIdRow, facCnt) == 268 && offsetof(VAdirIdRow, lopCnt) == 276 &&
              offsetof(VAdirIdRow, edgCap) == 280 && offsetof(VAdirIdRow, edgCnt) == 284 &&
              offsetof(VAdirIdRow, vtxCap) == 288 && offsetof(VAdirIdRow, vtxCnt) == 292);

namespace vadb {

namespace {

// Indexed by fd itself, so entry 0 stays unused, while the id table keeps the same file at fd - 1.
FileRec* glbFiles[VADIR_MAXFILE + 1];
// Maps a loaned header to the point array it had at hand-out. The pointers are kept for comparison
// and are not owned here.
std::map<bndlinSP*, bndlinPnt*> glbPlyOut;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The data-word positions of the CAD id, the first box slot and the first
// slot of the normal or axis, by record type.
struct GeoSlots {
    int32_t type;
    int32_t box;
    int32_t vec;   // -1 none
    int32_t sp;    // start point slot, -1 none
    int32_t ep;
};
// A box takes six slots from its first one and a point takes three, so ep is sp + 3 wherever both
// are set: an arc has its start in 16-18 and its end in 19-21.
constexpr GeoSlots kSlots[] = {
    {VADIR_TYP_CRV_UV, 1, -1, -1, -1}, {VADIR_TYP_LINE, 3, -1, 9, 12},
    {VADIR_TYP_CIRCLE, 3, -1, -1, -1}, {VADIR_TYP_ARC, 3, -1, 16, 19},
    {VADIR_TYP_ELLIPSE, 3, -1, -1, -1}, {VADIR_TYP_ELPARC, 3, -1, 20, 23},
    {VADIR_TYP_BSPL, 1, -1, 11, 14},   {VADIR_TYP_PLANE, 1, 13, -1, -1},
    {VADIR_TYP_TABCYL, 2, 16, -1, -1}, {VADIR_TYP_REVOL, 4, 20, -1, -1},
    {VADIR_TYP_CYL, 4, 26, -1, -1},    {VADIR_TYP_CONE, 2, 24, -1, -1},
    {VADIR_TYP_SPHERE, 2, 25, -1, -1}, {VADIR_TYP_FREE, 1, 18, -1, -1},
};

// Null for a type without a row. The fill functions use the result directly, so a face's rectype
// has to be one of the face types listed above.
const GeoSlots* glbSlotsOf(int32_t type) {
    for (const auto& s : kSlots)
        if (s.type == type) return &s;
    return nullptr;
}

// Both uv forms share one record type through the default case; a circle or ellipse is typed by
// whether its range is a full turn.
int32_t glbCrvType(const CrvDesc& c) {
    switch (c.form) {
    case Form::Line: return VADIR_TYP_LINE;
    case Form::Circle: return c.closed() ? VADIR_TYP_CIRCLE : VADIR_TYP_ARC;
    case Form::Ellipse: return c.closed() ? VADIR_TYP_ELLIPSE : VADIR_TYP_ELPARC;
    case Form::Bspline: return VADIR_TYP_BSPL;
    default: return VADIR_TYP_CRV_UV;
    }
}

// Interleaved box (min x, max x, min y, max y, min z, max z) from a
// min/max-corner box.
void glbPutBox(double* slot, const double box[6]) {
    // For example, corners (0, 1, 2) and (10, 11, 12) become 0, 10, 1, 11, 2, 12.
    for (int k = 0; k < 3; ++k) {
        slot[2 * k] = box[k];
        slot[2 * k + 1] = box[3 + k];
    }
}

// Point of an edge's exact curve at the fraction f of its range, from its
// description (the uv forms through their face's surface); false when
// there is none there.
bool glbCurvePoint(const FileRec& f, const CrvDesc& c, const ycrvSP* bsp, double frac,
                   double p[3]) {
    switch (c.form) {
    case Form::Line:
        for (int k = 0; k < 3; ++k) p[k] = c.p0[k] + frac * (c.p1[k] - c.p0[k]);
        return true;
    case Form::Circle:
    case Form::Ellipse: {
        // With t0 = 0, t1 = pi and frac 0.5, t is pi/2 and the point is cen + r2 * yax.
        const double t = c.t0 + frac * (c.t1 - c.t0);
        const double r2 = c.form == Form::Circle ? c.r1 : c.r2;
        for (int k = 0; k < 3; ++k)
            p[k] = c.cen[k] + c.r1 * std::cos(t) * c.xax[k] + r2 * std::sin(t) * c.yax[k];
        return true;
    }
    default: break;
    }
    // The remaining forms need the kernel curve that the caller built; without it there is no
    // point.
    if (!bsp) return false;
    const double ts = bsp->trm_p->tsprm, te = bsp->trm_p->teprm;
    double q[3];
    if (FkCrvEval(bsp, ts + frac * (te - ts), 0, q, nullptr) != 0) return false;
    if (c.form == Form::Bspline) {
        for (int k = 0; k < 3; ++k) p[k] = q[k];
        return true;
    }
    // For the uv forms q holds u and v, which mean something only on the surface of the face the
    // curve names.
    if (c.face < 0 || c.face >= static_cast<int32_t>(f.faces.size())) return false;
    FkSrfEvl ev;
    const int32_t se = FkSrfEval(f.faces[c.face].srf, q, 0, &ev, nullptr);
    if (se < 0 || se == 2) return false;
    for (int k = 0; k < 3; ++k) p[k] = ev.pnt[k];
    return true;
}

// Box of an edge's curve from dense samples of its exact curve; a curve
// without a point gets the box of its start vertex.
void glbCurveBox(const Ent& e, double box[6]) {
    const EdgeRec& er = e.f->edges[e.idx];
    const CrvDesc& c = er.crv;
    ycrvSP* bsp = nullptr;
    if (c.form == Form::Bspline)
        bsp = FkCrvNewBsp(c.deg, static_cast<int32_t>(c.cp.size() / (c.wflg ? 4 : 3)),
                          c.cp.data(), c.wflg, c.knt.data());
    else if (c.form == Form::UvLine || c.form == Form::UvBspline)
        bsp = uvCurve(c);
    bool any = false;
    // 257 samples, so both ends of the range are included; samples that cannot be evaluated are
    // skipped.
    for (int i = 0; i <= 256; ++i) {
        double p[3];
        if (!glbCurvePoint(*e.f, c, bsp, i / 256.0, p)) continue;
        for (int k = 0; k < 3; ++k) {
            // The first usable sample sets all six values, so box needs no starting value. any may
            // change only after the loop over k, or y and z would be compared with unset numbers.
            if (!any || p[k] < box[k]) box[k] = p[k];
            if (!any || p[k] > box[3 + k]) box[3 + k] = p[k];
        }
        any = true;
    }
    // The kernel curve is a temporary of this function; nothing kept in the box refers to it.
    EsFreeCrv(bsp);
    if (!any) {
        const double* p = e.f->vtx[er.sv].p;
        for (int k = 0; k < 3; ++k) box[k] = box[3 + k] = p[k];
    }
}

// Writes the box and, for types that have them, the end points. These come from the stored
// vertices, not from evaluating the curve.
void glbFillCurve(const Ent& e, int32_t sense, VAdirGeoDat* d, int32_t* type) {
    EdgeRec& er = e.f->edges[e.idx];
    *type = glbCrvType(er.crv);
    const GeoSlots* gs = glbSlotsOf(*type);
    // The curve does not change while it is stored, and every stage reads
    // the record again: its box is worked out once.
    if (!er.boxSet) {
        // Reversing a curve leaves its box unchanged, so one stored box serves both senses.
        glbCurveBox(e, er.box);
        er.boxSet = true;
    }
    const double* box = er.box;
    glbPutBox(&d->slot[gs->box], box);
    if (gs->sp >= 0) {
        const double* sp = e.f->vtx[sense == 2 ? er.ev : er.sv].p;
        const double* ep = e.f->vtx[sense == 2 ? er.sv : er.ev].p;
        std::memcpy(&d->slot[gs->sp], sp, 3 * sizeof(double));
        std::memcpy(&d->slot[gs->ep], ep, 3 * sizeof(double));
    }
}

// The normal of a plane, the axis of the other analytic kinds (reversed
// by the sense word), the normal at the middle of a free-form area.
void glbSrfVector(const ysrfSP* s, double v[3]) {
    // (0, 0, 1) remains as the answer when the plane's directions give no normal or the evaluation
    // below fails.
    v[0] = v[1] = 0;
    v[2] = 1;
    const FkSrfDef* d = s->bsrf_p;
    auto put = [&](const double* a, double sgn) {
        for (int k = 0; k < 3; ++k) v[k] = sgn * a[k];
    };
    switch (d->kind) {
    case FK_SRF_PLANE: {
        const auto* p = static_cast<const FkPlnDat*>(d->data);
        // The cross product d1 x d2, scaled to length 1: d1 = (1, 0, 0) and d2 = (0, 2, 0) give
        // (0, 0, 2), then (0, 0, 1). Parallel directions give length 0, which must not be divided
        // by.
        double n[3] = {p->d1[1] * p->d2[2] - p->d1[2] * p->d2[1],
                       p->d1[2] * p->d2[0] - p->d1[0] * p->d2[2],
                       p->d1[0] * p->d2[1] - p->d1[1] * p->d2[0]};
        double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (l > 0) put(n, 1 / l);
        break;
    }
    case FK_SRF_TABCYL: put(static_cast<const FkTbcDat*>(d->data)->dir, 1); break;
    case FK_SRF_REVOL: {
        const auto* r = static_cast<const FkRvlDat*>(d->data);
        put(r->zax, r->sense == 2 ? -1 : 1);
        break;
    }
    case FK_SRF_CYL: case FK_SRF_CONE: case FK_SRF_SPHERE: {
        const auto* c = static_cast<const FkCylDat*>(d->data);
        put(c->zax, c->sense == 2 ? -1 : 1);
        break;
    }
    default: {
        // prmA holds the u range, then the v range, so this is the middle of the parameter
        // rectangle.
        double uv[2] = {(s->prmA[0] + s->prmA[1]) / 2, (s->prmA[2] + s->prmA[3]) / 2};
        FkSrfEvl ev;
        double n[3];
        if (FkSrfEval(s, uv, 1, &ev, n) == 0) put(n, 1);
        break;
    }
    }
}

void glbFillFace(const Ent& e, VAdirGeoDat* d, int32_t* type) {
    FaceRec& fr = e.f->faces[e.idx];
    *type = fr.rectype;
    const GeoSlots* gs = glbSlotsOf(*type);
    // The surface does not change while it is stored, and every stage of a
    // build reads the face record again: its box is worked out once.
    static const double kTol[2] = {0.01, 0.0002617993877991494};
    // On failure boxSet stays false, so the next record of this face tries again.
    if (!fr.boxSet && FkSrfBox(fr.srf, kTol, fr.box) >= 0) fr.boxSet = true;
    glbPutBox(&d->slot[gs->box], fr.box);
    glbSrfVector(fr.srf, &d->slot[gs->vec]);
    // The CAD id goes where either reading of its data word finds it; the
    // box and vector slots of the type keep clear of those bytes.
    auto* w = reinterpret_cast<int32_t*>(d->slot);
    int32_t cad = static_cast<int32_t>(fr.cad);
    // The box of these two types starts at slot 1, byte 8, so w[2] would overwrite its min x. The
    // other face types start their box at slot 2 or later, which leaves bytes 4 to 11 free.
    if (*type == VADIR_TYP_PLANE || *type == VADIR_TYP_FREE) {
        w[0] = cad;
    } else {
        w[1] = cad;
        w[2] = cad;
    }
}

}  // namespace

bool CrvDesc::closed() const {
    // The direction of the range does not matter, but only one full turn counts: 0 to -2 pi is
    // closed, 0 to 4 pi is not.
    return (form == Form::Circle || form == Form::Ellipse) &&
           std::fabs(std::fabs(t1 - t0) - kTwoPi) < 1e-12;
}

// With make false, a file number that was never filled gives null, as one out of range does.
FileRec* file(int32_t fd, bool make) {
    if (fd < 1 || fd > VADIR_MAXFILE) return nullptr;
    if (!glbFiles[fd] && make) glbFiles[fd] = new FileRec;
    return glbFiles[fd];
}

void reset() {
    for (auto& f : glbFiles) {
        if (!f) continue;
        // FaceRec holds its surface as a plain pointer, so deleting the file would not free it.
        // Surface and curve pointers obtained from recordFace or recordCurve are invalid after
        // this.
        for (auto& fc : f->faces) EsFreeSrf(fc.srf);
        delete f;
        f = nullptr;
    }
    std::memset(KQapixIdTblBuf, 0, sizeof KQapixIdTblBuf);
    // Only the entries are dropped; the loaned areas themselves are not released here.
    glbPlyOut.clear();
}

int32_t* idList(size_t n) { return static_cast<int32_t*>(RsMemAlloc(VADIR_OWNER, n * sizeof(int32_t))); }

void plyHandedOut(bndlinSP* hdr) { glbPlyOut[hdr] = hdr->pntSP; }

bool plyTakeBack(bndlinSP* hdr) {
    auto it = glbPlyOut.find(hdr);
    // hdr may be any area, such as an id list, so its fields are read only after it was found
    // among the loans.
    if (it == glbPlyOut.end()) return false;
    const bool same = it->second == hdr->pntSP;
    // The entry goes even when the arrays differ, so a second call for the same header returns
    // false unless plyHandedOut registers it again.
    glbPlyOut.erase(it);
    return same;
}

// The row is a snapshot and has to be written again after the file's contents change; find and
// idOf count the vectors themselves and do not depend on it.
void syncRow(int32_t fd) {
    FileRec* f = file(fd, false);
    if (!f) return;
    VAdirIdRow& r = KQapixIdTblBuf[fd - 1];
    r.facCnt = static_cast<int32_t>(f->faces.size());
    r.lopCnt = static_cast<int32_t>(f->loops.size());
    r.edgCnt = r.edgCap = static_cast<int32_t>(f->edges.size());
    r.vtxCnt = r.vtxCap = static_cast<int32_t>(f->vtx.size());
}

Ent find(int32_t id) {
    Ent e;
    // Ids of files from 128 up are negative as int32_t; the unsigned shift keeps the sign bit from
    // spreading into fd.
    int32_t fd = static_cast<int32_t>(static_cast<uint32_t>(id) >> 24);
    int32_t el = id & 0xffffff;
    FileRec* f = file(fd, false);
    if (!f || el < 1) return e;
    int32_t n = el - 1;
    const int32_t counts[5] = {static_cast<int32_t>(f->faces.size()),
                               static_cast<int32_t>(f->loops.size()),
                               static_cast<int32_t>(f->edges.size()),
                               static_cast<int32_t>(f->vtx.size()),
                               static_cast<int32_t>(f->edges.size())};
    const Kind kinds[5] = {Kind::Face, Kind::Loop, Kind::Edge, Kind::Vertex, Kind::Curve};
    // Each kind's count is taken off until the rest falls inside one. With 2 faces, 3 loops and 4
    // edges, element 7 starts as n = 6, becomes 4, then 1, and so names the edge with index 1.
    for (int k = 0; k < 5; ++k) {
        if (n < counts[k]) {
            e.f = f;
            e.fd = fd;
            e.kind = kinds[k];
            e.idx = n;
            return e;
        }
        n -= counts[k];
    }
    return e;
}

// Uses the same order of kinds as find, and both must change together. In find's example, edge
// index 1 gives 2 + 3 + 1 + 1 = 7. Only a negative idx is refused; the upper end is up to the
// caller.
int32_t idOf(int32_t fd, Kind k, int32_t idx) {
    FileRec* f = file(fd, false);
    if (!f || idx < 0) return 0;
    int32_t base = 0;
    const int32_t nf = static_cast<int32_t>(f->faces.size());
    const int32_t nl = static_cast<int32_t>(f->loops.size());
    const int32_t ne = static_cast<int32_t>(f->edges.size());
    const int32_t nv = static_cast<int32_t>(f->vtx.size());
    switch (k) {
    case Kind::Face: base = 0; break;
    case Kind::Loop: base = nf; break;
    case Kind::Edge: base = nf + nl; break;
    case Kind::Vertex: base = nf + nl + ne; break;
    case Kind::Curve: base = nf + nl + ne + nv; break;
    default: return 0;
    }
    return static_cast<int32_t>((static_cast<uint32_t>(fd) << 24) |
                                static_cast<uint32_t>(base + idx + 1));
}

VAdirRec* geoRecord(const Ent& e, int32_t sense) {
    if (e.kind != Kind::Face && e.kind != Kind::Curve) return nullptr;
    // One area: the record, then its data block.
    const size_t head = (sizeof(VAdirRec) + 7) & ~size_t{7};
    auto* rec = static_cast<VAdirRec*>(RsMemCAlloc(VADIR_OWNER, head + sizeof(VAdirGeoDat)));
    if (!rec) return nullptr;
    auto* d = reinterpret_cast<VAdirGeoDat*>(reinterpret_cast<unsigned char*>(rec) + head);
    rec->data = d;
    if (e.kind == Kind::Face) {
        glbFillFace(e, d, &rec->type);
        d->tail.id = idOf(e.fd, Kind::Face, e.idx);
        d->tail.sense = 1;
    } else {
        glbFillCurve(e, sense, d, &rec->type);
        // The tail carries the curve's id, not the edge's, and recordCurve accepts only that kind.
        // A curve has the same index as its edge.
        d->tail.id = idOf(e.fd, Kind::Curve, e.idx);
        d->tail.sense = sense == 2 ? 2 : 1;
    }
    d->tail.magic = VADIR_GEO_MAGIC;
    return rec;
}

Ent recordEntity(const VAdirRec* rec, int32_t* sense) {
    if (sense) *sense = 1;
    if (!rec || !rec->data) return {};
    const auto* d = static_cast<const VAdirGeoDat*>(rec->data);
    // The mark lies behind the 32 slots, at byte 256, so the data block of a record passed in must
    // be at least as long as VAdirGeoDat.
    if (d->tail.magic != VADIR_GEO_MAGIC) return {};
    // The tail holds an id and no pointer, so the entity is looked up afresh and can be Kind::None
    // if the store has changed.
    Ent e = find(d->tail.id);
    if (sense) *sense = d->tail.sense;
    return e;
}

// ---- what the conversion reads ---------------------------------------------

int32_t recordFace(const VAdirRec* rec, const ysrfSP** srf, int32_t* srfside) {
    if (!rec || !srf || !srfside) return VADIR_ERR_ARG;
    *srf = nullptr;
    *srfside = 0;
    const Ent e = recordEntity(rec, nullptr);
    if (e.kind == Kind::None) return VADIR_ERR_NOREC;
    if (e.kind != Kind::Face) return VADIR_ERR_KIND;
    // The surface handed back stays owned by the store; the caller must not free it.
    const FaceRec& fr = e.f->faces[e.idx];
    *srf = fr.srf;
    *srfside = fr.srfside == 1 ? 1 : 0;
    return VADIR_OK;
}

int32_t recordCurve(const VAdirRec* rec, const CrvDesc** crv, int32_t* sense,
                    const ysrfSP** uvSrf) {
    if (!rec || !crv || !sense || !uvSrf) return VADIR_ERR_ARG;
    *crv = nullptr;
    *uvSrf = nullptr;
    const Ent e = recordEntity(rec, sense);
    if (e.kind == Kind::None) return VADIR_ERR_NOREC;
    if (e.kind != Kind::Curve) return VADIR_ERR_KIND;
    // The caller gets a pointer into the edge vector, valid until edges are added or the store is
    // reset.
    const CrvDesc& c = e.f->edges[e.idx].crv;
    *crv = &c;
    // uvSrf stays null for curves in space, and also when the face index is out of range; the
    // status is VADIR_OK in both cases.
    if ((c.form == Form::UvLine || c.form == Form::UvBspline) && c.face >= 0 &&
        c.face < static_cast<int32_t>(e.f->faces.size()))
        *uvSrf = e.f->faces[c.face].srf;
    return VADIR_OK;
}

// Builds a new kernel curve with u, v as x, y and z = 0, or null for curves in space. The caller
// frees it, as glbCurveBox does with EsFreeCrv.
ycrvSP* uvCurve(const CrvDesc& c) {
    if (c.form == Form::UvLine) {
        const double cp[6] = {c.uv0[0], c.uv0[1], 0, c.uv1[0], c.uv1[1], 0};
        // Degree 1 with two points needs four knots, and these make the parameter run from 0 to 1.
        const double knt[4] = {0, 0, 1, 1};
        return FkCrvNewBsp(1, 2, cp, 0, knt);
    }
    if (c.form != Form::UvBspline) return nullptr;
    // The kernel curve wants a z in each point, which widens the stride by one and moves the
    // weight from place 2 to 3: (0.5, 0.2, 2) becomes (0.5, 0.2, 0, 2).
    const int32_t in = c.wflg ? 3 : 2, outs = c.wflg ? 4 : 3;
    const size_t ncp = c.cp.size() / in;
    std::vector<double> cp(ncp * outs, 0.0);
    for (size_t i = 0; i < ncp; ++i) {
        cp[i * outs] = c.cp[i * in];
        cp[i * outs + 1] = c.cp[i * in + 1];
        if (c.wflg) cp[i * outs + 3] = c.cp[i * in + 2];
    }
    return FkCrvNewBsp(c.deg, static_cast<int32_t>(ncp), cp.data(), c.wflg, c.knt.data());
}

}  // namespace vadb
