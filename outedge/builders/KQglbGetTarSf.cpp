// Loops of a group rebuilt from the loops of its faces.
#include "KQglbBldLop.h"
#include "vadir.h"

using namespace kq::oe;

namespace {

// Rebuilds the outer loops of a group from the loops of its member faces. glbCollect gathers the
// loop edges of the faces and appends a surface record per face; the main function then keeps the
// edges with a face on just one side and has the database chain them into loops. Edges with faces
// on both sides serve to link the records of those faces, which is why the records must exist
// before the edges are examined. The face list returned here has one entry per edge, while
// KQglbGetTarEg returns one per loop.
constexpr RsTrcDsc kDsc{566569, "KQglbGetTarSf"};
constexpr SrfLabels kSrfLabels{"RsMemCAlloc grpSrfInf", "RsMemCAlloc srfInfSPP",
                               "RsMemRealloc srfInfSPP", "RsMemCAlloc srfInfSP"};

// Every loop edge of the group's faces with the loop's face.
struct Collected {
    // cnt and face run parallel with one entry per loop, while edg holds the nedg edge ids of all
    // loops in the same order. cap is the room in cnt alone.
    Area cnt, edg, face;
    int32_t nlop = 0, cap = 0, nedg = 0;
};

// Gives null when there is no set yet or no record carries the id; the caller then leaves that
// face unlinked.
srfInf* glbRecOf(const grpSrfInf* s, int32_t id) {
    for (int32_t i = 0; s && i < s->numSrf; ++i)
        if (s->srfInfSPP[i] && s->srfInfSPP[i]->srfId == id) return s->srfInfSPP[i];
    return nullptr;
}

// Step 3: the faces' loops.
int32_t glbCollect(int32_t n, const int32_t* mem, Collected& c, grpSrfInf** sfInfP) {
    c.cap = 2 * n;
    c.cnt.p = RsMemAlloc(kDsc.trcno, sizeof(int32_t) * static_cast<size_t>(c.cap));
    if (!c.cnt.p) return errIn(kDsc.name, GETTARSF_MEM, "RsMemAlloc edgIdNum", 0);
    for (int32_t f = 0; f < n; ++f) {
        Area lops;
        int32_t nl = 0;
        const int32_t fr = VAdirInqFacLp(mem[f], &nl, lops.iaddr());
        // A face the database has no record of is passed over entirely and gets no surface record
        // either; any other code ends the collection.
        if (fr == VADIR_ERR_NOREC) continue;
        if (fr != 0) return errIn(kDsc.name, GETTARSF_FACLP, "VAdirInqFacLp", fr);
        kq::dbgLine("[%d/%d] numlop:%d", f, n, nl);
        for (int32_t l = 0; l < nl; ++l) {
            Area eids, second;
            int32_t ne = 0;
            const int32_t lr = VAdirInqLopBd(lops.ids()[l], &ne, eids.iaddr(), second.addr());
            if (lr == VADIR_ERR_NOREC) continue;
            if (lr != 0) return errIn(kDsc.name, GETTARSF_LOPBD, "VAdirInqLopBd", lr);
            // The new total stays in a local until the count and face of the loop are stored too,
            // so c.nedg covers complete loops only.
            int32_t tot = c.nedg;
            if (!appendIds(kDsc.trcno, c.edg, &tot, eids.ids(), ne))
                return errIn(kDsc.name, GETTARSF_MEM, c.edg.p ? "RsMemRealloc outedgId" : "RsMemAlloc outedgId", 0);
            // With n = 4 there is room for 8 loops at first, and the ninth makes it 12.
            if (c.nlop == c.cap) {
                void* p = RsMemRealloc(c.cnt.p, sizeof(int32_t) * static_cast<size_t>(c.cap + n));
                if (!p) return errIn(kDsc.name, GETTARSF_MEM, "RsMemRealloc edgIdNum", 0);
                c.cnt.p = p;
                c.cap += n;
            }
            int32_t nf = c.nlop;
            if (!appendIds(kDsc.trcno, c.face, &nf, &mem[f], 1))
                return errIn(kDsc.name, GETTARSF_MEM, c.face.p ? "RsMemReallooc outsrfId" : "RsMemAllooc outsrfId", 0);
            c.cnt.ids()[c.nlop++] = ne;
            c.nedg = tot;
            kq::dbgLine("srfId:[%d]", mem[f]);
            // The database's lists of the loop, both tried.
            const int32_t a = eids.free(), b = second.free();
            if (a != 0 || b != 0) return errIn(kDsc.name, GETTARSF_FREE, "VAdirWkFree02", a != 0 ? a : b);
        }
        if (int32_t rc = lops.free(); rc != 0) return errIn(kDsc.name, GETTARSF_FREE, "VAdirWkFree02", rc);
        // Done once per face after its loops are read, so a face with no loops still gets its
        // record.
        if (int32_t rc = srfAppend(kDsc, kSrfLabels, sfInfP, mem[f]); rc != 0) return rc;
    }
    return 0;
}

// Releases the collected lists, every one tried: 0, or GETTARSF_FREE.
int32_t glbFreeCollected(Collected& c) {
    const int32_t a = c.cnt.free(), b = c.edg.free(), d = c.face.free();
    if (a != 0) return errIn(kDsc.name, GETTARSF_FREE, "RsMemFree edgIdNum", a);
    if (b != 0) return errIn(kDsc.name, GETTARSF_FREE, "RsMemFree outedgId", b);
    if (d != 0) return errIn(kDsc.name, GETTARSF_FREE, "RsMemFree outsrfId", d);
    return 0;
}

}  // namespace

