/*
 * Checks CapTriangulator by properties of its output, not against a fixed list of triangles, so
 * any correct way of cutting up a region passes. Each case gives points, loops of indices into
 * them and the expected area; outlines run counter-clockwise and holes clockwise, which keeps the
 * region on the left of each loop edge. One parameterised test sums signed areas and counts
 * directed edges for every case. Simple shapes are written out, larger ones are built by Rings and
 * Comb, and a last test feeds loops that must yield nothing.
 */
#include "engine/split/cap_triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace wb {
namespace {

using glm::dvec2;
using Loops = std::vector<std::vector<std::uint32_t>>;

struct FillCase {
    const char* name;
    std::vector<dvec2> points;
    Loops loops;
    double area;
};

// GoogleTest finds this by its name and argument type and prints the case's name in place of its
// raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

// Twice the signed area of the triangle, positive when a, b, c run counter-clockwise: (0, 0), (1,
// 0), (0, 1) gives 1.
double Cross(const dvec2& a, const dvec2& b, const dvec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

class CapFill : public ::testing::TestWithParam<FillCase> {};

// A correct fill: every triangle counter-clockwise (or flat), the areas add up
// to the region's, and each loop edge is matched by exactly one triangle edge
// running the same way while every inner edge is used once in each direction.
TEST_P(CapFill, TilesTheRegionAndMeetsEveryLoopEdge) {
    const FillCase& c = GetParam();
    std::vector<std::uint32_t> tris;
    CapTriangulator().Triangulate(c.points, c.loops, tris);
    ASSERT_EQ(tris.size() % 3, 0u);
    double area = 0.0;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t k = 0; k < tris.size(); k += 3) {
        const double a = 0.5 * Cross(c.points[tris[k]], c.points[tris[k + 1]], c.points[tris[k + 2]]);
        // The small slack lets flat triangles through, which collinear points can call for, while
        // a flipped one fails.
        EXPECT_GE(a, -1e-12) << "triangle " << k / 3;
        area += a;
        for (int e = 0; e < 3; ++e) ++edges[{tris[k + e], tris[k + (e + 1) % 3]}];
    }
    EXPECT_NEAR(area, c.area, 1e-9);
    // Looks up with find, as operator[] would insert missing edges into the map that a loop below
    // walks.
    const auto uses = [&](std::uint32_t from, std::uint32_t to) {
        const auto it = edges.find({from, to});
        return it == edges.end() ? 0 : it->second;
    };
    for (const auto& loop : c.loops) {
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const std::uint32_t from = loop[i], to = loop[(i + 1) % loop.size()];
            EXPECT_EQ(uses(from, to), 1) << "loop edge " << from << "-" << to;
            EXPECT_EQ(uses(to, from), 0) << "loop edge " << from << "-" << to;
        }
    }
    for (const auto& [e, count] : edges) {
        bool onLoop = false;
        for (const auto& loop : c.loops) {
            for (std::size_t i = 0; i < loop.size(); ++i)
                onLoop |= e == std::make_pair(loop[i], loop[(i + 1) % loop.size()]);
        }
        if (onLoop) continue;
        EXPECT_EQ(count, 1) << e.first << "-" << e.second;
        // An edge used one way only is a crack: a side 0-2 that runs past point 1 finds no 2-0
        // when its neighbours use 0-1 and 1-2.
        EXPECT_EQ(uses(e.second, e.first), 1) << "inner edge " << e.first << "-" << e.second << " unmatched";
    }
}

std::vector<dvec2> Circle(dvec2 c, double r, int n, bool clockwise) {
    std::vector<dvec2> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / n * (clockwise ? -1.0 : 1.0);
        p.push_back(c + r * dvec2(std::cos(a), std::sin(a)));
    }
    return p;
}

// The area of the polygon with its corners on the circle, not of the circle: for 48 corners and
// radius 1 it is about 3.1326 against 3.1416, a gap far above the 1e-9 allowed.
double PolygonArea(int n, double r) {
    return 0.5 * n * r * r * std::sin(2.0 * 3.14159265358979323846 / n);
}

