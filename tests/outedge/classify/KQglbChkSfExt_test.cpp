// Surface sets compared, small and thin loops, and the classes they give.
#include <gtest/gtest.h>

#include <vector>

#include "KQglbOutEdg.h"
#include "kqoenest.h"
#include "kqoetest.h"
#include "kqtest.h"

namespace {

using namespace kqt;

// The loop record points into the vector beside it. Do not change ids after construction, and do
// not copy a Lop: the copy's record would still point at the first one's ids.
struct Lop {
    std::vector<int32_t> ids;
    EdgLop L{};
    explicit Lop(std::vector<int32_t> v) : ids(std::move(v)) {
        L.numSrf = static_cast<int32_t>(ids.size());
        L.srfId = ids.empty() ? nullptr : ids.data();
    }
};

// Flat x, y, z triples of a closed outline: four corners and the first one again, so 5 points and
// 15 doubles.
std::vector<double> unitSquare() {
    std::vector<double> v;
    Poly p = nestSquare(0, 0, 1);
    p.push_back(p.front());
    for (const Pt& q : p) v.insert(v.end(), q.begin(), q.end());
    return v;
}

TEST(KQglbChkSfExt, Cases) {
    struct Case {
        const char* name;
        // The sets are compared both ways. For {1, 1} against {1, 2} each id of the first is found
        // in the second, but 2 has no partner, so the answer is CHKSFEXT_OTHER.
        std::vector<int32_t> ot, in;
        bool poly;
        // The rows close in on both limits for the unit square. A minlop of 1.0 makes it small and
        // 0.99 does not, so a value equal to the limit counts as small; mintol turns it thin at
        // 0.5 but not at 0.49.
        double minlop, mintol;
        int32_t want;
    };
    const std::vector<Case> cases = {
        {"sameSetsReordered", {1, 2}, {2, 1}, false, 0.5, 0.0, CHKSFEXT_SAME},
        {"oneIdDiffers", {1, 2}, {1, 3}, false, 0.5, 0.0, CHKSFEXT_OTHER},
        {"sizesApart", {1, 2}, {1}, false, 0.5, 0.0, CHKSFEXT_OTHER},
        {"repeatedIdAgainstAnother", {1, 1}, {1, 2}, false, 0.5, 0.0, CHKSFEXT_OTHER},
        {"bothEmpty", {}, {}, true, 0.5, 0.0, CHKSFEXT_SAME},
        {"squareNotSmall", {1, 2}, {2, 1}, true, 0.5, 0.0, CHKSFEXT_SAME},
        {"squareSmall", {1}, {1}, true, 1.0, 0.0, CHKSFEXT_SMALL},
        {"squareThinAtHalf", {1}, {1}, true, 0.5, 0.5, CHKSFEXT_SMALL},
        {"squareNotThinAt0_4", {1}, {1}, true, 0.5, 0.4, CHKSFEXT_SAME},
        {"thinNeedsMoreThanMinlop", {1}, {1}, true, 0.99, 0.49, CHKSFEXT_SAME},
        {"otherSetsBeforeArea", {1}, {2}, true, 5.0, 0.5, CHKSFEXT_OTHER},
    };
    const auto sqr = unitSquare();
    LeakCheck lc;
    for (const Case& c : cases) {
        Lop a(c.ot), b(c.in);
        // Without an outline the point count is 0 and the pointer null, so the answer rests on the
        // surface sets alone.
        EXPECT_EQ(KQglbChkSfExt(c.minlop, c.mintol, &a.L, &b.L, c.poly ? 5 : 0, c.poly ? sqr.data() : nullptr), c.want)
            << c.name;
    }
}

TEST(KQglbChkSfExt, FailuresReleaseTheFlagTables) {
    Lop a({1, 2}), b({2, 1});
    // The first allocation is otflg and the second inflg. When the second fails, the first table
    // is already held and must be released, which the leak check proves.
    for (int64_t n = 1; n <= 2; ++n) {
        LeakCheck lc;
        StdoutCapture cap;
        RsFailAllocAt(n);
        EXPECT_EQ(KQglbChkSfExt(0.5, 0, &a.L, &b.L, 0, nullptr), CHKSFEXT_MEM);
        RsFailReset();
        EXPECT_EQ(cap.text(), std::string("\n### KQglbChkSfExt ERROR(-1) in RsMemAlloc ") + (n == 1 ? "otflg" : "inflg") +
                                  " return sts=0##\n");
    }
    {
        StdoutCapture cap;
        // The area whose release fails stays held.
        KQ_LSAN_OFF();
        // The first release is that of otflg. This block has no LeakCheck, since the table that
        // stays held would be counted.
        RsFailFreeAt(1);
        EXPECT_EQ(KQglbChkSfExt(0.5, 0, &a.L, &b.L, 0, nullptr), CHKSFEXT_FREE);
        RsFailReset();
        KQ_LSAN_ON();
        const std::string out = cap.text();
        EXPECT_NE(out.find("RsMemFree otflg"), std::string::npos);
        EXPECT_EQ(out.find("inflg"), std::string::npos);  // reported once
    }
}

// The class table: children of the root outer; below an outer loop a hole,
// small or other surfaces; below a hole an outer loop; below other
// surfaces small or other surfaces.
TEST(KQglbChkLp, ClassTable) {
    // Held by pointer, because the tree nodes keep the address of each record and a growing vector
    // of Lop objects would move them.
    std::vector<Lop*> lops;
    // Adds a node under parent with a closed square outline. Node, points and child array come
    // from the RsMem functions, so that KQglbDelTree can release them; the loop record is borrowed
    // from lops.
    auto mk = [&](Tree* parent, std::vector<int32_t> srf, double side, int32_t cls) {
        auto* t = static_cast<Tree*>(RsMemCAlloc(1, sizeof(Tree)));
        lops.push_back(new Lop(std::move(srf)));
        t->lopSP = &lops.back()->L;
        Poly p = nestSquare(0, 0, side);
        p.push_back(p.front());
        t->npnts = 5;
        t->pnts = static_cast<double*>(RsMemAlloc(1, sizeof(double) * 15));
        for (int i = 0; i < 5; ++i)
            for (int k = 0; k < 3; ++k) t->pnts[3 * i + k] = p[i][k];
        t->parent = parent;
        t->IOflg = cls;
        // The first child allocates the array and later ones grow it by one. This relies on parent
        // starting zeroed, as Tree root{} and RsMemCAlloc leave it.
        parent->children = static_cast<Tree**>(parent->children ? RsMemRealloc(parent->children, sizeof(Tree*) * (parent->childnum + 1))
                                                                 : RsMemAlloc(1, sizeof(Tree*)));
        parent->children[parent->childnum++] = t;
        return t;
    };
    struct Case {
        const char* name;
        int32_t parentCls;
        std::vector<int32_t> childSrf;
        // Side 0.05 gives an area of 0.0025, below the limit of 0.01 passed to KQglbChkLp; side 2
        // gives 4, well above it.
        double side;
        int32_t want;
    };
    // The parent's surface set is {1}, so child set {1} is the same and {2} is other. In otherSame
    // the child is classed small despite its side of 2: there the set decides, not the size.
    const std::vector<Case> cases = {
        {"outerSame", LPCLS_OUTER, {1}, 2, LPCLS_HOLE},      {"outerSmall", LPCLS_OUTER, {1}, 0.05, LPCLS_SMALL},
        {"outerOther", LPCLS_OUTER, {2}, 2, LPCLS_OTHERSRF}, {"holeSame", LPCLS_HOLE, {1}, 2, LPCLS_OUTER},
        {"holeSmall", LPCLS_HOLE, {1}, 0.05, LPCLS_OUTER},   {"holeOther", LPCLS_HOLE, {2}, 2, LPCLS_OUTER},
        {"otherSame", LPCLS_OTHERSRF, {1}, 2, LPCLS_SMALL},  {"otherSmall", LPCLS_OTHERSRF, {1}, 0.05, LPCLS_SMALL},
        {"otherOther", LPCLS_OTHERSRF, {2}, 2, LPCLS_OTHERSRF},
    };
    LeakCheck lc;
    for (const Case& c : cases) {
        Tree root{};
        Tree* top = mk(&root, {1}, 4, LPCLS_OUTER);
        Tree* p = mk(top, {1}, 3, LPCLS_OUTER);  // a hole of top
        // Set by hand after building, so that each parent class can be tried on the same shape of
        // tree.
        p->IOflg = c.parentCls;
        Tree* ch = mk(p, c.childSrf, c.side, LPCLS_OUTER);
        // Classify from the parent down, as its class stands.
        ASSERT_EQ(KQglbChkLp(0.01, 0.0, p), 0) << c.name;
        EXPECT_EQ(ch->IOflg, c.want) << c.name;
        // From the root: a child of the root stays outer, its same-surface
        // child is a hole.
        ASSERT_EQ(KQglbChkLp(0.01, 0.0, &root), 0);
        // This second pass overwrites the class set by hand: p, with side 3 and top's surfaces,
        // becomes a hole again in each row.
        EXPECT_EQ(top->IOflg, LPCLS_OUTER);
        EXPECT_EQ(p->IOflg, LPCLS_HOLE);
        // Takes p and ch with it. The root is on the stack, so just its child array is left to
        // release.
        KQglbDelTree(top);
        RsMemFree(root.children);
    }
    // Deleted last, after the trees whose nodes point at these records are gone.
    for (Lop* l : lops) delete l;
}

}  // namespace
