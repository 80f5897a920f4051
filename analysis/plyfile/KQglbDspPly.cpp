// Dumped polyline file read back and every block drawn with segments.
#include "KQglbAna.h"
#include "KQglbPlyRd.h"
#include "KQglbTrc.h"

namespace {
const RsTrcDsc kDsc = {75660, "KQglbDspPly"};
}  // namespace

extern "C" KQGLB_API void KQglbDspPly(char* fnameA) {
    kq::Frame f(kDsc);
    kq::dbgLine("fnameA = %s", fnameA ? fnameA : "");
    kq::PlyFile file(fnameA);
    if (!file.ok()) return;
    // One set of tables for the whole file, reused by every block.
    kq::PlyTbl<kq::PlyPnt> tc, cp;
    kq::PlyTbl<int32_t> flg;
    if (!tc.make(kDsc.trcno) || !flg.make(kDsc.trcno) || !cp.make(kDsc.trcno)) return;

    std::string line;
    kq::PlyToks t;
    bool in = false;
    int32_t ntc = 0, ncp = 0;
    while (file.next(line)) {
        if (line.empty()) continue;
        if (!in) {
            if (line == kq::kPlyStart) {
                in = true;
                ntc = ncp = 0;
            }
            continue;
        }
        if (line == kq::kPlyEnd) {
            KQglbDspPlCre(ntc, kq::plyXyzA(tc), flg.p, ncp, kq::plyXyzA(cp));
            in = false;
            continue;
        }
        t.split(line);
        // A line of separators only is passed over like an empty one.
        if (t.n == 0) continue;
        if (t.is(line, 0, "C")) {
            if (ntc == tc.cap && (!tc.grow() || !flg.grow())) break;
            kq::plyXyz(t, line, tc.p[ntc].v);
            flg.p[ntc] = t.n > 4 ? t.integer(line, 5) : 0;
            ++ntc;
        } else if (t.is(line, 0, "T")) {
            if (ncp == cp.cap && !cp.grow()) break;
            kq::plyXyz(t, line, cp.p[ncp].v);
            ++ncp;
        }
    }
}
