// One brush stamp of radius 0.05 on a 1024 x 1024 paint layer of a piece of
// 5,000 triangles (a unit ball): ours (the tree finds the triangles near the
// hit, each is rasterised only where the sphere can reach, then the changed
// rectangle is copied out as its upload does) against the brute-force
// reference (every texel of every triangle against the sphere). The stamp
// walks over the ball so each one paints fresh texels.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/paint/paint_system.h"
#include "engine/paint/paintable.h"
#include "engine/paint/paintable_texture.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/renderable_mesh.h"

namespace {

struct Piece {
    wb::World world;
    wb::GameObject* object = nullptr;
    wb::PaintableTexture* layer = nullptr;

    Piece() {
        object = &world.CreateObject("Ball");
        object->AddComponent<wb::MeshFilter>().SetSharedMesh(
            std::make_shared<wb::Mesh>(wb::MakeSphere(0.5f, 50, 51)));
        object->AddComponent<wb::MeshRenderer>().SetSharedMaterial(std::make_shared<wb::Material>());
        object->AddComponent<wb::Paintable>();
        auto texture = std::make_unique<wb::PaintableTexture>();
        texture->SetActivateOnCreate(false);
        texture->SetLayer(1024, wb::Color::Clear());
        layer = &static_cast<wb::PaintableTexture&>(object->AddComponent(std::move(texture)));
        layer->Activate();
    }
    std::size_t Triangles() const {
        return object->GetComponent<wb::MeshFilter>()->sharedMesh()->TriangleCount();
    }
};

wb::vec3 PointOnBall(int i) {
    const float a = 0.37f * static_cast<float>(i), b = 0.6f + 0.9f * std::sin(0.11f * static_cast<float>(i));
    return 0.5f * wb::vec3(std::cos(a) * std::sin(b), std::cos(b), std::sin(a) * std::sin(b));
}

wb::PaintBrush Brush() {
    wb::PaintBrush brush;
    brush.radius = 0.05f;
    brush.color = {0.8f, 0.2f, 0.1f, 1};
    brush.hardness = 0.5f;
    brush.opacity = 0.7f;
    return brush;
}

void BM_StampOurs(benchmark::State& state) {
    Piece piece;
    wb::PaintSystem& system = wb::PaintSystem::Of(piece.world);
    const wb::PaintBrush brush = Brush();
    std::vector<std::uint8_t> upload;
    int i = 0;
    for (auto _ : state) {
        system.Stamp(brush, PointOnBall(i++));
        const wb::Texture& texture = *piece.layer->texture();
        texture.CopyRect(texture.DirtyRect(), upload);
        texture.AcknowledgeUpload();
        benchmark::DoNotOptimize(upload.data());
    }
    state.counters["triangles"] = static_cast<double>(piece.Triangles());
    state.counters["upload_bytes"] = static_cast<double>(upload.size());
}
BENCHMARK(BM_StampOurs)->Unit(benchmark::kMillisecond);

void BM_StampBruteForceReference(benchmark::State& state) {
    Piece piece;
    const wb::Mesh& mesh = *piece.object->GetComponent<wb::MeshFilter>()->sharedMesh();
    const wb::PaintSurface surface{mesh.Vertices(), mesh.Uv0(), mesh.Triangles(0)};
    const wb::PaintBrush brush = Brush();
    const wb::mat4 model = piece.object->transform().localToWorldMatrix();
    int i = 0;
    for (auto _ : state) {
        const wb::StampResult result =
            wb::StampEveryTexel(surface, model, brush, PointOnBall(i++), 1.0f, *piece.layer->texture(),
                                piece.layer->CountThreshold());
        benchmark::DoNotOptimize(result.countedDelta);
    }
    state.counters["triangles"] = static_cast<double>(piece.Triangles());
}
BENCHMARK(BM_StampBruteForceReference)->Unit(benchmark::kMillisecond);

}  // namespace
