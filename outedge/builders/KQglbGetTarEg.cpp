// Loops of a group in target-surface mode.
#include "KQglbBldLop.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

// Returns the loops of a surface group as an edge count per loop, the edge ids of all loops one
// after another, and a face id per loop. The members are first flagged by their attribute: when
// all are targets, the database gives the outer loops of the whole group, and otherwise
// glbTargetLoops gathers the loops of each target member. The lists stay in local Areas until the
// last step, so a failed call leaves the cleared outputs at zero and null.
constexpr RsTrcDsc kDsc{74565, "KQglbGetTarEg"};

// Every loop of each target member face: edges, counts, the face per loop.
int32_t glbTargetLoops(int32_t n, const int32_t* mem, const uint8_t* tar, Area& cnt, Area& edg,
                       Area& srf, int32_t* nlop) {
    // Room for two loops per member to begin with, then n more whenever it runs out: with n = 3
    // the counts start at 6 entries and the seventh loop extends them to 9.
    int32_t cap = 2 * n, nedg = 0;
    for (int32_t f = 0; f < n; ++f) {
        if (!tar[f]) continue;
        Area lops;
        int32_t nl = 0;
        if (int32_t rc = VAdirInqFacLp(mem[f], &nl, lops.iaddr()); rc != 0)
            return errIn(kDsc.name, GETTAREG_FACLP, "VAdirInqFacLp", rc);
        for (int32_t l = 0; l < nl; ++l) {
            Area eids, second;
            int32_t ne = 0;
            if (int32_t rc = VAdirInqLopBd(lops.ids()[l], &ne, eids.iaddr(), second.addr()); rc != 0)
                return errIn(kDsc.name, GETTAREG_LOPBD, "VAdirInqLopBd", rc);
            // The edges of all loops go into one list, so the edges of a loop start at the sum of
            // the counts before it.
            if (!appendIds(kDsc.trcno, edg, &nedg, eids.ids(), ne))
                return errIn(kDsc.name, GETTAREG_MEM, edg.p ? "RsMemRealloc outedgId" : "RsMemAlloc outedgId", 0);
            // The first loop allocates and later ones extend; cap and cnt.p change only after the
            // null check, so a failed extension leaves the old block with cnt.
            if (!cnt.p || *nlop == cap) {
                void* p = cnt.p ? RsMemRealloc(cnt.p, sizeof(int32_t) * static_cast<size_t>(cap + n))
                                : RsMemAlloc(kDsc.trcno, sizeof(int32_t) * static_cast<size_t>(cap));
                if (!p) return errIn(kDsc.name, GETTAREG_MEM, cnt.p ? "RsMemRealloc edgIdNum" : "RsMemAlloc edgIdNum", 0);
                if (cnt.p) cap += n;
                cnt.p = p;
            }
            // A copy of the loop count goes to appendIds, because *nlop itself may only advance
            // below, once the count of the loop is stored as well.
            int32_t ns = *nlop;
            if (!appendIds(kDsc.trcno, srf, &ns, &mem[f], 1))
                return errIn(kDsc.name, GETTAREG_MEM, srf.p ? "RsMemReallooc outsrfId" : "RsMemAllooc outsrfId", 0);
            cnt.ids()[(*nlop)++] = ne;
            kq::dbgLine("srfId:[%d]", mem[f]);
            // The database's lists of the loop, both tried.
            const int32_t a = eids.free(), b = second.free();
            if (a != 0 || b != 0) return errIn(kDsc.name, GETTAREG_FREE, "VAdirWkFree02", a != 0 ? a : b);
        }
        if (int32_t rc = lops.free(); rc != 0) return errIn(kDsc.name, GETTAREG_FREE, "VAdirWkFree02", rc);
    }
    // Loops without a single edge count as no loops. The count and face lists may exist by then,
    // and the caller releases them on its empty path.
    if (nedg == 0) *nlop = 0;
    return 0;
}

}  // namespace

