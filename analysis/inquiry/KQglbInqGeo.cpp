// Reading the geometry record of an entity for the quick inquiries.
#include "KQglbInqGeo.h"

#include "KQglbTrc.h"
#include "vivor.h"

namespace kq {

InqGeo::InqGeo(int32_t id, const char* title) {
    dumpI("entid = ", &id, 1, 1, "%x");
    // A failed read becomes a null record, which type() then reports as 0.
    if (VAdirGetGeo(id, 1, &rec_) != VADIR_OK) rec_ = nullptr;
    if (dbgOn()) VIvorSnpOut(title, rec_);
}

InqGeo::~InqGeo() {
    void* r = rec_;
    VAdirWkFree01(1, &r);
}

void InqGeo::box(int32_t k, double mn[3], double mx[3]) const {
    // rec_ is not checked here, so callers must first get a known type from type(). With k = 2, x
    // uses slots 2 and 3, y 4 and 5, z 6 and 7.
    const double* s = static_cast<const VAdirGeoDat*>(rec_->data)->slot;
    for (int a = 0; a < 3; ++a) {
        mn[a] = s[k + 2 * a];
        mx[a] = s[k + 2 * a + 1];
    }
}

void InqGeo::vec(int32_t k, double v[3]) const {
    const double* s = static_cast<const VAdirGeoDat*>(rec_->data)->slot;
    for (int a = 0; a < 3; ++a) v[a] = s[k + a];
}

int32_t inqRet(int32_t sts, const char* l1, const double* v1, const char* l2, const double* v2) {
    // The vectors are read only on status 0, so null outputs may come with another status.
    if (sts == 0) {
        dumpD(l1, v1, 3, 3, "%F");
        if (l2) dumpD(l2, v2, 3, 3, "%F");
    }
    dumpI("status =", sts);
    return sts;
}

}  // namespace kq
