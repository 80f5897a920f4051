// The crossings of the face's boundary loops with the flat traces: only
// segments in grid faces that share a vertex (or that start at the same
// point) are paired.
#include <algorithm>
#include <cstdlib>

#include "KQglbFltWrk.h"
#include "KQglbMem.h"

namespace {
const RsTrcDsc kDsc = {FLT_TRC_CALFBPCR, "KQglbCalFBpCr"};

// The face of every segment of a set: the first passage record (in table
// order) with spno <= s < epno. One pass over the records gives the same
// face as a search per segment. 0 where none; false for records naming
// points outside the table.
bool glbSegFaces(int32_t bptnum, int32_t trcnum, const mdlTrc* trc, int32_t* faceOf) {
    for (int32_t s = 0; s < bptnum; ++s) faceOf[s] = 0;
    for (int32_t i = 0; i < trcnum; ++i) {
        const mdlTrc& t = trc[i];
        if (t.spno < 1 || t.epno > bptnum || t.spno > t.epno) return false;
        for (int32_t s = t.spno; s < t.epno; ++s)
            if (faceOf[s - 1] == 0) faceOf[s - 1] = t.fno;
    }
    return true;
}

// Segments of the set's loops in order: calls fn(s) for every segment;
// false when the loop marks are inconsistent.
template <class Fn>
bool glbEachSeg(int32_t bptnum, const mdlBpt* b, Fn fn) {
    for (int32_t k = 1; k <= bptnum;) {
        const int32_t e = b[k - 1].seno;
        if (b[k - 1].seflg != FSE_FIRST || e <= k || e > bptnum) return false;
        for (int32_t s = k; s < e; ++s)
            if (!fn(s)) return false;
        k = e + 1;
    }
    return true;
}

// A set-2 segment by the x of its start point.
struct XSeg {
    double x;
    int32_t s2;
};

// Grid faces that share a vertex: rows and positions of the two faces.
bool glbNeighbours(int32_t f1, int32_t r1, int32_t p1, int32_t r2, int32_t p2) {
    const int32_t dp = p1 - p2;
    if (r1 == r2 && std::abs(dp) <= 2) return true;
    if (r1 == r2 + 1 && dp >= 0 && dp <= 2) return true;
    if (r2 == r1 + 1 && -dp >= 0 && -dp <= 2) return true;
    if (f1 % 2 == 1 && r2 == r1 + 1 && (-dp == -1 || -dp == 3)) return true;
    if (f1 % 2 == 0 && r1 == r2 + 1 && (dp == -1 || dp == 3)) return true;
    return false;
}
}  // namespace

