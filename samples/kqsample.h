// Builder of sample faces in the model-database stand-in (platform/vadir,
// filled through vadir_fill.h): what the sample host, the benchmarks and
// the tests put into the database instead of reading CAD files.
//
// A SampleDb resets the database when it is made and when it goes, and
// fills it through the calls below. Everything the database keeps (kernel
// surfaces, stored polylines and meshes) is released at the reset, so a
// leak check opened after the model is built sees only what the calls
// under test hand out.
//
// Failures. A call that cannot do what it is asked (a file number out of
// range, a face without a surface, vertices off their curve, a loop whose
// curves do not convert, project or run head to tail) does nothing, records
// its status and message and returns an empty handle; later calls on empty
// handles fail the same way. status() is the first failure (KQS_OK while
// there is none), so a host builds a whole model and checks once. The
// ready-made models return that status. The test fixtures (kqdb.h) wrap
// each call with an assertion.
//
// Terms:
//   file     one model file, fd 1-based (= flgInf.fdNo, id-table row fd-1)
//   face     a trimmed surface: its surface (a kernel surface taken over by
//            the database), its loops (outer first), CAD id, srfside
//   loop     edges head to tail; each edge "use" runs the edge forwards or
//            backwards (direction flag 1 or 2)
//   edge     one exact curve between two vertices (start = curve start);
//            its right and left faces; optionally a stored polyline
//   vertex   an exact point, shared by the edges that meet there
//
// Orientation. A loop runs with its face on the left, seen from the side
// the surface normal unit(Su × Sv) points to: the outer loop runs counter-
// clockwise in (u, v), holes clockwise. Adding a use to a loop makes the
// face the edge's LEFT face when the use runs forwards and its RIGHT face
// when it runs backwards; a second face using the same edge fills the
// other side. setFaces() overrides both.
//
// Ids. Entity ids are (fd << 24) | element, element numbers from 1: faces
// 1..facCnt, loops facCnt+1..maxlop (maxlop = facCnt + lopCnt), edges
// maxlop+1..maxlop+edgCnt, vertices next, then curves (one per edge). The
// numbers therefore depend on the counts: take ids with id() once the
// file's faces and loops are all added (handles stay valid throughout).
//
// Parameter-space curves. For each use the database keeps the edge's curve
// in the face's (u, v), oriented along the loop, which DOzurChgSrfSY turns
// into the trimming loops: the exact one for edges given in the face's
// parameters; for space edges the projection of the curve, made exact
// where it can be (a straight uv image stays a line; on a plane every
// curve maps affinely, so its uv curve is the exact rational image) and
// otherwise a degree-1 B-spline through 64 projected samples per curve
// segment (its parameter is the edge curve's). Periodic u (v) values are
// unwrapped along the loop and the loop shifted by whole periods onto the
// area, or by `period` periods more when the loop asks for it. A zero-
// length edge (a pole, a cone apex) gets the uv line from the end of the
// previous use to the start of the next, i.e. along the collapsed side.
#ifndef KQ_SAMPLES_KQSAMPLE_H
#define KQ_SAMPLES_KQSAMPLE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fk.h"
#include "vadir.h"

