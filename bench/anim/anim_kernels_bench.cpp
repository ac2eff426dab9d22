// Per-call cost of the kernels the tween runner, animator, path component and
// camera rig evaluate every frame, and of the closest-point query the sew
// deformer runs once per mesh vertex.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/animation_curve.h"
#include "engine/camera/orbit_rig.h"
#include "engine/path/spline_path.h"
#include "engine/tween/easing.h"

namespace wb {
namespace {

// The easing comes in as an int argument and is cast back to Ease. Time runs from 0 past 1 in
// steps of 0.001, so a thousand or so inputs average out the branches an easing takes along its
// range.
void BM_EaseEvaluate(benchmark::State& state) {
    const auto ease = static_cast<Ease>(state.range(0));
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Evaluate(ease, t));
        t += 0.001f;
        if (t > 1) t = 0;
    }
    state.SetLabel(std::string(EaseName(ease)));
}
BENCHMARK(BM_EaseEvaluate)
    ->Arg(static_cast<int>(Ease::OutQuad))
    ->Arg(static_cast<int>(Ease::InOutElastic))
    ->Arg(static_cast<int>(Ease::OutBounce));

void BM_CurveEvaluate(benchmark::State& state) {
    AnimationCurve curve;
    const int keys = static_cast<int>(state.range(0));
    // Keys sit at whole seconds from 0 to keys - 1, with sine values, so neighbouring spans differ
    // in slope.
    for (int i = 0; i < keys; ++i) curve.AddKey(static_cast<float>(i), std::sin(static_cast<float>(i)));
    curve.SetWrapModes(WrapMode::PingPong, WrapMode::PingPong);
    float t = -3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t += 0.0137f;
        // The sweep starts before the first key and ends well after the last, so both wrap modes
        // are timed too: with 3 keys the curve covers 0 to 2 while t runs from -3 to about 9.
        if (t > 3.0f * keys) t = -3;
    }
}
BENCHMARK(BM_CurveEvaluate)->Arg(3)->Arg(32);

SplinePath Wiggle(int points) {
    std::vector<vec3> p;
    for (int i = 0; i < points; ++i) {
        const float a = static_cast<float>(i);
        p.push_back({a, std::sin(a * 0.7f), std::cos(a * 0.4f) * 2});
    }
    return SplinePath(p);
}

void BM_PathBuild(benchmark::State& state) {
    std::vector<vec3> p;
    for (int i = 0; i < state.range(0); ++i) p.push_back({float(i), std::sin(float(i)), 0});
    // A new path is built from the same points in every pass; reading its length gives a result
    // the optimizer must keep.
    for (auto _ : state) benchmark::DoNotOptimize(SplinePath(p).length());
}
BENCHMARK(BM_PathBuild)->Arg(8)->Arg(64);

void BM_PathFrameAt(benchmark::State& state) {
    const SplinePath path = Wiggle(static_cast<int>(state.range(0)));
    float s = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.FrameAt(s));
        s += 0.00137f;
        if (s > 1) s = 0;
    }
}
BENCHMARK(BM_PathFrameAt)->Arg(8)->Arg(64);

void BM_PathClosestPosition(benchmark::State& state) {
    const SplinePath path = Wiggle(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        // The query point moves beside the path, not on it. With 8 points the path ends at x = 7
        // while x runs to about 8, so queries past the end count as well.
        benchmark::DoNotOptimize(path.ClosestPosition({x, 0.5f, 1}));
        x += 0.0371f;
        if (x > static_cast<float>(state.range(0))) x = 0;
    }
}
BENCHMARK(BM_PathClosestPosition)->Arg(8)->Arg(64);

void BM_FreeLookPose(benchmark::State& state) {
    FreeLookRig rig;
    const quat node = glm::angleAxis(0.3f, vec3(0, 1, 0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(EvaluateFreeLook(rig, vec3(0, 2, 0), node));
        rig.xAxis += 0.5f;
        // Both axes move between passes, so the rig is not evaluated twice running on the same
        // input.
        rig.yAxis = rig.yAxis > 1 ? 0 : rig.yAxis + 0.01f;
    }
}
BENCHMARK(BM_FreeLookPose);

}  // namespace
}  // namespace wb
