// Member surfaces of composites, their outer-boundary records and the
// group entity of their boundary curves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KQglbAna.h"
#include "kqdb.h"
#include "kqtest.h"
#include "rtsup.h"
#include "vadir.h"

namespace {

// Outputs of one KQglbSpcCmpSf call. The starting values differ from what the tests expect to be
// written, so gcv still at -7 shows that no group id was stored, while n at 0 shows that the count
// was really cleared. The destructor frees the three arrays, so an Out must not be copied, and
// each one here is run once.
struct Out {
    int32_t n = -1, gcv = -7, nout = -1, err = -1;
    int32_t* ids = nullptr;
    VAdirBdyRec* recs = nullptr;
    int32_t* flgs = nullptr;
    ~Out() {
        RsMemFree(ids);
        RsMemFree(recs);
        RsMemFree(flgs);
    }
    // A numcmp of 0 with a null e covers every composite in the database. With edgflg 1, finding
    // no curve gives SPCCMP_NOCRV; with 0, surfaces without curves still give SPCCMP_OK.
    int32_t run(int32_t numcmp, VAdirCmpEnt* e, int32_t edgflg) {
        double tol[2] = {0.01, 0.001};
        return KQglbSpcCmpSf(numcmp, e, edgflg, tol, &n, &ids, &gcv, &nout, &recs, &flgs, &err);
    }
};

// Surface s of composite c: id 1000c + s, s+1 records whose words encode
// (c, s, k), flags k, curves 100000 + 1000c + 10s + k (c+s of them),
// problem count s.
void addComposites(int32_t ncmp, int32_t nsrf, bool curves = true) {
    for (int32_t c = 0; c < ncmp; ++c) {
        // The ids below are built from c, not from ci, so a second addComposites on the same
        // database repeats the ids of the first.
        const int32_t ci = VAdirCmpAdd();
        for (int32_t s = 0; s < nsrf; ++s) {
            std::vector<VAdirBdyRec> r;
            std::vector<int32_t> f, cv;
            // One to three records per surface, starting again every third one: surface 2 has
            // three, surface 3 has one, surface 4 has two.
            for (int32_t k = 0; k <= s % 3; ++k) {
                r.push_back(VAdirBdyRec{{c, s, k, 77}});
                f.push_back(k);
            }
            // The remainder leaves some surfaces without curves: in composite 0, surfaces 0 to 4
            // get 0, 1, 2, 3 and 0 of them.
            for (int32_t k = 0; curves && k < (c + s) % 4; ++k) cv.push_back(100000 + 1000 * c + 10 * s + k);
            // The ids stay distinct between composites just while nsrf is at most 1000; the test
            // with 5001 surfaces therefore uses a single composite.
            VAdirCmpSrfAdd(ci, 1000 * c + s, static_cast<int32_t>(cv.size()), cv.data(),
                           static_cast<int32_t>(r.size()), r.data(), f.data(), s);
        }
    }
}

// Needs at least n composites added beforehand. Slot i holds composite i, so &e[1] starts a list
// at the second composite.
std::vector<VAdirCmpEnt> entries(int32_t n) {
    std::vector<VAdirCmpEnt> e(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) VAdirCmpGet(i, &e[static_cast<size_t>(i)]);
    return e;
}

TEST(KQglbSpcCmpSf, AllCompositesGatherSurfacesRecordsAndCurves) {
    for (int32_t ncmp : {1, 2}) {
        SCOPED_TRACE("composites " + std::to_string(ncmp));
        kqt::ModelDb db;
        addComposites(ncmp, 5);
        kqt::LeakCheck lc;
        Out o;
        ASSERT_EQ(o.run(0, nullptr, 1), SPCCMP_OK);
        ASSERT_EQ(o.n, 5 * ncmp);
        std::vector<int32_t> crv;
        int32_t nrec = 0, err = 0;
        // The expected data is rebuilt in the order in which addComposites stored it, since the
        // outputs must keep that order. One composite gives 9 records, 6 curves and a problem
        // count of 0+1+2+3+4 = 10; two give 18, 13 and 20.
        for (int32_t c = 0; c < ncmp; ++c)
            for (int32_t s = 0; s < 5; ++s) {
                EXPECT_EQ(o.ids[5 * c + s], 1000 * c + s);
                // nrec runs on across surfaces because recs and flgs are single flat arrays, with
                // no gap where a new surface begins.
                for (int32_t k = 0; k <= s % 3; ++k, ++nrec) {
                    EXPECT_EQ(o.recs[nrec].w[0], c);
                    EXPECT_EQ(o.recs[nrec].w[1], s);
                    EXPECT_EQ(o.recs[nrec].w[2], k);
                    EXPECT_EQ(o.flgs[nrec], k);
                }
                for (int32_t k = 0; k < (c + s) % 4; ++k) crv.push_back(100000 + 1000 * c + 10 * s + k);
                err += s;
            }
        EXPECT_EQ(o.nout, nrec);
        EXPECT_EQ(o.err, err);
        // The stored group reads back as exactly the gathered curve ids.
        VAdirRec* rec = nullptr;
        ASSERT_EQ(VAdirGetGeo(o.gcv, 1, &rec), 0);
        ASSERT_EQ(rec->type, VADIR_TYP_GROUP);
        const auto* g = static_cast<const VAdirGrpDat*>(rec->data);
        EXPECT_EQ(g->word, VADIR_TYP_GROUP);
        ASSERT_EQ(g->count, static_cast<int32_t>(crv.size()));
        EXPECT_EQ(std::vector<int32_t>(g->ids, g->ids + g->count), crv);
        // The free routine takes an array of untyped pointers, so the record goes through a
        // one-element stand-alone pointer.
        void* p = rec;
        VAdirWkFree01(1, &p);
        EXPECT_EQ(RsMemHeld(75408), 3);  // the caller's three arrays
    }
}

TEST(KQglbSpcCmpSf, GivenCompositesGatherNoCurves) {
    kqt::ModelDb db;
    addComposites(3, 2);
    auto e = entries(3);
    kqt::LeakCheck lc;
    Out o;
    // Two entries from index 1 select composites 1 and 2, giving the ids 1000, 1001, 2000 and
    // 2001. Although edgflg is 1 and these surfaces do have curves, an explicit list must not even
    // attempt to store a group.
    ASSERT_EQ(o.run(2, &e[1], 1), SPCCMP_OK);
    EXPECT_EQ(PfCalls("VAdirPutGeo"), 0);
    EXPECT_EQ(o.gcv, -7);
    ASSERT_EQ(o.n, 4);
    EXPECT_EQ(o.ids[0], 1000);
    EXPECT_EQ(o.ids[3], 2001);
}

TEST(KQglbSpcCmpSf, NoCompositeNoCurveAndFailingStore) {
    kqt::ModelDb db;
    kqt::LeakCheck lc;
    {
        Out o;
        // An empty database is an inquiry error, not an empty success.
        EXPECT_EQ(o.run(0, nullptr, 0), SPCCMP_ERR_INQ);
        EXPECT_EQ(o.ids, nullptr);
        EXPECT_EQ(o.n, 0);
    }
    // Six surfaces without curves: the status reports the missing curves, but the surface list
    // stays valid and is handed over.
    addComposites(2, 3, false);
    {
        Out o;
        EXPECT_EQ(o.run(0, nullptr, 1), SPCCMP_NOCRV);
        EXPECT_EQ(o.gcv, -7);
        EXPECT_EQ(o.n, 6);
        EXPECT_NE(o.ids, nullptr);
    }
    // Surface 1 of this added composite brings the one curve, 100010, so there is something to
    // store and the failing VAdirPutGeo is reached. Its failure gives the same status as having no
    // curves.
    addComposites(1, 2, true);
    {
        PfFaultSet("VAdirPutGeo", 0, 1, -2);
        Out o;
        EXPECT_EQ(o.run(0, nullptr, 1), SPCCMP_NOCRV);
        EXPECT_EQ(o.gcv, -7);
    }
}

TEST(KQglbSpcCmpSf, ManySurfacesGrowTheIdArray) {
    kqt::ModelDb db;
    addComposites(1, 5001, false);
    kqt::LeakCheck lc;
    Out o;
    ASSERT_EQ(o.run(0, nullptr, 0), SPCCMP_OK);
    ASSERT_EQ(o.n, 5001);
    // With c = 0 the id equals s, so a lost or misplaced entry shows directly. ASSERT stops at the
    // first mismatch.
    for (int32_t s = 0; s < 5001; ++s) ASSERT_EQ(o.ids[s], s);
}

TEST(KQglbSpcCmpSf, FailuresClearTheSurfaceList) {
    kqt::ModelDb db;
    addComposites(2, 3);
    for (const char* op : {"DOzurInqCmp", "EsInqCmpSrf", "DOzurOutBdy"})
        for (int64_t nth : {1, 2}) {
            if (std::string(op) == "DOzurInqCmp" && nth == 2) continue;  // called once
            SCOPED_TRACE(std::string(op) + " call " + std::to_string(nth));
            kqt::LeakCheck lc;
            PfFaultSet(op, 0, nth, -1);
            Out o;
            EXPECT_EQ(o.run(0, nullptr, 1), SPCCMP_ERR_INQ);
            EXPECT_EQ(o.ids, nullptr);
            EXPECT_EQ(o.n, 0);
            EXPECT_EQ(o.gcv, -7);
        }
    kqt::sweepAllocFailures(
        [] {
            // Out lives inside the lambda so that each round starts from fresh outputs and frees
            // its own arrays.
            Out o;
            const int32_t st = o.run(0, nullptr, 1);
            if (st < 0) {
                EXPECT_EQ(o.ids, nullptr);
                EXPECT_EQ(o.n, 0);
            }
            return st;
        },
        [](int32_t st, bool failed) {
            // A failed allocation may surface as either error, but never as success or as
            // SPCCMP_NOCRV.
            if (failed) EXPECT_TRUE(st == SPCCMP_ERR_MEM || st == SPCCMP_ERR_INQ) << st;
            else EXPECT_EQ(st, SPCCMP_OK);
        });
}

TEST(KQglbSpcCmpSf, TracesUnderItsDescriptorName) {
    kqt::ModelDb db;
    addComposites(1, 2);
    kqt::TraceCapture tc({75408}, true, 1);
    Out o;
    o.run(0, nullptr, 1);
    // The traced name begins with JV, unlike the function that is called.
    EXPECT_TRUE(tc.has("JVglbSpcCmpSf"));
    EXPECT_TRUE(tc.has("**gsfidP = "));
    EXPECT_TRUE(tc.has("*errP = "));
}

}  // namespace
