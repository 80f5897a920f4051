// The section-state walk of a loop's boundary points: one pass along the
// loop that makes the states the stages left on its points (SEC_... in
// KQglbMdl.h) one consistent sequence, every section opened once and
// closed once. The walk is outside every section, inside a flag-3 section
// or inside another section; each point moves it by one row of the table.
#ifndef KQGLB_MODEL_SECWALK_H
#define KQGLB_MODEL_SECWALK_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "KQglbMdl.h"

namespace kq::sec {

// Where the walk is.
enum class Walk : uint8_t { Out, In3, InO };

// A set of section-state codes (bit c for code c).
constexpr uint16_t codes(std::initializer_list<uint8_t> cs) {
    uint16_t m = 0;
    for (uint8_t c : cs) m = static_cast<uint16_t>(m | (1u << c));
    return m;
}

// The point keeps the code it has.
inline constexpr uint8_t SEC_KEEP = 0xff;

// One transition: from `from`, a point at a grid vertex (vertex) or not
// whose code is in `in` takes code `to` and moves the walk to `next`.
struct Row {
    const char* name;
    Walk from;
    bool vertex;
    uint16_t in;
    uint8_t to;
    Walk next;
};

// The table: for each walk state and vertex flag, every code 0..11 lies in
// exactly one row.
extern const Row kWalk[];
extern const size_t kWalkRows;

// The row for one point; null for a code the stages never write (above
// SECO_VTX), which keeps its code and leaves the walk where it is.
const Row* step(Walk from, bool vertex, uint8_t code);

// The walk along one loop's n points (a point is at a grid vertex when
// its vtxid is set), starting outside. base numbers the points in the
// trace lines.
void walk(mdlBpt* b, int32_t n, int32_t base);

}  // namespace kq::sec

#endif
