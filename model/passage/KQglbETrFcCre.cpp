// Raw passage records of polyline 3: which faces each stretch of the
// boundary runs through or touches.
#include "KQglbEGau.h"
#include "KQglbETrNb.h"
#include "KQglbMdl.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {77802, "KQglbETrFcCre"};

// The walk: the face being run through and the first point of the run.
struct Walk {
    RsPool* pool;
    mshRec* msh;
    etmpPly* ply;
    double tol;
    fcTrcLst* lst;
    int32_t ffacno = 0;
    int32_t spntno = 0;
};

bool glbAdd(Walk& w, int32_t fno, int32_t sno, int32_t eno) {
    return KQglbETrcFcRg(w.pool, fno, sno, eno, w.lst) >= 0;
}

// Closes the current run at point k (when one is open).
bool glbClose(Walk& w, int32_t k) { return w.ffacno == 0 || glbAdd(w, w.ffacno, w.spntno, k); }

int32_t glbAtVertex(Walk& w, int32_t k) {
    using namespace kq::pass;
    // Both neighbours' positions round the vertex; the ring is asked of
    // the mesh once when both name the same vertex (they do but for a loop
    // whose closing point is placed apart from its first).
    const VtxNb bk = vtxNeighbour(w.ply, k, 0), fw = vtxNeighbour(w.ply, k, 1);
    VtxRing rb, rf;
    if (!vtxRing(w.msh, bk.vtx, &rb)) return ETRFCCRE_VTXFC;
    const int32_t p = vtxPos(rb, bk.nbtyp, bk.nbid);
    if (p == 0) return ETRFCCRE_VTXFC;
    if (fw.vtx == bk.vtx)
        rf = rb;
    else if (!vtxRing(w.msh, fw.vtx, &rf))
        return ETRFCCRE_VTXFC;
    const int32_t n = vtxPos(rf, fw.nbtyp, fw.nbid);
    if (n == 0) return ETRFCCRE_VTXFC;
    const int32_t prv = bk.nb, nxt = fw.nb;
    const int32_t* sent = rb.ids;
    const int32_t* eent = rf.ids;
    kq::dumpI("sentnoA", sent, 12, 4, "%6d");
    kq::dumpI("eentnoA", eent, 12, 4, "%6d");

    // Arrival and departure faces; outside the grid the neighbouring
    // position stands in.
    int32_t a = p % 2 ? p + 1 : p;
    if (sent[a - 1] == 0) a = a == 2 ? 12 : a == 6 ? 4 : a == 8 ? 6 : a == 12 ? 10 : a;
    int32_t e = n == 1 ? 12 : n % 2 ? n - 1 : n;
    if (eent[e - 1] == 0) e = e == 12 ? 2 : e == 4 ? 6 : e == 6 ? 8 : e == 10 ? 12 : e;
    kq::dbgLine("   fptfno:%d", a);
    kq::dbgLine("   nptfno:%d", e);

    if (a == e) {
        // In and out through one face: a touch.
        const int32_t fc = sent[a - 1];
        int32_t reg = 0;
        if (fc != 0 && KQglbETrTchPt(w.msh, w.ply, fc, k, prv, nxt, w.tol, &reg) != ETRTCHPT_OK)
            return ETRFCCRE_TCHPT;
        if (reg == 1) {
            if (!glbClose(w, k)) return ETRFCCRE_APPEND;
            for (int32_t q = 2; q <= 12; q += 2) {
                const int32_t g = sent[q - 1];
                if (g != 0 && g != fc && g != w.ffacno && !glbAdd(w, g, k, k)) return ETRFCCRE_APPEND;
            }
            w.ffacno = fc;
            w.spntno = k;
        } else if (w.ffacno == 0) {
            w.ffacno = fc;
            w.spntno = k;
        }
        return ETRFCCRE_OK;
    }

    // Through the vertex: the faces passed clockwise between arrival and
    // departure are touched at this point only.
    if (!glbClose(w, k)) return ETRFCCRE_APPEND;
    for (int32_t q = a + 2; q != e; q += 2) {
        if (q > 12) q = 2;
        if (q == e) break;
        const int32_t g = sent[q - 1];
        if (g != 0 && !glbAdd(w, g, k, k)) return ETRFCCRE_APPEND;
    }
    w.ffacno = eent[e - 1];
    w.spntno = k;
    return ETRFCCRE_OK;
}

