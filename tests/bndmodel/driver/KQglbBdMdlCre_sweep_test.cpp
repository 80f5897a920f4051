// Allocation-failure sweeps over the other roads of a request and over
// the stages on their own: a failure status and nothing held, or (where a
// retry absorbs the failure) the same result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

// db is declared first and so destroyed last, after the line that was built from it. The pair has
// to be made before bl, which takes its face and shared edge from it.
struct World {
    kqt::ModelDb db;
    kqt::JobData jd;
    kqt::BdPair pr;
    std::unique_ptr<kqt::BdLine> bl;
    explicit World(double phi) {
        pr = kqt::planarPair(db, phi);
        bl = std::make_unique<kqt::BdLine>(db, pr.a, pr.shared);
    }
};

// One request as a table row. run() fixes what is not listed here: the offset at 2.0, the
// right-hand raise at 0 and the chord tolerance at 0.01.
struct Road {
    const char* name;
    double phi;
    int32_t ofsdir, cretyp, cretyp2, cretyp3, prdflg;
    double prdpos, upl;
    bool pins;
};

TEST(KQglbBdMdlCre, AllocationFailureSweepsOverEveryRoad) {
    const Road roads[] = {
        {"one-sided virtual side, drop", 90, 1, BD_LEFT, 0, 0, 1, -5, 0, false},
        {"other side offset the other way", 90, 1, BD_RIGHT, 1, 0, 0, 0, 0, false},
        {"pins, raise", 30, 1, BD_BOTH, 0, 0, 0, 0, 2.5, true},
        {"cut", 135, 1, BD_LEFT, 0, 1, 0, 0, 0, false},
        {"strip", 90, 3, BD_LEFT, 0, 0, 1, -3, 0, false},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.name);
        World w(r.phi);
        if (r.pins) {
            std::vector<uint8_t> pins(16, 0);
            pins[0] = 1;
            w.jd.pinFlags(pins);
            w.jd.cam.rcalR = 0.5, w.jd.cam.pinRratio = 1;
        }
        // The raw pointer goes into out whatever the status, so a model handed back together with
        // a failure is still owned, and the caller's EXPECT_FALSE sees it.
        auto run = [&](kqt::BdMdlPtr& out) {
            mdlSP* m = nullptr;
            const int32_t st = KQglbBdMdlCre(w.bl->line(), r.ofsdir, 2.0, r.cretyp, r.cretyp2, r.cretyp3,
                                             r.prdflg, r.prdpos, r.upl, 0, 0.01, &m);
            out.reset(m);
            return st;
        };
        kqt::BdMdlPtr ref;
        const int32_t st0 = run(ref);
        ASSERT_GE(st0, 0);
        ASSERT_TRUE(ref);
        kqt::sweepAllocFailures(
            [&] {
                kqt::BdMdlPtr m;
                const int32_t st = run(m);
                if (st < 0) {
                    EXPECT_FALSE(m);
                } else {
                    EXPECT_TRUE(m && m->vtxnum == ref->vtxnum);
                }
                return st;
            },
            [&](int32_t st, bool failed) {
                // The status has to equal the reference only when no allocation failed. An
                // absorbed failure may end in another non-negative status, and then the vertex
                // count in the first lambda is the check.
                if (!failed) {
                    EXPECT_EQ(st, st0);
                }
            });
    }
}

}  // namespace
