/*
 * Finds the edges of a triangulated grid surface where its facing changes between up or vertical
 * and down or up, and chains them into polylines with their greatest height. KQglbChkSrfOh checks
 * the model, stores a class in each triangle's rsv[0], then tests neighbouring triangles and adds
 * an oriented edge for each contour found. Next to a triangle crossed by the boundary, an edge may
 * be cut back to a boundary point. The edges are then linked by vertex number, and only after that
 * can the height search and the trace output walk the chains. Face, vertex and boundary numbers
 * and the links are 1-based.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "KQglbAna.h"
#include "KQglbTrc.h"
#include "fk.h"
#include "rtsup.h"
#include "vadir.h"

namespace {

const RsTrcDsc kDsc = {566551, "KQglbChkSrfOh"};

constexpr int32_t kCap0 = 1000;
constexpr int32_t kCapStep = 1024;
constexpr double kTiny = 1e-14;
// Smallest z at which a normal counts as up or down. For a unit normal 0.001 is about 0.06 degrees
// off the horizontal; flatter ones count as vertical.
constexpr double kUpZ = 0.001;

struct V {
    double x, y, z;
};
V vp(const double* p) { return {p[0], p[1], p[2]}; }
V vsub(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V vadd(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double vdot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V vcross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double vlen(V a) { return std::sqrt(vdot(a, a)); }
V vunit(V a) {
    const double l = vlen(a);
    // A zero vector stays zero instead of dividing by zero, so callers see it as a zero dot
    // product or length.
    return l > 0.0 ? V{a.x / l, a.y / l, a.z / l} : V{0, 0, 0};
}

struct Ctx {
    mdlSP* m;
    OhInf* res;
};

const mdlVtx& glbVtx(const mdlSP* m, int32_t no) { return m->vtxSP[no - 1]; }

// Unit normal of a triangle; false when an edge or the normal is too short.
bool glbOhFacNrm(V p1, V p2, V p3, V& n) {
    const V a = vsub(p2, p1), b = vsub(p3, p1), c = vsub(p3, p2);
    if (vlen(a) < kTiny || vlen(b) < kTiny || vlen(c) < kTiny) return false;
    // With unit edges the length of x is the sine of the corner angle at p1, so the test below
    // catches slivers whatever the size of the triangle.
    const V x = vcross(vunit(a), vunit(b));
    if (vlen(x) < kTiny) return false;
    n = vunit(x);
    return true;
}

uint8_t glbCls(const mdlSP* m, int32_t k) { return m->facSP[k - 1].rsv[0]; }

// The three vertex normals decide only when they agree. With z values 0.5, 0.2 and 0 just two
// point up, so the triangle's own geometric normal is used instead.
void glbOhFacCls(mdlSP* m) {
    for (int32_t k = 0; k < m->facnum; ++k) {
        mdlFac& f = m->facSP[k];
        int up = 0, dn = 0;
        for (int i = 0; i < 3; ++i) {
            const double z = glbVtx(m, f.vtxno[i]).nrmA[2];
            up += z > kUpZ, dn += z < -kUpZ;
        }
        uint8_t cls;
        V n;
        if (up == 3) cls = OH_UP;
        else if (dn == 3) cls = OH_DOWN;
        else if (!glbOhFacNrm(vp(glbVtx(m, f.vtxno[0]).pntA), vp(glbVtx(m, f.vtxno[1]).pntA),
                              vp(glbVtx(m, f.vtxno[2]).pntA), n))
            cls = OH_DEGENERATE;
        else if (n.z > kUpZ) cls = OH_UP;
        else if (n.z < -kUpZ) cls = OH_DOWN;
        else cls = OH_VERTICAL;
        f.rsv[0] = cls;
    }
}

// Contour test of faces A and B (1-based) in a relation; 0 no edge, else
// the type with the oriented edge (a, b).
int32_t glbOhChkEdg(const mdlSP* m, int rel, int32_t A, int32_t B, int32_t& ea, int32_t& eb) {
    const mdlFac& fa = m->facSP[A - 1];
    const mdlFac& fb = m->facSP[B - 1];
    const uint8_t ca = glbCls(m, A), cb = glbCls(m, B);
    if (fa.vldflg == FAC_OUTSIDE || fb.vldflg == FAC_OUTSIDE || ca == OH_DEGENERATE || cb == OH_DEGENERATE)
        return 0;
    const int32_t* a = fa.vtxno;
    const int32_t* b = fb.vtxno;
    // P and Q are the shared edge's vertices, OA and OB the corners opposite it in A and B.
    // Sharing is decided by vertex number, so coincident points with different numbers give no
    // edge.
    int32_t P, Q, OA, OB;
    switch (rel) {
    case 1:
        if (a[0] != b[0] || a[1] != b[2]) return 0;
        P = a[0], Q = a[1], OA = a[2], OB = b[1];
        break;
    case 2:
        if (a[2] != b[0] || a[1] != b[1]) return 0;
        P = a[2], Q = a[1], OA = a[0], OB = b[2];
        break;
    default:
        if (a[1] != b[0] || a[2] != b[2]) return 0;
        P = a[1], Q = a[2], OA = a[0], OB = b[1];
        break;
    }
    const V pp = vp(glbVtx(m, P).pntA);
    V e = vsub(vp(glbVtx(m, Q).pntA), pp);
    // An edge that is vertical has no direction in plan, and the orientation test at the end needs
    // one.
    if (std::hypot(e.x, e.y) < kTiny) return 0;
    e = vunit(e);
    const double tol[2] = {0.01, 0.01};
    const double ev[3] = {e.x, e.y, e.z};
    double rise[2];
    const int32_t opp[2] = {OA, OB};
    for (int k = 0; k < 2; ++k) {
        const double* o = glbVtx(m, opp[k]).pntA;
        double foot[3], prm = 0.0, dist = 0.0;
        if (FkPntPrjLin(3, o, 3, glbVtx(m, P).pntA, ev, tol, foot, &prm, &dist) != 0) return 0;
        if (dist < kTiny) return 0;
        // Height of the opposite corner over its foot on the edge line, per unit of distance: 3 up
        // at distance 5 gives 0.6. The larger value tells which face rises more steeply from the
        // edge.
        rise[k] = (o[2] - foot[2]) / dist;
    }
    // cr is the class of the face that rises more and co that of the other; on a tie B counts as
    // the higher one.
    const uint8_t cr = rise[0] > rise[1] ? ca : cb;
    const uint8_t co = rise[0] > rise[1] ? cb : ca;
    int32_t type = 0;
    if ((cr == OH_UP && co == OH_DOWN) || (cr == OH_VERTICAL && co == OH_DOWN)) type = 1;
    else if ((cr == OH_DOWN || cr == OH_VERTICAL) && co == OH_UP) type = 2;
    if (type == 0) return 0;
    const double* np = glbVtx(m, P).nrmA;
    // z of the cross product of edge and normal at P, positive when the normal points left of P to
    // Q in plan. Type 1 edges are turned to have it on their left, type 2 on their right, so that
    // neighbouring edges can join end to start. With e = (1, 0) and a normal along +y, w is 1:
    // type 1 keeps P to Q, type 2 becomes Q to P.
    const double w = e.x * np[1] - e.y * np[0];
    if ((w >= 0.0 && type == 1) || (w < 0.0 && type == 2)) ea = P, eb = Q;
    else ea = Q, eb = P;
    return type;
}

bool glbOhAddEdg(OhInf* r, int32_t a, int32_t b, int32_t type) {
    if (r->edgnum >= r->capacity) {
        const size_t ncap = size_t(r->capacity) + kCapStep;
        // The result is stored only after the null test, so a failed realloc leaves the old array
        // and capacity valid. The first growth goes from 1000 to 2024 edges.
        auto* e = static_cast<OhEdg*>(RsMemRealloc(r->edges, ncap * sizeof(OhEdg)));
        if (!e) return false;
        std::memset(e + r->capacity, 0, kCapStep * sizeof(OhEdg));
        r->edges = e;
        r->capacity = int32_t(ncap);
    }
    r->edges[r->edgnum++] = OhEdg{a, b, OH_LINK_BUILD, OH_LINK_BUILD, type};
    return true;
}

// Neighbours of boundary point j (0-based) inside its loop: the closing
// point repeats the first, so the step past it is the point after the
// first and the step before a first point is the one before the closing.
int32_t glbBptNext(const mdlSP* m, int32_t j) {
    const mdlBpt& b = m->bptSP[j];
    // seno is 1-based, so used as a 0-based index it already means the point after the first: a
    // closing point with seno 1 steps to index 1.
    if (b.seflg == 2 && b.seno >= 1 && b.seno < m->bptnum) return b.seno;
    return j + 1 < m->bptnum ? j + 1 : 0;
}
int32_t glbBptPrev(const mdlSP* m, int32_t j) {
    const mdlBpt& b = m->bptSP[j];
    // For a first point with seno 5 the closing point has index 4, and the result is index 3, the
    // one before it.
    if (b.seflg == 1 && b.seno >= 2 && b.seno <= m->bptnum) return b.seno - 2;
    return j > 0 ? j - 1 : m->bptnum - 1;
}

// Passage records of face fno (1-based): [lo, hi).
void glbTrcOf(const mdlSP* m, int32_t fno, int32_t& lo, int32_t& hi) {
    const mdlTrc* t = m->trcSP;
    // The binary search needs trcSP sorted by ascending fno. A face without records gives lo ==
    // hi.
    lo = int32_t(std::lower_bound(t, t + m->trcnum, fno, [](const mdlTrc& r, int32_t f) { return r.fno < f; }) - t);
    hi = lo;
    while (hi < m->trcnum && t[hi].fno == fno) ++hi;
}

// Ends the last edge at the boundary point where the boundary passes from
// one of the two faces into the other.
void glbOhBptEnd(const mdlSP* m, OhInf* r, int32_t F1, int32_t F2) {
    if (m->facSP[F1 - 1].vldflg != FAC_CROSSED && m->facSP[F2 - 1].vldflg != FAC_CROSSED) return;
    if (m->bptnum < 2 || !m->trcSP || !m->bptSP) return;
    // Works on the newest edge, so it must run straight after the glbOhAddEdg call for the same
    // two faces.
    OhEdg& e = r->edges[r->edgnum - 1];
    const V pa = vp(glbVtx(m, e.a).pntA), pb = vp(glbVtx(m, e.b).pntA);
    const V d = vunit(vsub(pb, pa));
    const V s = vunit(vadd(vp(glbVtx(m, e.a).nrmA), vp(glbVtx(m, e.b).nrmA)));
    int32_t l1, h1, l2, h2;
    glbTrcOf(m, F1, l1, h1);
    glbTrcOf(m, F2, l2, h2);
    int32_t ea = e.a, eb = e.b;
    for (int32_t x = l1; x < h1; ++x)
        for (int32_t y = l2; y < h2; ++y) {
            const mdlTrc& t1 = m->trcSP[x];
            const mdlTrc& t2 = m->trcSP[y];
            int32_t j;
            // The boundary crosses between the faces where a passage of one starts at the very
            // point number where a passage of the other ends.
            if (t1.spno == t2.epno) j = t1.spno;
            else if (t1.epno == t2.spno) j = t1.epno;
            else continue;
            if (j < 1 || j > m->bptnum) continue;
            // A loop's closing point stands for its first point.
            int32_t j0 = j - 1;
            if (m->bptSP[j0].seflg == 2 && m->bptSP[j0].seno >= 1) j0 = m->bptSP[j0].seno - 1;
            const V pj = vp(m->bptSP[j0].pntA);
            V t = vunit(vsub(vp(m->bptSP[glbBptNext(m, j0)].pntA), pj));
            // If the outgoing boundary segment is perpendicular to the edge or has no length, the
            // incoming one is used instead.
            if (std::fabs(vdot(t, d)) < kTiny) t = vunit(vsub(pj, vp(m->bptSP[glbBptPrev(m, j0)].pntA)));
            // The side to which the boundary crosses the edge, seen along the summed vertex
            // normals, decides which end is cut. With s = (0, 0, 1), d = (1, 0, 0) and t = (0.6,
            // 0.8, 0) the product is -0.8, so b is replaced.
            if (vdot(vcross(t, d), s) < 0.0) {
                eb = j;
                // With this mark b is a number into bptSP, no longer into vtxSP; the same holds
                // for a when prev is marked.
                e.next = OH_LINK_BPT;
            } else {
                ea = j;
                e.prev = OH_LINK_BPT;
            }
        }
    e.a = ea, e.b = eb;
}

void glbOhLnkEdg(OhInf* r) {
    OhEdg* E = r->edges;
    for (int32_t i = 0; i < r->edgnum; ++i) {
        OhEdg& e = E[i];
        if (e.prev != OH_LINK_BUILD && e.next != OH_LINK_BUILD) continue;
        for (int32_t g = 0; g < r->edgnum; ++g) {
            if (g == i) continue;
            OhEdg& o = E[g];
            // Only ends still marked OH_LINK_BUILD are compared, so a boundary number is never
            // matched against a vertex number and an end is linked once at most. Edges of
            // different type are not joined.
            if (e.prev == OH_LINK_BUILD && o.next == OH_LINK_BUILD && o.b == e.a && o.type == e.type) {
                e.prev = g + 1;
                o.next = i + 1;
            }
            if (e.next == OH_LINK_BUILD && o.prev == OH_LINK_BUILD && o.a == e.b && o.type == e.type) {
                e.next = g + 1;
                o.prev = i + 1;
            }
            if (e.prev != OH_LINK_BUILD && e.next != OH_LINK_BUILD) break;
        }
    }
    for (int32_t i = 0; i < r->edgnum; ++i) {
        // Ends that found no partner become open, which is what makes an edge a chain start for
        // glbWalk.
        if (E[i].prev == OH_LINK_BUILD) E[i].prev = OH_LINK_OPEN;
        if (E[i].next == OH_LINK_BUILD) E[i].next = OH_LINK_OPEN;
    }
}

const double* glbEndPnt(const mdlSP* m, int32_t no, bool bpt) {
    return bpt ? m->bptSP[no - 1].pntA : glbVtx(m, no).pntA;
}

bool glbChainStart(const OhEdg& e) { return e.prev == OH_LINK_OPEN || e.prev == OH_LINK_BPT; }

// Walks the chain from edge i (a chain start); calls fn(point, kind, no)
// for the start, each further edge's start and the end (kind 0 start,
// 1 inner, 2 end). Stops after edgnum steps so that a broken link cannot
// loop.
template <class Fn>
void glbWalk(const mdlSP* m, const OhInf* r, int32_t i, Fn fn) {
    const OhEdg* E = r->edges;
    fn(glbEndPnt(m, E[i].a, E[i].prev == OH_LINK_BPT), 0, i);
    int32_t cur = i;
    for (int32_t guard = 0; guard < r->edgnum; ++guard) {
        const int32_t nx = E[cur].next;
        // Relies on the special link values lying outside 1 to edgnum, as they end the chain here.
        if (nx < 1 || nx > r->edgnum) break;
        cur = nx - 1;
        fn(glbVtx(m, E[cur].a).pntA, 1, cur);
    }
    fn(glbEndPnt(m, E[cur].b, E[cur].next == OH_LINK_BPT), 2, cur);
}

void glbOhMaxZ(const mdlSP* m, OhInf* r) {
    // This value remains when no chain is walked, for instance when there are no edges.
    r->maxZval = -DBL_MAX;
    for (int32_t i = 0; i < r->edgnum; ++i) {
        if (!glbChainStart(r->edges[i])) continue;
        glbWalk(m, r, i, [&](const double* p, int, int32_t) { r->maxZval = std::max(r->maxZval, p[2]); });
    }
    r->entid = m->entid;
}

void glbOhSnp(const mdlSP* m, const OhInf* r) {
    if (!kq::dbgOn() || r->edgnum == 0) return;
    double mt[16], inv[16];
    if (VAdirGetMtx02(mt) != 0) return;
    bool ident = true;
    // An all-zero matrix cannot be inverted and is replaced by the identity; k % 5 == 0 picks the
    // diagonal elements 0, 5, 10 and 15.
    for (double v : mt) ident = ident && !(std::fabs(v) > kTiny);
    if (ident)
        for (int k = 0; k < 16; ++k) mt[k] = k % 5 == 0 ? 1.0 : 0.0;
    if (FkMtxInv(mt, inv) != 0) return;
    auto map = [&](const double* p, double q[3]) {
        for (int k = 0; k < 3; ++k) q[k] = inv[4 * k] * p[0] + inv[4 * k + 1] * p[1] + inv[4 * k + 2] * p[2] + inv[4 * k + 3];
    };
    kq::dbgLine("entid=%d edgnum=%d maxZval=%f", r->entid, r->edgnum, r->maxZval);
    const OhEdg* E = r->edges;
    for (int32_t i = 0; i < r->edgnum; ++i) {
        if (!glbChainStart(E[i])) continue;
        kq::dbgLine("$$%%%% PLY START");
        int32_t no = 0;
        glbWalk(m, r, i, [&](const double* p, int kind, int32_t e) {
            double q[3];
            map(p, q);
            ++no;
            if (kind == 0) {
                if (E[e].prev == OH_LINK_BPT) kq::dbgLine("# n=%d  fac bpt=%d dir=%d", 1, E[e].a, E[e].type);
                else kq::dbgLine("# n=%d  fac vtx=%d dir=%d", 1, E[e].a, E[e].type);
            } else if (kind == 1) {
                kq::dbgLine("# n=%d  fac vtx = %d", no, E[e].a);
            } else if (E[e].next == OH_LINK_BPT) {
                kq::dbgLine("# fac bpt = %d", E[e].b);
            } else {
                kq::dbgLine("# n=%d  fac vtx = %d", no, E[e].b);
            }
            kq::dbgLine("C %.6f %.6f %.6f", q[0], q[1], q[2]);
        });
        kq::dbgLine("$$%%%% PLY END");
    }
}

// The face walk over the grid's neighbour pairs.
int32_t glbWalkFaces(mdlSP* m, OhInf* r) {
    // Triangles per grid row, two for each cell. Pairs within a cell, with the next row and with
    // the next cell are tested once each, from the lower face number.
    const int32_t row = 2 * m->unum;
    auto test = [&](int rel, int32_t A, int32_t B) -> int32_t {
        int32_t a = 0, b = 0;
        const int32_t type = glbOhChkEdg(m, rel, A, B, a, b);
        if (type == 0) return 0;
        if (!glbOhAddEdg(r, a, b, type)) return -1;
        glbOhBptEnd(m, r, A, B);
        return 1;
    };
    for (int32_t k = 1; k <= m->facnum; ++k) {
        if (k % 2 == 1) {
            if (k + 1 <= m->facnum && glbCls(m, k) != glbCls(m, k + 1)) {
                const int32_t t = test(1, k, k + 1);
                if (t < 0) return KQ_OH_ERR_MEM;
                if (t == 0) continue;  // the walk goes on with the lower triangle
            }
            // The second triangle of the cell one row on: with unum = 3, row is 6 and face 1 meets
            // face 8. The k / row test keeps the last row from looking further.
            const int32_t up = k + row + 1;
            if (k / row < m->vnum - 1 && up <= m->facnum && glbCls(m, k) != glbCls(m, up))
                if (test(2, k, up) < 0) return KQ_OH_ERR_MEM;
        } else if (k % row != 0 && k + 1 <= m->facnum && glbCls(m, k) != glbCls(m, k + 1)) {
            // The last triangle of a row is excluded above, because k + 1 would already belong to
            // the next row.
            if (test(3, k, k + 1) < 0) return KQ_OH_ERR_MEM;
        }
    }
    return KQ_OH_OK;
}

}  // namespace

extern "C" KQGLB_API int32_t KQglbChkSrfOh(mdlSP* model, OhInf* result) {
    kq::Frame f(kDsc);
    // Reset before the argument checks, so the result is defined even when they fail. An edges
    // pointer already held there is overwritten, not freed.
    if (result) *result = OhInf{0, 0, 0, nullptr, -DBL_MAX};
    if (!model || !result || model->unum < 1 || model->vnum < 1 ||
        model->facnum != 2 * model->unum * model->vnum || !model->facSP || !model->vtxSP)
        return f.ret(KQ_OH_ERR_ARG, "\tstatus =");
    // The helpers index vtxSP with these numbers unchecked, so a single one outside 1 to vtxnum
    // rejects the model.
    for (int32_t k = 0; k < model->facnum; ++k)
        for (int32_t v : model->facSP[k].vtxno)
            if (v < 1 || v > model->vtxnum) return f.ret(KQ_OH_ERR_ARG, "\tstatus =");

    // From here on the array stays in result on each return, the memory error included, and is not
    // freed here.
    result->edges = static_cast<OhEdg*>(RsMemCAlloc(kDsc.trcno, sizeof(OhEdg) * kCap0));
    if (!result->edges) return f.ret(KQ_OH_ERR_MEM, "\tstatus =");
    result->capacity = kCap0;

    glbOhFacCls(model);
    // On a memory error the edges found so far remain, but unlinked and without maxZval. The walk
    // reads the classes, so glbOhFacCls has to come first.
    if (glbWalkFaces(model, result) != KQ_OH_OK) return f.ret(KQ_OH_ERR_MEM, "\tstatus =");
    glbOhLnkEdg(result);
    glbOhMaxZ(model, result);
    glbOhSnp(model, result);
    return f.ret(KQ_OH_OK, "\tstatus =");
}
