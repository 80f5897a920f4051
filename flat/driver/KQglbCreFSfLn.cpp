// Flat-area lines of one surface model, appended to the host's line table.
#include <cmath>
#include <cstdlib>

#include "KQglbFltWrk.h"
#include "KQglbMem.h"

namespace {
// Validates one surface model and its tolerances, then runs six steps whose order is fixed because
// each reads tables built by earlier ones: flat vertices and faces, face records with side points,
// boundary segments, chains, flat traces, and finally the lines. A negative step status ends the
// run under a status of this function's own, while a surface with no flat part ends early as a
// success. Intermediate tables sit in owning pointers, so every return path releases them; the
// finished lines go to the caller's line table.
const RsTrcDsc kDsc = {FLT_TRC_CREFSFLN, "KQglbCreFSfLn"};

using kq::kPi;

bool glbFin(double v) { return std::isfinite(v); }

// The family's one rule for refused input: every count, index and number
// the steps rely on is checked here, before anything is done.
bool glbArgsOk(const mdlSP* m, const double* fltvecA, double epsang, const double* tolA,
               const double* ftolA, const int32_t* numSrfLnP, srfLn* const* srfLnSP) {
    if (!m || !fltvecA || !tolA || !ftolA || !numSrfLnP || !srfLnSP) return false;
    // A null line table is accepted as long as the count is zero, which is how a first surface can
    // start.
    if (*numSrfLnP < 0 || (*numSrfLnP > 0 && !*srfLnSP)) return false;
    if (!glbFin(epsang) || epsang < 0.0 || epsang > kPi) return false;
    if (!glbFin(tolA[0]) || !glbFin(tolA[1]) || tolA[0] < 0.0 || tolA[1] < 0.0) return false;
    // The first flat tolerance must be above zero, unlike the others: the bisection in
    // KQglbIniFltFc halves a side until its ends lie closer than this value.
    if (!glbFin(ftolA[0]) || !glbFin(ftolA[1]) || !(ftolA[0] > 0.0) || ftolA[1] < 0.0) return false;
    if (!glbFin(fltvecA[0]) || !glbFin(fltvecA[1]) || !glbFin(fltvecA[2])) return false;
    if (fltvecA[0] == 0.0 && fltvecA[1] == 0.0 && fltvecA[2] == 0.0) return false;
    if (m->mdltyp != MDL_SURFACE || m->unum < 1 || m->vnum < 1) return false;
    // Two faces per grid cell: unum 3 and vnum 2 require 12 faces and (3+1)*(2+1) = 12 vertices.
    // The products are formed in 64 bits, where even the largest 32-bit counts cannot overflow.
    const int64_t fac = 2 * int64_t(m->unum) * m->vnum;
    const int64_t vtx = (int64_t(m->unum) + 1) * (int64_t(m->vnum) + 1);
    if (fac > INT32_MAX / 8 || m->facnum != fac || m->vtxnum != vtx) return false;
    if (!m->facSP || !m->vtxSP || m->bptnum < 0 || m->trcnum < 0) return false;
    if ((m->bptnum > 0 && !m->bptSP) || (m->trcnum > 0 && !m->trcSP)) return false;
    // Vertex numbers count from 1, so 0 is refused along with anything above vtxnum.
    for (int32_t i = 0; i < m->facnum; ++i)
        for (int k = 0; k < 3; ++k)
            if (m->facSP[i].vtxno[k] < 1 || m->facSP[i].vtxno[k] > m->vtxnum) return false;
    for (int32_t i = 0; i < m->vtxnum; ++i)
        for (int k = 0; k < 3; ++k)
            if (!glbFin(m->vtxSP[i].pntA[k]) || !glbFin(m->vtxSP[i].nrmA[k])) return false;
    for (int32_t i = 0; i < m->trcnum; ++i) {
        const mdlTrc& t = m->trcSP[i];
        // Two bounds suffice for the point range, since spno <= epno supplies the other two. A
        // trace of a single point is allowed.
        if (t.fno < 1 || t.fno > m->facnum || t.spno < 1 || t.epno > m->bptnum || t.spno > t.epno)
            return false;
        if (i > 0 && m->trcSP[i - 1].fno > t.fno) return false;  // sorted by face
    }
    // Loops: consecutive, each first point naming its closing point
    for (int32_t k = 1; k <= m->bptnum;) {
        const mdlBpt& b = m->bptSP[k - 1];
        // With loops of 4 and 3 points, point 1 names 4 and point 4 names 1, then the next loop
        // starts at 5 and names 7. Refusing seno <= k also guarantees that k advances.
        if (b.seflg != FSE_FIRST || b.seno <= k || b.seno > m->bptnum) return false;
        if (m->bptSP[b.seno - 1].seflg != FSE_LAST || m->bptSP[b.seno - 1].seno != k) return false;
        for (int32_t j = k; j <= b.seno; ++j)
            for (int q = 0; q < 3; ++q)
                if (!glbFin(m->bptSP[j - 1].pntA[q]) || !glbFin(m->bptSP[j - 1].nrmA[q])) return false;
        k = b.seno + 1;
    }
    return true;
}

// The step's failure as our own status.
int32_t glbStepErr(int32_t sts, const char* step, int32_t cs) {
    return kq::fail(sts, "\n### %s ERROR(%d): %s Error (%d)\n", kDsc.name, sts, step, cs);
}

// The face table comes from the standard allocator, as KQglbIniFltFc itself frees it with
// std::free on failure, so it gets this deleter instead of kq::RsPtr.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
}  // namespace

