// The database's store behind the inquiries of vadir.h: files of faces,
// loops, edges, vertices and curve descriptions, filled by the test
// builder and read by the inquiries and by the conversion (platform/dozur).
// Not part of the interface the library sees.
#ifndef KQ_PLATFORM_VADIR_DB_H
#define KQ_PLATFORM_VADIR_DB_H

#include <cstdint>
#include <vector>

#include "fk.h"
#include "vadir.h"

namespace vadb {

// The exact curve of an edge, in the form the builder gives it.
enum class Form { Line, Circle, Ellipse, Bspline, UvLine, UvBspline };
struct CrvDesc {
    Form form = Form::Line;
    double p0[3]{}, p1[3]{};            // Line
    double cen[3]{}, xax[3]{}, yax[3]{}; // Circle, Ellipse
    double r1 = 0, r2 = 0, t0 = 0, t1 = 0;
    int32_t deg = 0;                    // Bspline, UvBspline
    int32_t wflg = 0;                   // 1: weight after each point
    std::vector<double> cp;             // stride 3 (+1) in space, 2 (+1) in uv
    std::vector<double> knt;
    int32_t face = -1;                  // Uv forms: face index in the file
    double uv0[2]{}, uv1[2]{};          // UvLine
    bool closed() const;                // a full circle or ellipse
};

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

// A surface group: member faces (indices) in member order.
struct GroupRec {
    std::vector<int32_t> members;
    uint32_t cad = 0;
};

struct FileRec {
    std::vector<FaceRec> faces;
    std::vector<LoopRec> loops;
    std::vector<EdgeRec> edges;
    std::vector<VtxRec> vtx;
    std::vector<GroupRec> groups;  // numbered after the curves
    bool hasGrpList = false;       // the list of groups, after the groups
};

enum class Kind { None, Face, Loop, Edge, Vertex, Curve, Group, GroupList };

// What an id names; f null when nothing.
struct Ent {
    FileRec* f = nullptr;
    int32_t fd = 0;
    Kind kind = Kind::None;
    int32_t idx = -1;
};

// The file fd (1..VADIR_MAXFILE), made on request; null outside the range.
FileRec* file(int32_t fd, bool make);
// Releases everything and clears the id table.
void reset();
// Writes the file's counts into its id-table row.
void syncRow(int32_t fd);
Ent find(int32_t id);
int32_t idOf(int32_t fd, Kind k, int32_t idx);

// A geometry record (one area of VADIR_OWNER) for a face or an edge's
// curve; sense 2 reverses a curve. Null when no memory.
VAdirRec* geoRecord(const Ent& e, int32_t sense);

// The entity a geometry record was made for (tail checked); Kind::None
// when the record is not one of ours.
Ent recordEntity(const VAdirRec* rec, int32_t* sense);

// A group record (type 500) or the group list record (type 1410): data
// {word = the type, count, ids} with the ids inside the same area, padded
// so that it is never taken for a geometry record. Null when no memory.
VAdirRec* groupRecord(const Ent& e);

// Edge chains of free edges (indices into f->edges, in the given order)
// joined at shared vertices, each edge taken in the direction its loop
// runs it. Closed chains always; open ones too when keepOpen. The loops
// in the order their first edge comes in the input.
// ends, when given, holds each edge's start and end vertex as its loop
// runs it (else they are looked up in the file's loops).
std::vector<std::vector<int32_t>> chainEdges(const FileRec* f, const std::vector<int32_t>& edges,
                                             bool keepOpen,
                                             const std::vector<std::pair<int32_t, int32_t>>* ends = nullptr);

// Hands out nloop / counts / concatenated edge ids of chains as three id
// lists; VADIR_ERR_MEM (nothing handed out) when no memory.
int32_t handOutChains(int32_t fd, const std::vector<std::vector<int32_t>>& chains, int32_t* nloop,
                      int32_t** nedge, int32_t** edgIds);

// An id list of n entries (an area of VADIR_OWNER; n 0 gives a valid,
// empty area); null when no memory.
int32_t* idList(size_t n);

// Stored polylines handed out and not yet released through the database:
// VAdirWkFree02 takes the point array with the header.
void plyHandedOut(bndlinSP* hdr);
// True (and forgotten) when hdr is a handed-out header whose point array
// is still the one it was handed out with.
bool plyTakeBack(bndlinSP* hdr);

}  // namespace vadb

#endif
