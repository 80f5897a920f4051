// Reading of dumped polyline files: KQglbDspPly over files of 10^4 to
// 10^6 'C' lines against a bare fgets and strtod loop over the same file.
// "read" files hold one unfinished block (every line read, tokenised and
// tabled, nothing drawn); "drawn" files close the block, so the cost of
// the drawing through the recording stand-ins is added.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KQglbAna.h"
#include "esdrw.h"
#include "pb.h"
#include "vk.h"

namespace {

std::string makeFile(int64_t n, bool closed) {
    const std::string name = "/tmp/kqplybench." + std::to_string(getpid()) + "." +
                             std::to_string(n) + (closed ? "c" : "o");
    std::FILE* f = std::fopen(name.c_str(), "w");
    std::fputs("$$%% PLY START\n", f);
    for (int64_t i = 0; i < n; ++i)
        std::fprintf(f, "C %12.6f %12.6f %12.6f\n", i * 0.001, (i % 977) * 0.5, (i % 13) * 1.25);
    if (closed) std::fputs("$$%% PLY END\n", f);
    std::fclose(f);
    return name;
}

// The baseline: every line read and its three numbers converted.
double bareRead(const char* name) {
    std::FILE* f = std::fopen(name, "r");
    char buf[120];
    double sum = 0.0;
    while (std::fgets(buf, sizeof buf, f)) {
        if (buf[0] != 'C') continue;
        char* p = buf + 1;
        for (int k = 0; k < 3; ++k) sum += std::strtod(p, &p);
    }
    std::fclose(f);
    return sum;
}

void BM_Bare(benchmark::State& st) {
    const std::string name = makeFile(st.range(0), false);
    for (auto _ : st) benchmark::DoNotOptimize(bareRead(name.c_str()));
    st.SetItemsProcessed(st.iterations() * st.range(0));
    std::remove(name.c_str());
}

void BM_DspPlyRead(benchmark::State& st) {
    std::string name = makeFile(st.range(0), false);
    for (auto _ : st) KQglbDspPly(name.data());
    st.SetItemsProcessed(st.iterations() * st.range(0));
    std::remove(name.c_str());
}

void BM_DspPlyDrawn(benchmark::State& st) {
    std::string name = makeFile(st.range(0), true);
    for (auto _ : st) {
        KQglbDspPly(name.data());
        st.PauseTiming();
        EsDrwReset();
        VkReset();
        st.ResumeTiming();
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
    std::remove(name.c_str());
}

}  // namespace

BENCHMARK(BM_Bare)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DspPlyRead)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DspPlyDrawn)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
