// The platform library shows only what its headers declare with
// KQPLAT_API: the operations are found by name, the stand-ins' internals
// are not.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "entsup.h"
#include "fk.h"

namespace {

void* glbLib() {
    // Already loaded with the test program; only a handle is wanted.
    static void* h = dlopen("libkqplat.so", RTLD_NOW | RTLD_NOLOAD);
    return h;
}

TEST(KQplatExport, OperationsAreVisible) {
    ASSERT_NE(glbLib(), nullptr) << dlerror();
    for (const char* name : {"FkSrfEval", "EsFreeSrf", "VAdirGetGeo", "DOzurChgSrfSY", "RsPoolCreate",
                             "PfFaultSet", "VIvorSnpOut", "KQjobdCommon", "KQapixIdTblBuf"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(dlsym(glbLib(), name), nullptr);
    }
}

TEST(KQplatExport, InternalsAreHidden) {
    ASSERT_NE(glbLib(), nullptr) << dlerror();
    // fkint::freeCrv(ycrvSP*) and esint::dspRecord(int, unsigned, char const*, bool).
    for (const char* name : {"_ZN5fkint7freeCrvEP6ycrvSP", "_ZN5esint9dspRecordEijPKcb"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(dlsym(glbLib(), name), nullptr);
    }
}

}  // namespace
