// The record of display calls.
#include <cstring>
#include <deque>
#include <mutex>

#include "es_dsp.h"

namespace {

std::mutex dspMx;
// A deque keeps handed-out record pointers valid while calls are added.
std::deque<EsDspRec> dspRecs;

}  // namespace

namespace esint {

void dspRecord(int32_t what, uint32_t owner, const char* label, bool isnull) {
    EsDspRec r{};
    r.what = what;
    r.owner = owner;
    if (label) std::strncpy(r.label, label, sizeof r.label - 1);
    r.isnull = isnull ? 1 : 0;
    std::lock_guard<std::mutex> lk(dspMx);
    dspRecs.push_back(r);
}

int32_t dspCount() {
    std::lock_guard<std::mutex> lk(dspMx);
    return static_cast<int32_t>(dspRecs.size());
}

const EsDspRec* dspGet(int32_t i) {
    std::lock_guard<std::mutex> lk(dspMx);
    if (i < 0 || static_cast<size_t>(i) >= dspRecs.size()) return nullptr;
    return &dspRecs[static_cast<size_t>(i)];
}

void dspClear() {
    std::lock_guard<std::mutex> lk(dspMx);
    dspRecs.clear();
}

}  // namespace esint
