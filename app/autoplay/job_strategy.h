#pragma once

namespace wb {

class Camera;
class JobBase;
class Pointer;

// How the autoplay bot plays one kind of job. A strategy acts only through
// the pointer, the same input path as the mouse or a finger, and reads the
// scene only to aim. Strategies are shared between jobs of their kind and
// keep no more than the finger they hold; Release forgets it.
class JobStrategy {
public:
    virtual ~JobStrategy() = default;

    // Whether this strategy knows how to play the job's kind.
    virtual bool Handles(const JobBase& job) const = 0;
    // Once a frame, before the world ticks: queues this frame's pointer
    // events for `job`, seen through `camera` (the one the game casts from).
    virtual void Step(const JobBase& job, const Camera& camera, Pointer& pointer) = 0;
    // Lifts a finger still down and forgets the job; the bot calls it when
    // the job changes or play stops.
    virtual void Release(Pointer& pointer) = 0;
};

}  // namespace wb
