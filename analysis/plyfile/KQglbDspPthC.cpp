// Dumped polyline file read back as one tool path of the drawing, one
// element per block.
#include <cfloat>
#include <cstring>

#include "KQglbAna.h"
#include "KQglbPlyRd.h"
#include "KQglbTrc.h"
#include "pb.h"
#include "pd.h"
#include "vk.h"

namespace {
// Turns a polyline file into one tool path of the drawing. The path is created first, because its
// id is needed to add elements; then each closed block with points becomes one element, and the
// path is updated after the last. Three parallel tables carry a block's points from the reader to
// addElement, while path gathers the overall box and the counts. The first failure ends the
// reading, skips the update and is reported through statusP.
const RsTrcDsc kDsc = {75831, "KQglbDspPthC"};
constexpr int32_t kPathKind = 241;

// The three tables of one block.
struct Block {
    kq::PlyTbl<kq::PlyPnt> tc;
    kq::PlyTbl<int32_t> enttyp, revodir;
    bool make() { return tc.make(kDsc.trcno) && enttyp.make(kDsc.trcno) && revodir.make(kDsc.trcno); }
    // After a failure the capacities may differ while tc.cap is already larger, so no further
    // point may be stored.
    bool grow() { return tc.grow() && enttyp.grow() && revodir.grow(); }
    void release(bool trace) {
        if (trace) {
            if (tc.p) kq::dbgLine("RsMemFree for cpntSP");
            if (enttyp.p) kq::dbgLine("RsMemFree for enttypP");
            if (revodir.p) kq::dbgLine("RsMemFree for revodirP");
        }
        tc.release();
        enttyp.release();
        revodir.release();
    }
};

// Sets an inverted box, which the first point added turns into a box of that point alone: adding 5
// to it gives 5 for both limits.
void boxEmpty(double mn[3], double mx[3]) {
    for (int k = 0; k < 3; ++k) {
        mn[k] = DBL_MAX;
        mx[k] = -DBL_MAX;
    }
}

void boxAdd(double mn[3], double mx[3], const double p[3]) {
    for (int k = 0; k < 3; ++k) {
        if (p[k] < mn[k]) mn[k] = p[k];
        // Not an else branch: the first point put into an inverted box has to move both limits.
        if (p[k] > mx[k]) mx[k] = p[k];
    }
}

// Point flag word: the four fields cleared, then the arc-centre and
// reverse-direction fields.
uint32_t pntFlag(uint32_t old, int32_t enttyp, int32_t revodir) {
    const uint32_t clear = (PB_FLG_FIELD << PB_FLG_F28_SHIFT) | (PB_FLG_FIELD << PB_FLG_ARC_SHIFT) |
                           (PB_FLG_FIELD << PB_FLG_REV_SHIFT) | (PB_FLG_FIELD << PB_FLG_F16_SHIFT);
    // Bits outside the four fields keep the value they had.
    uint32_t w = old & ~clear;
    if (enttyp == DSPPL_ENT_ARC) w |= 1u << PB_FLG_ARC_SHIFT;
    if (revodir != 0) w |= 1u << PB_FLG_REV_SHIFT;
    return w;
}

// One block as an element of the path: 0 or a DSPPTH_ status.
int32_t addElement(PbPath* path, int32_t* pathId, Block& b, int32_t cnt) {
    kq::dbgLine("numelt : %d", path->nelt);
    kq::dbgLine("cnpt : %d", cnt);
    for (int32_t i = 0; kq::dbgOn() && i < cnt; ++i)
        kq::dbgLine("%8.3f\t%8.3f\t%8.3f\t%d\t%d", b.tc.p[i].v[0], b.tc.p[i].v[1], b.tc.p[i].v[2],
                    b.enttyp.p[i], b.revodir.p[i]);
    // An element gets at least two points, so a block of one point is stored as that point twice.
    const int32_t n = cnt == 1 ? 2 : cnt;
    PbElm* e = PbElmNew(0, kPathKind, 0, n);
    if (!e) return DSPPTH_ERR_ELM;
    boxEmpty(e->boxMin, e->boxMax);
    for (int32_t i = 0; i < cnt; ++i) {
        PbPnt& p = e->pnt[i];
        p.x = b.tc.p[i].v[0];
        p.y = b.tc.p[i].v[1];
        p.z = b.tc.p[i].v[2];
        p.flag = pntFlag(p.flag, b.enttyp.p[i], b.revodir.p[i]);
        boxAdd(e->boxMin, e->boxMax, b.tc.p[i].v);
    }
    if (cnt == 1) {
        e->pnt[1] = e->pnt[0];
        // The copy is a plain end point and must not repeat the arc or reverse bit of the first.
        e->pnt[1].flag = pntFlag(e->pnt[1].flag, 0, 0);
    }
    e->hdr.npnt = n;
    e->hdr.dir[0] = e->hdr.dir[1] = 0.0;
    e->hdr.dir[2] = 1.0;
    // The two corners of the element's box widen the path's box as far as all its points would.
    // This needs cnt of at least 1: the corners of a still inverted box would stretch the path's
    // box to the limits of double.
    boxAdd(path->boxMin, path->boxMax, e->boxMin);
    boxAdd(path->boxMin, path->boxMax, e->boxMax);
    int32_t elmId = 0;
    if (VkElmAdd(pathId, e, 0, &elmId) < 0) {
        PbElmFree(e);
        return DSPPTH_ERR_EADD;
    }
    PdElmDump(kDsc.trcno, "elmP_O", e);
    // Counted only once the element has been added; npnt includes the doubled point, so a block of
    // one point adds 2.
    path->nelt += 1;
    path->npnt += n;
    PbElmFree(e);
    return 0;
}

// Reads the file into the path: 0 or the status that ended it.
int32_t readPath(const char* fnameA, PbPath* path, int32_t* pathId, Block& b) {
    kq::PlyFile file(fnameA);
    if (!file.ok()) return DSPPLY_ERR_OPEN;
    const int32_t st = kq::plyWalkExt(
        file, [&] { return b.make() ? 0 : DSPPLY_ERR_MEM; },
        [&](const kq::PlyToks& t, std::string& line, int32_t* n) {
            if (*n == b.tc.cap && !b.grow()) return static_cast<int32_t>(DSPPLY_ERR_MEM);
            // Read because plyCext delivers it, then dropped, as the element has no use for it.
            int32_t ctflg = 0;
            kq::plyXyz(t, line, b.tc.p[*n].v);
            kq::plyCext(t, line, &ctflg, &b.enttyp.p[*n], &b.revodir.p[*n]);
            ++*n;
            return 0;
        },
        [&](int32_t n) {
            // A block without points makes no element.
            const int32_t est = n > 0 ? addElement(path, pathId, b, n) : 0;
            if (est == 0) b.release(false);
            return est;
        });
    if (st != 0) return st;
    // Comes after the walk, since the box and the counts in path are complete only then.
    if (VkPathUpd(0, 0, 0, pathId, path, 1) < 0) return DSPPTH_ERR_PUPD;
    return DSPPLY_OK;
}

}  // namespace

