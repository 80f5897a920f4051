// Fault injection reaches every kernel operation: the named call fails with
// the requested status before it does anything, and nothing leaks.
#include <gtest/gtest.h>

#include <functional>

#include "entsup.h"
#include "fk.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

// Constructors report a fault as a null record.
int32_t made(const void* p) { return p ? 0 : -77; }

// Each row runs three times: clean, failed by script, clean again. A new operation needs a row
// with valid arguments whose call releases what it makes and returns 0 on success.
TEST(FkFault, EveryOperationCanBeFailed) {
    kqt::LeakCheck lc;
    kqt::SrfPtr srf(kqt::fxBicubic());
    kqt::CrvPtr crv(kqt::fxArc());
    // sp and ep both lie 10 from the origin in the plane normal to z, so they suit the arc row and
    // the ellipse row with both radii 10.
    const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
    const double p[3] = {1, 2, 3}, sp[3] = {10, 0, 0}, ep[3] = {0, 10, 0};
    const double area[4] = {0, 1, 0, 1}, uv[2] = {5, 5};
    // Knot counts follow poles + degree + 1: three poles of degree 2 take 6 knots, and two poles
    // of degree 1 in each surface direction take 4.
    const double cp[9] = {0, 0, 0, 1, 0, 0, 2, 1, 0}, knt[6] = {0, 0, 0, 1, 1, 1};
    const double cp4[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 1};
    const double knt4[4] = {0, 0, 1, 1};
    // Shared output space. The widest use writes two points, at r and at r + 3, so r must keep six
    // elements.
    double r[6], a, b, c;
    // Rows using out free it after each call, even a failed one, so it must not still hold the
    // curve that the clean call before it made and freed.
    ycrvSP* out = nullptr;
    FkSrfEvl e;
    struct Case {
        // Key for both PfFaultSet and PfCalls, so it must match the operation's own name exactly;
        // otherwise the second call succeeds and the row fails.
        const char* op;
        std::function<int32_t()> call;
    };
    // Constructor rows hold their result in an owning pointer and turn null into -77 through made,
    // so they fit the same check as status calls. The Tbc and Rvl rows pass a fresh curve copy
    // that the row itself never frees, so the constructor must dispose of it even when it fails,
    // or the leak check would notice.
    const Case cases[] = {
        {"FkCrvNewLin", [&] { kqt::CrvPtr k(FkCrvNewLin(o, p)); return made(k.get()); }},
        {"FkCrvNewCir", [&] { kqt::CrvPtr k(FkCrvNewCir(o, x, y, 1, 0, 1)); return made(k.get()); }},
        {"FkCrvNewElp", [&] { kqt::CrvPtr k(FkCrvNewElp(o, x, y, 2, 1, 0, 1)); return made(k.get()); }},
        {"FkCrvNewBsp", [&] { kqt::CrvPtr k(FkCrvNewBsp(2, 3, cp, 0, knt)); return made(k.get()); }},
        {"FkCrvCopy", [&] { kqt::CrvPtr k(FkCrvCopy(crv.get())); return made(k.get()); }},
        {"FkSrfNewPln", [&] { kqt::SrfPtr k(FkSrfNewPln(o, x, y, area)); return made(k.get()); }},
        {"FkSrfNewTbc", [&] { kqt::SrfPtr k(FkSrfNewTbc(FkCrvCopy(crv.get()), z, area)); return made(k.get()); }},
        {"FkSrfNewRvl", [&] { kqt::SrfPtr k(FkSrfNewRvl(FkCrvCopy(crv.get()), o, z, 1, nullptr)); return made(k.get()); }},
        {"FkSrfNewCyl", [&] { kqt::SrfPtr k(FkSrfNewCyl(o, x, y, z, 1, 1, area)); return made(k.get()); }},
        {"FkSrfNewCon", [&] { kqt::SrfPtr k(FkSrfNewCon(o, x, y, z, 1, 0.3, 1, area)); return made(k.get()); }},
        {"FkSrfNewSph", [&] { kqt::SrfPtr k(FkSrfNewSph(o, x, y, z, 1, 1, nullptr)); return made(k.get()); }},
        {"FkSrfNewBsp", [&] { kqt::SrfPtr k(FkSrfNewBsp(1, 1, 2, 2, cp4, 0, knt4, knt4, nullptr)); return made(k.get()); }},
        {"FkSrfCopy", [&] { kqt::SrfPtr k(FkSrfCopy(srf.get())); return made(k.get()); }},
        {"FkSrfTrmSet", [&] { return FkSrfTrmSet(srf.get(), 0, nullptr); }},
        {"FkSrfEval", [&] { return FkSrfEval(srf.get(), uv, 0, &e, nullptr); }},
        {"FkSrfPrmStp", [&] { return FkSrfPrmStp(srf.get(), kqt::kTolA, &a, &b); }},
        {"FkSrfBox", [&] { return FkSrfBox(srf.get(), kqt::kTolA, r); }},
        {"FkCrvEval", [&] { return FkCrvEval(crv.get(), 1.0, 0, r, nullptr); }},
        {"FkCrvEndPnt", [&] { return FkCrvEndPnt(crv.get(), 0, r); }},
        {"FkCrvPrmRng", [&] { return FkCrvPrmRng(crv.get(), &a, &b); }},
        {"FkPntPrjSrf", [&] { return FkPntPrjSrf(srf.get(), p, kqt::kTolA, r); }},
        {"FkPntPrjSrfSt", [&] { return FkPntPrjSrfSt(srf.get(), p, uv, kqt::kTolA, r, nullptr); }},
        {"FkPntPrjLin", [&] { return FkPntPrjLin(3, p, 3, o, x, kqt::kTolA, r, &a, &b); }},
        {"FkPntPrjPln", [&] { return FkPntPrjPln(p, o, z, 1e-6, r, &a); }},
        {"FkLinLinNea", [&] { return FkLinLinNea(o, x, p, y, kqt::kTolA, r, r + 3, &a, &b, &c); }},
        {"FkArcCrvCre", [&] { int32_t s = FkArcCrvCre(3, o, z, sp, ep, kqt::kTolA, &out); EsFreeCrv(out); return s; }},
        {"FkElpCrvCre", [&] { int32_t s = FkElpCrvCre(3, o, x, 10, 10, z, sp, ep, kqt::kTolA, &out); EsFreeCrv(out); return s; }},
        {"FkFcrvApx", [&] { int32_t s = FkFcrvApx(2, crv.get(), 1, kqt::kTolA, &out); EsFreeCrv(out); return s; }},
        {"FkSrfIsoCrv", [&] { int32_t s = FkSrfIsoCrv(srf.get(), 5.0, 1, kqt::kTolA, &out); EsFreeCrv(out); return s; }},
        {"FkCrvPlyApx", [&] {
             int32_t n, un;
             // Both start as null so that the frees below get null, not garbage, when the failed
             // call leaves them unset.
             double *pp = nullptr, *tt = nullptr;
             int32_t s = FkCrvPlyApx(crv.get(), 1, 0, 0, 0, 0, 1, kqt::kTolA, 100, &un, &n, &pp, &tt);
             EsFreeWork(pp);
             EsFreeWork(tt);
             return s;
         }},
        {"EsFreeWork", [&] { return EsFreeWork(RsMemAlloc(FK_OWNER, 8)); }},
        {"EsDspCrv", [&] { return EsDspCrv(1, "c", crv.get()); }},
        {"EsDspSrf", [&] { return EsDspSrf(1, "s", srf.get(), 0x1ffff0); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.op);
        // The clean call proves the arguments valid, so the -77 that follows can come only from
        // the script.
        EXPECT_EQ(k.call(), 0);
        PfFaultClear();
        PfFaultSet(k.op, 0, 1, -77);
        EXPECT_EQ(k.call(), -77);
        EXPECT_EQ(k.call(), 0) << "only the first call fails";
        // The lambda has run three times, but the first run came before the script was set and is
        // not counted.
        EXPECT_EQ(PfCalls(k.op), 2);
        PfFaultClear();
    }
    // Drops what the EsDspCrv and EsDspSrf rows displayed while lc is still in scope, so it is
    // gone before the leak check ends.
    EsDspClear();
}

}  // namespace
