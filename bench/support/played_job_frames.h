#pragma once

// Times the frames of one job as a player meets it: a new player's game runs
// headless from the lobby with the autoplay bot playing every level through
// the pointer until the job is being played; then each frame is timed while
// it is. The frame in which `playing` turns true is timed too, so the frame
// that starts the job counts, and so does the one in which it ends.
//
// Reports the median frame as the iteration time, with the counters
// `frames`, `p90_ms`, `p99_ms` and `peak_ms`. The percentiles are
// nearest-rank over the timed frames: the smallest frame time that at least
// that share of the frames does not exceed (so `p99_ms` of fewer than 100
// frames is the peak).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <vector>

#include "app/autoplay/autoplay_bot.h"
#include "engine/core/world.h"

namespace wb::bench {

struct PlayedJobFrames {
    AutoplayOptions play;
    bool draw = false;  // the offscreen renderer draws every frame
    // Gives up (a benchmark error) when the job is not played by then.
    int maxFramesToJob = 64 * 60;
    std::size_t maxFramesTimed = std::numeric_limits<std::size_t>::max();
    // True while a job of the timed kind is being played.
    std::function<bool(const World&)> playing;
    const char* notStarted = "no job of the kind started";
};

void TimePlayedJobFrames(benchmark::State& state, const PlayedJobFrames& bench);

// Nearest-rank percentile of sorted values: the value at rank
// ceil(share * n), counted from one. Zero for no values.
double NearestRank(const std::vector<double>& sorted, double share);

// True when some job of the kind has started and `stillPlayed` holds for it.
template <class Job, class StillPlayed>
bool AnyJobPlayed(const World& world, StillPlayed stillPlayed) {
    for (const Job* job : world.FindComponents<Job>())
        if (job->JobStarted() && stillPlayed(*job)) return true;
    return false;
}

// True from the frame a job of the kind starts (its tool usable) until its
// stage begins to finish it, after it reported its end: the whole job as the
// player plays it.
template <class Job>
bool AnyJobStarted(const World& world) {
    return AnyJobPlayed<Job>(world, [](const Job&) { return true; });
}

}  // namespace wb::bench
