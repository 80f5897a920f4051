// Arguments the builder cannot work with are refused before any work,
// each by a status that names it: nothing is read from the database,
// nothing is handed out, and the call returns at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <limits>
#include <string>

#include "kqjob.h"
#include "kqmdlface.h"
#include "kqtest.h"
#include "rtsup.h"
#include "vadir.h"

namespace {

// Each row of a table spoils one argument of an otherwise valid call, and a test parameterised
// over row and entry point checks the refusal. The call gets a real face, so the spoiled argument
// is the only reason to refuse it. The outputs start from non-zero marks where a missing reset
// would otherwise go unseen. A separate test takes a tolerance that is tiny but valid through a
// whole build and expects a model together with a warning status.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using Entry = int32_t (*)(RsPool*, int32_t, tolIn*, int32_t, int32_t, mdlSP**, int32_t*, int32_t*,
                          VAdirRec**);

// One row either changes a field through spoil or passes a null pointer through nullArg. The rows
// for null arguments leave spoil null, so it has to be tested before the call.
struct BadInput {
    const char* name;
    int32_t expected;
    void (*spoil)(tolIn&);
    int nullArg;  // 0 none, 1 pool, 2 tol, 3 out, 4 spare, 5 cadIdP, 6 geoRecP
};

// The position in this table is the first test parameter, so a new row is picked up without
// touching the instantiation. Every row breaks one thing only; with two faults the expected status
// would depend on the order of the checks.
const BadInput kBad[] = {
    {"chktol_zero", NMDLSRF_CHKTOL, [](tolIn& t) { t.chktol = 0; }, 0},
    {"chktol_negative", NMDLSRF_CHKTOL, [](tolIn& t) { t.chktol = -0.01; }, 0},
    {"chktol_nan", NMDLSRF_CHKTOL, [](tolIn& t) { t.chktol = kNaN; }, 0},
    {"chktol_inf", NMDLSRF_CHKTOL, [](tolIn& t) { t.chktol = kInf; }, 0},
    {"distance_tol_zero", NMDLSRF_TOLA, [](tolIn& t) { t.tolA[0] = 0; }, 0},
    {"distance_tol_negative", NMDLSRF_TOLA, [](tolIn& t) { t.tolA[0] = -0.01; }, 0},
    {"distance_tol_nan", NMDLSRF_TOLA, [](tolIn& t) { t.tolA[0] = kNaN; }, 0},
    {"distance_tol_inf", NMDLSRF_TOLA, [](tolIn& t) { t.tolA[0] = kInf; }, 0},
    {"angle_tol_zero", NMDLSRF_TOLA, [](tolIn& t) { t.tolA[1] = 0; }, 0},
    {"angle_tol_negative", NMDLSRF_TOLA, [](tolIn& t) { t.tolA[1] = -1e-4; }, 0},
    {"angle_tol_nan", NMDLSRF_TOLA, [](tolIn& t) { t.tolA[1] = kNaN; }, 0},
    {"angle_tol_inf", NMDLSRF_TOLA, [](tolIn& t) { t.tolA[1] = kInf; }, 0},
    {"dia_nan", NMDLSRF_DIA, [](tolIn& t) { t.dia = kNaN; }, 0},
    {"dia_inf", NMDLSRF_DIA, [](tolIn& t) { t.dia = -kInf; }, 0},
    {"null_pool", NMDLSRF_NOPOOL, nullptr, 1},
    {"null_tol", NMDLSRF_NOTOL, nullptr, 2},
    {"null_out", NMDLSRF_NOOUT, nullptr, 3},
    {"null_spare", NMDLSRF_NOSPARE, nullptr, 4},
    {"null_cadId", NMDLSRF_NOCADID, nullptr, 5},
    {"null_geoRec", NMDLSRF_NOGEOSLOT, nullptr, 6},
};