namespace kqt {

// Statuses of the builder.
enum : int32_t {
    KQS_OK = 0,
    KQS_ERR_FILE = -1,     // file number outside 1..255
    KQS_ERR_SURFACE = -2,  // a face without a surface (the surface could not be made)
    KQS_ERR_HANDLE = -3,   // an empty handle: an earlier call failed
    KQS_ERR_VERTEX = -4,   // a given vertex is not at its curve's end
    KQS_ERR_CONVERT = -5,  // an edge curve does not convert to a kernel curve
    KQS_ERR_PROJECT = -6,  // an edge curve does not project onto its face
    KQS_ERR_CHAIN = -7,    // a loop's uses do not run head to tail
    KQS_ERR_PERIOD = -8    // a loop shifted by a period on a surface without one
};

using Vec3 = std::array<double, 3>;
using Vec2 = std::array<double, 2>;

// ---- handles ---------------------------------------------------------------
// Indices into one file; SampleDb::id() gives the entity id.
struct Face { int32_t fd = 0; int32_t idx = -1; };
struct Loop { int32_t fd = 0; int32_t idx = -1; };
struct Edge { int32_t fd = 0; int32_t idx = -1; };
struct Vtx  { int32_t fd = 0; int32_t idx = -1; };

// ---- edge curves -------------------------------------------------------------
// The exact curve of an edge. Record types (VAdirGetGeo): line 220, full
// circle 230, circle arc 231, full ellipse 240, elliptic arc 241, B-spline
// 250, curve in a face's parameters 210. Parameterisations are the
// kernel's (fk.h); DOzurChgCrvSY gives lines as kind 1 on [0, length],
// circles and ellipses as exact rational quadratic B-splines (arcs on
// their angles [t0, t1], closed ones on [0, 1]), B-splines as they are,
// and curves in a face's parameters as the cubic interpolant of the mapped
// curve (32 Hermite pieces, exact at their ends) on the uv curve's own
// parameter range.
struct Curve {
    enum class Form { Line, Circle, Ellipse, Bspline, UvLine, UvBspline };
    Form form = Form::Line;
    Vec3 p0{}, p1{};                 // Line: start, end
    Vec3 cen{}, xax{}, yax{};        // Circle / Ellipse: frame (unit, square)
    double r1 = 0, r2 = 0;           // radius; ellipse radii along xax, yax
    double t0 = 0, t1 = 0;           // angle range; t1 - t0 = 2π: closed
    int32_t deg = 0;                 // Bspline / UvBspline
    std::vector<double> cp;          // stride 3 (+1 weight when rational);
                                     // uv: stride 2 (+1)
    bool rational = false;
    std::vector<double> knt;         // ncp + deg + 1, clamped
    Face face;                       // UvLine / UvBspline: whose parameters
    Vec2 uv0{}, uv1{};               // UvLine: start, end in (u, v)

    static Curve line(Vec3 a, Vec3 b);
    // cen + r(cos t·xax + sin t·yax), t in [t0, t1].
    static Curve arc(Vec3 cen, Vec3 xax, Vec3 yax, double r, double t0, double t1);
    static Curve circle(Vec3 cen, Vec3 xax, Vec3 yax, double r);  // [0, 2π]
    // cen + r1 cos t·xax + r2 sin t·yax.
    static Curve ellipse(Vec3 cen, Vec3 xax, Vec3 yax, double r1, double r2, double t0,
                         double t1);
    // ncp = cp.size() / (3 or 4); weights last in each point when rational.
    static Curve bspline(int32_t deg, std::vector<double> cp, std::vector<double> knt,
                         bool rational = false);
    // S(uv(t)) with uv(t) = uv0 + t·(uv1 - uv0), t in [0, 1].
    static Curve uvLine(Face f, Vec2 uv0, Vec2 uv1);
    // S(c(t)) for a B-spline c in (u, v) (stride 2, or 3 when rational).
    static Curve uvBspline(Face f, int32_t deg, std::vector<double> cp,
                           std::vector<double> knt, bool rational = false);
};

// A use of an edge in a loop: fwd(e) or rev(e).
struct Use {
    Edge edge;
    bool reversed = false;
};
inline Use fwd(Edge e) { return {e, false}; }
inline Use rev(Edge e) { return {e, true}; }

// ---- the builder -------------------------------------------------------------
class SampleDb {
public:
    SampleDb();   // resets the database; file 1 is current
    ~SampleDb();  // resets the database (releases everything it holds)
    SampleDb(const SampleDb&) = delete;
    SampleDb& operator=(const SampleDb&) = delete;

    // The first failure (KQS_OK: none), its message, and how many calls
    // have failed so far.
    int32_t status() const { return status_; }
    const std::string& failure() const { return failure_; }
    int32_t failures() const { return failures_; }

    // Makes (or selects) file fd, 1..255; later calls add to it.
    void file(int32_t fd);