FillCase Rings() {
    // An annulus with an island in its hole, and a second separate disc.
    FillCase c{"ring, hole, island and a second outline", {}, {}, 0.0};
    const auto add = [&](const std::vector<dvec2>& pts) {
        std::vector<std::uint32_t> loop;
        for (const dvec2& p : pts) {
            loop.push_back(static_cast<std::uint32_t>(c.points.size()));
            c.points.push_back(p);
        }
        c.loops.push_back(loop);
    };
    add(Circle({0, 0}, 1.0, 48, false));
    add(Circle({0, 0}, 0.6, 40, true));
    add(Circle({0.1, 0}, 0.3, 20, false));
    add(Circle({3, 0}, 0.5, 16, false));
    c.area = PolygonArea(48, 1.0) - PolygonArea(40, 0.6) + PolygonArea(20, 0.3) + PolygonArea(16, 0.5);
    return c;
}

FillCase Comb() {
    // A comb with many teeth: deeply concave.
    FillCase c{"comb", {}, {{}}, 0.0};
    const int teeth = 12;
    c.points.push_back({0, 0});
    c.points.push_back({2.0 * teeth, 0});
    // Walks the top from right to left. Tooth t fills x from 2t + 1 to 2t + 2 and y from 1 to 3,
    // over a base of height 1, so the area is 24 + 12 * 2 = 48.
    for (int t = teeth - 1; t >= 0; --t) {
        c.points.push_back({2.0 * t + 2.0, 3});
        c.points.push_back({2.0 * t + 1.0, 3});
        c.points.push_back({2.0 * t + 1.0, 1});
        c.points.push_back({2.0 * t, 1});
    }
    c.points.pop_back();  // (0, 1) is followed by (0, 0) anyway; keep the outline simple
    c.points.push_back({0, 1});
    for (std::uint32_t i = 0; i < c.points.size(); ++i) c.loops[0].push_back(i);
    c.area = 2.0 * teeth + teeth * 2.0;
    return c;
}

// Expected areas are outline minus holes. In the level hole case the 4 by 3 rectangle gains a
// point of area 1 and loses a triangle of 1.5, which leaves 11.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CapFill,
    ::testing::Values(
        FillCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 1, 2, 3}}, 1.0},
        // Collinear runs, as a cut across a flat face gives them.
        FillCase{"square with points along its sides",
                 {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.25}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5}},
                 {{0, 1, 2, 3, 4, 5, 6, 7, 8}},
                 1.0},
        FillCase{"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {{0, 1, 2, 3, 4, 5}}, 3.0},
        FillCase{"square with a square hole",
                 {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {1, 2}, {2, 2}, {2, 1}},
                 {{0, 1, 2, 3}, {4, 5, 6, 7}},
                 8.0},
        // The hole's rightmost corner is level with an outline corner.
        FillCase{"hole level with a corner",
                 {{0, 0}, {4, 0}, {4, 1}, {5, 2}, {4, 3}, {0, 3}, {1, 1}, {1, 2}, {4, 2}},
                 {{0, 1, 2, 3, 4, 5}, {6, 7, 8}},
                 12.0 + 1.0 - 1.5},
        FillCase{"two holes side by side",
                 {{0, 0},
                  {5, 0},
                  {5, 2},
                  {0, 2},
                  {1, 0.5},
                  {1, 1.5},
                  {2, 1.5},
                  {2, 0.5},
                  {3, 0.5},
                  {3, 1.5},
                  {4, 1.5},
                  {4, 0.5}},
                 {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}},
                 8.0},
        Rings(), Comb()));

TEST(CapTriangulator, DegenerateLoopsAndStrayHolesAreLeftOut) {
    const std::vector<dvec2> p{{0, 0}, {1, 0}, {2, 0}, {5, 5}, {5, 6}, {6, 6}};
    std::vector<std::uint32_t> tris;
    // Points 0 to 2 lie on one line and enclose nothing; 3, 4, 5 run clockwise, which makes them a
    // hole.
    CapTriangulator().Triangulate(p, {{0, 1, 2}, {3, 4, 5}}, tris);  // a flat loop and a hole with no outline
    EXPECT_TRUE(tris.empty());
}

}  // namespace
}  // namespace wb
