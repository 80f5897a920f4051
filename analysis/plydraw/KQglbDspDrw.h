// Temporary entities of the debugging displays: segments, arcs and points
// with the drawing attributes, markers, and the walks shared by the
// drawings of dumped polyline blocks.
#ifndef KQGLB_ANA_DSPDRW_H
#define KQGLB_ANA_DSPDRW_H

#include <cstdint>

namespace kq {

// Entity colours.
enum : int32_t {
    kColTc = 2,       // tool-centre geometry
    kColCp = 7,       // contact geometry
    kColGrid = 4,     // model grid
    kColBnd = 6,      // model boundary segments
    kColBptOrg = 3,   // boundary point of its own line, no vertex
    kColBptIns = 10,  // inserted boundary point, no vertex
    kColBptFst = 7,   // first point of a loop at a vertex
    kColBptVtx = 2    // other point at a vertex
};

// Markers: kind and size.
struct Mark {
    int32_t kind, size;
};
inline constexpr Mark kMarkFirst{-2, 10};
inline constexpr Mark kMarkLast{-1, 10};
inline constexpr Mark kMarkSame{4, 1};
inline constexpr Mark kMarkFlag{3, 8};

// Tolerance pair of the block drawings.
inline constexpr double kDspTol[2] = {0.01, 0.015};
// Tool-centre points closer than this to their predecessor are marked.
inline constexpr double kSamePnt = 0.01;

// The segment sp→ep in colour col: 0, or FkLinCrvCre's status (not drawn).
// The kernel curve is released once drawn. drw (nullable) receives the
// status of the entity's creation (-1 when no header could be had).
int32_t drwLine(const double sp[3], const double ep[3], const double tol[2], int32_t col,
                int32_t* drw = nullptr);
// The arc about unit normal n from sp to ep: 0, or FkArcCrvCre's status.
int32_t drwArc(const double cen[3], const double n[3], const double sp[3], const double ep[3],
               const double tol[2], int32_t col);
// A point entity in colour col.
void drwPnt(const double p[3], int32_t col);
void drwMark(const Mark& m, const double p[3]);

// Segments between consecutive points of a list (3 f64 each).
void drwChain(int32_t n, const double* p, int32_t col);
// Markers of a tool-centre list: first, same point, last, flagged (ctflg
// may be null); with pnts also a point entity per point.
void drwTcMarks(int32_t n, const double* p, const int32_t* ctflg, bool pnts);
// Contact points: segments, optionally point entities, first and last markers.
void drwCpList(int32_t n, const double* p, bool pnts);

// The arc variants of the block drawing (KQglbDspPlCC2 / KQglbDspPlCrC):
// single marks the single-point case of the first one; pnts draws point
// entities for every point.
int32_t dspPlArc(int32_t ntc, const double* tcA, const int32_t* ctflg, const int32_t* enttyp,
                 const int32_t* revodir, int32_t axis, int32_t ncp, const double* cpA,
                 bool single, bool pnts);

}  // namespace kq

#endif
