// Kept records and composites of the database.
#include "vadir_ext.h"

#include <cstring>
#include <map>
#include <mutex>

#include "rtsup.h"

namespace vadb {
namespace {

// One kept record of either shape: grp picks whether ids (a group) or slots (geometry) carries the
// content, and the other vector stays empty.
struct Kept {
    int32_t type = 0;
    std::vector<double> slots;  // geometry records
    std::vector<int32_t> ids;   // groups
    bool grp = false;
};

std::mutex extMx;
std::map<int32_t, Kept> glbKept;
std::map<int32_t, int32_t> glbNext;  // next element per file
std::vector<Cmp> glbCmp;

constexpr int32_t kCheck = 0x4b514350;  // "KQCP"

// Packs the file number into the top byte and a running element number below it. The first id of
// file 2 is 0x02800000, the next 0x02800001. A file number out of range counts as file 1, and a
// zero counter means the file has none yet. The caller must hold extMx.
int32_t newId(int32_t fd) {
    if (fd <= 0 || fd > VADIR_MAXFILE) fd = 1;
    int32_t& n = glbNext[fd];
    if (n == 0) n = kExtElemBase;
    return static_cast<int32_t>((static_cast<uint32_t>(fd) << 24) | static_cast<uint32_t>(n++));
}

}  // namespace

// The record, its data and a group's ids share one block, so they live and go together. *kept is
// set before anything is allocated: null with *kept true means no memory, null with *kept false an
// unknown id.
VAdirRec* extRecord(int32_t id, bool* kept) {
    std::lock_guard<std::mutex> lk(extMx);
    auto it = glbKept.find(id);
    *kept = it != glbKept.end();
    if (!*kept) return nullptr;
    const Kept& k = it->second;
    if (k.grp) {
        const size_t bytes = sizeof(VAdirRec) + sizeof(VAdirGrpDat) + k.ids.size() * sizeof(int32_t);
        auto* r = static_cast<VAdirRec*>(RsMemCAlloc(VADIR_OWNER, bytes));
        if (!r) return nullptr;
        auto* g = reinterpret_cast<VAdirGrpDat*>(r + 1);
        auto* ids = reinterpret_cast<int32_t*>(g + 1);
        if (!k.ids.empty()) std::memcpy(ids, k.ids.data(), k.ids.size() * sizeof(int32_t));
        g->word = k.type;
        g->count = static_cast<int32_t>(k.ids.size());
        g->ids = ids;
        r->type = k.type;
        r->data = g;
        return r;
    }
    auto* r = static_cast<VAdirRec*>(RsMemCAlloc(VADIR_OWNER, sizeof(VAdirRec) + sizeof(VAdirGeoDat)));
    if (!r) return nullptr;
    auto* d = reinterpret_cast<VAdirGeoDat*>(r + 1);
    for (size_t s = 0; s < k.slots.size() && s < VADIR_NSLOT; ++s) d->slot[s] = k.slots[s];
    d->tail.id = id;
    d->tail.sense = 1;
    r->type = k.type;
    r->data = d;
    return r;
}

int32_t extPutGeo(int32_t fd, int32_t type, const double* slots, int32_t nslot) {
    std::lock_guard<std::mutex> lk(extMx);
    Kept k;
    k.type = type;
    if (slots && nslot > 0) k.slots.assign(slots, slots + nslot);
    const int32_t id = newId(fd);
    glbKept[id] = std::move(k);
    return id;
}

int32_t extPutGrp(int32_t fd, const VAdirGrpDat& grp) {
    std::lock_guard<std::mutex> lk(extMx);
    Kept k;
    k.type = grp.word;
    k.grp = true;
    if (grp.ids && grp.count > 0) k.ids.assign(grp.ids, grp.ids + grp.count);
    const int32_t id = newId(fd);
    glbKept[id] = std::move(k);
    return id;
}

std::vector<Cmp>& composites() { return glbCmp; }

void cmpEntry(int32_t kind, int32_t ci, int32_t si, VAdirCmpEnt* e) {
    e->w[0] = kind;
    e->w[1] = ci;
    e->w[2] = si;
    // For kind 2, ci 3, si 4 the word is kCheck ^ 15838 ^ 314187 ^ 4; cmpFind recomputes it, so
    // both formulas must change together.
    e->w[3] = kCheck ^ (kind * 7919) ^ (ci * 104729) ^ si;
}

bool cmpFind(const VAdirCmpEnt* e, int32_t kind, int32_t* ci, int32_t* si) {
    if (!e || e->w[0] != kind) return false;
    if (e->w[3] != (kCheck ^ (e->w[0] * 7919) ^ (e->w[1] * 104729) ^ e->w[2])) return false;
    const int32_t c = e->w[1], s = e->w[2];
    if (c < 0 || static_cast<size_t>(c) >= glbCmp.size()) return false;
    // The surface index is tested for kind 2 alone; for a composite it is passed on as stored,
    // normally -1.
    if (kind == 2 && (s < 0 || static_cast<size_t>(s) >= glbCmp[static_cast<size_t>(c)].srfs.size()))
        return false;
    *ci = c;
    *si = s;
    return true;
}

// Numbering restarts too, so an id held across a reset may come to name a different record.
void extReset() {
    std::lock_guard<std::mutex> lk(extMx);
    glbKept.clear();
    glbNext.clear();
    glbCmp.clear();
}

}  // namespace vadb
