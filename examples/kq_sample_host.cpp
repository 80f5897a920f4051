// A small host: fills the model database and the job's common data with
// sample faces and builds each face's offset polyhedral model through the
// library's public entry, printing one table row per face; then builds the
// boundary model along the shared edge of each sample pair of faces,
// printing one row per pair.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "KQglbBd.h"
#include "KQglbMdl.h"
#include "kqjob.h"
#include "kqsample.h"
#include "rtsup.h"

namespace {

// The usual tolerances and the tool: {0.01, 0.015 degrees}, chord 0.01,
// tool diameter 10, offset along the surface normal.
constexpr double kChkTol = 0.01;
// Passed whole to usualTol for the face models but halved for the boundary models, which take the
// offset itself: 10 / 2 = 5.
constexpr double kToolDia = 10.0;
// Applies to the face models only; glbBuildPair passes BD_OFS_ALONG on its own, so the two must be
// changed together.
constexpr int32_t kOfsDir = OFS_ALONG;

struct Sample {
    const char* name;
    // Builds the face into db; its handle, or an empty one on failure.
    std::function<kqt::Face(kqt::SampleDb&)> make;
};

// Turns a maker that fills a record M and returns a status into the form Sample::make needs. Make
// is a template argument, so each instance is a plain function; M must have a member named face.
template <class M, int32_t (*Make)(kqt::SampleDb&, M*)>
kqt::Face glbFace(kqt::SampleDb& db) {
    M m;
    return Make(db, &m) == kqt::KQS_OK ? m.face : kqt::Face{};
}

// Codes not listed give "?", and the row still shows the number in front of it, so an unknown
// status stays readable.
const char* glbStsName(int32_t st) {
    switch (st) {
    case NMDLSRF_OK: return "OK";
    case NMDLSRF_SMALL: return "SMALL";
    case NMDLSRF_REVNRM: return "REVNRM";
    case NMDLSRF_BADNRM: return "BADNRM";
    case NMDLSRF_MESHCAP: return "MESHCAP";
    case NMDLSRF_NOLOOPTBL: return "NOLOOPTBL";
    case NMDLSRF_BOX: return "BOX";
    case NMDLSRF_GETGEO: return "GETGEO";
    case NMDLSRF_FACLP: return "FACLP";
    case NMDLSRF_GETLOP: return "GETLOP";
    case NMDLSRF_CHGSRF: return "CHGSRF";
    case NMDLSRF_BNDLP: return "BNDLP";
    case NMDLSRF_PATCH: return "PATCH";
    case NMDLSRF_MESH: return "MESH";
    case NMDLSRF_INSERT: return "INSERT";
    case NMDLSRF_FACES: return "FACES";
    case NMDLSRF_PRMTOL: return "PRMTOL";
    case NMDLSRF_NOMEM: return "NOMEM";
    case NMDLSRF_VTXFAIL: return "VTXFAIL";
    case NMDLSRF_NOGEOSLOT: return "NOGEOSLOT";
    default: return "?";
    }
}

// A box coordinate to four places; a value that rounds to zero prints as
// 0.0000 whatever its sign.
std::string glbCoord(double v) {
    char buf[32];
    // Without the test a value such as -0.00003 would print as -0.0000. The buffer holds 31
    // characters, and snprintf cuts a longer number short instead of overrunning it.
    std::snprintf(buf, sizeof buf, "%.4f", std::fabs(v) < 0.00005 ? 0.0 : v);
    return buf;
}

// Reads two neighbouring doubles, the minimum first, so the pointer must be at an even index of
// mnmxA.
std::string glbRange(const double* mnmx) {
    return glbCoord(mnmx[0]) + ".." + glbCoord(mnmx[1]);
}

// A model's box (mnmxA: min, max per axis) as "x; y; z".
std::string glbBox(const double* mnmx) {
    // The pairs start at 0, 2 and 4 for x, y and z: {0, 10, 0, 10, 0, 0} gives "0.0000..10.0000;
    // 0.0000..10.0000; 0.0000..0.0000".
    return glbRange(&mnmx[0]) + "; " + glbRange(&mnmx[2]) + "; " + glbRange(&mnmx[4]);
}

// The column widths are repeated in both row formats of glbBuildOne, the one with a model and the
// one without; a changed width must be changed in all three.
const char kHeader[] =
    "%-11s %-13s %9s %7s %8s %5s %8s %5s %7s  %s\n";

void glbPrintHeader() {
    // Chord, diameter and offset are printed from the constants, but the distance and angle
    // tolerances are plain text and do not follow a change of the job data.
    std::printf(
        "Offset polyhedral models of the sample faces (KQglbNMdlSrf)\n"
        "tolerances: distance 0.01, angle 0.015 deg, chord %.3g; tool diameter %g, "
        "offset %g along the surface normal\n\n",
        kChkTol, kToolDia, kToolDia / 2);
    std::printf(
        "columns: status  the builder's status and its name (NMDLSRF_... in KQglbMdl.h)\n"
        "         grid    grid cells in u x v\n"
        "         faces, vertices  triangles and vertices of the model\n"
        "         bpts    boundary points (the trimming loops placed on the grid)\n"
        "         passages  passage records (one per run of the boundary through a face)\n"
        "         lines   boundary-line records (one per run of a loop's edge)\n"
        "         ms      build time\n"
        "         untrimmed box  box of the untrimmed base surface over its parameter area\n"
        "                 (as the model record holds it), per axis min..max\n\n");
    std::printf(kHeader, "sample", "status", "grid", "faces", "vertices", "bpts", "passages",
                "lines", "ms", "untrimmed box x; y; z");
}

// Returns -1 when the sample or the pool could not be made, otherwise the builder's own status,
// which main sorts into failed, skipped and built.
int32_t glbBuildOne(const Sample& s) {
    kqt::SampleDb db;  // a fresh database per sample
    kqt::JobData job;  // the job's common data, with the usual tolerances
    const kqt::Face face = s.make(db);
    // The maker's outcome is read from the database rather than from the handle, since failure()
    // also has the text to print.
    if (db.status() != kqt::KQS_OK) {
        std::printf("%-11s sample not built: %s\n", s.name, db.failure().c_str());
        return -1;
    }
    const int32_t srfId = db.id(face);
    tolIn tol = kqt::usualTol(kChkTol, kToolDia);

    RsPool* pool = RsPoolCreate(78403, 40960);
    if (!pool) {
        std::printf("%-11s no pool\n", s.name);
        return -1;
    }
    mdlSP* mdl = nullptr;
    int32_t spare = 0, cadId = 0;
    VAdirRec* geo = nullptr;
    // Only the library call lies between the two clock readings; building the sample and making
    // the pool are not timed. The steady clock does not jump when the system time is set.
    const auto t0 = std::chrono::steady_clock::now();
    const int32_t st = KQglbNMdlSrf(pool, srfId, &tol, kOfsDir, 1, &mdl, &spare, &cadId, &geo);
    const auto t1 = std::chrono::steady_clock::now();
    // The pool can go before the model is read, because the model is a malloc block of its own.
    RsPoolDelete(pool);
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();

    const std::string sts = std::to_string(st) + " " + glbStsName(st);
    // The pointer decides, not the status, so a status other than OK that comes with a model still
    // gets a full row.
    if (!mdl) {
        std::printf("%-11s %-13s %9s %7s %8s %5s %8s %5s %7.2f  (no model)\n", s.name, sts.c_str(),
                    "-", "-", "-", "-", "-", "-", ms);
        // The host reports a failure the way the library words it.
        if (st != NMDLSRF_OK) KQglbMdlErMsg(st, srfId, cadId);
        return st;
    }
    // Counts cells here, while glbBuildPair adds 1 to the same two fields to count points.
    const std::string grid = std::to_string(mdl->unum) + " x " + std::to_string(mdl->vnum);
    const std::string box = glbBox(mdl->mnmxA);
    std::printf("%-11s %-13s %9s %7d %8d %5d %8d %5d %7.2f  %s\n", s.name, sts.c_str(),
                grid.c_str(), mdl->facnum, mdl->vtxnum, mdl->bptnum, mdl->trcnum, mdl->blnnum, ms,
                box.c_str());
    // Comes after the print because the row reads the counts straight from the block; only grid
    // and box are copies.
    std::free(mdl);  // the model is one malloc block
    return st;
}

// ---- boundary models of the sample pairs ------------------------------------

struct Pair {
    // Also the key of the printed row; the legend in glbPrintBdHeader describes the pairs by these
    // names, so a new pair needs a line there.
    const char* name;
    // Builds the two faces into db; their handles, or a status on failure.
    int32_t (*make)(kqt::SampleDb&, kqt::FacePair*);
};

// Fixes the third argument of makePlanarPair at 90, so that it fits the two-argument pointer in
// Pair; makeCappedCylinder fits without a wrapper.
int32_t glbSharpPair(kqt::SampleDb& db, kqt::FacePair* out) {
    return kqt::makePlanarPair(db, out, 90);
}

// Kept apart from glbStsName because the two builders have separate sets of codes. Here a positive
// code still means a model, for example FALLBACK.
const char* glbBdStsName(int32_t st) {
    switch (st) {
    case BDMDLCRE_OK: return "OK";
    case BDMDLCRE_FLAT: return "FLAT";
    case BDMDLCRE_DEGEN: return "DEGEN";
    case BDMDLCRE_EXTENDED: return "EXTENDED";
    case BDMDLCRE_OFFBOTH: return "OFFBOTH";
    case BDMDLCRE_OFFSTART: return "OFFSTART";
    case BDMDLCRE_OFFEND: return "OFFEND";
    case BDMDLCRE_FALLBACK: return "FALLBACK";
    case BDMDLCRE_POOL: return "POOL";
    case BDMDLCRE_ARG: return "ARG";
    case BDMDLCRE_SIDE: return "SIDE";
    case BDMDLCRE_STRIP: return "STRIP";
    case BDMDLCRE_CHG: return "CHG";
    case BDMDLCRE_SMP: return "SMP";
    case BDMDLCRE_MRG: return "MRG";
    case BDMDLCRE_HRI: return "HRI";
    case BDMDLCRE_CPY: return "CPY";
    case BDMDLCRE_ITP: return "ITP";
    case BDMDLCRE_UP: return "UP";
    case BDMDLCRE_DWN: return "DWN";
    case BDMDLCRE_ASM: return "ASM";
    case BDMDLCRE_VCT: return "VCT";
    case BDMDLCRE_DEL: return "DEL";
    case BDMDLCRE_CUT: return "CUT";
    default: return "?";
    }
}

// The loop list of a face (KQglbMdlBndLp) and, in it, the boundary line of
// one edge: what a host passes to KQglbBdMdlCre.
class LoopLines {
public:
    explicit LoopLines(int32_t faceId) {
        // The second value is 0.015 degrees in radians: 0.015 * pi / 180 = 0.00026180.
        double tolA[2] = {0.01, 0.0002617993877991494};
        // A constructor cannot return the status, so it is stored for the caller's message; lst_
        // stays null unless the call sets it.
        st_ = KQglbMdlBndLp(faceId, BNDOFS_NONE, 0.0, kChkTol, 0.001, tolA, &lst_);
    }
    // Frees the whole list, and with it the lines that line() handed out, so the object must
    // outlive their use.
    ~LoopLines() { kqt::freeLoopList(lst_); }
    // A copy would hold the same list pointer, and the second destructor would free it again.
    LoopLines(const LoopLines&) = delete;
    LoopLines& operator=(const LoopLines&) = delete;

