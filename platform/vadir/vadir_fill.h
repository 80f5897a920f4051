// How the model database is filled: the store behind the inquiries of
// vadir.h, as files of faces, loops, edges, vertices and curve
// descriptions. The real database is filled from the CAD files; this one
// by a builder (the sample faces, the test models), which writes these
// structures directly and then calls syncRow.
#ifndef KQ_PLATFORM_VADIR_FILL_H
#define KQ_PLATFORM_VADIR_FILL_H

#include <cstdint>
#include <vector>

#include "fk.h"
#include "kqplat_api.h"
#include "vadir.h"
#include "vadir_geo.h"

namespace vadb {

// An edge's curve in a face's parameters, oriented along the loop.
struct Pcurve {
    int32_t kind = FK_CRV_LINE;  // FK_CRV_LINE or FK_CRV_BSPL
    int32_t deg = 1;
    int32_t wflg = 0;
    std::vector<double> cp;      // stride 2 (+1)
    std::vector<double> knt;
    double uv0[2]{}, uv1[2]{};   // FK_CRV_LINE; also the ends of a B-spline
};

struct UseRec {
    int32_t edge = -1;
    int32_t dirflg = 1;  // 2: backwards
    Pcurve pc;
};

struct LoopRec {
    int32_t face = -1;
    std::vector<UseRec> uses;
};

struct EdgeRec {
    CrvDesc crv;
    int32_t sv = -1, ev = -1;        // vertex indices
    int32_t rface = -1, lface = -1;  // face indices, -1 none
    uint32_t cad = 0;
    bool hasPly = false;
    bool plyIds = false;             // fill ids, faces, vertices at hand-out
    bndlinSP plyHdr{};
    std::vector<bndlinPnt> plyPts;
    bool boxSet = false;             // box of the curve, made on the first record
    double box[6] = {0, 0, 0, 0, 0, 0};
};

struct VtxRec {
    double p[3]{};
};

struct FaceRec {
    int32_t rectype = 0;
    ysrfSP* srf = nullptr;   // owned by the store
    uint32_t cad = 0;
    int32_t srfside = 0;
    std::vector<int32_t> loops;
    bool hasMesh = false;    // VAdirGetMsh1 answers 0
    std::vector<unsigned char> mesh;  // the model block, pointers as offsets
    bool boxSet = false;     // box of the surface, made on the first record
    double box[6] = {0, 0, 0, 0, 0, 0};
};

struct FileRec {
    std::vector<FaceRec> faces;
    std::vector<LoopRec> loops;
    std::vector<EdgeRec> edges;
    std::vector<VtxRec> vtx;
};

enum class Kind { None, Face, Loop, Edge, Vertex, Curve };

// What an id names; f null when nothing.
struct Ent {
    FileRec* f = nullptr;
    int32_t fd = 0;
    Kind kind = Kind::None;
    int32_t idx = -1;
};

// The file fd (1..VADIR_MAXFILE), made on request; null outside the range.
KQPLAT_API FileRec* file(int32_t fd, bool make);
// Releases everything and clears the id table.
KQPLAT_API void reset();
// Writes the file's counts into its id-table row.
KQPLAT_API void syncRow(int32_t fd);
KQPLAT_API Ent find(int32_t id);
KQPLAT_API int32_t idOf(int32_t fd, Kind k, int32_t idx);

}  // namespace vadb

#endif
