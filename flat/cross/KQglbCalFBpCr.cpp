// The crossings of the face's boundary loops with the flat traces: only
// segments in grid faces that share a vertex (or that start at the same
// point) are paired.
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
    // The face of every segment of both sets
    auto face1 = kq::rsAlloc<int32_t>(FLT_TRC_CALFBPCR, size_t(bpt1num));
    auto face2 = kq::rsAlloc<int32_t>(FLT_TRC_CALFBPCR, size_t(bpt2num));
    if (!face1 || !face2)
        return failed(kq::fail(CALFBPCR_PUT, "\n### %s ERROR(%d): KQglbPutFBpCr Error (%d)\n",
                               kDsc.name, CALFBPCR_PUT, FLTPUT_NOMEM));
    if (!glbSegFaces(bpt1num, trc1num, trc1SP, face1.get()) ||
        !glbSegFaces(bpt2num, trc2num, trc2SP, face2.get()))
        return table();
    bool bad = false;
    glbEachSeg(bpt2num, bpt2SP, [&](int32_t s) { return (bad = face2.get()[s - 1] < 1) == false; });
    if (bad) return table();

    int32_t alc = 0, err = 0;
    const bool ok = glbEachSeg(bpt1num, bpt1SP, [&](int32_t s1) {
        const int32_t f1 = face1.get()[s1 - 1];
        if (f1 < 1) return (err = 1), false;
        const int32_t r1 = (f1 - 1) / rowLen + 1, p1 = (f1 - 1) % rowLen + 1;
        return glbEachSeg(bpt2num, bpt2SP, [&](int32_t s2) {
            const int32_t f2 = face2.get()[s2 - 1];
            const int32_t r2 = (f2 - 1) / rowLen + 1, p2 = (f2 - 1) % rowLen + 1;
            if (!glbNeighbours(f1, r1, p1, r2, p2) &&
                !kq::flt::near(bpt1SP[s1 - 1].pntA, bpt2SP[s2 - 1].pntA, d))
                return true;
            kq::dbgLine("seg1=%5d fno1=%5d uno1=%5d vno1=%5d", s1, f1, p1, r1);
            kq::dbgLine("seg2=%5d fno2=%5d uno2=%5d vno2=%5d", s2, f2, p2, r2);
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
            return true;
        });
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
