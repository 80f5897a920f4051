// Entity library stand-in: the record of display calls and the releases.
#include <gtest/gtest.h>

#include <string>

#include "entsup.h"
#include "kqsurf.h"
#include "kqtest.h"

namespace {

TEST(EsDsp, RecordsEveryCallWithItsLabelOwnerAndNullness) {
    kqt::LeakCheck lc;
    EsDspClear();
    kqt::CrvPtr c(kqt::fxLine());
    const std::string longLabel(100, 'x');
    EXPECT_EQ(EsDspCrv(75645, "FkFcrvApx(fcrvSP)", c.get()), 0);
    EXPECT_EQ(EsDspSrf(77005, "\x89\x45\x96\xca", nullptr, 0x1ffff0), 0);
    EXPECT_EQ(EsDspCrv(1, longLabel.c_str(), nullptr), 0);
    ASSERT_EQ(EsDspCount(), 3);
    const EsDspRec* r0 = EsDspGet(0);
    EXPECT_EQ(r0->what, 1);
    EXPECT_EQ(r0->owner, 75645u);
    EXPECT_STREQ(r0->label, "FkFcrvApx(fcrvSP)");
    EXPECT_EQ(r0->isnull, 0);
    const EsDspRec* r1 = EsDspGet(1);
    EXPECT_EQ(r1->what, 2);
    EXPECT_STREQ(r1->label, "\x89\x45\x96\xca");
    EXPECT_EQ(r1->isnull, 1);
    // Long labels are cut, never overrun.
    EXPECT_EQ(std::string(EsDspGet(2)->label), longLabel.substr(0, 63));
    EXPECT_EQ(EsDspGet(3), nullptr);
    EXPECT_EQ(EsDspGet(-1), nullptr);
    EsDspClear();
    EXPECT_EQ(EsDspCount(), 0);
}

TEST(EsFree, AcceptNullAndReleaseWorkArrays) {
    kqt::LeakCheck lc;
    EXPECT_EQ(EsFreeCrv(nullptr), 0);
    EXPECT_EQ(EsFreeSrf(nullptr), 0);
    EXPECT_EQ(EsFreeWork(nullptr), 0);
    EXPECT_EQ(EsFreeNeaLst(nullptr), 0);
    EXPECT_EQ(EsFreeWork(RsMemAlloc(FK_OWNER, 64)), 0);
    EXPECT_EQ(EsFreeNeaLst(RsMemAlloc(FK_OWNER, 64)), 0);
}

// The inside-test cache goes with the surface, and with its old loops when
// they are replaced (the leak checker of the sanitizer build watches both).
TEST(EsFree, SurfaceReleasesItsInsideTestCache) {
    kqt::LeakCheck lc;
    kqt::SrfPtr s(kqt::fxPlaneHole());
    const double in[2] = {2, 2}, hole[2] = {5, 5};
    EXPECT_EQ(FkSrfUvInOut(s.get(), in, kqt::kTolA), 0);
    EXPECT_EQ(FkSrfUvInOut(s.get(), hole, kqt::kTolA), 2);
    ASSERT_NE(s->uvc, nullptr);
    auto* lop = static_cast<FkTrmLop*>(RsMemCAlloc(FK_OWNER, sizeof(FkTrmLop)));
    ASSERT_EQ(FkSrfTrmSet(s.get(), 0, lop), 0);
    EXPECT_EQ(s->uvc, nullptr);
    ysrfSP* t = kqt::fxPlaneHole();
    EXPECT_EQ(FkSrfUvInOut(t, hole, kqt::kTolA), 2);
    ASSERT_NE(t->uvc, nullptr);
    EXPECT_EQ(EsFreeSrf(t), 0);
}

}  // namespace
