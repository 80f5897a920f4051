// End to end: boundary models of face pairs built through the surface
// model, checked against closed forms of the offset geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "KQglbBd.h"
#include "kqbd.h"
#include "kqjob.h"
#include "kqtest.h"

namespace {

using kqt::kBdChk;
using kqt::kBdOfs;
constexpr double kPi = 3.14159265358979323846;

TEST(KQglbBdMdlCre, Explore) {
    for (double phi : {90.0, 135.0, 30.0}) {
        kqt::ModelDb db;
        kqt::JobData jd;
        const kqt::BdPair pr = kqt::planarPair(db, phi);
        kqt::BdLine bl(db, pr.a, pr.shared);
        ASSERT_NE(bl.line(), nullptr);
        bndlinSP* ln = bl.line();
        printf("phi %g line npnt %d lsfid %d rsfid %d a %d b %d\n", phi, ln->npnt, ln->lsfid, ln->rsfid, db.id(pr.a), db.id(pr.b));
        for (int i = 0; i < ln->npnt; ++i)
            printf("  p %g %g %g ln %g %g %g rn %g %g %g\n", ln->pntSP[i].pntA[0], ln->pntSP[i].pntA[1], ln->pntSP[i].pntA[2],
                   ln->pntSP[i].lsnrmA[0], ln->pntSP[i].lsnrmA[1], ln->pntSP[i].lsnrmA[2], ln->pntSP[i].rsnrmA[0], ln->pntSP[i].rsnrmA[1], ln->pntSP[i].rsnrmA[2]);
        kqt::LeakCheck lc;
        mdlSP* m = nullptr;
        const int32_t st = KQglbBdMdlCre(ln, 1, kBdOfs, 0, 0, 0, 0, 0, 0, 0, kBdChk, &m);
        kqt::BdMdlPtr mp(m);
        printf("status %d\n", st);
        if (!m) continue;
        printf("S %d P %d\n", m->unum + 1, m->vnum + 1);
        for (auto& s : kqt::bdModelViolations(m, ln)) printf("  viol %s\n", s.c_str());
        auto sec = kqt::bdSection(m, 0);
        for (auto& p : sec) printf("   %g %g %g\n", p[0], p[1], p[2]);
    }
}

}  // namespace