// sfInfP is both input and output: the set it points to may be null or already filled, and records
// are added to it. Records and links made before a later failure stay in the set, and so do those
// of a group that yields no loops.
extern "C" int32_t KQglbGetTarSf(int32_t grpId, int32_t* nlopP, int32_t** nedgP,
                                 int32_t** edgIdsP, int32_t** srfIdsP, grpSrfInf** sfInfP) {
    kq::Frame frm(kDsc);
    if (nlopP) *nlopP = 0;
    if (nedgP) *nedgP = nullptr;
    if (edgIdsP) *edgIdsP = nullptr;
    if (srfIdsP) *srfIdsP = nullptr;
    if (!nlopP || !nedgP || !edgIdsP || !srfIdsP || !sfInfP)
        return frm.ret(errIn(kDsc.name, GETTARSF_GEO, "Arg ERR", -1));

    // The group's members.
    DbRec g;
    int32_t n = 0, grc = 0;
    const int32_t* mem = groupMembers(kDsc, GETTARSF_GEO, grpId, g, &n, &grc);
    if (grc != 0) return frm.ret(grc);
    kq::dumpI("grpSrfId:", grpId);
    if (*sfInfP) kq::dumpI("nsrf:", (*sfInfP)->numSrf);

    // Every loop of every face.
    Collected c;
    if (int32_t rc = glbCollect(n, mem, c, sfInfP); rc != 0) return frm.ret(rc);
    // The group record goes back once its members are read.
    if (int32_t rc = VAdirWkFree01(1, reinterpret_cast<void**>(&g.rec)); rc != 0)
        return frm.ret(errIn(kDsc.name, GETTARSF_FREE, "VAdirWkFree01", rc));
    // Faces without any edge leave nothing to sort, and the call succeeds with the outputs still
    // zero and null.
    if (c.nedg == 0) return frm.ret(glbFreeCollected(c));

    // Free edges (one face in the model) with the face of their loop; the
    // faces on both sides of the others touch.
    Area wkEdg, wkSrf;
    // Both work lists are sized for the case that every collected edge is free; nfree counts the
    // entries really used.
    wkEdg.p = RsMemCAlloc(kDsc.trcno, sizeof(int32_t) * static_cast<size_t>(c.nedg));
    if (!wkEdg.p) return frm.ret(errIn(kDsc.name, GETTARSF_MEM, "RsMemCAlloc wkEdgIdP", 0));
    wkSrf.p = RsMemCAlloc(kDsc.trcno, sizeof(int32_t) * static_cast<size_t>(c.nedg));
    if (!wkSrf.p) return frm.ret(errIn(kDsc.name, GETTARSF_MEM, "RsMemCAlloc wkSrfIdP", 0));
    kq::dumpI("wkNumId:", c.nedg);
    int32_t nfree = 0;
    // k runs through the flat edge list while l and j follow the loops, which ties each edge to
    // the face of its loop. With counts 4 and 3, the second loop covers k = 4 to 6.
    for (int32_t l = 0, k = 0; l < c.nlop; ++l) {
        for (int32_t j = 0; j < c.cnt.ids()[l]; ++j, ++k) {
            const int32_t e = c.edg.ids()[k];
            int32_t rf = 0, o2 = 0, lf = 0, o4 = 0;
            if (int32_t rc = VAdirInqEdgFc(e, &rf, &o2, &lf, &o4); rc != 0) {
                kq::dbgLine("FUSEI edgId[%d]", e);
                return frm.ret(errIn(kDsc.name, GETTARSF_EDGFC, "VAdirInqEdgFc", rc));
            }
            const int32_t rj = rf != 0, lj = lf != 0;
            kq::dbgLine("edgId:[%d], rsrfId[%d]:lsrfId[%d]", e, rf, lf);
            kq::dbgLine("rjdgFlg:%d ljdgFlg:%d -> jdgFlg:%d", rj, lj, rj ^ lj);
            // Free means exactly one side has a face: rf = 12 and lf = 0 give 1 ^ 0 = 1, while 12
            // and 15 give 0. An edge with no face at all also gives 0 and is not kept.
            if (rj ^ lj) {
                wkEdg.ids()[nfree] = e;
                wkSrf.ids()[nfree] = c.face.ids()[l];
                ++nfree;
                continue;
            }
            // Faces are linked only when both have a record in the set. An edge shared by two
            // members is met in the loops of both, so the same pair can be handed to KQglbAddSfInf
            // more than once.
            srfInf* a = glbRecOf(*sfInfP, rf);
            srfInf* b = glbRecOf(*sfInfP, lf);
            if (a && b)
                if (int32_t rc = KQglbAddSfInf(a, b); rc != 0)
                    return frm.ret(errIn(kDsc.name, GETTARSF_LINK, "KQglbAddSfInf", rc));
        }
    }
    kq::dumpI("wkNumId:", nfree);
    // The free edges and their faces now have copies of their own, so the collected lists can go
    // before the sort.
    if (int32_t rc = glbFreeCollected(c); rc != 0) return frm.ret(rc);

    // The database closes the free edges into loops.
    Area onedg, oedg;
    int32_t nlop = 0;
    const int32_t sr = VAdirSrtOutEg(nfree, wkEdg.ids(), &nlop, onedg.iaddr(), oedg.iaddr());
    if (sr < 0) return frm.ret(errIn(kDsc.name, GETTARSF_SORT, "VAdirSrtOutEg", sr));
    // The work lists go back on every way out; a failing release gives
    // nothing out.
    auto freeWork = [&]() {
        const int32_t a = wkEdg.free(), b = wkSrf.free();
        if (a != 0) return errIn(kDsc.name, GETTARSF_FREE, "RsMemFree wkEdgIdP", a);
        if (b != 0) return errIn(kDsc.name, GETTARSF_FREE, "RsMemFree wkSrfIdP", b);
        return 0;
    };
    // A result of 1 and a count of zero both mean that nothing closed, which is a success without
    // loops. The database's lists are released before freeWork can return, so all four releases
    // are tried.
    if (sr == 1 || nlop == 0) {
        const int32_t a = onedg.free(), b = oedg.free();
        if (int32_t rc = freeWork(); rc != 0) return frm.ret(rc);
        if (a != 0 || b != 0) return frm.ret(errIn(kDsc.name, GETTARSF_FREE, "VAdirWkFree02", a != 0 ? a : b));
        return frm.ret(GETTARSF_OK);
    }

    // The face of each sorted edge.
    int32_t tot = 0;
    // onedg has the edge count of each loop, and their sum is the length of oedg: loops of 5 and 3
    // edges give 8.
    for (int32_t l = 0; l < nlop; ++l) tot += onedg.ids()[l];
    Area osrf;
    osrf.p = RsMemCAlloc(kDsc.trcno, sizeof(int32_t) * static_cast<size_t>(tot));
    if (!osrf.p) return frm.ret(errIn(kDsc.name, GETTARSF_MEM, "RsMemCAlloc outsrfIdPP", 0));
    // The sort may reorder the edges, so each is looked up by id in wkEdg and the face is taken
    // from the same position of wkSrf. The first match counts, and an edge that is not found keeps
    // the zero from the allocation.
    for (int32_t k = 0; k < tot; ++k)
        for (int32_t i = 0; i < nfree; ++i)
            if (wkEdg.ids()[i] == oedg.ids()[k]) {
                osrf.ids()[k] = wkSrf.ids()[i];
                break;
            }
    kq::dumpI("numGrpEdg:", tot);
    // Only possible after the lookup above, which reads both work lists. The results are still
    // held by their Areas here, so a failure hands out nothing.
    if (int32_t rc = freeWork(); rc != 0) return frm.ret(rc);
    kq::dumpI("numlop:", nlop);
    for (int32_t l = 0; l < nlop; ++l) kq::dbgLine("  lopNo=%d,numedg=%d", l, onedg.ids()[l]);
    *nlopP = nlop;
    *nedgP = static_cast<int32_t*>(onedg.take());
    *edgIdsP = static_cast<int32_t*>(oedg.take());
    *srfIdsP = static_cast<int32_t*>(osrf.take());
    return frm.ret(GETTARSF_OK);
}
