// Random chisel strokes over fresh bars: every accepted cut must leave a
// valid profile whose revolved meshes (the bar and any severed piece) are
// closed, consistently wound, free of NaN and of positive volume.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/mesh_topology.h"
#include "game/geometry/wt_wood_profile.h"
#include "tests/game/geometry/chisel_outline.h"

namespace wb {
namespace {

// Tip profiles of the chisel kinds: flat, pointed, rounded, skewed.
const std::vector<std::vector<vec2>> kTips = {
    {},
    {{0.0f, 0.6f}},
    {{-0.07f, 0.53f}, {-0.04f, 0.56f}, {0.0f, 0.57f}, {0.04f, 0.56f}, {0.07f, 0.53f}},
    {{-0.1f, 0.62f}},
};

void CheckSolid(const Mesh& mesh, const std::string& what) {
    const MeshTopology topo = AnalyzeTopology(mesh);
    ASSERT_TRUE(topo.ClosedAndOriented()) << what << ": boundary " << topo.boundaryEdges << " non-manifold "
                                          << topo.nonManifoldEdges << " flipped " << topo.flippedEdges;
    ASSERT_TRUE(AllFinite(mesh)) << what;
    ASSERT_GT(SignedVolume(mesh), 0.0) << what;
}

// Callers pass a profile that runs from axis to axis, with wood at negative y. The size check
// comes first because front() and back() on an empty vector are undefined. Equal neighbouring x
// values are allowed, since a straight shoulder has them.
void CheckProfile(const std::vector<vec2>& p, const std::string& what) {
    ASSERT_GE(p.size(), 3u) << what;
    EXPECT_NEAR(p.front().y, 0.0f, 1e-5f) << what;
    EXPECT_NEAR(p.back().y, 0.0f, 1e-5f) << what;
    for (std::size_t i = 1; i < p.size(); ++i) {
        ASSERT_GE(p[i].x, p[i - 1].x) << what << " point " << i;
        ASSERT_LE(p[i].y, 1e-5f) << what << " point " << i;
    }
}

TEST(WTWoodFuzz, RandomStrokesKeepEveryMeshSolid) {
    // The engine's sequence is fixed by the seed, so a failing stroke repeats from run to run with
    // the same standard library.
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> startX(-1.0f, 1.0f), depth(-0.45f, 0.03f), step(-0.05f, 0.05f),
        dive(-0.02f, 0.02f);
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> tipKind(0, kTips.size() - 1);
    std::uniform_int_distribution<int> widthKind(0, 2);
    const float widths[3] = {0.05f, 0.1f, 0.15f};
    const vec3 barPosition(0.3f, 1.0f, -0.2f);
    const float axis = barPosition.z;

    int accepted = 0, severed = 0;
    for (int bar = 0; bar < 24; ++bar) {
        WTWoodProfile wood;
        wood.ContourWoodReset();
        Mesh mesh;
        for (int stroke = 0; stroke < 4; ++stroke) {
            const std::vector<vec2>& tip = kTips[tipKind(rng)];
            const vec2 size(widths[widthKind(rng)], 0.5f);
            float reach = depth(rng);
            vec2 pos(barPosition.x + startX(rng), 0.0f);
            for (int move = 0; move < 12; ++move) {
                pos.x += step(rng);
                reach = std::clamp(reach + dive(rng), -0.5f, 0.03f);
                // The outline's y is compared with the bar's z. With axis -0.2 and reach -0.3 the
                // base sits at -0.2 - 0.3 - 0.5 = -1.0, so a flat edge 0.5 further on ends at
                // -0.5, which is 0.3 short of the axis. A positive reach passes the axis.
                pos.y = axis + reach - size.y;
                std::vector<vec2> outline = testing::ChiselOutline(pos, size, tip);
                const std::string what = "bar " + std::to_string(bar) + " stroke " + std::to_string(stroke) +
                                         " move " + std::to_string(move);
                if (!wood.CutContour(outline, barPosition)) continue;
                ++accepted;
                // Nothing is left to check or cut. The same test after the move loop then ends
                // this bar, and the next one starts from a fresh profile.
                if (wood.Contour().empty()) break;
                CheckProfile(wood.Contour(), what);
                wood.BuildMesh(mesh);
                CheckSolid(mesh, what);
                for (const auto& piece : wood.contour_DEL) {
                    ++severed;
                    CheckProfile(piece, what + " piece");
                    Mesh pieceMesh;
                    wood.getMesh3D(piece, pieceMesh);
                    CheckSolid(pieceMesh, what + " piece");
                }
                // A failed ASSERT in a helper returns only from that helper, so the test has to
                // stop itself here.
                if (HasFatalFailure()) return;
            }
            if (wood.Contour().empty()) break;
        }
    }
    // The strokes must actually exercise the cut, including severing.
    EXPECT_GT(accepted, 300);
    // This counts pieces, not cuts: one cut that frees two pieces adds two.
    EXPECT_GT(severed, 5);
}

}  // namespace
}  // namespace wb