int32_t glbOnLine(Walk& w, int32_t k, int32_t ltyp, int32_t lid) {
    using namespace kq::pass;
    // The faces that hold the two neighbours; the line's sides are asked
    // of the mesh once for both (a neighbour on the line itself needs
    // none).
    int32_t fpt = 0, fptr = 0, npt = 0, nptr = 0, L = 0, R = 0;
    const LineNb bk = lineNeighbour(w.ply, k, 0), fw = lineNeighbour(w.ply, k, 1);
    LineSides s{};
    int32_t styp = ETOP_NONE, sid = 0;  // the line s belongs to
    auto faces = [&](const LineNb& nb, int32_t* face, int32_t* oface) {
        if (nb.nbtyp == nb.typ && nb.nbid == nb.id) return true;
        if (styp != nb.typ || sid != nb.id) {
            if (lineSides(w.msh, nb.typ, nb.id, &s) != ETREDGFC_OK) return false;
            styp = nb.typ;
            sid = nb.id;
        }
        lineFaces(nb, s, face, oface);
        return true;
    };
    if (!faces(bk, &fpt, &fptr) || !faces(fw, &npt, &nptr)) return ETRFCCRE_EDGFC;
    const int32_t prv = bk.nb, nxt = fw.nb;
    kq::dbgLine("   fptfno:%d fptrfno:%d", fpt, fptr);
    kq::dbgLine("   nptfno:%d nptrfno:%d", npt, nptr);

    if (fpt != 0 && npt != 0 && fpt != npt) {
        // Across the line.
        if (!glbClose(w, k)) return ETRFCCRE_APPEND;
        w.ffacno = npt;
        w.spntno = k;
    } else if (fpt != 0 && fpt == npt) {
        // Touches the line from one face and returns into it.
        int32_t reg = 0;
        if (KQglbETrTchPt(w.msh, w.ply, fpt, k, prv, nxt, w.tol, &reg) != ETRTCHPT_OK)
            return ETRFCCRE_TCHPT;
        if (reg == 1 && fptr != 0 && !glbAdd(w, fptr, k, k)) return ETRFCCRE_APPEND;
        if (w.ffacno == 0) {
            w.ffacno = fpt;
            w.spntno = k;
        }
    } else if (fpt != 0) {
        // Arrives from a face and runs on along the line.
        if (KQglbETrFcLR(w.msh, w.ply, ltyp, lid, k, nxt, &L, &R) != ETRFCLR_OK) return ETRFCCRE_FCLR;
        if (fpt == R) {
            if (!glbClose(w, k)) return ETRFCCRE_APPEND;
            w.ffacno = L ? L : R;
            w.spntno = k;
        } else if (w.ffacno == 0) {
            w.ffacno = L ? L : R;
            w.spntno = k;
        }
    } else if (npt != 0) {
        // Leaves the line into a face.
        if (KQglbETrFcLR(w.msh, w.ply, ltyp, lid, prv, k, &L, &R) != ETRFCLR_OK) return ETRFCCRE_FCLR;
        if (npt == R) {
            if (!glbClose(w, k)) return ETRFCCRE_APPEND;
            w.ffacno = R ? R : L;
            w.spntno = k;
        } else if (w.ffacno == 0) {
            w.ffacno = L ? L : R;
            w.spntno = k;
        }
    } else if (w.ffacno == 0) {
        // Along the line from and to it.
        if (KQglbETrFcLR(w.msh, w.ply, ltyp, lid, prv, k, &L, &R) != ETRFCLR_OK) return ETRFCCRE_FCLR;
        w.ffacno = L ? L : R;
        w.spntno = k;
    }
    return ETRFCCRE_OK;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbETrFcCre(RsPool* pool, mshRec* msh, etmpPly* ply3, double pnttol,
                                           fcTrcLst* lst) {
    kq::Frame f(kDsc);
    if (!pool || !msh || !ply3 || !lst) return f.ret(ETRFCCRE_APPEND);

    // One pass over the points of every loop.
    Walk w{pool, msh, ply3, pnttol, lst};
    int32_t sts = ETRFCCRE_OK;
    for (int32_t k = 1; k <= ply3->pntnum && sts == ETRFCCRE_OK; ++k) {
        const etmpPnt& p = ply3->tpntSP[k - 1];
        kq::dbgLine("(%d) toptyp:%d topid:%d", k, p.toptyp, p.topid);
        if (p.seflg == 2) {
            if (!glbClose(w, k)) sts = ETRFCCRE_APPEND;
            w.ffacno = 0;
            w.spntno = 0;
        } else if (p.toptyp == ETOP_FACE) {
            if (w.ffacno == 0) {
                w.ffacno = p.topid;
                w.spntno = k;
            }
        } else if (p.toptyp == ETOP_VTX) {
            sts = glbAtVertex(w, k);
        } else if (p.toptyp == ETOP_UBND || p.toptyp == ETOP_VBND || p.toptyp == ETOP_DIAG) {
            sts = glbOnLine(w, k, p.toptyp, p.topid);
        }
        kq::dbgLine("  ffacno:%d spntno:%d", w.ffacno, w.spntno);
    }

    // A failure goes to the walk-back unless the dumps show it.
    if (sts != ETRFCCRE_OK && !kq::dbgOn()) {
        RsTrcErrSts(sts);
        return sts;
    }
    return f.ret(sts);
}