// On success with loops the caller takes over the three arrays. A group without loops also returns
// GETTAREG_OK, with a count of zero and null arrays, so the count has to be tested before the
// arrays are read. attrP may be null only when maxelt is not positive.
extern "C" int32_t KQglbGetTarEg(int32_t grpId, int32_t fd, int32_t maxelt, const uint8_t* attrP,
                                 int32_t* nlopP, int32_t** nedgP, int32_t** edgIdsP,
                                 int32_t** srfIdsP) {
    kq::Frame frm(kDsc);
    // Cleared ahead of the argument check, so that even a rejected call leaves defined values in
    // the outputs that were given.
    if (nlopP) *nlopP = 0;
    if (nedgP) *nedgP = nullptr;
    if (edgIdsP) *edgIdsP = nullptr;
    if (srfIdsP) *srfIdsP = nullptr;
    if (!nlopP || !nedgP || !edgIdsP || !srfIdsP || (maxelt > 0 && !attrP))
        return frm.ret(errIn(kDsc.name, GETTAREG_GEO, "Arg ERR", -1));
    if (kq::dbgOn()) {
        kq::dumpI("grpSrfId:", grpId);
        // The traced id has fd in the top byte and the position, counted from one, below it: fd =
        // 2 and i = 0 give 33554433. The shift is unsigned because a large fd would overflow a
        // signed one.
        for (int32_t i = 0; i < maxelt; ++i)
            kq::dbgLine("[%d] ID:%d flg:%d", i, static_cast<int32_t>((static_cast<uint32_t>(fd) << 24) | static_cast<uint32_t>(i + 1)),
                        attrP[i]);
    }

    // The members and which of them are targets.
    DbRec g;
    int32_t n = 0, grc = 0;
    const int32_t* mem = groupMembers(kDsc, GETTAREG_GEO, grpId, g, &n, &grc);
    if (grc != 0) return frm.ret(grc);
    Area flg;
    flg.p = RsMemCAlloc(kDsc.trcno, static_cast<size_t>(n));
    if (!flg.p) return frm.ret(errIn(kDsc.name, GETTAREG_MEM, "RsMemAllooc chkflg", 0));
    auto* tar = static_cast<uint8_t*>(flg.p);
    int32_t mixed = 0;
    for (int32_t f = 0; f < n; ++f) {
        int32_t atr = 0;
        if (int32_t rc = KQglbInqAtrEt(mem[f], fd, maxelt, attrP, &atr); rc != 0)
            return frm.ret(errIn(kDsc.name, GETTAREG_ATTR, "KQglbInqAtrEt", rc));
        tar[f] = atr == ATR_TARGET;
        // One member that is not a target is enough to leave the whole-group path and go face by
        // face.
        if (!tar[f]) mixed = 1;
    }
    kq::dumpI("tarflg:", mixed);

    Area cnt, edg, srf;
    int32_t nlop = 0;
    if (!mixed) {
        // Targets only: the group's outer loops, each the group's.
        const int32_t rc = VAdirInqEdgOt(grpId, &nlop, cnt.iaddr(), edg.iaddr());
        if (rc < 0) return frm.ret(errIn(kDsc.name, GETTAREG_OUTLOOP, "VAdirInqEdgOt", rc));
        // A result of 1 means the group has no outer edge; it is reported on the console and ends
        // as an empty success, not as an error.
        if (rc == 1) {
            std::printf("### grpsrfId[%d]:OutEdg Nothing. ###\n", grpId);
            std::fflush(stdout);
            nlop = 0;
        } else {
            srf.p = RsMemAlloc(kDsc.trcno, sizeof(int32_t) * static_cast<size_t>(nlop));
            if (!srf.p) return frm.ret(errIn(kDsc.name, GETTAREG_MEM, "RsMemAllooc outsrfId", 0));
            for (int32_t l = 0; l < nlop; ++l) {
                // These loops bound the group as a whole and not one member, so the group id
                // stands in the place of the face id.
                srf.ids()[l] = grpId;
                kq::dbgLine("srfId:[%d]", grpId);
            }
        }
    } else if (int32_t rc = glbTargetLoops(n, mem, tar, cnt, edg, srf, &nlop); rc != 0) {
        return frm.ret(rc);
    }
    // The flags and the group record go back before anything is handed
    // out; a failing release gives nothing out.
    if (int32_t rc = flg.free(); rc != 0)
        return frm.ret(errIn(kDsc.name, GETTAREG_FREE, "RsMemFree chkflg", rc));
    // mem was obtained together with this record, so it must not be read after this point.
    if (int32_t rc = VAdirWkFree01(1, reinterpret_cast<void**>(&g.rec)); rc != 0)
        return frm.ret(errIn(kDsc.name, GETTAREG_FREE, "VAdirWkFree01", rc));
    // An empty result can still own lists, and all three are released before the first failing
    // code is reported.
    if (nlop == 0) {
        const int32_t a = cnt.free(), b = edg.free(), c = srf.free();
        if (a != 0 || b != 0 || c != 0)
            return frm.ret(errIn(kDsc.name, GETTAREG_FREE, "RsMemFree outedgId", a != 0 ? a : b != 0 ? b : c));
        return frm.ret(GETTAREG_OK);
    }
    *nlopP = nlop;
    *nedgP = static_cast<int32_t*>(cnt.take());
    *edgIdsP = static_cast<int32_t*>(edg.take());
    *srfIdsP = static_cast<int32_t*>(srf.take());
    return frm.ret(GETTAREG_OK);
}
