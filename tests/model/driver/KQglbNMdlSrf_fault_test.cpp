// No failure is reported as success: a build in which one allocation, or
// one call of a platform operation, fails either ends with a negative
// status and holds nothing, or hands out the very model of the unfailed
// build (byte for byte). A failure the retry answered with a doubled chord
// tolerance hands out the unfailed model of that tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kqjob.h"
#include "kqmdlface.h"
#include "kqtest.h"
#include "pffault.h"
#include "rtsup.h"

namespace {

constexpr double kChk = 0.01;
const char kRetryNote[] = "Adjust Tolerance";

struct Ref {
    int32_t id = 0;
    kqt::MdlPtr plain, doubled;
    int32_t st = 0, stDoubled = 0;
};

Ref reference(kqt::ModelDb& db, const kqt::SampleFace& fc) {
    Ref r;
    auto made = fc.make(db);
    r.id = db.id(made.first);
    kqt::ModelBuild a = kqt::buildModel(r.id, kqt::usualTol(kChk), OFS_ALONG);
    kqt::ModelBuild b = kqt::buildModel(r.id, kqt::usualTol(2 * kChk), OFS_ALONG);
    r.st = a.st;
    r.stDoubled = b.st;
    r.plain = std::move(a.mdl);
    r.doubled = std::move(b.mdl);
    return r;
}

// One failed build judged: what it says must be true.
void judge(const Ref& r, const kqt::ModelBuild& b, const std::string& out, const std::string& what,
           bool memory) {
    SCOPED_TRACE(what);
    if (b.st < 0) {
        // A want of memory is reported as such (the pool the test makes
        // for the call is refused as an argument).
        if (memory) {
            EXPECT_TRUE(b.st == NMDLSRF_NOMEM || b.st == NMDLSRF_NOPOOL) << b.st;
        }
        EXPECT_FALSE(b.mdl && b.st != NMDLSRF_BOX) << "status " << b.st << " with a model";
        return;
    }
    ASSERT_TRUE(b.mdl) << "status " << b.st << " without a model";
    const bool retried = out.find(kRetryNote) != std::string::npos;
    const mdlSP* want = retried ? r.doubled.get() : r.plain.get();
    EXPECT_EQ(b.st, retried ? r.stDoubled : r.st);
    const std::string diff = kqt::modelDifference(b.mdl.get(), want);
    EXPECT_EQ(diff, "") << "status " << b.st << (retried ? " after a retry" : "")
                        << " with a model unlike the unfailed one";
}

// One sample face in the database with its unfailed models.
class Sweep : public testing::TestWithParam<int> {
protected:
    const kqt::SampleFace fc = kqt::sampleFaces()[size_t(GetParam())];
    kqt::ModelDb db;
    kqt::JobData job;
    const Ref r = reference(db, fc);
};

// Every allocation of one build fails once, in turn. A face with more
// than 250 allocations (the free-form face, whose retried builds are the
// slowest) has its first 100 failed in turn and the rest at a stride of
// about 150 calls, which still reaches every stage.
class AllocSweep : public Sweep {};

TEST_P(AllocSweep, EveryAllocationFailureIsReported) {
    ASSERT_TRUE(r.plain);
    int64_t total = 0;
    {
        kqt::LeakCheck lc;
        RsFailReset();
        testing::internal::CaptureStdout();
        kqt::ModelBuild b = kqt::buildModel(r.id, kqt::usualTol(kChk), OFS_ALONG);
        testing::internal::GetCapturedStdout();
        total = RsAllocCount();
        ASSERT_EQ(kqt::modelDifference(b.mdl.get(), r.plain.get()), "");
    }
    const int64_t stride = total > 250 ? std::max<int64_t>(1, (total - 100) / 150) : 1;
    int64_t runs = 0;
    for (int64_t n = 1; n <= total; n += (n < 100 ? 1 : stride)) {
        kqt::LeakCheck lc;
        RsFailAllocAt(n);
        testing::internal::CaptureStdout();
        kqt::ModelBuild b = kqt::buildModel(r.id, kqt::usualTol(kChk), OFS_ALONG);
        const std::string out = testing::internal::GetCapturedStdout();
        RsFailReset();
        judge(r, b, out, "allocation " + std::to_string(n) + " of " + std::to_string(total), true);
        ++runs;
    }
    std::printf("    %-14s %lld allocations, %lld failed in turn\n", fc.name, (long long)total,
                (long long)runs);
}

std::string faceName(const testing::TestParamInfo<int>& info) {
    return kqt::sampleFaces()[size_t(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(KQglbNMdlSrf, AllocSweep, testing::Range(0, 8), faceName);

// The platform operations a build calls, failed one call at a time. The
// releases are left out: a release the platform refuses keeps its record
// by the platform's own rule, which the library cannot undo.
const char* const kOps[] = {
    "VAdirGetGeo",   "VAdirInqFacLp", "VAdirGetLop",   "VAdirGetTop",  "VAdirGetPly",
    "VAdirInqEdgFc", "VAdirInqEdgVx", "VAdirInqTyp",   "VAdirInqCadId", "VAdirGetEdgPt",
    "DOzurChgSrfSY", "DOzurChgCrvSY", "DOzurChgBSfSY", "FkSrfUvPrep",  "FkSrfEval",
    "FkSrfPrmStp",   "FkSrfBox",      "FkSrfIsoCrv",   "FkSrfUvInOut", "FkSrfCopy",
    "FkSrfTrmSet",   "FkCrvEval",     "FkCrvPlyApx",   "FkCrvPrmRng",  "FkCrvEndPnt",
    "FkCrvCopy",     "FkCrvSrfUv",    "FkArcCrvCre",   "FkElpCrvCre",  "FkFcrvApx",
    "FkLinLinNea",   "FkPntPrjLin",   "FkPntPrjPln",   "FkPntPrjSrf",  "FkPntPrjSrfSt",
    "FkRaySegIsc",   "FkCrvNewLin",   "FkCrvNewCir",   "FkCrvNewElp",  "FkCrvNewBsp",
    "FkSrfRowNew",   "FkSrfRowEval",
};

// Faces of each kind: plane, cylinder, cone, sphere, revolution,
// tabulated cylinder, free-form.
class OpSweep : public Sweep {};

TEST_P(OpSweep, EveryPlatformFailureIsReported) {
    ASSERT_TRUE(r.plain);
    std::vector<std::pair<const char*, int64_t>> calls;
    {
        PfFaultClear();
        testing::internal::CaptureStdout();
        kqt::ModelBuild b = kqt::buildModel(r.id, kqt::usualTol(kChk), OFS_ALONG);
        testing::internal::GetCapturedStdout();
        for (const char* op : kOps) calls.emplace_back(op, PfCalls(op));
        PfFaultClear();
    }
    int64_t runs = 0;
    for (const auto& [op, n] : calls) {
        // Every call of the rarer operations; the evaluations, called
        // thousands of times, at about 20 calls spread over the build.
        const int64_t stride = n > 40 ? n / 20 : 1;
        for (int64_t k = 1; k <= n; k += stride) {
            kqt::LeakCheck lc;
            PfFaultSet(op, 0, k, -1);
            testing::internal::CaptureStdout();
            kqt::ModelBuild b = kqt::buildModel(r.id, kqt::usualTol(kChk), OFS_ALONG);
            const std::string out = testing::internal::GetCapturedStdout();
            PfFaultClear();
            judge(r, b, out, std::string(op) + " call " + std::to_string(k) + " of " + std::to_string(n),
                  false);
            ++runs;
        }
    }
    std::printf("    %-14s %lld failed calls\n", fc.name, (long long)runs);
}

INSTANTIATE_TEST_SUITE_P(KQglbNMdlSrf, OpSweep, testing::Values(0, 1, 3, 4, 5, 6, 7), faceName);

}  // namespace
