#pragma once

#include <cstdint>
#include <vector>

#include "app/autoplay/job_strategy.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/jobs/shaping/woodturning/woodturning_chisel_type.h"

namespace wb {

class JobWoodTurning;
class Mesh;
class PfToolWoodturningChisel;
class PfWoodturningChisel;

// Plays a woodturning job through the pointer. From the guide's profile it
// plans chisel moves in the working plane: each flat of the guide is turned
// with the square chisel (in, along the bar, out), and each V groove is
// plunged with the pointed one, switching chisels through the menu. Every
// frame it drags the finger so that the direction the game maps the drag to
// (the camera's right and up in the plane) moves the chisel towards the next
// point. When the plan is done, or the turned bar's vertex-loop area is within
// 30 % of the guide's (the score the job will give is then 1), it lifts the
// finger and taps the finish button.
//
// Aimed to cut the bar away instead, it sweeps the square chisel along the
// whole bar as deep as the lathe lets it, plunges slowly into the slice
// left at the far end and taps the finish button as soon as the bar is
// gone: the one way to fail a level, for a run that must show the fail
// screen. On a lathe that keeps wood around the axis it ends like a poor
// turning.
class WoodturningStrategy final : public JobStrategy {
public:
    using ChiselType = DescriptorElement::WoodturningChiselType;
    enum class Aim { TheGuide, CutAway };

    explicit WoodturningStrategy(Aim aim = Aim::TheGuide) : _aim(aim) {}

    // A point the chisel's position is steered to (world x and z; y is the bar's).
    struct Waypoint {
        ChiselType chisel = ChiselType::Chisel1;
        vec2 xz{0.0f};
    };

    bool Handles(const JobBase& job) const override;
    void Step(const JobBase& job, const Camera& camera, Pointer& pointer) override;
    void Release(Pointer& pointer) override;

    // The plan for a job: the chisel positions to visit in order.
    static std::vector<Waypoint> Plan(const JobWoodTurning& job);
    // The plan that takes the whole bar off: in at one end, along to the
    // other as deep as the lathe lets it, out, and into the slice left there.
    static std::vector<Waypoint> CutAwayPlan(const JobWoodTurning& job);
    // The screen direction (unit) whose mapped move in the working plane is
    // along `wanted` (world x, z), for a camera with these right and up axes.
    static vec2 DragDirectionFor(vec2 wanted, const vec3& cameraRight, const vec3& cameraUp);
    // Whether the bar's vertex-loop area is within 30 % of the guide's.
    static bool CloseEnough(const Mesh& guide, const Mesh& turned);

    bool fingerDown() const { return _down; }
    std::size_t waypointIndex() const { return _next; }
    // Whether the bar was within 30 % of the guide when the finish was tapped.
    bool finishedClose() const { return _finishedClose; }

private:
    void _Lift(Pointer& pointer);
    bool _Tap(Pointer& pointer, vec2 at);
    void _Steer(PfToolWoodturningChisel& tool, PfWoodturningChisel& chisel, const Camera& camera,
                Pointer& pointer);

    Aim _aim;
    Ref<const JobBase> _job;
    std::vector<Waypoint> _plan;
    std::size_t _next = 0;
    bool _down = false;
    vec2 _finger{0.0f};
    std::int32_t _wait = 0;
    std::int32_t _stuckFrames = 0;
    bool _finishedClose = false;
};

}  // namespace wb
