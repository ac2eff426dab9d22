// Draw submission of a furniture scene of 200 objects, headless (offscreen
// GL, Mesa's software rasteriser on machines without a GPU).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/render/lights.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/renderable_mesh.h"
#include "engine/render/renderer.h"

namespace {

// The grid in Build puts ten pieces in a row, so 200 makes 20 rows. A larger count adds rows
// further back, and they have to stay in the camera's view for the draw counts to mean the same.
constexpr int kObjects = 200;
constexpr int kWidth = 720;
constexpr int kHeight = 1480;

// A world with a camera, a sun and a grid of furniture. Build must succeed before a benchmark uses
// the renderer pointer, which is null until then and borrows from the service the world holds, so
// it must not outlive the scene.
struct BenchScene {
    wb::World world;
    wb::Renderer* renderer = nullptr;

    // ownMaterials: every object changes its own copy (highlights, fades),
    // so no two draws share material state.
    bool Build(int samples, bool ownMaterials, std::string& error) {
        wb::RenderDeviceOptions o;
        o.offscreen = true;
        o.width = kWidth;
        o.height = kHeight;
        auto device = wb::RenderDevice::Create(o, error);
        // Without a device the world gets no renderer. The callers check the result and skip the
        // benchmark with the error text instead of timing anything.
        if (!device) return false;
        auto& pointer = world.AddService<wb::Pointer>();
        // The pointer's screen and the offscreen target share one size; change both together.
        pointer.SetScreenSize({kWidth, kHeight});
        wb::Renderer::Options options;
        options.samples = samples;
        renderer = &world.AddService<wb::Renderer>(std::move(device), options);

        wb::GameObject& cam = world.CreateObject("Main Camera");
        cam.SetTag(wb::Camera::kMainCameraTag);
        cam.transform().SetPosition({0, 9, -14});
        cam.transform().SetEulerAngles({30, 0, 0});
        cam.AddComponent<wb::Camera>();
        wb::GameObject& sun = world.CreateObject("Sun");
        sun.transform().SetEulerAngles({50, -30, 0});
        sun.AddComponent<wb::DirectionalLight>();

        // All pieces share one box, one cylinder and four materials, so by default many draws have
        // the same mesh and material.
        const auto box = std::make_shared<wb::Mesh>(wb::MakeBox());
        const auto cylinder = std::make_shared<wb::Mesh>(wb::MakeCylinder());
        const wb::Color palette[] = {{0.85f, 0.26f, 0.23f, 1},
                                     {0.24f, 0.47f, 0.85f, 1},
                                     {0.30f, 0.67f, 0.34f, 1},
                                     {0.95f, 0.76f, 0.19f, 1}};
        std::vector<std::shared_ptr<wb::Material>> materials;
        for (const auto& c : palette) materials.push_back(std::make_shared<wb::Material>(c));
        // A grid of furniture pieces that all lie in view.
        for (int i = 0; i < kObjects; ++i) {
            wb::GameObject& o = world.CreateObject("Piece " + std::to_string(i));
            const int col = i % 10, row = i / 10;
            // Columns run from x = -2.475 to 2.475 and rows from z = 0 to 11.4. Piece 37, for
            // example, is column 7 of row 3, at x = 1.375 and z = 1.8.
            o.transform().SetPosition({(col - 4.5f) * 0.55f, 0.25f, row * 0.6f});
            o.transform().SetEulerAngles({0, i * 17.0f, 0});
            // Heights cycle through five steps from 0.3 to 0.5, so the pieces do not all have the
            // same transform scale.
            o.transform().SetLocalScale({0.4f, 0.3f + 0.05f * (i % 5), 0.4f});
            o.AddComponent<wb::MeshFilter>().SetSharedMesh(i % 3 == 0 ? cylinder : box);
            auto& r = o.AddComponent<wb::MeshRenderer>();
            r.SetSharedMaterial(materials[static_cast<std::size_t>(i) % materials.size()]);
            // The palette's alpha is already 1, so this write changes no colour. It is there for
            // the object's own copy of the material, which ends the sharing.
            if (ownMaterials) r.material()->color.a = 1.0f;
        }
        world.Tick(1.0f / 64);  // uploads
        // Waits for the first frame, so that its work does not run on into the first timed one.
        renderer->Finish();
        return renderer->canDraw();
    }
};

// These are the figures of the last frame, not sums over the run; the scene stands still between
// frames.
void Report(benchmark::State& state, const wb::RenderStats& s) {
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["culled"] = s.culled;
}

// CPU time to walk the scene and hand the draws to the driver.
void BM_SubmitFrame(benchmark::State& state) {
    BenchScene scene;
    std::string error;
    // The first argument is the sample count and the second turns on own materials, in the order
    // of the ArgNames below.
    if (!scene.Build(static_cast<int>(state.range(0)), state.range(1) != 0, error)) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        scene.renderer->RenderFrame(scene.world);
        state.PauseTiming();
        // Draining here, off the clock, also keeps a backlog of earlier frames from slowing the
        // next submission.
        scene.renderer->Finish();  // the rasteriser's work is not submission
        state.ResumeTiming();
    }
    Report(state, scene.renderer->lastFrameStats());
}
BENCHMARK(BM_SubmitFrame)
    ->ArgNames({"msaa", "own_materials"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

// A whole frame until the pixels are done.
void BM_FullFrame(benchmark::State& state) {
    BenchScene scene;
    std::string error;
    if (!scene.Build(static_cast<int>(state.range(0)), false, error)) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        scene.renderer->RenderFrame(scene.world);
        // Finish is inside the timed part here, unlike in BM_SubmitFrame, so the time includes the
        // drawing itself.
        scene.renderer->Finish();
    }
    Report(state, scene.renderer->lastFrameStats());
}
// Wall time is used because drawing on the GPU or on the rasteriser's own threads does not show in
// this thread's CPU time.
BENCHMARK(BM_FullFrame)->ArgNames({"msaa"})->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The world's whole frame (every stage) with rendering in it.
void BM_WorldTick(benchmark::State& state) {
    BenchScene scene;
    std::string error;
    // Four samples and shared materials match BM_FullFrame with argument 4, so the difference
    // between the two is roughly the world's other stages.
    if (!scene.Build(4, false, error)) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        scene.world.Tick(1.0f / 64);
        scene.renderer->Finish();
    }
    Report(state, scene.renderer->lastFrameStats());
}
BENCHMARK(BM_WorldTick)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
