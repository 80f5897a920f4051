// Replay of the readers' fuzz corpus (seeds and every finding that was
// added to it): clean statuses and nothing held after each file.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KQglbAna.h"
#include "kqfc.h"
#include "kqtest.h"
#include "kqut.h"
#include "pb.h"

namespace {

std::vector<std::string> corpus() {
    std::vector<std::string> v;
    const std::string dir = std::string(KQ_TEST_DATA) + "/plyfuzz";
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') v.push_back(dir + "/" + e->d_name);
        closedir(d);
    }
    std::sort(v.begin(), v.end());
    return v;
}

TEST(KQglbDspPly, FuzzCorpusReplays) {
    const auto files = corpus();
    ASSERT_GE(files.size(), 6u);
    const int fds = kqt::openDescriptors();
    testing::internal::CaptureStdout();
    for (const auto& name : files) {
        SCOPED_TRACE(name);
        std::vector<char> buf(name.begin(), name.end());
        buf.push_back('\0');
        kqt::DrawScope ds;
        kqt::LeakCheck lc;
        KQglbDspPly(buf.data());
        for (int32_t axis = 0; axis <= 8; ++axis) {
            int32_t st = -1;
            KQglbDspPlyC(buf.data(), &axis, &st);
            EXPECT_TRUE(st == DSPPLY_OK || st == DSPPL_ERR_ARC) << st;
        }
        int32_t st = -1;
        char pname[] = "corpus";
        KQglbDspPthC(buf.data(), pname, &st);
        EXPECT_EQ(st, DSPPLY_OK);
        EXPECT_EQ(PbElmLive(), 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // the readers report by status only
    EXPECT_EQ(kqt::openDescriptors(), fds);
}

}  // namespace
