// The runs of shared pieces of a loop, in its traversal order.
#include <cmath>
#include <vector>

#include "KQglbEdgInt.h"
#include "rtsup.h"

using namespace kq::oe;

namespace {

// Cuts each boundary of a loop into pieces in traversal order and strings neighbouring shared
// pieces with the same partner into runs. Runs that meet within tol are then joined, and so are
// the runs at the loop's end and start if their partner agrees. Joined-away runs stay in the list
// as EDGSEG_POS_ABSORBED, so readers have to skip them. The result is one RsMemAlloc block that
// the caller must release.
constexpr RsTrcDsc kDsc{74583, "KQglbCreNonEg"};

// sp and ep point into the boundary or its division record and own nothing, so both must outlive
// the piece. segNo 0 means an undivided boundary.
struct Piece {
    bool shared = false;
    int32_t partner = 0, segNo = 0;
    double sprm = 0, eprm = 0;  // in traversal order
    const double* sp = nullptr;
    const double* ep = nullptr;
    double len = 0;
};

// Length of the stretch a..b (a < b, whole-list parameters) of b's points
// with the exact ends A and B: A, P[floor(a)+1] .. P[ceil(b)-1], B.
double glbLen(const edgBndInf& B, double a, double b, const double* pa, const double* pb) {
    // List points lying exactly on an end are left out, since pa and pb stand for them: a = 1.0, b
    // = 3.0 uses point 2 only, a = 1.5, b = 3.2 uses 2 and 3. For 1.2 to 1.8 no point remains and
    // the straight distance pa to pb is the length.
    const int32_t i0 = static_cast<int32_t>(std::floor(a)) + 1;
    const int32_t i1 = static_cast<int32_t>(std::ceil(b)) - 1;
    const double* prev = pa;
    double L = 0.0;
    for (int32_t i = i0; i <= i1 && i < B.numPnt; ++i) {
        if (i < 0) continue;
        L += dist3(prev, B.pntsSP[i].pnt);
        prev = B.pntsSP[i].pnt;
    }
    return L + dist3(prev, pb);
}

// The pieces of boundary B (division record d) in traversal order.
void glbPieces(const edgBndInf& B, const BndDiv* d, std::vector<Piece>& out) {
    out.clear();
    const bool back = B.shoriFlg == EDG_SHORI_BACKWARDS;
    // A wholly shared boundary is one piece, whatever its division record holds.
    if (B.outFlg == EDG_OUT_NOT) {
        Piece p;
        p.shared = true;
        p.partner = B.lopno;
        // With fewer than two list points the polyline sum would be zero, so the exact ends are
        // measured instead.
        if (B.numValidPnt > 0 || B.numPnt < 2) {
            p.len = glbLen(B, B.prm[0], B.prm[1], B.spnt, B.epnt);
        } else {
            for (int32_t i = 0; i + 1 < B.numPnt; ++i) p.len += dist3(B.pntsSP[i].pnt, B.pntsSP[i + 1].pnt);
        }
        p.sprm = back ? B.prm[1] : B.prm[0];
        p.eprm = back ? B.prm[0] : B.prm[1];
        p.sp = back ? B.epnt : B.spnt;
        p.ep = back ? B.spnt : B.epnt;
        out.push_back(p);
        return;
    }
    if (B.outFlg == EDG_OUT_CAND && d && d->divnum > 1 && d->divprm && d->outflg) {
        const int32_t n = d->divnum;
        for (int32_t s = 0; s < n; ++s) {
            const int32_t k = back ? n - 1 - s : s;
            // n pieces have n - 1 cuts, the outer ends coming from the boundary itself. With prm 0
            // to 6 and divprm 1.5 and 4.0, the pieces are 0 to 1.5, 1.5 to 4.0 and 4.0 to 6.
            const double a = k == 0 ? B.prm[0] : d->divprm[k - 1];
            const double b = k == n - 1 ? B.prm[1] : d->divprm[k];
            const double* pa = k == 0 ? B.spnt : d->divPly[k - 1];
            const double* pb = k == n - 1 ? B.epnt : d->divPly[k];
            Piece p;
            p.shared = d->outflg[k] == DIV_SHARED;
            p.partner = d->lopno ? d->lopno[k] : 0;
            // Numbers the stored index, not the traversal step, because KQglbChgNonEg uses it to
            // index outflg.
            p.segNo = k + 1;
            p.len = glbLen(B, a, b, pa, pb);
            p.sprm = back ? b : a;
            p.eprm = back ? a : b;
            p.sp = back ? pb : pa;
            p.ep = back ? pa : pb;
            out.push_back(p);
        }
        return;
    }
    // An unshared piece is still put out, as it is what closes an open run in the caller.
    Piece p;
    p.sp = B.spnt, p.ep = B.epnt;
    out.push_back(p);
}

}  // namespace

