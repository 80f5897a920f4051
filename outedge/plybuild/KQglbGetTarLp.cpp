// The loops of a group that part its target faces from the rest.
#include "KQglbBldLop.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

constexpr RsTrcDsc kDsc{74553, "KQglbGetTarLp"};

// The work list of edge ids grows in steps of this many entries.
constexpr int32_t kStep = 1000;

// Side classes of an edge.
enum { SIDE_NONE = 0, SIDE_OTHER = 1, SIDE_TARGET = 2 };

// The class of the face on one side of an edge (0 when there is none).
int32_t glbSide(int32_t face, int32_t fd, int32_t maxelt, const uint8_t* attrP, int32_t sts,
                const char* label, int32_t* cls) {
    *cls = SIDE_NONE;
    if (face == 0) return 0;
    int32_t atr = 0;
    if (int32_t rc = KQglbInqAtrEt(face, fd, maxelt, attrP, &atr); rc != 0)
        return errIn(kDsc.name, sts, label, rc);
    *cls = atr == ATR_TARGET ? SIDE_TARGET : SIDE_OTHER;
    return 0;
}

// The work list: edge ids that part a target face from the rest.
struct EdgList {
    Area a;
    int32_t num = 0, cap = 0;
    int32_t add(int32_t id) {
        if (num == cap) {
            const size_t bytes = sizeof(int32_t) * static_cast<size_t>(cap + kStep);
            void* p = a.p ? RsMemRealloc(a.p, bytes) : RsMemAlloc(kDsc.trcno, bytes);
            if (!p) return errIn(kDsc.name, GETTARLP_MEM, a.p ? "RsMemRealloc Edg-ID" : "RsMemAlloc Edg-ID", 0);
            a.p = p;
            cap += kStep;
        }
        a.ids()[num++] = id;
        return 0;
    }
};

// The separating edges of one loop of a target face.
int32_t glbLoopEdges(int32_t loop, int32_t l, int32_t fd, int32_t maxelt, const uint8_t* attrP, EdgList& out) {
    Area eids, second;
    int32_t ne = 0;
    if (int32_t rc = VAdirInqLopBd(loop, &ne, eids.iaddr(), second.addr()); rc != 0)
        return errIn(kDsc.name, GETTARLP_LOPBD, "VAdirInqLopBd", rc);
    for (int32_t k = 0; k < ne; ++k) {
        const int32_t id = eids.ids()[k];
        int32_t rf = 0, o2 = 0, lf = 0, o4 = 0;
        if (int32_t rc = VAdirInqEdgFc(id, &rf, &o2, &lf, &o4); rc < 0)
            return errIn(kDsc.name, GETTARLP_FACES, "VAdirInqEdgFc", rc);
        int32_t rj = 0, lj = 0;
        if (int32_t rc = glbSide(rf, fd, maxelt, attrP, GETTARLP_RATTR, "KQglbInqAtrEt rsrf", &rj); rc != 0) return rc;
        if (int32_t rc = glbSide(lf, fd, maxelt, attrP, GETTARLP_LATTR, "KQglbInqAtrEt lsrf", &lj); rc != 0) return rc;
        kq::dbgLine("lopNo[%d], edgNo[%d]", l, k);
        kq::dbgLine("\trjdgFlg:%d, ljdgFlg:%d", rj, lj);
        // A target on one side only: an edge between two targets lies
        // inside the target area.
        const int32_t jdg = (rj == SIDE_TARGET && lj != SIDE_TARGET) || (lj == SIDE_TARGET && rj != SIDE_TARGET);
        kq::dbgLine("\tjdgFlg:%d", jdg);
        if (jdg)
            if (int32_t rc = out.add(id); rc != 0) return rc;
    }
    // The database's lists go back before the next loop is asked for.
    const int32_t a = eids.free(), b = second.free();
    if (a != 0 || b != 0) return kq::fail(GETTARLP_FREE, "\n### %s ERROR(%d): in %s return sts=%d\n", kDsc.name,
                                          GETTARLP_FREE, "VAdirWkFree02", a != 0 ? a : b);
    return 0;
}

}  // namespace

extern "C" int32_t KQglbGetTarLp(int32_t grpId, int32_t fd, int32_t maxelt, const uint8_t* attrP,
                                 int32_t* nlopP, int32_t** nedgP, int32_t** edgIdsP) {
    kq::Frame frm(kDsc);
    if (nlopP) *nlopP = 0;
    if (nedgP) *nedgP = nullptr;
    if (edgIdsP) *edgIdsP = nullptr;
    if (!nlopP || !nedgP || !edgIdsP || (maxelt > 0 && !attrP))
        return frm.ret(errIn(kDsc.name, GETTARLP_GEO, "Arg ERR", -1));

    // The work list, then the group's members.
    EdgList work;
    work.a.p = RsMemAlloc(kDsc.trcno, sizeof(int32_t) * kStep);
    if (!work.a.p) return frm.ret(errIn(kDsc.name, GETTARLP_MEM, "RsMemAlloc Edg-ID", 0));
    work.cap = kStep;
    DbRec g;
    int32_t n = 0, grc = 0;
    const int32_t* mem = groupMembers(kDsc, GETTARLP_GEO, grpId, g, &n, &grc);
    if (grc != 0) return frm.ret(grc);

    // Every loop edge of a target member with a target on one side only.
    for (int32_t f = 0; f < n; ++f) {
        int32_t atr = 0;
        if (int32_t rc = KQglbInqAtrEt(mem[f], fd, maxelt, attrP, &atr); rc != 0)
            return frm.ret(errIn(kDsc.name, GETTARLP_ATTR, "KQglbInqAtrEt", rc));
        if (atr != ATR_TARGET) continue;
        Area lops;
        int32_t nl = 0;
        if (int32_t rc = VAdirInqFacLp(mem[f], &nl, lops.iaddr()); rc != 0)
            return frm.ret(errIn(kDsc.name, GETTARLP_FACLP, "VAdirInqFacLp", rc));
        for (int32_t l = 0; l < nl; ++l)
            if (int32_t rc = glbLoopEdges(lops.ids()[l], l, fd, maxelt, attrP, work); rc != 0) return frm.ret(rc);
        if (int32_t rc = lops.free(); rc != 0)
            return frm.ret(errIn(kDsc.name, GETTARLP_FREE, "VAdirWkFree02", rc));
    }

    // The collected edges sorted into closed loops.
    int32_t nlop = 0;
    Area nedg, edg;
    if (work.num > 0) {
        if (int32_t rc = VAdirSrtOutEg(work.num, work.a.ids(), &nlop, nedg.iaddr(), edg.iaddr()); rc != 0)
            return frm.ret(errIn(kDsc.name, GETTARLP_SORT, "VAdirSrtOutEg", rc));
    }

    // The group record and the work list go back before the loops are
    // handed out; a failing release gives nothing out.
    const int32_t rg = VAdirWkFree01(1, reinterpret_cast<void**>(&g.rec));
    const int32_t rw = work.a.free();
    if (rg != 0 || rw != 0) {
        RsTrcErrSts(GETTARLP_FREE);
        return frm.ret(GETTARLP_FREE);
    }
    *nlopP = nlop;
    *nedgP = static_cast<int32_t*>(nedg.take());
    *edgIdsP = static_cast<int32_t*>(edg.take());
    return frm.ret(GETTARLP_OK);
}
