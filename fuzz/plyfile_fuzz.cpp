// Fuzz target of the dumped polyline readers: each input is written to a
// temporary file and read by the readers (all three, or the one named by
// KQ_FUZZ_READER: 0 KQglbDspPly, 1 KQglbDspPlyC, 2 KQglbDspPthC). After
// each input no runtime-support area, tool-path element or file
// descriptor may be held, and the statuses must be the readers' own.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KQglbAna.h"
#include "esdrw.h"
#include "pb.h"
#include "rtsup.h"
#include "vk.h"

namespace {

int openFds() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++n;
        closedir(d);
    }
    return n;
}

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "plyfile fuzz: %s\n", what);
    std::abort();
}

int reader() {
    static const int r = [] {
        const char* e = std::getenv("KQ_FUZZ_READER");
        return e ? std::atoi(e) : -1;
    }();
    return r;
}

char* tmpName() {
    static char name[64] = {};
    if (!name[0]) {
        std::snprintf(name, sizeof name, "/tmp/kqplyfuzz.%d", static_cast<int>(getpid()));
    }
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char* name = tmpName();
    std::FILE* f = std::fopen(name, "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    const int64_t held = RsMemHeldAll();
    const int fds = openFds();
    const int r = reader();
    // The arc-axis code from the input's length, so every code is tried.
    int32_t axis = static_cast<int32_t>(size % 9), st = 0;
    if (r < 0 || r == 0) KQglbDspPly(name);
    if (r < 0 || r == 1) {
        KQglbDspPlyC(name, &axis, &st);
        check(st == DSPPLY_OK || st == DSPPL_ERR_ARC, "KQglbDspPlyC status");
    }
    if (r < 0 || r == 2) {
        char pname[] = "fuzz";
        KQglbDspPthC(name, pname, &st);
        check(st == DSPPLY_OK, "KQglbDspPthC status");
    }
    check(RsMemHeldAll() == held, "areas held after the readers");
    check(PbElmLive() == 0, "tool-path elements held");
    check(openFds() == fds, "file descriptor left open");
    EsDrwReset();
    VkReset();
    PbReset();
    unlink(name);
    return 0;
}
