// The continuation at a collapsed side: among the candidate edges of the
// faces around a pole vertex, the one the direction leads into.
#include <gtest/gtest.h>

#include <cmath>

#include "KQglbMdl.h"
#include "kqgrid.h"
#include "kqtest.h"
#include "kqsurf.h"

namespace {

using kqt::kPi;

// Sphere 8×6, pole vertex 59 (column 5 of the top line): the faces around
// it are those of the top-row cells of columns 4 and 5; the upper faces
// there collapse.
struct Pick {
    mshEdg cand[6] = {};
    int32_t vtxedg[6] = {};
};

TEST(KQglbEPrjLnPF, ChoosesTheFaceTheDirectionEnters) {
    auto g = kqt::sphereGrid(8, 6);
    Pick pk;
    ASSERT_EQ(KQglbEInqVtEg(0, 0, 59, g->get(), pk.cand, pk.vtxedg), 0);
    int collapsed = 0;
    for (auto& c : pk.cand) collapsed += c.facno != 0 && c.facdgn != 0;
    ASSERT_EQ(collapsed, 2);
    double pole[3] = {0, 0, 10}, out[3] = {};
    int32_t typ = -1, id = -1;
    uint8_t dgn = 9;
    const double du = 2 * kPi / 8;
    // Towards column 4 (left of the vertex): the collapsed face there.
    double left[2] = {4 * du - 0.1, kPi / 2 - 0.05};
    ASSERT_EQ(KQglbEPrjLnPF(g->get(), ETOP_VTX, pole, left, pole, 6, pk.cand, 0, 0, 0, out, &typ,
                            &id, &dgn),
              0);
    EXPECT_EQ(typ, ETOP_VTX);
    EXPECT_EQ(dgn, 1);
    int kl = -1;
    for (int k = 0; k < 6; ++k)
        if (pk.cand[k].facno != 0 && pk.cand[k].facdgn != 0 && kl < 0) kl = k;
    ASSERT_GE(kl, 0);
    EXPECT_EQ(id, (kl == 0 || kl == 3) ? pk.cand[kl].stvtx
                  : (kl == 2 || kl == 5) ? pk.cand[kl].stvtx
                                         : pk.cand[kl].edvtx);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(out[k], pole[k]);
    // Towards column 5: the other collapsed face.
    double right[2] = {4 * du + 0.1, kPi / 2 - 0.05};
    int32_t typ2 = -1, id2 = -1;
    ASSERT_EQ(KQglbEPrjLnPF(g->get(), ETOP_VTX, pole, right, pole, 6, pk.cand, 0, 0, 0, out,
                            &typ2, &id2, &dgn),
              0);
    EXPECT_EQ(typ2, ETOP_VTX);
    EXPECT_NE(id2, id);
}

TEST(KQglbEPrjLnPF, NothingToChooseAndBadType) {
    auto g = kqt::planeGrid(2, 2);
    mshEdg cand[3];
    ASSERT_EQ(KQglbEInqFcEg(1, g->get(), cand), 0);
    double p[3] = {0.5, 0.5, 0}, e[2] = {0.6, 0.6}, out[3] = {};
    int32_t typ = 7, id = 7;
    uint8_t dgn = 7;
    // No collapsed face among the candidates: nothing chosen, outputs 0.
    EXPECT_EQ(KQglbEPrjLnPF(g->get(), ETOP_DIAG, p, e, p, 3, cand, 0, 0, 0, out, &typ, &id, &dgn),
              EPRJLNPF_OK);
    EXPECT_EQ(typ, 0);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(dgn, 0);
    for (int32_t bad : {0, 1, 6}) {
        EXPECT_EQ(KQglbEPrjLnPF(g->get(), bad, p, e, p, 3, cand, 0, 0, 0, out, &typ, &id, &dgn),
                  EPRJLNPF_TYPE);
    }
    // A single collapsed candidate on the border: its nearer end vertex.
    cand[0].facdgn = 1;
    cand[0].bdrflg = 1;
    double ref[3] = {0.9, 1.0, 0};
    ASSERT_EQ(KQglbEPrjLnPF(g->get(), ETOP_UBND, p, e, ref, 1, cand, 0, 0, 0, out, &typ, &id,
                            &dgn),
              0);
    EXPECT_EQ(typ, ETOP_VTX);
    const double* sv = g->P(cand[0].stvtx);
    const double* ev = g->P(cand[0].edvtx);
    double ds = std::hypot(sv[0] - ref[0], sv[1] - ref[1]);
    double de = std::hypot(ev[0] - ref[0], ev[1] - ref[1]);
    EXPECT_EQ(id, de <= ds ? cand[0].edvtx : cand[0].stvtx);
    EXPECT_EQ(dgn, 1);
    // Off the border: the edge itself.
    cand[0].bdrflg = 0;
    ASSERT_EQ(KQglbEPrjLnPF(g->get(), ETOP_UBND, p, e, ref, 1, cand, 0, 0, 0, out, &typ, &id,
                            &dgn),
              0);
    EXPECT_EQ(typ, cand[0].edgtyp + 1);
    EXPECT_EQ(id, cand[0].edgid);
    EXPECT_EQ(out[0], p[0]);
}

}  // namespace