extern "C" KQGLB_API void KQglbDspPthC(char* fnameA, char* pname, int32_t* statusP) {
    kq::Frame f(kDsc);
    int32_t sts = DSPPLY_OK;
    kq::dbgLine("fnameA = %s", fnameA ? fnameA : "");
    Block b;
    PbPath* path = PbPathNew(0, kPathKind);
    int32_t pathId = 0;
    if (!path) {
        sts = DSPPTH_ERR_PATH;
    } else {
        if (pname) {
            std::strncpy(path->name, pname, PB_NAME_LEN - 1);
            // strncpy writes no terminator when the name fills the space; longer names are cut to
            // PB_NAME_LEN - 1 characters.
            path->name[PB_NAME_LEN - 1] = '\0';
        }
        if (VkPathCre(0, 1, 0, path, 0, &pathId) < 0) {
            sts = DSPPTH_ERR_PCRE;
        } else {
            // The box and the counts must be reset before readPath, because addElement only adds
            // to them.
            boxEmpty(path->boxMin, path->boxMax);
            path->nelt = 0;
            path->npnt = 0;
            path->set = PbSet{};
            path->set.rval = 10.0;
            path->set.ival = 12;
            path->set.dir[2] = 1.0;
            path->set.ival2 = 3;
            PdPathDump(kDsc.trcno, "pathP_O", path, 0);
            sts = readPath(fnameA, path, &pathId, b);
        }
    }
    b.release(true);
    kq::dumpI("return =", sts);
    if (statusP) *statusP = sts;
}