extern "C" KQGLB_API int32_t KQglbCreFSfLn(int32_t srfNo, mdlSP* mdlSrfSP, double* fltvecA,
                                           double epsang, double* tolA, double* ftolA,
                                           double* ptolA, int32_t* numSrfLnP, srfLn** srfLnSP) {
    kq::Frame f(kDsc);
    if (!glbArgsOk(mdlSrfSP, fltvecA, epsang, tolA, ftolA, numSrfLnP, srfLnSP))
        return f.ret(CREFSFLN_REFUSED);
    const mdlSP& m = *mdlSrfSP;
    // Index of the first line this surface can add; the closing trace starts there and leaves out
    // lines of earlier surfaces.
    const int32_t from = *numSrfLnP;
    if (kq::dbgOn()) {
        kq::dumpI("srfNo", srfNo);
        kq::dumpD("fltvecA", fltvecA, 3, 3);
        kq::dumpD("epsang", epsang);
        kq::dbgLine(" tolA:%12.8f,%12.8f", tolA[0], tolA[1]);
        kq::dbgLine("ftolA:%12.8f,%12.8f", ftolA[0], ftolA[1]);
        // ptolA is optional: it is read for this trace alone and may be null.
        if (ptolA) kq::dbgLine("ptolA:%12.8f,%12.8f", ptolA[0], ptolA[1]);
        kq::dbgLine(" facnum=%d vtxnum=%d bptnum=%d trcnum=%d unum=%d vnum=%d", m.facnum, m.vtxnum,
                    m.bptnum, m.trcnum, m.unum, m.vnum);
    }

    // 1: flat vertices and faces
    ffac* ffRaw = nullptr;
    int32_t* fvRaw = nullptr;
    // Filled by step 1. At 1, KQglbIniFltFc compares normals with the negated fltvecA; the line
    // assembly receives the flag too.
    int32_t revflg = 0;
    int32_t s = KQglbIniFFcDt(m.unum, m.vnum, m.facnum, m.facSP, m.vtxnum, m.vtxSP, fltvecA, epsang,
                              tolA, ftolA, &ffRaw, &fvRaw, &revflg);
    // Ownership is taken before the status is tested, so a table handed out by a failing step is
    // released as well.
    kq::RsPtr<ffac> ff(ffRaw);
    kq::RsPtr<int32_t> fv(fvRaw);
    if (s < 0) return f.ret(glbStepErr(CREFSFLN_VERTEX, "KQglbIniFFcDt", s));
    if (s == INIFFCDT_NOFLAT) return f.ret(CREFSFLN_OK);

    // 2: face information and side points
    facInf* fiRaw = nullptr;
    fSdBp* bpRaw = nullptr;
    int32_t numBp = 0;
    s = KQglbIniFltFc(m.unum, m.vnum, m.facnum, ff.get(), m.vtxnum, m.vtxSP, fv.get(), revflg,
                      fltvecA, epsang, ftolA, &fiRaw, &numBp, &bpRaw);
    std::unique_ptr<facInf, FreeDeleter> fi(fiRaw);
    kq::RsPtr<fSdBp> bp(bpRaw);
    if (s < 0) return f.ret(glbStepErr(CREFSFLN_FACE, "KQglbIniFltFc", s));

    // 3: boundary segments
    int32_t numSg = 0;
    bdSgDt* sgRaw = nullptr;
    s = KQglbMakFFcSg(m.facnum, fi.get(), fv.get(), &numSg, &sgRaw);
    kq::RsPtr<bdSgDt> sg(sgRaw);
    // Vertex states have no reader after the segment step, so they go before the larger tables of
    // the later steps are built.
    fv.reset();
    if (s < 0) return f.ret(glbStepErr(CREFSFLN_SEGMENT, "KQglbMakFFcSg", s));

    // 4: chains
    s = KQglbSrtFFcSg(m.facnum, fi.get(), numSg, sg.get());
    fi.reset();
    if (s < 0) return f.ret(glbStepErr(CREFSFLN_CHAIN, "KQglbSrtFFcSg", s));

    // 5: flat traces
    int32_t ftrcnum = 0, fbptnum = 0;
    ftrc* trRaw = nullptr;
    fbpt* fbRaw = nullptr;
    s = KQglbMakFTrBp(numSg, sg.get(), ff.get(), m.vtxnum, m.vtxSP, numBp, bp.get(), ftolA, &ftrcnum,
                      &trRaw, &fbptnum, &fbRaw);
    kq::RsPtr<ftrc> tr(trRaw);
    kq::RsPtr<fbpt> fb(fbRaw);
    // Side points and segments end here, but the flat faces in ff stay because the line assembly
    // still needs them.
    bp.reset();
    sg.reset();
    if (s < 0) return f.ret(glbStepErr(CREFSFLN_TRACE, "KQglbMakFTrBp", s));

    // 6: the lines
    s = KQglbMakFSfLn(srfNo, revflg, m.facSP, m.vtxSP, m.bptnum, m.bptSP, m.trcnum, m.trcSP,
                      ff.get(), fbptnum, fb.get(), ftrcnum, tr.get(), m.unum, m.vnum, tolA, ftolA,
                      numSrfLnP, srfLnSP);
    if (s < 0) return f.ret(glbStepErr(CREFSFLN_LINE, "KQglbMakFSfLn", s));
    // A positive status reports polylines that could not be connected. It counts as a warning, so
    // the caller gets CREFSFLN_SKIP instead of an error and can go on with other surfaces.
    if (s > 0) {
        // The line assembly has taken this surface's lines back out already
        std::printf("\n### %s WARNING(%d):Skip Surface (ID=%d\x81\x6A\n", kDsc.name, CREFSFLN_SKIP,
                    m.entid);
        std::fflush(stdout);
    }
    kq::flt::snapLines(*srfLnSP, from, *numSrfLnP);
    if (s > 0) return f.ret(CREFSFLN_SKIP);
    return f.ret(CREFSFLN_OK);
}