class RefusedInput : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(RefusedInput, NamedStatusBeforeAnyWork) {
    const BadInput& bi = kBad[std::get<0>(GetParam())];
    const Entry entry = std::get<1>(GetParam()) == 0 ? KQglbNMdlSrf : KQglbNMdlSrf1;
    kqt::ModelDb db;
    kqt::JobData job;
    auto f = kqt::halfCylinder(db);
    const int32_t id = db.id(f.face);
    // Declared after the database and the job, it is destroyed before them, so their own storage
    // stays outside the span it watches.
    kqt::LeakCheck lc;
    tolIn tol = kqt::usualTol();
    if (bi.spoil) bi.spoil(tol);
    const tolIn before = tol;
    RsPool* pool = RsPoolCreate(78403, 40960);
    // A mark that is never dereferenced: it differs from null, so the later check proves that the
    // call wrote the pointer.
    mdlSP* m = reinterpret_cast<mdlSP*>(0x1);
    int32_t spare = 5, cad = 5;
    VAdirRec* geo = nullptr;
    // Cleared after the face is made, so that the setup does not show up in the count read below.
    PfFaultClear();
    const auto t0 = std::chrono::steady_clock::now();
    const int32_t st = entry(bi.nullArg == 1 ? nullptr : pool, id, bi.nullArg == 2 ? nullptr : &tol,
                             OFS_ALONG, 1, bi.nullArg == 3 ? nullptr : &m,
                             bi.nullArg == 4 ? nullptr : &spare, bi.nullArg == 5 ? nullptr : &cad,
                             bi.nullArg == 6 ? nullptr : &geo);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    RsPoolDelete(pool);
    EXPECT_EQ(st, bi.expected);
    EXPECT_LT(ms, 100.0) << "refused only after work";
    EXPECT_EQ(PfCalls("VAdirGetGeo"), 0) << "the database was read";
    // The outputs that exist are cleared; the block keeps its values.
    if (bi.nullArg != 3) {
        EXPECT_EQ(m, nullptr);
    }
    // A null argument does not excuse the others: with a null out, spare and cad must still go
    // from 5 to 0.
    if (bi.nullArg != 4) {
        EXPECT_EQ(spare, 0);
    }
    if (bi.nullArg != 5) {
        EXPECT_EQ(cad, 0);
    }
    // Compared as bytes because a NaN never equals itself, so comparing the fields would fail on
    // the NaN rows even when nothing changed.
    EXPECT_EQ(std::memcmp(&tol, &before, sizeof tol), 0);
}

std::string caseName(const testing::TestParamInfo<std::tuple<int, int>>& info) {
    return std::string(kBad[std::get<0>(info.param)].name) +
           (std::get<1>(info.param) == 0 ? "_NMdlSrf" : "_NMdlSrf1");
}

// 20 rows by 2 entry points make 40 tests; row 0 with entry 1 is named chktol_zero_NMdlSrf1.
INSTANTIATE_TEST_SUITE_P(KQglbNMdlSrf, RefusedInput,
                         testing::Combine(testing::Range(0, int(std::size(kBad))),
                                          testing::Values(0, 1)),
                         caseName);

// The smallest usable tolerances still build, and in bounded time: a tiny
// chord tolerance ends at the density limits with the warning, not after
// minutes.
TEST(KQglbNMdlSrf, TinyChordToleranceEndsAtTheLimitsWithTheWarning) {
    kqt::ModelDb db;
    kqt::JobData job;
    auto f = kqt::halfCylinder(db);
    const int32_t id = db.id(f.face);
    kqt::LeakCheck lc;
    kqt::ModelBuild b = kqt::buildModel(id, kqt::usualTol(1e-6), OFS_ALONG);
    EXPECT_EQ(b.st, NMDLSRF_MESHCAP);
    // This status comes with a model, unlike the refusals above; the assertion also guards the
    // reads of the grid counts below.
    ASSERT_TRUE(b.mdl);
    EXPECT_LT(b.ms, 20000.0);
    std::printf("    chktol 1e-6: grid %dx%d, %d boundary points, %.0f ms\n", b.mdl->unum,
                b.mdl->vnum, b.mdl->bptnum, b.ms);
}

}  // namespace
