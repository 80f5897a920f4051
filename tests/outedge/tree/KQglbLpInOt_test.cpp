// Relations of two loops, the coincident pair, the sample points, and the
// tree built from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KQglbOutEdg.h"
#include "kqoenest.h"
#include "kqoetest.h"
#include "kqtest.h"
#include "pffault.h"

namespace {

using namespace kqt;

// A node of a closed polygon (an area of the test, released by
// KQglbDelTree), with its box.
Tree* node(const Poly& p, int32_t lopNo = 1) {
    // A zeroed node, so every field not set here starts at 0 or null, among them pairNo, parent,
    // children and childnum. The tests rely on this when they expect pairNo 0 for a loop that
    // found no partner.
    auto* t = static_cast<Tree*>(RsMemCAlloc(1, sizeof(Tree)));
    t->lopNo = lopNo;
    // One more than the corners, because the first point is stored again at the end. A square
    // gives npnts 5.
    t->npnts = static_cast<int32_t>(p.size() + 1);
    t->pnts = static_cast<double*>(RsMemAlloc(1, sizeof(double) * 3 * (p.size() + 1)));
    // The box holds a minimum and a maximum per axis, at 2k and 2k + 1. It starts inside out, so
    // the first point sets both; coordinates have to stay within 1e9.
    for (int k = 0; k < 3; ++k) t->box[2 * k] = 1e9, t->box[2 * k + 1] = -1e9;
    for (size_t i = 0; i <= p.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            // The index wraps at i == size, which writes the closing copy of the first point.
            const double c = p[i % p.size()][k];
            t->pnts[3 * i + k] = c;
            t->box[2 * k] = std::min(t->box[2 * k], c), t->box[2 * k + 1] = std::max(t->box[2 * k + 1], c);
        }
    return t;
}

// Both directions of containment are told apart, and mere contact or partial overlap counts as no
// relation. Squares that coincide also return LPINOT_NONE, so only pairNo tells them from disjoint
// ones. The pair at heights 0 and 5 shows that height plays no part, and the last two rows put the
// limit for a pair between offsets of 0.02 and 0.06.
TEST(KQglbLpInOt, Relations) {
    struct Case {
        const char* name;
        Poly a, b;
        int32_t want;
        bool paired;
    };
    const std::vector<Case> cases = {
        {"insideLarge", nestSquare(2, 2, 1), nestSquare(0, 0, 5), LPINOT_1IN2, false},
        {"containsSmall", nestSquare(0, 0, 5), nestSquare(2, 2, 1, false), LPINOT_2IN1, false},
        {"disjoint", nestSquare(0, 0, 1), nestSquare(3, 0, 1), LPINOT_NONE, false},
        {"touching", nestSquare(0, 0, 1), nestSquare(1, 0, 1), LPINOT_NONE, false},
        {"overlapping", nestSquare(0, 0, 2), nestSquare(1, 1, 2), LPINOT_NONE, false},
        {"identical", nestSquare(0, 0, 2), nestSquare(0, 0, 2, false), LPINOT_NONE, true},
        {"overEachOther", nestSquare(0, 0, 2), nestSquare(0, 0, 2, true, 5.0), LPINOT_NONE, true},
        {"withinFiveTolerances", nestSquare(0, 0, 2), nestSquare(0.02, 0, 2), LPINOT_NONE, true},
        {"beyondFiveTolerances", nestSquare(0, 0, 2), nestSquare(0.06, 0, 2), LPINOT_NONE, false},
    };
    LeakCheck lc;
    for (const Case& c : cases) {
        // Two different numbers, so that a node given its own lopNo instead of its partner's would
        // show: a has to end with 7 and b with 3.
        Tree *a = node(c.a, 3), *b = node(c.b, 7);
        EXPECT_EQ(KQglbLpInOt(kTolA, 0.01, a, b), c.want) << c.name;
        EXPECT_EQ(a->pairNo, c.paired ? 7 : 0) << c.name;
        EXPECT_EQ(b->pairNo, c.paired ? 3 : 0) << c.name;
        KQglbDelTree(a);
        KQglbDelTree(b);
    }
}

// The points tested: indices npnts * s / 4 of each polygon.
std::vector<std::string> samplesOf(int32_t npnts) {
    // Builds npnts - 1 corners, since node() adds the closing point. The height is the corner's
    // index, which makes each corner's trace line distinct even where rounded x and y agree.
    Poly p;
    for (int32_t i = 0; i + 1 < npnts; ++i) {
        const double a = 2 * 3.141592653589793 * i / (npnts - 1);
        p.push_back({10 + std::cos(a), std::sin(a), double(i)});
    }
    // The corners of a lie on a circle of radius 1 around (10, 0), and the square b has its own
    // corners about 0.71 from that centre. The boxes overlap, so sampling takes place, yet each
    // corner of a is outside b.
    Tree *a = node(p), *b = node(nestSquare(9.5, -0.5, 1, true, -1));
    std::vector<std::string> got;
    {
        // Lives in its own block, so capturing ends before the expected lines are made.
        TraceCapture tc({74599});
        KQglbLpInOt(kTolA, 0.01, a, b);
        // The text "nearpntA:" contains "pntA:" too, hence the second search that drops those
        // lines. Whatever precedes the label is cut off before comparing.
        for (const auto& l : tc.lines())
            if (l.find("pntA:") != std::string::npos && l.find("nearpntA") == std::string::npos) got.push_back(l.substr(l.find("pntA:")));
    }
    std::vector<std::string> want;
    for (int32_t s = 0; s < 4; ++s) {
        char buf[64];
        // Integer division picks the index. With npnts 8 it gives 0, 2, 4, 6; with npnts 4 it
        // gives 0 to 3, where 3 is the closing copy of point 0. Reading from a->pnts rather than
        // from p covers that last case.
        const double* q = a->pnts + 3 * (npnts * s / 4);
        // Has to match the format of the traced line exactly, since the strings are compared as a
        // whole.
        std::snprintf(buf, sizeof buf, "pntA:%9.4f,%9.4f,%9.4f", q[0], q[1], q[2]);
        want.push_back(buf);
    }
    KQglbDelTree(a);
    KQglbDelTree(b);
    // Keeps the first four lines at most. A shorter list is left short, so a missing sample makes
    // the comparison fail.
    got.resize(std::min<size_t>(got.size(), 4));
    EXPECT_EQ(got, want) << npnts << " points";
    return got;
}

TEST(KQglbLpInOt, SampleIndices) {
    LeakCheck lc;
    samplesOf(4);  // 0, 1, 2, 3
    samplesOf(5);  // 0, 1, 2, 3
    samplesOf(8);  // 0, 2, 4, 6
}

TEST(KQglbLpInOt, BoxesApartAreNotSampled) {
    // The boxes span x from 0 to 1 and from 1.5 to 2.5, a gap of 0.5, which has to settle the
    // answer without a single nearest-point call.
    Tree *a = node(nestSquare(0, 0, 1)), *b = node(nestSquare(1.5, 0, 1));
    // Comes before the first call because the count of FkPntNeaSeg is expected to be zero, and
    // then above zero once the boxes share the side x = 1.
    PfFaultClear();
    EXPECT_EQ(KQglbLpInOt(kTolA, 0.01, a, b), LPINOT_NONE);
    EXPECT_EQ(PfCalls("FkPntNeaSeg"), 0);
    // Boxes that touch are sampled.
    Tree* c = node(nestSquare(1, 0, 1));
    EXPECT_EQ(KQglbLpInOt(kTolA, 0.01, a, c), LPINOT_NONE);
    EXPECT_GT(PfCalls("FkPntNeaSeg"), 0);
    PfFaultSet("FkPntNeaSeg", 0, 1, -5);
    StdoutCapture cap;
    EXPECT_EQ(KQglbLpInOt(kTolA, 0.01, a, c), LPINOT_FAIL);
    PfFaultClear();
    // The injected -5 shows up in the text as the status of KQglbPntInOt, while the caller gets
    // LPINOT_FAIL. Both the code and the message are therefore part of what is kept.
    EXPECT_NE(cap.text().find("\n### KQglbLpInOt ERROR(-3) in KQglbPntInOt return sts=-5##\n"), std::string::npos);
    KQglbDelTree(a);
    KQglbDelTree(b);
    KQglbDelTree(c);
}

// Children of a node, as their lopNo.
std::vector<int32_t> kids(const Tree* t) {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < t->childnum; ++i) v.push_back(t->children[i]->lopNo);
    return v;
}

