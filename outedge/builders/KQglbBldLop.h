// Steps the outer-loop builders share: one boundary from a model edge, the
// closing of a loop (shrink, slit removal, the deletion line), surface
// records of the adjacency list, and id lists released on every path.
#ifndef KQGLB_OUTEDGE_BLDLOP_H
#define KQGLB_OUTEDGE_BLDLOP_H

#include <cstdint>
#include <functional>

#include "KQglbEdgInt.h"
#include "rtsup.h"
#include "vadir.h"

namespace kq::oe {

// Most points a boundary gets from its curve.
inline constexpr int32_t kMaxBndPnt = 10000;

// The statuses a builder gives to the failing steps it shares.
struct BldCodes {
    int32_t top;           // VAdirGetTop
    int32_t geo;           // VAdirGetGeo
    int32_t slit;          // KQglbChkDelBd
    const char* slitLabel;
};

// Boundary b from model edge edgId: its curve discretised within tolA into
// a zero-filled point list of the builder's owner, bndId, srfId and the
// derived fields set (outFlg is the caller's). *made false when the edge
// was skipped with a warning (no convertible curve or no points). 0, or
// the builder's negative status.
int32_t bndFromEdge(const RsTrcDsc& dsc, const BldCodes& c, int32_t edgId, int32_t srfId,
                    const double* tolA, edgBndInf& b, bool* made);

// Closes loop l of group grpId after filled of nedg boundaries were made:
// an empty loop is released and left deleted, a short one shrunk, then the
// slits are removed. *kept false when the loop was left out. The loop's
// box is set. 0, or the builder's negative status.
int32_t closeLoop(const RsTrcDsc& dsc, const BldCodes& c, int32_t grpId, int32_t l,
                  edgLopInf* L, int32_t filled, int32_t nedg, const double* tolA, double tolLen,
                  bool* kept);

// What a builder decides per edge: the boundary's surface and outer flag
// (0, or its negative status), and per kept loop (0, or negative).
using EdgeRule = std::function<int32_t(int32_t loop, int32_t k, int32_t edgId, int32_t* srfId, int32_t* flg)>;
using KeptRule = std::function<int32_t(int32_t loop)>;

// Fills group record G from nlop loops (nedg edges each, their ids one
// loop after another in edg): loop array, boundaries from the edges,
// closing of each loop, and the group box of the loops kept (0 when none).
int32_t fillGroup(const RsTrcDsc& dsc, const BldCodes& c, int32_t grpId, int32_t nlop,
                  const int32_t* nedg, const int32_t* edg, const double* tolA, double tolLen,
                  edgGSfInf& G, const EdgeRule& perEdge, const KeptRule& onKept);

// A database record released when the holder goes.
struct DbRec {
    VAdirRec* rec = nullptr;
    DbRec() = default;
    DbRec(const DbRec&) = delete;
    DbRec& operator=(const DbRec&) = delete;
    ~DbRec() {
        if (rec) VAdirWkFree01(1, reinterpret_cast<void**>(&rec));
    }
};

// The members of surface group grpId: its record read into g, *n the
// member count and the member ids returned (null with *n 0 when it has
// none). A failing read, or an id of anything but a group (refused rather
// than read as one), reports "VAdirGetGeo" under sts and gives *rc sts.
const int32_t* groupMembers(const RsTrcDsc& dsc, int32_t sts, int32_t grpId, DbRec& g, int32_t* n, int32_t* rc);

// Labels of the adjacency-list growth: header, pointer array, growth of
// the array, record.
struct SrfLabels {
    const char* head;
    const char* array;
    const char* grow;
    const char* rec;
};

// Appends a surface record {srfId, no neighbours} to *sfInfP (made when
// null or empty), tagged with dsc's number. 0, or -1.
int32_t srfAppend(const RsTrcDsc& dsc, const SrfLabels& lb, grpSrfInf** sfInfP, int32_t srfId);

// A runtime-support area released when the holder goes (id lists of the
// database and our own).
struct Area {
    void* p = nullptr;
    Area() = default;
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;
    ~Area() { RsMemFree(p); }
    int32_t* ids() const { return static_cast<int32_t*>(p); }
    void** addr() { return &p; }
    int32_t** iaddr() { return reinterpret_cast<int32_t**>(&p); }
    void* take() {
        void* q = p;
        p = nullptr;
        return q;
    }
    int32_t free() {
        const int32_t rc = RsMemFree(p);
        if (rc == 0) p = nullptr;
        return rc;
    }
};

// The loops of one group as lists: edge count per loop, the edges of all
// loops one after another, and the surface of each edge (face-loop mode)
// or of each loop (target mode).
struct GrpLoops {
    int32_t nlop = 0;
    Area nedg, edg, srf;
    bool faceMode = false;
    // Releases the three lists, every one tried: 0, or the result of the
    // first failing release (the destructor would pass over it).
    int32_t free() {
        const int32_t a = nedg.free(), b = edg.free(), c = srf.free();
        return a != 0 ? a : b != 0 ? b : c;
    }
};

// Appends count ids to a list of *num entries grown to the running total
// (created with the first count). false when no memory.
bool appendIds(uint32_t owner, Area& lst, int32_t* num, const int32_t* ids, int32_t count);

}  // namespace kq::oe

#endif
