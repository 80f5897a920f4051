// Speed work must not move results: the model of every sample face at
// every chord tolerance agrees with a reference kept in tests/data
// (mdl_reference.bin): the counts, the grid's parameter rows, the surface
// box and the face, passage and boundary-line records exactly; every
// boundary point (point, offset direction, loop parameter) and the grid's
// vertices (point and normal) within 1e-9. Models of more than 10,000
// vertices keep their outer rows and columns and every 31st vertex in the
// reference (the rows fix the rest: a vertex is the surface at its row
// parameters).
//
// KQ_MDL_REFERENCE_OUT=<file> writes the reference from the code under
// test instead of comparing (done once, before a change meant to keep
// the results).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kqjob.h"
#include "kqmdlface.h"
#include "kqtest.h"

namespace {

constexpr double kTols[] = {0.01, 0.003, 0.001, 0.0003};
constexpr int32_t kFullVertices = 10000;
constexpr int32_t kVertexStride = 31;
constexpr double kAgree = 1e-9;

// The integer fields of the records, folded into one FNV-1a value.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void add(int64_t v) {
        for (int k = 0; k < 8; ++k) {
            h ^= static_cast<uint64_t>(v >> (8 * k)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
};

uint64_t glbRecordHash(const mdlSP* m) {
    Fnv f;
    for (int32_t i = 0; i < m->facnum; ++i) {
        const mdlFac& a = m->facSP[i];
        f.add(a.vldflg);
        f.add(a.smlflg);
        for (int32_t v : a.vtxno) f.add(v);
    }
    for (int32_t i = 0; i < m->bptnum; ++i) {
        const mdlBpt& b = m->bptSP[i];
        for (int64_t v : {int64_t(b.bndid), int64_t(b.vtxid), int64_t(b.seflg), int64_t(b.orgflg),
                          int64_t(b.outflg), int64_t(b.seno), int64_t(b.bptno)})
            f.add(v);
    }
    for (int32_t i = 0; i < m->trcnum; ++i) {
        const mdlTrc& t = m->trcSP[i];
        for (int64_t v : {int64_t(t.fno), int64_t(t.spno), int64_t(t.epno)}) f.add(v);
    }
    for (int32_t i = 0; i < m->blnnum; ++i) {
        const mdlBln& b = m->blnSP[i];
        for (int64_t v : {int64_t(b.bndid), int64_t(b.gauflg), int64_t(b.spno), int64_t(b.epno)})
            f.add(v);
    }
    return f.h;
}

// Whether vertex k (row j, column i) of the grid is in the reference.
bool glbKept(const mdlSP* m, int32_t k) {
    if (m->vtxnum <= kFullVertices) return true;
    const int32_t row = m->unum + 1;
    const int32_t i = k % row, j = k / row;
    return i == 0 || i == m->unum || j == 0 || j == m->vnum || k % kVertexStride == 0;
}

// One model as the reference holds it.
struct Ref {
    std::vector<int64_t> ints;   // counts, then the record hash
    std::vector<double> reals;   // rows, box, kept vertices, boundary points
};

Ref glbRef(const mdlSP* m) {
    Ref r;
    r.ints = {m->unum, m->vnum, m->facnum, m->vtxnum, m->bptnum, m->trcnum, m->blnnum,
              static_cast<int64_t>(glbRecordHash(m))};
    auto put = [&r](const double* p, int n) { r.reals.insert(r.reals.end(), p, p + n); };
    put(m->uprmSP, m->unum + 1);
    put(m->vprmSP, m->vnum + 1);
    put(m->mnmxA, 6);
    for (int32_t k = 0; k < m->vtxnum; ++k) {
        if (!glbKept(m, k)) continue;
        put(m->vtxSP[k].pntA, 3);
        put(m->vtxSP[k].nrmA, 3);
    }
    for (int32_t k = 0; k < m->bptnum; ++k) {
        put(m->bptSP[k].pntA, 3);
        put(m->bptSP[k].nrmA, 3);
        put(&m->bptSP[k].prm, 1);
    }
    return r;
}

// What each real of the reference is, for a failure message.
std::string glbWhat(const mdlSP* m, size_t at) {
    size_t n = static_cast<size_t>(m->unum + 1);
    if (at < n) return "U[" + std::to_string(at) + "]";
    at -= n;
    n = static_cast<size_t>(m->vnum + 1);
    if (at < n) return "V[" + std::to_string(at) + "]";
    at -= n;
    if (at < 6) return "box[" + std::to_string(at) + "]";
    at -= 6;
    for (int32_t k = 0; k < m->vtxnum; ++k) {
        if (!glbKept(m, k)) continue;
        if (at < 6) return "vertex " + std::to_string(k + 1) + (at < 3 ? " point" : " normal");
        at -= 6;
    }
    return "boundary point " + std::to_string(at / 7 + 1);
}

// The reference file: per model its two lengths, then the values.
void glbWrite(std::FILE* f, const Ref& r) {
    const int64_t len[2] = {static_cast<int64_t>(r.ints.size()), static_cast<int64_t>(r.reals.size())};
    std::fwrite(len, sizeof len, 1, f);
    std::fwrite(r.ints.data(), sizeof(int64_t), r.ints.size(), f);
    std::fwrite(r.reals.data(), sizeof(double), r.reals.size(), f);
}

bool glbRead(std::FILE* f, Ref* r) {
    int64_t len[2];
    if (std::fread(len, sizeof len, 1, f) != 1 || len[0] < 0 || len[1] < 0) return false;
    r->ints.resize(static_cast<size_t>(len[0]));
    r->reals.resize(static_cast<size_t>(len[1]));
    return std::fread(r->ints.data(), sizeof(int64_t), r->ints.size(), f) == r->ints.size() &&
           std::fread(r->reals.data(), sizeof(double), r->reals.size(), f) == r->reals.size();
}

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

TEST(KQglbNMdlSrf, EverySampleFaceAtEveryToleranceAsTheReference) {
    const char* out = std::getenv("KQ_MDL_REFERENCE_OUT");
    const std::string path = out ? out : KQ_TEST_DATA "/mdl_reference.bin";
    std::unique_ptr<std::FILE, FileClose> f(std::fopen(path.c_str(), out ? "wb" : "rb"));
    ASSERT_TRUE(f) << path;
    for (const kqt::SampleFace& fc : kqt::sampleFaces())
        for (double chktol : kTols) {
            const std::string row = std::string(fc.name) + " at " + std::to_string(chktol);
            SCOPED_TRACE(row);
            kqt::ModelDb db;
            kqt::JobData job;
            auto made = fc.make(db);
            kqt::ModelBuild b = kqt::buildModel(db.id(made.first), kqt::usualTol(chktol), OFS_ALONG);
            ASSERT_TRUE(b.mdl) << b.st;
            const Ref got = glbRef(b.mdl.get());
            if (out) {
                glbWrite(f.get(), got);
                continue;
            }
            Ref want;
            ASSERT_TRUE(glbRead(f.get(), &want)) << "the reference ends before " << row;
            ASSERT_EQ(got.ints.size(), want.ints.size());
            static const char* kInt[] = {"unum", "vnum", "facnum", "vtxnum", "bptnum", "trcnum",
                                         "blnnum", "record hash"};
            bool same = true;
            for (size_t k = 0; k < want.ints.size(); ++k) {
                EXPECT_EQ(got.ints[k], want.ints[k]) << kInt[k];
                same = same && got.ints[k] == want.ints[k];
            }
            if (!same) continue;
            ASSERT_EQ(got.reals.size(), want.reals.size());
            double worst = 0.0;
            size_t at = 0;
            for (size_t k = 0; k < want.reals.size(); ++k) {
                const double d = std::fabs(got.reals[k] - want.reals[k]);
                if (!(d <= worst)) worst = d, at = k;
            }
            EXPECT_LE(worst, kAgree) << glbWhat(b.mdl.get(), at) << ": " << got.reals[at]
                                     << " against " << want.reals[at];
        }
    if (!out) {
        char extra;
        EXPECT_EQ(std::fread(&extra, 1, 1, f.get()), 0u) << "the reference holds more models";
    }
}

}  // namespace