extern "C" KQGLB_API int32_t KQglbCalFBpCr(int32_t bpt1num, mdlBpt* bpt1SP, int32_t trc1num,
                                           mdlTrc* trc1SP, int32_t bpt2num, mdlBpt* bpt2SP,
                                           int32_t trc2num, mdlTrc* trc2SP, int32_t unum,
                                           int32_t vnum, double* ftolA, int32_t* numCrsP,
                                           crsInf** crsInfP) {
    kq::Frame f(kDsc);
    (void)vnum;
    *numCrsP = 0;
    *crsInfP = nullptr;
    const double d = ftolA[0];
    const int32_t rowLen = 2 * unum;
    auto failed = [&](int32_t sts) {
        RsMemFree(*crsInfP);
        *crsInfP = nullptr;
        *numCrsP = 0;
        return f.ret(sts);
    };
    auto table = [&]() {
        return failed(kq::fail(CALFBPCR_TABLE, "\n### %s ERROR(%d): TSUUKA FACE INFO TABLE Error \n",
                               kDsc.name, CALFBPCR_TABLE));
    };
    auto noMem = [&]() {
        return failed(kq::fail(CALFBPCR_NOMEM, "\n### %s ERROR(%d): Memory Alloc Error \n", kDsc.name,
                               CALFBPCR_NOMEM));
    };
    // The face of every segment of both sets
    auto face1 = kq::rsAlloc<int32_t>(FLT_TRC_CALFBPCR, size_t(bpt1num));
    auto face2 = kq::rsAlloc<int32_t>(FLT_TRC_CALFBPCR, size_t(bpt2num));
    if (!face1 || !face2)
        return noMem();
    if (!glbSegFaces(bpt1num, trc1num, trc1SP, face1.get()) ||
        !glbSegFaces(bpt2num, trc2num, trc2SP, face2.get()))
        return table();
    // Every set-2 segment in a face, its loops well marked
    if (!glbEachSeg(bpt2num, bpt2SP, [&](int32_t s) { return face2.get()[s - 1] >= 1; })) return table();

    // Candidates of a set-1 segment: the set-2 segments of the grid rows
    // next to its face, and those starting within d of its start (which
    // may lie anywhere in the grid, across a seam), tried in increasing
    // order as a pass over every pair would try them
    int32_t n2 = 0;
    glbEachSeg(bpt2num, bpt2SP, [&](int32_t) { return ++n2, true; });
    const int32_t vrows = std::max<int32_t>(vnum, 1);
    auto rowFirst = kq::rsAlloc<int32_t>(FLT_TRC_CALFBPCR, size_t(vrows) + 3, true);
    auto rowSeg = kq::rsAlloc<int32_t>(FLT_TRC_CALFBPCR, size_t(n2) + 1);
    auto byX = kq::rsAlloc<XSeg>(FLT_TRC_CALFBPCR, size_t(n2) + 1);
    auto cand = kq::rsAlloc<int32_t>(FLT_TRC_CALFBPCR, size_t(n2) + 1);
    auto stamp = kq::rsAlloc<int32_t>(FLT_TRC_CALFBPCR, size_t(bpt2num) + 1, true);
    if (!rowFirst || !rowSeg || !byX || !cand || !stamp)
        return noMem();
    auto rowOf = [&](int32_t fno) { return std::clamp<int32_t>((fno - 1) / rowLen + 1, 0, vrows + 1); };
    int32_t* rf = rowFirst.get();
    glbEachSeg(bpt2num, bpt2SP, [&](int32_t s2) { return ++rf[rowOf(face2.get()[s2 - 1]) + 1], true; });
    for (int32_t r = 1; r <= vrows + 2; ++r) rf[r] += rf[r - 1];
    {
        int32_t k = 0;
        auto fill = kq::rsAlloc<int32_t>(FLT_TRC_CALFBPCR, size_t(vrows) + 3);
        if (!fill)
            return noMem();
        for (int32_t r = 0; r <= vrows + 2; ++r) fill.get()[r] = rf[r];
        glbEachSeg(bpt2num, bpt2SP, [&](int32_t s2) {
            rowSeg.get()[fill.get()[rowOf(face2.get()[s2 - 1])]++] = s2;
            byX.get()[k++] = {bpt2SP[s2 - 1].pntA[0], s2};
            return true;
        });
    }
    std::sort(byX.get(), byX.get() + n2, [](const XSeg& a, const XSeg& b) { return a.x < b.x; });

    int32_t alc = 0, err = 0;
    const bool ok = glbEachSeg(bpt1num, bpt1SP, [&](int32_t s1) {
        const int32_t f1 = face1.get()[s1 - 1];
        if (f1 < 1) return (err = 1), false;
        const int32_t r1 = (f1 - 1) / rowLen + 1, p1 = (f1 - 1) % rowLen + 1;
        const double* sp1 = bpt1SP[s1 - 1].pntA;
        int32_t nc = 0;
        auto add = [&](int32_t s2) {
            if (stamp.get()[s2] != s1) stamp.get()[s2] = s1, cand.get()[nc++] = s2;
        };
        for (int32_t r = std::max(r1 - 1, 0); r <= std::min(r1 + 1, vrows + 1); ++r)
            for (int32_t j = rf[r]; j < rf[r + 1]; ++j) {
                const int32_t s2 = rowSeg.get()[j], f2 = face2.get()[s2 - 1];
                if (glbNeighbours(f1, r1, p1, (f2 - 1) / rowLen + 1, (f2 - 1) % rowLen + 1)) add(s2);
            }
        const XSeg* lo = std::lower_bound(byX.get(), byX.get() + n2, sp1[0] - d,
                                          [](const XSeg& a, double v) { return a.x < v; });
        for (const XSeg* q = lo; q < byX.get() + n2 && q->x <= sp1[0] + d; ++q)
            if (kq::flt::near(sp1, bpt2SP[q->s2 - 1].pntA, d)) add(q->s2);
        std::sort(cand.get(), cand.get() + nc);
        for (int32_t j = 0; j < nc; ++j) {
            const int32_t s2 = cand.get()[j], f2 = face2.get()[s2 - 1];
            kq::dbgLine("seg1=%5d fno1=%5d uno1=%5d vno1=%5d", s1, f1, p1, r1);
            kq::dbgLine("seg2=%5d fno2=%5d uno2=%5d vno2=%5d", s2, f2, (f2 - 1) % rowLen + 1,
                        (f2 - 1) / rowLen + 1);
            crsInf c;
            const int32_t r = KQglbCalFllCp(s1, s2, bpt1num, bpt1SP, bpt2num, bpt2SP, ftolA, &c);
            if (r < 0) {
                kq::fail(CALFBPCR_PAIR, "\n### %s ERROR(%d): KQglbCalFllCp Error (%d)\n", kDsc.name,
                         CALFBPCR_PAIR, r);
                return (err = CALFBPCR_PAIR), false;
            }
            if (r == CALFLLCP_CROSS) {
                if (int32_t s = KQglbPutFBpCr(&c, &alc, numCrsP, crsInfP); s < 0) {
                    kq::fail(CALFBPCR_PUT, "\n### %s ERROR(%d): KQglbPutFBpCr Error (%d)\n",
                             kDsc.name, CALFBPCR_PUT, s);
                    return (err = CALFBPCR_PUT), false;
                }
            }
        }
        return true;
    });
    if (err < 0) return failed(err);
    if (!ok) return table();
    if (kq::dbgOn()) {
        kq::dbgLine("### crsInfSP Table snap ###");
        for (int32_t i = 0; i < *numCrsP; ++i)
            for (int h = 0; h < 2; ++h) {
                const crsHalf& c = (*crsInfP)[i].h[h];
                if (h == 0)
                    kq::dbgLine("%4d:1) sts=%d pos=%d SegPar=%3d/%10.8f P:%12.6f,%12.6f,%12.6f", i + 1,
                                c.cpsts, c.crspos, c.seg, c.par, c.pntA[0], c.pntA[1], c.pntA[2]);
                else
                    kq::dbgLine("     2) sts=%d pos=%d SegPar=%3d/%10.8f P:%12.6f,%12.6f,%12.6f",
                                c.cpsts, c.crspos, c.seg, c.par, c.pntA[0], c.pntA[1], c.pntA[2]);
            }
    }
    return f.ret(CALFBPCR_OK);
}