    int32_t status() const { return st_; }
    // The line of edge edgeId, null when the list has none.
    bndlinSP* line(int32_t edgeId) const {
        // A null list ends the loop at once and gives null. The search stops at the first match,
        // so an edge that occurs twice yields its earlier line.
        for (int32_t l = 0; lst_ && l < lst_->nlop; ++l)
            for (int32_t b = 0; b < lst_->lopSP[l].nbnd; ++b)
                if (lst_->lopSP[l].bndSP[b].bndid == edgeId) return &lst_->lopSP[l].bndSP[b];
        return nullptr;
    }

private:
    plopSP* lst_ = nullptr;
    int32_t st_ = 0;
};

// The widths must match the two row formats in glbBuildPair.
const char kBdHeader[] = "%-11s %-13s %9s %8s %7s %7s  %s\n";

void glbPrintBdHeader() {
    std::printf(
        "\nBoundary models along the shared edge of the sample pairs (KQglbBdMdlCre)\n"
        "both sides, offset %g along the surface normals, chord tolerance %.3g\n"
        "pairs: pair-90     two planar faces meeting at a sharp 90 deg (convex) edge\n"
        "       capped-cyl  the full cylinder with a flat cap on its top circle\n\n",
        kToolDia / 2, kChkTol);
    std::printf(
        "columns: status  the builder's status and its name (BDMDLCRE_... in KQglbBd.h):\n"
        "                 0 a model, positive a model with a remark (10 FALLBACK: a side\n"
        "                 taken from the line itself, as on a closed edge), negative none\n"
        "         sections  stations along the edge x points across each station\n"
        "         vertices, faces  vertices and triangles of the model\n"
        "         ms      build time of the boundary model (its two side models included)\n"
        "         box     box of the model's vertices, per axis min..max\n\n");
    std::printf(kBdHeader, "pair", "status", "sections", "vertices", "faces", "ms", "box x; y; z");
}

// Builds the pair, finds the shared edge in the loops of face a, and makes the boundary model from
// that line. A negative result means no model; zero or a positive remark means one was printed.
int32_t glbBuildPair(const Pair& p) {
    kqt::SampleDb db;
    // Not named again, but it must stay in scope: it holds the job data that the library calls
    // below read.
    kqt::JobData job;
    kqt::FacePair pr;
    // The returned status is dropped on purpose of the next test, which reads the outcome from the
    // database as glbBuildOne does.
    p.make(db, &pr);
    if (db.status() != kqt::KQS_OK) {
        std::printf("%-11s pair not built: %s\n", p.name, db.failure().c_str());
        return -1;
    }
    // A named object rather than a temporary, since line points into its list and is used until
    // KQglbBdMdlCre returns.
    const LoopLines lines(db.id(pr.a));  // the edge's left face
    bndlinSP* line = lines.line(db.id(pr.shared));
    if (!line) {
        std::printf("%-11s no boundary line of the shared edge (KQglbMdlBndLp status %d)\n", p.name,
                    lines.status());
        return -1;
    }
    mdlSP* mdl = nullptr;
    const auto t0 = std::chrono::steady_clock::now();
    const int32_t st = KQglbBdMdlCre(line, BD_OFS_ALONG, kToolDia / 2, BD_BOTH, 0, 0, 0, 0.0, 0.0,
                                     0.0, kChkTol, &mdl);
    const auto t1 = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();

    const std::string sts = std::to_string(st) + " " + glbBdStsName(st);
    if (!mdl) {
        std::printf("%-11s %-13s %9s %8s %7s %7.2f  (no model)\n", p.name, sts.c_str(), "-", "-",
                    "-", ms);
        // No model always counts as a failure: a status of 0 or above becomes -1 here, because
        // main tests only for negative values.
        return st < 0 ? st : -1;
    }
    // A kind-2 model: unum + 1 stations of vnum + 1 points each.
    const std::string sec = std::to_string(mdl->unum + 1) + " x " + std::to_string(mdl->vnum + 1);
    std::printf("%-11s %-13s %9s %8d %7d %7.2f  %s\n", p.name, sts.c_str(), sec.c_str(),
                mdl->vtxnum, mdl->facnum, ms, glbBox(mdl->mnmxA).c_str());
    // The row above reads the counts and the box from this block, so it is released last.
    std::free(mdl);  // the model is one malloc block
    return st;
}

}  // namespace

