#include "pffault.h"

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
std::unordered_map<std::string, int64_t> calls;

}  // namespace

extern "C" {

void PfFaultSet(const char* op, int32_t id, int64_t nth, int32_t sts) {
    std::lock_guard<std::mutex> lk(mx);
    faults.push_back({op ? op : "", id, nth, 0, sts});
}

void PfFaultClear(void) {
    std::lock_guard<std::mutex> lk(mx);
    faults.clear();
    calls.clear();
}

int32_t PfFault(const char* op, int32_t id, int32_t* sts) {
    std::lock_guard<std::mutex> lk(mx);
    calls[op]++;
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

int64_t PfCalls(const char* op) {
    std::lock_guard<std::mutex> lk(mx);
    auto it = calls.find(op);
    return it == calls.end() ? 0 : it->second;
}

}  // extern "C"