extern "C" int32_t KQglbCreNonEg(edgLopInf* loop, LopDiv* lopDiv, double tol, int32_t* numP, EdgSeg** segP) {
    kq::Frame frm(kDsc);
    // Cleared before any check, so every early return leaves an empty list.
    if (numP) *numP = 0;
    if (segP) *segP = nullptr;
    if (!loop || !numP || !segP || loop->numBnd <= 0 || !loop->bndSP) return frm.ret(NONEG_OK);
    std::vector<EdgSeg> runs;
    bool open = false;
    std::vector<Piece> ps;
    const int32_t nb = loop->numBnd;
    for (int32_t i = 0; i < nb; ++i) {
        const edgBndInf& B = loop->bndSP[i];
        const BndDiv* d = lopDiv && lopDiv->bndDivSP && i < lopDiv->numBnd ? &lopDiv->bndDivSP[i] : nullptr;
        glbPieces(B, d, ps);
        for (size_t k = 0; k < ps.size(); ++k) {
            const Piece& p = ps[k];
            const bool first = i == 0 && k == 0;
            const bool last = i == nb - 1 && k + 1 == ps.size();
            if (!p.shared) {
                open = false;
                continue;
            }
            // A change of partner also starts a run: partners 3, 3, 5 in a row give two runs.
            if (!open || runs.back().lopno != p.partner) {
                // Zeroed, so mrgflg starts at 0 and the run is not given back unless marked later.
                EdgSeg s{};
                s.bndId[0] = B.bndId;
                copy3(s.sPnt, p.sp);
                s.prm[0] = p.sprm;
                s.bndNo[0] = i;
                s.segNo[0] = p.segNo;
                s.lopno = p.partner;
                s.posflg = first ? EDGSEG_POS_FIRST : last ? EDGSEG_POS_LAST : EDGSEG_POS_INSIDE;
                runs.push_back(s);
                open = true;
            }
            // Each further piece overwrites the end fields and adds its length, while the start
            // fields stay those of the first piece.
            EdgSeg& s = runs.back();
            s.bndId[1] = B.bndId;
            copy3(s.ePnt, p.ep);
            s.prm[1] = p.eprm;
            s.bndNo[1] = i;
            s.segNo[1] = p.segNo;
            s.lopno = p.partner;
            s.segdst += p.len;
            // A run that began at the loop's first piece and reaches the last becomes
            // EDGSEG_POS_BOTH.
            if (last && s.posflg != EDGSEG_POS_LAST) s.posflg = s.posflg == EDGSEG_POS_FIRST ? EDGSEG_POS_BOTH : EDGSEG_POS_LAST;
        }
    }
    // Runs of one partner broken only at a joint are one run.
    auto d2 = [](const double* a, const double* b) {
        return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
    };
    // Goes from the back so that chains collapse: the third run joins the second, which then joins
    // the first with the full length. Going forwards, the second would already be absorbed and the
    // third left apart.
    for (size_t k = runs.size(); k-- > 1;) {
        EdgSeg &a = runs[k - 1], &b = runs[k];
        if (b.posflg == EDGSEG_POS_ABSORBED || a.posflg == EDGSEG_POS_ABSORBED) continue;
        if (a.lopno != b.lopno || d2(a.ePnt, b.sPnt) > tol * tol) continue;
        a.bndId[1] = b.bndId[1];
        copy3(a.ePnt, b.ePnt);
        a.prm[1] = b.prm[1];
        a.bndNo[1] = b.bndNo[1];
        a.segNo[1] = b.segNo[1];
        a.segdst += b.segdst;
        if (b.posflg == EDGSEG_POS_LAST) a.posflg = a.posflg == EDGSEG_POS_FIRST ? EDGSEG_POS_BOTH : EDGSEG_POS_LAST;
        b.posflg = EDGSEG_POS_ABSORBED;
    }
    // A run through the loop's start is one run.
    int32_t f = -1, l = -1;
    for (size_t k = 0; k < runs.size(); ++k) {
        if (runs[k].posflg == EDGSEG_POS_FIRST) f = static_cast<int32_t>(k);
        if (runs[k].posflg == EDGSEG_POS_LAST) l = static_cast<int32_t>(k);
    }
    // No gap is tested here, only the partner. Runs over boundaries 0 to 1 and 4 to 5 become one
    // with bndNo 4 to 1, which KQglbChgNonEg walks across the start.
    if (f >= 0 && l >= 0 && f != l && runs[f].lopno == runs[l].lopno) {
        EdgSeg &a = runs[f], &b = runs[l];
        a.bndId[0] = b.bndId[0];
        a.prm[0] = b.prm[0];
        copy3(a.sPnt, b.sPnt);
        a.bndNo[0] = b.bndNo[0];
        a.segNo[0] = b.segNo[0];
        a.segdst += b.segdst;
        a.posflg = EDGSEG_POS_BOTH;
        b.posflg = EDGSEG_POS_ABSORBED;
    }
    for (const EdgSeg& s : runs)
        kq::dbgLine("lopno:%d, posflg:%d, segdst:%.16f", s.lopno, s.posflg, s.segdst);
    if (runs.empty()) return frm.ret(NONEG_OK);
    // Sized and counted with absorbed runs included.
    auto* out = static_cast<EdgSeg*>(RsMemAlloc(kDsc.trcno, sizeof(EdgSeg) * runs.size()));
    if (!out) return frm.ret(kq::fail(NONEG_MEM, "\n### %s ERROR(%d): %s\n", kDsc.name, NONEG_MEM, "RsMemAlloc EdgSeg"));
    for (size_t k = 0; k < runs.size(); ++k) out[k] = runs[k];
    *numP = static_cast<int32_t>(runs.size());
    *segP = out;
    return frm.ret(NONEG_OK);
}