    // A face on srf (taken over; released at the reset). rectype 310..370
    // is the record type, 0 gives 300 + 10·kind (310 plane, 320 tabulated
    // cylinder, 330 revolution, 340 cylinder, 350 cone, 360 sphere, 370
    // free-form). cadId is stored where the data word of the type puts it.
    Face face(ysrfSP* srf, uint32_t cadId = 0, int32_t srfside = 0, int32_t rectype = 0);

    // A vertex at p. vertex() with the same point (within 1e-9) in the same
    // file returns the existing one.
    Vtx vertex(Vec3 p);

    // An edge on curve c. With no vertices given they are found or made at
    // the curve's ends (a closed curve gets one vertex); given vertices
    // must lie at the curve's ends.
    Edge edge(const Curve& c);
    Edge edge(const Curve& c, Vtx sv, Vtx ev);

    // A loop of face f, outer loop first. period shifts its uv curves by
    // whole periods of the surface's periodic direction(s) away from the
    // area (0: on the area). The uses are checked to run head to tail.
    Loop loop(Face f, const std::vector<Use>& uses, int32_t period = 0);

    // Right and left face of an edge (an empty Face{} for none).
    void setFaces(Edge e, Face right, Face left);

    // Stored polyline of an edge (VAdirGetPly): the points in the edge's
    // curve direction; prm the edge curve's parameter at each point,
    // tanA the unit chord direction (the last point's is the previous
    // one's), boxA their box; ids, faces and vertices from the edge.
    void storedPolyline(Edge e, const std::vector<Vec3>& pts, const std::vector<double>& prm);
    // The same from complete records: the header's npnt and pntSP are
    // overwritten from pts (npnt 0 allowed).
    void storedPolyline(Edge e, const bndlinSP& hdr, const std::vector<bndlinPnt>& pts);

    // Stored mesh of a face (VAdirGetMsh1 answers 0 and hands out a copy
    // made with malloc each time): a model block (taken over and released
    // with free), or null for "nothing to build, no model". Faces without
    // one answer 1 (build).
    void storedMesh(Face f, mdlSP* mdl);

    // CAD id of any entity handle's face or edge (VAdirInqCadId).
    void cadId(Face f, uint32_t id);
    void cadId(Edge e, uint32_t id);

    // Entity ids (valid once the file's faces and loops are all added).
    // The queries below answer an empty handle with null, zeros or an
    // empty list.
    int32_t id(Face f) const;
    int32_t id(Loop l) const;
    int32_t id(Edge e) const;
    int32_t id(Vtx v) const;
    int32_t curveId(Edge e) const;

    // The face as the library gets it: the face record, its loops' lists B
    // and DOzurChgSrfSY, every database list released again. A trimmed
    // kernel surface the caller releases with EsFreeSrf; null on failure.
    ysrfSP* trimmed(Face f) const;