// Traced in order: 1 goes under the root, the null entry is skipped, 3 takes 1 over and stands in
// its place, 4 stays beside 3, and 5 goes under 3 next to 1. The parent links have to follow each
// move.
TEST(KQglbCreTree, NestingAndAdoption) {
    LeakCheck lc;
    // Small after large goes under it; large after small adopts it; a
    // disjoint square stays beside.
    Tree* nodes[5] = {node(nestSquare(4, 4, 1), 1), nullptr, node(nestSquare(0, 0, 10), 3), node(nestSquare(20, 0, 2), 4),
                      node(nestSquare(6, 6, 1), 5)};
    Tree root{};
    ASSERT_EQ(KQglbCreTree(kTolA, 0.01, 5, nodes, &root), 0);
    EXPECT_EQ(kids(&root), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(kids(root.children[0]), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(root.children[0]->parent, &root);
    EXPECT_EQ(root.children[0]->children[0]->parent, root.children[0]);
    // The root is a local variable, so it can't go to KQglbDelTree itself. Its children are
    // released one by one, each with the nodes below it, and then the array that held them.
    for (int32_t i = 0; i < root.childnum; ++i) KQglbDelTree(root.children[i]);
    RsMemFree(root.children);
}

TEST(KQglbCreTree, EmptyInputs) {
    LeakCheck lc;
    Tree root{};
    // A marker that tells the two empty cases apart. A count of 0 leaves the root as it was, while
    // three null entries still reset it, so lopNo goes from 9 to 0.
    root.lopNo = 9;
    EXPECT_EQ(KQglbCreTree(kTolA, 0.01, 0, nullptr, &root), 0);
    EXPECT_EQ(root.lopNo, 9);  // untouched
    EXPECT_EQ(root.children, nullptr);
    Tree* none[3] = {nullptr, nullptr, nullptr};
    EXPECT_EQ(KQglbCreTree(kTolA, 0.01, 3, none, &root), 0);
    EXPECT_EQ(root.childnum, 0);
    EXPECT_EQ(root.lopNo, 0);
    RsMemFree(root.children);
}

TEST(KQglbAddTree, SeveralChildrenMoveAtOnce) {
    LeakCheck lc;
    Tree root{};
    // The three small squares are all children of the root when the large one arrives, so one
    // insertion has to take three entries out of the list being searched.
    Tree* nodes[4] = {node(nestSquare(1, 1, 1), 1), node(nestSquare(4, 4, 1), 2), node(nestSquare(7, 7, 1), 3),
                      node(nestSquare(0, 0, 10), 4)};
    std::vector<std::string> dumps;
    {
        TraceCapture tc({567450});
        ASSERT_EQ(KQglbCreTree(kTolA, 0.01, 4, nodes, &root), 0);
        for (const auto& l : tc.lines())
            if (l.find("Tree(") != std::string::npos) dumps.push_back(l.substr(l.find("Tree(")));
    }
    ASSERT_EQ(kids(&root), (std::vector<int32_t>{4}));
    auto k = kids(root.children[0]);
    // Sorted because the order of the adopted children is not part of what is checked.
    std::sort(k.begin(), k.end());
    EXPECT_EQ(k, (std::vector<int32_t>{1, 2, 3}));
    // The closing dump of the whole tree: the root, then its nodes depth first.
    ASSERT_GE(dumps.size(), 5u);
    // Root and four nodes make five lines. Lines traced earlier, during the build, may come before
    // them, so only the tail is used.
    std::vector<std::string> last(dumps.end() - 5, dumps.end());
    // Prints the address the way the trace does; only this start of the line is compared.
    auto head = [](const void* p) {
        char b[64];
        std::snprintf(b, sizeof b, "Tree(%p)", p);
        return std::string(b);
    };
    EXPECT_EQ(last[0].substr(0, head(&root).size()), head(&root));
    EXPECT_EQ(last[1].substr(0, head(root.children[0]).size()), head(root.children[0]));
    EXPECT_EQ(KQglbDelTree(root.children[0]), 0);
    RsMemFree(root.children);
}

TEST(KQglbAddTree, AllocationFailuresLeaveATreeThatReleases) {
    // Moves the failing allocation one further each round. A round may also succeed, which is why
    // both results are handled below.
    for (int64_t n = 1; n <= 4; ++n) {
        LeakCheck lc;
        Tree root{};
        Tree* nodes[3] = {node(nestSquare(1, 1, 1), 1), node(nestSquare(4, 4, 1), 2), node(nestSquare(0, 0, 10), 3)};
        // Set after the nodes are made, so that their own allocations are not the ones that fail,
        // and reset before anything is released.
        RsFailAllocAt(n);
        StdoutCapture cap;
        const int32_t r = KQglbCreTree(kTolA, 0.01, 3, nodes, &root);
        RsFailReset();
        if (r == 0) {
            for (int32_t i = 0; i < root.childnum; ++i) KQglbDelTree(root.children[i]);
        } else {
            EXPECT_TRUE(r == TREE_MEM || r == TREE_ADD) << n;
            // Nodes that never got a parent belong to nobody and are released here. This has to
            // come before the root's children are released, because t->parent would otherwise be
            // read from freed nodes. The large square is last in the list, so the small ones are
            // looked at before it can take them along.
            for (Tree* t : nodes)
                if (!t->parent) KQglbDelTree(t);
            for (int32_t i = 0; i < root.childnum; ++i) KQglbDelTree(root.children[i]);
        }
        RsMemFree(root.children);
    }
}

}  // namespace
