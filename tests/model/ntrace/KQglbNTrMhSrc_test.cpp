// The cell rules of the mesh trace on a non-uniform 4×4 grid, against a
// brute-force locator: a point on a border belongs to the cell that holds
// p + ε·d (along a grid line, the cell on the left), its position comes
// from its coordinates, and a segment leaves a cell where clipping it to
// the cell's box ends.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "KQglbMdl.h"
#include "kqgrid.h"

namespace {

// The four columns and four rows differ in size, so a wrong index or a swap of u and v changes the
// bounds a test compares. The sizes are also written out below: locate clamps to 0..3, the probe
// count is 81, and the random segments are held to 0..4 and -1..3.5. Changing a row here means
// changing those too.
const std::vector<double> kU = {0.0, 0.7, 1.9, 2.4, 4.0};
const std::vector<double> kV = {-1.0, 0.5, 0.8, 2.0, 3.5};
// Used as the tolerance in both u and v. It must stay far below the smallest cell size (0.3) and
// far above the 1e-8 step in locate, or the classes at the two ends of an interval would blur.
constexpr double kT = 1e-6;

kqt::GridPtr grid() {
    return kqt::makeGrid(kU, kV, [](double u, double v, double* p, double* n) {
        p[0] = u, p[1] = v, p[2] = 0.0;
        n[0] = 0.0, n[1] = 0.0, n[2] = 1.0;
    });
}

// Direction steps of each lindir.
const int kDu[9] = {0, 0, 0, 1, -1, 1, 1, -1, -1};
// Indexed by lindir together with kDu: 1 up, 2 down, 3 right, 4 left, then the diagonals 5
// up-right, 6 down-right, 7 up-left, 8 down-left. Entry 0 has no step, so locate is only
// meaningful for 1 to 8.
const int kDv[9] = {0, 1, -1, 0, 0, 1, -1, 1, -1};

// 0-based interval of x in row (virtual -1 or n beyond the ends).
int interval(const std::vector<double>& row, double x) {
    // Intervals are closed below and open above: in kU, 1.9 gives interval 2, not 1, and the last
    // value 4.0 already gives 4, which is beyond the grid. locate relies on its small step to
    // choose the side of a grid line.
    if (x < row.front()) return -1;
    for (size_t i = 0; i + 1 < row.size(); ++i)
        if (x < row[i + 1]) return int(i);
    return int(row.size()) - 1;
}

// Class of x on the interval i of row (possibly virtual): 1 low end, 2
// high end, 3 between.
int cls(const std::vector<double>& row, int i, double x) {
    const int n = int(row.size()) - 1;
    // A virtual interval gets a width of 1, so its far end can't be mistaken for the point. For u
    // = 0 in interval -1 the ends are -1 and 0, and the class is 2, the high end.
    const double lo = i >= 0 ? row[size_t(i)] : row[0] - 1.0;
    const double hi = i < n ? row[size_t(i + 1)] : row[size_t(n)] + 1.0;
    return std::fabs(x - lo) < kT ? 1 : std::fabs(x - hi) < kT ? 2 : 3;
}

// Rows go by the class in u, columns by the class in v. This yields 1 left, 2 right, 3 bottom, 4
// top, 5 lower left, 6 lower right, 7 upper left, 8 upper right and 9 inside. Low u with high v,
// for example, is kPos[0][1] = 7.
int posOf(int cu, int cv) {
    static const int kPos[3][3] = {{5, 7, 1}, {6, 8, 2}, {3, 4, 9}};
    return kPos[cu - 1][cv - 1];
}

// The cell numbers are 1-based and already moved onto the grid, so inGrid is the sole trace of a
// point whose own cell was virtual.
struct Loc {
    int uno, vno, pos;
    bool inGrid;
};

// Brute force: the cell holding p + ε·d + ε/100·left(d), the position of
// p in it from the coordinates; a virtual cell beyond the grid is moved
// onto it, keeping the position.
Loc locate(double u, double v, int lindir) {
    const double e = 1e-8;
    const double du = kDu[lindir], dv = kDv[lindir];
    // The left of (du, dv) is (-dv, du). Its share is a hundred times smaller than the step along
    // d, so it decides the cell only where d runs along a grid line; on a diagonal the main step
    // wins in both coordinates.
    const double qu = u + e * du - e * 0.01 * dv, qv = v + e * dv + e * 0.01 * du;
    const int iu = interval(kU, qu), iv = interval(kV, qv);
    Loc l;
    // The class uses the unmoved point but the interval of the moved one, and must come before the
    // clamping. For (0, 1.4) going up, the moved u is -1e-10, the interval is -1 and the position
    // is 2 (right); only then does the column become 1.
    l.pos = posOf(cls(kU, iu, u), cls(kV, iv, v));
    l.inGrid = iu >= 0 && iu < 4 && iv >= 0 && iv < 4;
    l.uno = std::min(std::max(iu, 0), 3) + 1;
    l.vno = std::min(std::max(iv, 0), 3) + 1;
    return l;
}

// Points to locate: cell interiors, grid lines, inner and border vertices.
std::vector<std::array<double, 2>> probes() {
    // Nine values each way, five grid lines and four points between, make 81 probes. The v values
    // sit at 63% of a row rather than half way, so the interior probes are not cell centres.
    std::vector<double> us, vs;
    for (size_t i = 0; i < kU.size(); ++i) {
        us.push_back(kU[i]);
        if (i + 1 < kU.size()) us.push_back(0.5 * (kU[i] + kU[i + 1]));
    }
    for (size_t i = 0; i < kV.size(); ++i) {
        vs.push_back(kV[i]);
        if (i + 1 < kV.size()) vs.push_back(0.37 * kV[i] + 0.63 * kV[i + 1]);
    }
    std::vector<std::array<double, 2>> p;
    for (double u : us)
        for (double v : vs) p.push_back({u, v});
    return p;
}

TEST(KQglbNTrMhSrc, AgreesWithBruteForce) {
    auto g = grid();
    double tol[2] = {kT, kT};
    int n = 0;
    for (const auto& p : probes())
        for (int d = 1; d <= 8; ++d) {
            // Border probes heading out of the grid are expected to succeed as well, since locate
            // moves the virtual cell onto the grid and the search must do the same.
            double uv[2] = {p[0], p[1]};
            nmshCel c{};
            int32_t pos = 0;
            ASSERT_EQ(KQglbNTrMhSrc(g->get(), uv, d, tol, &c, &pos), NTRMHSRC_OK);
            const Loc l = locate(p[0], p[1], d);
            const std::string at = "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) +
                                   ") lindir " + std::to_string(d);
            EXPECT_EQ(c.uno, l.uno) << at;
            EXPECT_EQ(c.vno, l.vno) << at;
            EXPECT_EQ(pos, l.pos) << at;
            EXPECT_EQ(c.umin, kU[size_t(c.uno - 1)]) << at;
            EXPECT_EQ(c.vmax, kV[size_t(c.vno)]) << at;
            ++n;
        }
    // Guards against probes or directions being dropped unnoticed, which would leave the loop
    // passing on fewer cases.
    EXPECT_EQ(n, 81 * 8);
}

// The cell and position columns are compared only when the expected status is NTRMHSRC_OK; in the
// refused rows their zeros mean nothing.
struct OutCase {
    const char* name;
    double u, v;
    int32_t lindir;  // into the grid
    int32_t expected, uno, vno, pos;
};

TEST(KQglbNTrMhSrc, PointsOutsideTheGrid) {
    auto g = grid();
    double tol[2] = {kT, kT};
    // With a tolerance of 1e-6, a point 5e-6 off the border is still taken onto the nearest border
    // cell and given a border position, while one 2e-5 off is refused. The exact limit between the
    // two is not pinned down here.
    const OutCase cases[] = {
        {"5 tolerances left", -5e-6, 1.4, NDIR_UPRIGHT, NTRMHSRC_OK, 1, 3, 1},
        {"5 tolerances above", 3.0, 3.5 + 5e-6, NDIR_DOWNRIGHT, NTRMHSRC_OK, 4, 4, 4},
        {"5 tolerances off a corner", 4.0 + 5e-6, -1.0 - 5e-6, NDIR_UPLEFT, NTRMHSRC_OK, 4, 1, 6},
        {"20 tolerances left", -2e-5, 1.4, NDIR_UPRIGHT, NTRMHSRC_OUT, 0, 0, 0},
        {"20 tolerances below", 1.0, -1.0 - 2e-5, NDIR_UPRIGHT, NTRMHSRC_OUT, 0, 0, 0},
    };
    for (const OutCase& c : cases) {
        double uv[2] = {c.u, c.v};
        nmshCel cell{};
        int32_t pos = -1;
        EXPECT_EQ(KQglbNTrMhSrc(g->get(), uv, c.lindir, tol, &cell, &pos), c.expected) << c.name;
        if (c.expected != NTRMHSRC_OK) {
            EXPECT_EQ(pos, -1) << c.name << ": nothing written";
            continue;
        }
        EXPECT_EQ(cell.uno, c.uno) << c.name;
        EXPECT_EQ(cell.vno, c.vno) << c.name;
        EXPECT_EQ(pos, c.pos) << c.name;
    }
}

// Kept as specified: a point on the grid's left border moving straight up
// belongs to the (virtual) cell on its left, moved onto cell 1, so its
// position there names the right side.
TEST(KQglbNTrMhSrc, LeftBorderUpIsTheRightSideOfCellOne) {
    auto g = grid();
    double tol[2] = {kT, kT}, uv[2] = {0.0, 1.4};
    nmshCel c{};
    int32_t pos = 0;
    ASSERT_EQ(KQglbNTrMhSrc(g->get(), uv, NDIR_UP, tol, &c, &pos), NTRMHSRC_OK);
    EXPECT_EQ(c.uno, 1);
    EXPECT_EQ(c.vno, 3);
    EXPECT_EQ(pos, NPOS_RIGHT);
    // Moving down, the cell on its right: really its left side.
    ASSERT_EQ(KQglbNTrMhSrc(g->get(), uv, NDIR_DOWN, tol, &c, &pos), NTRMHSRC_OK);
    EXPECT_EQ(pos, NPOS_LEFT);
}

TEST(KQglbNTrMhInc, PositionFromCoordinates) {
    auto g = grid();
    double tol[2] = {kT, kT};
    for (int cu = 1; cu <= 4; ++cu)
        for (int cv = 1; cv <= 4; ++cv) {
            // The fields are the cell numbers, then the low corner, then the high corner. Cell
            // number cu spans kU[cu - 1] to kU[cu].
            nmshCel c{cu, cv, kU[size_t(cu - 1)], kV[size_t(cv - 1)], kU[size_t(cu)], kV[size_t(cv)]};
            for (const auto& p : probes()) {
                double uv[2] = {p[0], p[1]};
                int32_t inc = 0, pos = 0;
                EXPECT_EQ(KQglbNTrMhInc(g->get(), &c, uv, tol, &inc, &pos), 0);
                // The box is open but grown by the tolerance on every side, so points exactly on a
                // side or corner count as in. The probes never go past the grid's border, which is
                // why that case is tested separately below.
                const bool in = p[0] > c.umin - kT && p[0] < c.umax + kT && p[1] > c.vmin - kT &&
                                p[1] < c.vmax + kT;
                const std::string at = "cell " + std::to_string(cu) + "," + std::to_string(cv) + " (" +
                                       std::to_string(p[0]) + ", " + std::to_string(p[1]) + ")";
                if (!in) {
                    EXPECT_EQ(inc, NINC_OUTSIDE) << at;
                    EXPECT_EQ(pos, 0) << at;
                    continue;
                }
                const int u = std::fabs(p[0] - c.umin) < kT ? 1 : std::fabs(p[0] - c.umax) < kT ? 2 : 3;
                const int v = std::fabs(p[1] - c.vmin) < kT ? 1 : std::fabs(p[1] - c.vmax) < kT ? 2 : 3;
                EXPECT_EQ(pos, posOf(u, v)) << at;
                // The order of the tests matters: 9 is taken out first, then 1 to 4 are sides,
                // which leaves 5 to 8 as corners.
                EXPECT_EQ(inc, pos == 9 ? NINC_INSIDE : pos <= 4 ? NINC_SIDE : NINC_CORNER) << at;
            }
        }
    // Beyond the grid's outer border a point lies on it; beyond an inner
    // side it lies outside.
    nmshCel c{1, 1, kU[0], kV[0], kU[1], kV[1]};
    // Cell (1, 1) is [0, 0.7] × [-1, 0.5]. The point is 3 units left of it, yet counts as on the
    // left side because no cell lies beyond.
    double far[2] = {-3.0, 0.0};
    int32_t inc = 0, pos = 0;
    KQglbNTrMhInc(g->get(), &c, far, tol, &inc, &pos);
    EXPECT_EQ(inc, NINC_SIDE);
    EXPECT_EQ(pos, NPOS_LEFT);
    // Only 0.3 past the right side at 0.7, but column 2 begins there, so the point is outside.
    double right[2] = {1.0, 0.0};
    KQglbNTrMhInc(g->get(), &c, right, tol, &inc, &pos);
    EXPECT_EQ(inc, NINC_OUTSIDE);
}

TEST(KQglbNTrMhCnt, AgreesWithBruteForce) {
    auto g = grid();
    double tol[2] = {kT, kT};
    for (int cu = 1; cu <= 4; ++cu)
        for (int cv = 1; cv <= 4; ++cv) {
            nmshCel c{cu, cv, kU[size_t(cu - 1)], kV[size_t(cv - 1)], kU[size_t(cu)], kV[size_t(cv)]};
            const double mu = 0.5 * (c.umin + c.umax), mv = 0.5 * (c.vmin + c.vmax);
            // One sample point for each position code, side midpoints first and then corners.
            // Entry 0 is a filler, as the codes start at 1.
            const double at[9][2] = {{0, 0},           {c.umin, mv},     {c.umax, mv},
                                     {mu, c.vmin},     {mu, c.vmax},     {c.umin, c.vmin},
                                     {c.umax, c.vmin}, {c.umin, c.vmax}, {c.umax, c.vmax}};
            for (int pos = 1; pos <= 8; ++pos)
                for (int d = 1; d <= 8; ++d) {
                    nmshCel o{-1, -1, 0, 0, 0, 0};
                    int32_t op = -1;
                    const int32_t st = KQglbNTrMhCnt(g->get(), &c, pos, d, tol, &o, &op);
                    const Loc l = locate(at[pos][0], at[pos][1], d);
                    const std::string nm = "cell " + std::to_string(cu) + "," + std::to_string(cv) +
                                           " pos " + std::to_string(pos) + " lindir " + std::to_string(d);
                    // Here a virtual cell is not moved onto the grid, unlike in the search. From
                    // the left side of cell (1, 1) going up, the cell on the left is column 0, so
                    // the answer is NTRMHCNT_NONE.
                    if (!l.inGrid) {
                        EXPECT_EQ(st, NTRMHCNT_NONE) << nm;
                        EXPECT_EQ(o.uno, -1) << nm << ": nothing written";
                        continue;
                    }
                    ASSERT_EQ(st, NTRMHCNT_OK) << nm;
                    // The cell found may be the one started from: on the right side of cell (1, 1)
                    // going up, the cell on the left is (1, 1) again, at position 2.
                    EXPECT_EQ(o.uno, l.uno) << nm;
                    EXPECT_EQ(o.vno, l.vno) << nm;
                    EXPECT_EQ(op, l.pos) << nm;
                }
            nmshCel o{};
            int32_t op = 0;
            // A point inside has no side to continue across, and without a direction no neighbour
            // can be chosen; both must give NTRMHCNT_NONE.
            EXPECT_EQ(KQglbNTrMhCnt(g->get(), &c, NPOS_INSIDE, NDIR_UP, tol, &o, &op), NTRMHCNT_NONE);
            EXPECT_EQ(KQglbNTrMhCnt(g->get(), &c, NPOS_LEFT, NDIR_NONE, tol, &o, &op), NTRMHCNT_NONE);
        }
}

// Exit of S→E from S's cell by clipping: the largest t with S + t(E - S)
// in the box.
double clipExit(const nmshCel& c, const double* S, const double* E) {
    // Starting at 1 covers a segment that ends in the box, and a coordinate that doesn't change is
    // skipped, which avoids a division by zero. From (1.3, 0.65) to (2.5, 0.95) in cell (2, 2), u
    // gives 0.6 / 1.2 and v gives 0.15 / 0.3, both 0.5: the exit is the corner.
    double t1 = 1.0;
    const double lo[2] = {c.umin, c.vmin}, hi[2] = {c.umax, c.vmax};
    for (int k = 0; k < 2; ++k) {
        const double d = E[k] - S[k];
        if (d > 0) t1 = std::min(t1, (hi[k] - S[k]) / d);
        if (d < 0) t1 = std::min(t1, (lo[k] - S[k]) / d);
    }
    return t1;
}

TEST(KQglbNTrMhIsc, ExitsAgreeWithClipping) {
    auto g = grid();
    double tol[2] = {kT, kT}, tolA[2] = {0.01, 0.01};
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> F(0.05, 0.95), G(-1.5, 1.5);
    int exits = 0;
    for (int it = 0; it < 2000; ++it) {
        // Column and row step through all 16 cells in each 16 rounds, so 2000 rounds visit each
        // cell 125 times.
        const int cu = 1 + it % 4, cv = 1 + (it / 4) % 4;
        nmshCel c{cu, cv, kU[size_t(cu - 1)], kV[size_t(cv - 1)], kU[size_t(cu)], kV[size_t(cv)]};
        ntmpPnt S{}, E{};
        // The start stays at least 5% of the cell's size from its sides, which is what makes
        // NPOS_INSIDE the right start position below.
        S.uvA[0] = c.umin + F(rng) * (c.umax - c.umin);
        S.uvA[1] = c.vmin + F(rng) * (c.vmax - c.vmin);
        // Keeping the end within the grid ensures there is a cell beyond each exit, so every
        // remaining case must return NTRMHISC_OK.
        E.uvA[0] = std::min(4.0, std::max(0.0, S.uvA[0] + G(rng)));
        E.uvA[1] = std::min(3.5, std::max(-1.0, S.uvA[1] + G(rng)));
        S.prm = 2.0;
        E.prm = 3.0;
        if (E.uvA[0] >= c.umin && E.uvA[0] <= c.umax && E.uvA[1] >= c.vmin && E.uvA[1] <= c.vmax) continue;
        const int lindir = E.uvA[0] > S.uvA[0] ? (E.uvA[1] > S.uvA[1] ? 5 : 6) : (E.uvA[1] > S.uvA[1] ? 7 : 8);
        double isc[2], prm = 0;
        int32_t epos = 0, pos = 0;
        nmshCel nx{};
        const int32_t st = KQglbNTrMhIsc(g->get(), &c, &S, &E, lindir, NPOS_INSIDE, tolA, tol, isc, &prm,
                                         &epos, &nx, &pos);
        const double t = clipExit(c, S.uvA, E.uvA);
        const double X[2] = {S.uvA[0] + t * (E.uvA[0] - S.uvA[0]), S.uvA[1] + t * (E.uvA[1] - S.uvA[1])};
        const Loc l = locate(X[0], X[1], lindir);
        const std::string nm = "case " + std::to_string(it);
        ASSERT_EQ(st, NTRMHISC_OK) << nm;
        ++exits;
        EXPECT_NEAR(isc[0], X[0], 1e-12) << nm;
        EXPECT_NEAR(isc[1], X[1], 1e-12) << nm;
        // The parameter goes by the square of the fraction travelled: an exit half way, t = 0.5,
        // gives 2.25 and not 2.5.
        EXPECT_NEAR(prm, 2.0 + t * t, 1e-9) << nm << ": squared-distance ratio";
        // The exit position is named in the cell being left, while pos is named in the next cell.
        // Leaving through a right side gives epos 2 and pos 1.
        const int eu = std::fabs(X[0] - c.umin) < kT ? 1 : std::fabs(X[0] - c.umax) < kT ? 2 : 3;
        const int ev = std::fabs(X[1] - c.vmin) < kT ? 1 : std::fabs(X[1] - c.vmax) < kT ? 2 : 3;
        EXPECT_EQ(epos, posOf(eu, ev)) << nm;
        EXPECT_EQ(nx.uno, l.uno) << nm;
        EXPECT_EQ(nx.vno, l.vno) << nm;
        EXPECT_EQ(pos, l.pos) << nm;
    }
    // Segments ending in their own cell are skipped, so this makes sure enough are left. It is a
    // lower bound because std::uniform_real_distribution may give other numbers with another
    // standard library.
    EXPECT_GT(exits, 1000);
}

struct IscCase {
    const char* name;
    int32_t uno, vno;
    double su, sv, eu, ev;
    int32_t lindir, spos;
    int32_t expected, epos, nuno, nvno, npos;
};

TEST(KQglbNTrMhIsc, Cases) {
    auto g = grid();
    double tol[2] = {kT, kT}, tolA[2] = {0.01, 0.01};
    // In the first case the top is reached at t = 0.5 with u = 1.9 - 2e-7, within tolerance of the
    // corner, so the exit is corner 8 and the next cell the diagonal one. Where a segment ends
    // while still on a side, the cell expected is the one across that side, with position 9.
    const IscCase cases[] = {
        // Cell (2, 2) = [0.7, 1.9] × [0.5, 0.8]; its upper-right corner (1.9, 0.8).
        {"corner pass within tolerance", 2, 2, 1.3, 0.65, 2.5 - 4e-7, 0.95, 5, 9, 0, 8, 3, 3, 5},
        {"up the right side, end beside", 2, 2, 1.9, 0.6, 1.9, 0.7, 1, 2, 1, 0, 3, 2, 9},
        {"up the right side, end above", 2, 2, 1.9, 0.6, 1.9, 1.5, 1, 2, 0, 8, 2, 3, 6},
        {"straight up from inside", 2, 2, 1.2, 0.6, 1.2, 1.5, 1, 9, 0, 4, 2, 3, 3},
        {"straight left from the right side", 2, 2, 1.9, 0.6, 0.2, 0.6, 4, 2, 0, 1, 1, 2, 2},
        {"left along the top from its right end", 2, 2, 1.9, 0.8, 1.0, 0.8, 4, 8, NTRMHISC_ALONG, 0, 2, 3, 9},
        {"left from the left side", 2, 2, 0.7, 0.6, 0.2, 0.6, 4, 1, NTRMHISC_NONE, 0, 0, 0, 0},
        // Through an upper-right corner on the grid's border: out through
        // the side instead.
        {"border corner exit, last column", 4, 2, 3.2, 0.65, 4.4, 0.875, 5, 9, 0, 4, 4, 3, 3},
        {"border corner exit, last row", 2, 4, 1.3, 2.75, 1.9 + 0.6, 3.5 + 0.75, 5, 9, 0, 2, 3, 4, 1},
        {"no way through the top corner of the grid", 4, 4, 3.2, 2.75, 4.8, 4.25, 5, 9, NTRMHISC_NONE, 0, 0, 0, 0},
    };
    for (const IscCase& c : cases) {
        nmshCel cell{c.uno, c.vno, kU[size_t(c.uno - 1)], kV[size_t(c.vno - 1)], kU[size_t(c.uno)],
                     kV[size_t(c.vno)]};
        ntmpPnt S{}, E{};
        S.uvA[0] = c.su, S.uvA[1] = c.sv, E.uvA[0] = c.eu, E.uvA[1] = c.ev;
        E.prm = 1.0;
        double isc[2] = {0, 0}, prm = 0;
        int32_t epos = 0, pos = 0;
        nmshCel nx{};
        const int32_t st =
            KQglbNTrMhIsc(g->get(), &cell, &S, &E, c.lindir, c.spos, tolA, tol, isc, &prm, &epos, &nx, &pos);
        EXPECT_EQ(st, c.expected) << c.name;
        // A negative status leaves no next cell to compare, and epos is checked only for a real
        // exit.
        if (st < 0) continue;
        if (st == NTRMHISC_OK) {
            EXPECT_EQ(epos, c.epos) << c.name;
        }
        EXPECT_EQ(nx.uno, c.nuno) << c.name;
        EXPECT_EQ(nx.vno, c.nvno) << c.name;
        EXPECT_EQ(pos, c.npos) << c.name;
    }
}

}  // namespace

namespace {

// Settled here: without a direction the cell whose box holds the point
// (the first interval holding each coordinate) is taken.
TEST(KQglbNTrMhSrc, WithoutDirection) {
    auto g = grid();
    double tol[2] = {kT, kT};
    struct C {
        double u, v;
        int32_t uno, vno, pos;
    };
    // The vertex (1.9, 0.8) touches four cells; the first intervals holding it are the second
    // ones, [0.7, 1.9] and [0.5, 0.8], hence cell (2, 2) at its upper right. The helper interval
    // would give the third ones, so locate can't serve as the reference here.
    for (const C c : {C{1.9, 0.8, 2, 2, NPOS_UR}, C{1.0, 0.6, 2, 2, NPOS_INSIDE}, C{0.0, 1.4, 1, 3, NPOS_LEFT}}) {
        double uv[2] = {c.u, c.v};
        nmshCel cell{};
        int32_t pos = 0;
        ASSERT_EQ(KQglbNTrMhSrc(g->get(), uv, NDIR_NONE, tol, &cell, &pos), NTRMHSRC_OK);
        EXPECT_EQ(cell.uno, c.uno);
        EXPECT_EQ(cell.vno, c.vno);
        EXPECT_EQ(pos, c.pos);
    }
}

}  // namespace