int main() {
    const std::vector<Sample> samples = {
        {"plane+hole",
         [](kqt::SampleDb& db) {
             kqt::PlaneHole m;
             return kqt::makePlaneHole(db, &m) == kqt::KQS_OK ? m.face : kqt::Face{};
         }},
        {"half-cyl", glbFace<kqt::HalfCyl, kqt::makeHalfCylinder>},
        {"full-cyl",
         [](kqt::SampleDb& db) {
             kqt::FullCyl m;
             return kqt::makeFullCylinder(db, &m) == kqt::KQS_OK ? m.face : kqt::Face{};
         }},
        {"cone-apex", glbFace<kqt::ConeApex, kqt::makeConeApex>},
        {"sphere-cap", glbFace<kqt::SphereCap, kqt::makeSphereCap>},
        {"revolution", glbFace<kqt::Revol, kqt::makeRevolution>},
        {"tab-cyl", glbFace<kqt::TabCyl, kqt::makeTabCylinder>},
        {"bicubic", glbFace<kqt::Bicubic, kqt::makeBicubic>},
    };
    glbPrintHeader();
    int failed = 0, skipped = 0;
    for (const Sample& s : samples) {
        const int32_t st = glbBuildOne(s);
        if (st < 0) ++failed;
        // The model count below subtracts both counters, so one sample must not land in both.
        if (st == NMDLSRF_SMALL) ++skipped;
    }
    // Of 8 samples with 1 failed and 2 skipped, 5 are models. The subtraction is unsigned, and it
    // cannot wrap as long as each sample is counted at most once.
    std::printf("\n%zu samples: %zu models, %d skipped, %d failed\n", samples.size(),
                samples.size() - failed - skipped, skipped, failed);

    const Pair pairs[] = {{"pair-90", glbSharpPair}, {"capped-cyl", kqt::makeCappedCylinder}};
    glbPrintBdHeader();
    int bdFailed = 0;
    for (const Pair& p : pairs)
        if (glbBuildPair(p) < 0) ++bdFailed;
    std::printf("\n%zu pairs: %zu boundary models, %d failed\n", std::size(pairs),
                std::size(pairs) - bdFailed, bdFailed);
    // Skipped samples do not affect the exit code; one failed face or pair is enough for 1.
    return failed || bdFailed ? 1 : 0;
}