    // The database's own kernel surface of a face (not trimmed), and the
    // exact point of the edge's curve at its parameter t (the kernel curve
    // that DOzurChgCrvSY makes has the same parameterisation).
    const ysrfSP* surface(Face f) const;
    Vec3 edgePoint(Edge e, double t) const;
    // Parameter range of an edge's converted curve (lines [0, length],
    // arcs [t0, t1], closed conics [0, 1], B-splines their knot range, uv
    // curves their own range).
    std::array<double, 2> edgeRange(Edge e) const;
    // The uv polyline (closed, loop direction) that the database keeps
    // for a loop, sampled densely: an independent view of the trimming
    // loop for inside tests.
    std::vector<Vec2> loopUv(Loop l, int32_t perSegment = 64) const;

protected:
    // Records a failure; returns st.
    int32_t fail(int32_t st, std::string what);

private:
    int32_t fd_ = 1;
    int32_t status_ = KQS_OK;
    int32_t failures_ = 0;
    std::string failure_;
};

// ---- ready-made models ---------------------------------------------------------
// Each builds into db (current file), fills *out with the handles and the
// exact data a caller needs and returns db.status(). Surfaces are the
// kqsurf.h sample surfaces.

// fxPlane with the outer rectangle (0,0)-(10,0)-(10,10)-(0,10) (four line
// edges) and a circular hole, centre (5,5,0), radius 2 (one closed circle
// edge, clockwise in (u, v): used backwards).
struct PlaneHole {
    Face face;
    Loop outer, hole;
    Edge side[4];  // (0,0)→(10,0), (10,0)→(10,10), (10,10)→(0,10), (0,10)→(0,0)
    Edge circle;   // circle((5,5,0), X, Y, 2), used rev
};
int32_t makePlaneHole(SampleDb& db, PlaneHole* out, uint32_t cadId = 0x1234);

// fxHalfCylinder (r 10, u in [0, π], v in [0, 20]) bounded by its area:
// bottom arc (v 0, angles 0..π), the line at u = π, the top arc backwards,
// the line at u = 0 (from (10,0,20) down to (10,0,0)).
struct HalfCyl {
    Face face;
    Loop outer;
    Edge bottom, left, top, right;  // bottom fwd, left fwd (u = π, up),
                                    // top rev, right fwd (u = 0, down)
};
int32_t makeHalfCylinder(SampleDb& db, HalfCyl* out);

// fxFullCylinder over v in [0, 20]: bottom circle (starting at (10,0,0)),
// the seam line (10,0,0)→(10,0,20) used forwards at u = 2π, the top
// circle backwards, the seam backwards at u = 0. period shifts the loop.
struct FullCyl {
    Face face;
    Loop outer;
    Edge bottom, seam, top;
};
int32_t makeFullCylinder(SampleDb& db, FullCyl* out, int32_t period = 0);

// fxCone with the apex inside the face: the circle at v = 10 (radius 10,
// z = 10), the seam line from it to the apex (0,0,-10), the zero-length
// apex edge and the seam back. The loop runs counter-clockwise in (u, v):
// top circle backwards, seam down at u = 0, apex edge (u 0 → 2π at
// v = -10), seam up at u = 2π.
struct ConeApex {
    Face face;
    Loop outer;
    Edge top, seam, apex;
};
int32_t makeConeApex(SampleDb& db, ConeApex* out);

// fxSphere cap above z = 5 (v from π/6 to π/2): the circle at v = π/6
// (radius 10 cos 30°), the seam meridian to the north pole, the zero-
// length pole edge, the seam back.
struct SphereCap {
    Face face;
    Loop outer;
    Edge rim, seam, pole;
    double v0;  // π/6
};
int32_t makeSphereCap(SampleDb& db, SphereCap* out);

// fxRevolution(Profile::Line) over its whole area: bottom circle (radius
// 4, z 0), seam (the profile line), top circle (radius 8, z 10) backwards,
// seam backwards.
struct Revol {
    Face face;
    Loop outer;
    Edge bottom, seam, top;
};
int32_t makeRevolution(SampleDb& db, Revol* out);

// fxTabCyl(Directrix::Ellipse) over its area: bottom elliptic arc, the line
// at u = π, top arc backwards, the line at u = 0.
struct TabCyl {
    Face face;
    Loop outer;
    Edge bottom, left, top, right;
};
int32_t makeTabCylinder(SampleDb& db, TabCyl* out);

// fxBicubic() trimmed by a quadrilateral given in its (u, v): (1,1) →
// (9,2) → (8,9) → (2,8); edges are uvLine curves of the face.
struct Bicubic {
    Face face;
    Loop outer;
    Edge side[4];
    Vec2 corner[4];
};
int32_t makeBicubic(SampleDb& db, Bicubic* out);

// Two planar faces meeting at a sharp (90°, convex) edge along the x axis,
// two outer faces of the box y ≥ 0, z ≤ 0: face A the plane (u, v, 0),
// u, v in [0, 10] (normal +Z); face B the plane O = 0, D1 = (0,0,-1),
// D2 = (1,0,0), S = (v, 0, -u), u, v in [0, 10] (normal -Y). The shared
// edge (0,0,0)→(10,0,0) is used forwards by A and backwards by B, so A is
// its left face and B its right face. Every other edge has one face only.
struct SharpEdge {
    Face a, b;
    Edge shared;
    Edge aSide[3], bSide[3];
};
int32_t makeSharpEdge(SampleDb& db, SharpEdge* out);

}  // namespace kqt

#endif
