/*
 * Checks KQglbNOtDtCre, which packs a header and copies of the given arrays into one block.
 * gridParts supplies consistent arrays; the tests pass them in, then compare the block's layout,
 * or check that a refused or failed call returns its status and a null output. A block that was
 * built belongs to the caller, so it goes into a MdlPtr at once.
 */
#include <cstring>

#include "KQglbMdl.h"
#include "kqmdl.h"
#include "kqtest.h"

namespace {

const uint8_t* at(const mdlSP* m, size_t off) { return reinterpret_cast<const uint8_t*>(m) + off; }

TEST(KQglbNOtDtCre, SectionsFollowTheHeaderBackToBack) {
    kqt::LeakCheck lc;
    auto p = kqt::gridParts(3, 2);
    // Without rows the faces move up to the header: with a 128-byte header they start at 128
    // instead of 128 + 32 + 24 = 184.
    for (int32_t uv : {1, 0}) {
        SCOPED_TRACE(uv ? "rows kept" : "no rows");
        // A failed assertion ends this row only.
        [&] {
            mdlSP* m = nullptr;
            ASSERT_EQ(KQglbNOtDtCre(uv, p.unum, p.vnum, int32_t(p.fac.size()), int32_t(p.vtx.size()),
                                    int32_t(p.bpt.size()), int32_t(p.trc.size()), int32_t(p.bln.size()),
                                    p.uprm.data(), p.vprm.data(), p.fac.data(), p.vtx.data(),
                                    p.bpt.data(), p.trc.data(), p.bln.data(), &m),
                      NOTDTCRE_OK);
            kqt::MdlPtr hold(m);

            // Header: counts, and what the caller fills left 0
            EXPECT_EQ(m->mdltyp, 0);
            EXPECT_EQ(m->entid, 0);
            EXPECT_EQ(m->unum, 3);
            EXPECT_EQ(m->vnum, 2);
            // Each of the 3 x 2 cells gives two faces, so 12; the grid points are 4 x 3, also 12.
            EXPECT_EQ(m->facnum, 12);
            EXPECT_EQ(m->vtxnum, 12);
            EXPECT_EQ(m->bptnum, 5);
            EXPECT_EQ(m->trcnum, 1);
            EXPECT_EQ(m->blnnum, 1);
            // The OR is 0 only if all four ids are 0.
            EXPECT_EQ(m->lsfid | m->rsfid | m->svtxid | m->evtxid, 0);

            // Every section sits where the sizes before it put it
            size_t off = sizeof(mdlSP);  // 128 in the 32-bit layout
            // off is captured by reference and grows by each section's size, so the calls below
            // must follow the order of the sections in the block. A gap or a swap shows as a wrong
            // address, a bad copy as differing bytes.
            auto expectAt = [&](const void* sec, const void* src, size_t bytes, const char* what) {
                SCOPED_TRACE(what);
                EXPECT_EQ(static_cast<const uint8_t*>(sec), at(m, off));
                EXPECT_EQ(std::memcmp(sec, src, bytes), 0);
                off += bytes;
            };
            if (uv) {
                // Rows hold one value more than there are cells: 4 for U and 3 for V.
                expectAt(m->uprmSP, p.uprm.data(), 8 * 4, "U row");
                expectAt(m->vprmSP, p.vprm.data(), 8 * 3, "V row");
            } else {
                EXPECT_EQ(m->uprmSP, nullptr);
                EXPECT_EQ(m->vprmSP, nullptr);
            }
            expectAt(m->facSP, p.fac.data(), 16 * 12, "faces");
            expectAt(m->vtxSP, p.vtx.data(), 48 * 12, "vertices");
            expectAt(m->bptSP, p.bpt.data(), 80 * 5, "boundary points");
            expectAt(m->trcSP, p.trc.data(), 16, "passages");
            expectAt(m->blnSP, p.bln.data(), 16, "boundary lines");
        }();
    }
}

TEST(KQglbNOtDtCre, RefusesMissingSections) {
    auto p = kqt::gridParts(1, 1);
    // The base is a 1 x 1 grid with 2 faces, 4 vertices, 5 boundary points, 1 passage and 1
    // boundary line. Each row spoils one argument, so a refusal can only come from that one.
    struct Case {
        const char* name;
        int32_t fac, vtx, bpt, trc, bln;
        bool nullVtx, nullOut;
    } cases[] = {
        {"no faces", 0, 4, 5, 1, 1, false, false},
        {"negative faces", -2, 4, 5, 1, 1, false, false},
        {"no vertices", 2, 0, 5, 1, 1, false, false},
        {"no boundary points", 2, 4, 0, 1, 1, false, false},
        {"no passages", 2, 4, 5, 0, 1, false, false},
        {"no boundary lines", 2, 4, 5, 1, 0, false, false},
        {"negative boundary lines", 2, 4, 5, 1, -1, false, false},
        {"vertex count without array", 2, 4, 5, 1, 1, true, false},
        {"no output", 2, 4, 5, 1, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqt::LeakCheck lc;
        mdlSP* m = reinterpret_cast<mdlSP*>(&p);  // must be cleared
        EXPECT_EQ(KQglbNOtDtCre(1, 1, 1, c.fac, c.vtx, c.bpt, c.trc, c.bln, p.uprm.data(),
                                p.vprm.data(), p.fac.data(), c.nullVtx ? nullptr : p.vtx.data(),
                                p.bpt.data(), p.trc.data(), p.bln.data(), c.nullOut ? nullptr : &m),
                  NOTDTCRE_REFUSED);
        // With no output address passed, m keeps its start value and there is nothing to check.
        if (!c.nullOut) {
            EXPECT_EQ(m, nullptr);
        }
    }
}

TEST(KQglbNOtDtCre, MallocFailureGivesMinusOneAndNoBlock) {
    auto p = kqt::gridParts(2, 2);
    mdlSP* m = nullptr;
    kqt::sweepAllocFailures(
        [&] {
            // Set anew in every run, since a run that succeeded or failed before has already
            // overwritten it.
            m = reinterpret_cast<mdlSP*>(&p);
            int32_t st = KQglbNOtDtCre(1, 2, 2, 8, 9, 5, 1, 1, p.uprm.data(), p.vprm.data(),
                                       p.fac.data(), p.vtx.data(), p.bpt.data(), p.trc.data(),
                                       p.bln.data(), &m);
            return st;
        },
        [&](int32_t st, bool failed) {
            EXPECT_EQ(st, failed ? NOTDTCRE_NOMEM : NOTDTCRE_OK);
            if (failed) {
                EXPECT_EQ(m, nullptr);
            }
            // Frees the block of a successful run before the next one starts; a failed run has
            // none.
            kqt::MdlPtr hold(st == 0 ? m : nullptr);
        });
}

TEST(KQglbNOtDtCre, TracesItsStatus) {
    // The capture has to exist before build runs, or the status line would be missed.
    kqt::TraceCapture tc({77734});
    auto p = kqt::gridParts(1, 1);
    auto m = p.build();
    ASSERT_TRUE(m);
    EXPECT_TRUE(tc.has("stat =\n 0\n"));
}

}  // namespace
