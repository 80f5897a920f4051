#include "pffault.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Fault {
    std::string op;
    int32_t id;
    int64_t nth;
    int64_t seen;
    int32_t sts;
};

std::mutex mx;
std::vector<Fault> faults;
// Every stand-in operation asks on every call, so the common case (no
// fault set) must cost next to nothing: the armed count is read without
// the lock, and calls are counted per thread, keyed by the operation's
// name pointer (the same literal each time at one call site).
std::atomic<int> armed{0};
thread_local std::unordered_map<const char*, int64_t> tlsCalls;
// In front of the map, the counters of the names seen last, one slot per
// few bits of the pointer: the map's elements stay where they are while it
// grows, so a slot may keep pointing at one.
struct CallSlot {
    const char* op;
    int64_t* count;
};
constexpr size_t kCallSlots = 64;
// In the static thread-local block (the library is never opened late):
// the look-up costs no call into the dynamic loader.
[[gnu::tls_model("initial-exec")]] thread_local CallSlot tlsSlots[kCallSlots];

// The map and the armed faults are looked at out of line, so that the
// common call (the name in its slot, no fault set) saves no registers.
[[gnu::noinline]] void glbSlotFill(CallSlot& s, const char* op) { s = {op, &tlsCalls[op]}; }

void countCall(const char* op) {
    CallSlot& s = tlsSlots[(reinterpret_cast<uintptr_t>(op) >> 3) % kCallSlots];
    if (s.op != op) [[unlikely]]
        glbSlotFill(s, op);
    ++*s.count;
}

[[gnu::noinline]] int32_t glbArmed(const char* op, int32_t id, int32_t* sts) {
    std::lock_guard<std::mutex> lk(mx);
    // Every matching fault counts every call, so faults set for different
    // calls of one operation fire at the calls they name.
    const Fault* hit = nullptr;
    for (Fault& f : faults) {
        if (f.op != op || (f.id != 0 && f.id != id)) continue;
        f.seen++;
        if (!hit && (f.nth == 0 || f.seen == f.nth)) hit = &f;
    }
    if (!hit) return 0;
    if (sts) *sts = hit->sts;
    return 1;
}

}  // namespace

extern "C" {

void PfFaultSet(const char* op, int32_t id, int64_t nth, int32_t sts) {
    std::lock_guard<std::mutex> lk(mx);
    faults.push_back({op ? op : "", id, nth, 0, sts});
    armed.store(static_cast<int>(faults.size()));
}

void PfFaultClear(void) {
    std::lock_guard<std::mutex> lk(mx);
    faults.clear();
    armed.store(0);
    tlsCalls.clear();
    for (CallSlot& c : tlsSlots) c = {nullptr, nullptr};
}

int32_t PfFault(const char* op, int32_t id, int32_t* sts) {
    if (!op) return 0;
    countCall(op);
    if (armed.load(std::memory_order_relaxed) == 0) return 0;
    return glbArmed(op, id, sts);
}

int64_t PfCalls(const char* op) {
    if (!op) return 0;
    int64_t n = 0;
    for (const auto& [name, count] : tlsCalls)
        if (std::strcmp(name, op) == 0) n += count;
    return n;
}

}  // extern "C"
