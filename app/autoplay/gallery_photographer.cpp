#include "app/autoplay/gallery_photographer.h"

#include <cmath>
#include <cstdlib>

#include "app/autoplay/compact_png.h"
#include "app/autoplay/gallery_failure.h"
#include "app/autoplay/gallery_kinds.h"
#include "app/autoplay/job_strategies.h"
#include "engine/core/world.h"
#include "game/flow/level_map.h"
#include "game/jobs/framework/job_base.h"
#include "game/jobs/shaping/woodturning/job_wood_turning.h"

namespace wb {
namespace {

// The moment a job's picture shows, as a share of the time it is in play.
constexpr float kMoment = 0.45f;
// Frames kept per job at most (at 720 x 1280 about 3.7 MB each).
constexpr std::size_t kMaxSamples = 24;
// The first interval between kept frames.
constexpr int kFirstInterval = 4;

const char* const kScreens[] = {"lobby", "success", "fail", "bonus"};

}  // namespace

GalleryPhotographer::GalleryPhotographer(std::filesystem::path folder, FrameSource frame)
    : _folder(std::move(folder)), _frame(std::move(frame)) {}

std::vector<std::string> GalleryPhotographer::Stems() {
    std::vector<std::string> stems;
    for (const GalleryKind& kind : GalleryKinds()) stems.emplace_back(kind.stem);
    for (const char* screen : kScreens) stems.emplace_back(screen);
    return stems;
}

std::vector<std::string> GalleryPhotographer::Missing() const {
    std::vector<std::string> missing;
    for (std::string& stem : Stems())
        if (!_done.count(stem)) missing.push_back(std::move(stem));
    return missing;
}

void GalleryPhotographer::OnSnapshot(const std::string& what) {
    for (const char* screen : kScreens)
        if (what == screen && !_done.count(what)) _Write(what, _frame ? _frame() : RgbaImage{});
}

JobStrategy* GalleryPhotographer::StrategyFor(JobBase& job) {
    if (_failingJob && _failingJob.get() == &job) return &_cutAway;
    auto* turning = dynamic_cast<JobWoodTurning*>(&job);
    if (!turning || _failTried || _done.count("fail")) return nullptr;
    _failTried = true;
    _failingJob = Ref<JobBase>(&job);
    // Seen in play already: its frames are of no use now.
    if (_following && _job.get() == &job) {
        _following = false;
        _samples.clear();
    }
    LetTheChiselsReachTheAxis(*turning);
    return &_cutAway;
}

void GalleryPhotographer::Step(const World& world) {
    const LevelMap* level = world.FindComponent<LevelMap>();
    JobBase* job = level ? PlayableJob(*level) : nullptr;
    // A job destroyed with its scene ends as surely as one finished.
    if (_following && (!_job || _job.get() != job)) _EndFollowing();
    if (!_following && job && job != _job.get()) _Follow(job);
    if (!_following) return;
    if (_frames % _interval == 0) {
        RgbaImage image = _frame ? _frame() : RgbaImage{};
        if (!image.empty()) _samples.push_back({_frames, std::move(image)});
        if (_samples.size() > kMaxSamples) {
            // Every other one goes: the rest are twice as far apart.
            std::vector<Sample> kept;
            for (Sample& sample : _samples)
                if ((sample.frame / _interval) % 2 == 0) kept.push_back(std::move(sample));
            _samples = std::move(kept);
            _interval *= 2;
        }
    }
    ++_frames;
}

void GalleryPhotographer::Finish() {
    if (_following) _EndFollowing();
}

void GalleryPhotographer::_Follow(JobBase* job) {
    // Remembered even when not followed, so it is looked at once.
    _job = Ref<JobBase>(job);
    _stem = GalleryStemOf(*job);
    const bool failing = _failingJob && _failingJob.get() == job;
    _following = !_stem.empty() && !_done.count(_stem) && !failing;
    _frames = 0;
    _interval = kFirstInterval;
    _samples.clear();
}

void GalleryPhotographer::_EndFollowing() {
    _following = false;
    if (_samples.empty()) return;
    const float moment = kMoment * static_cast<float>(_frames);
    const Sample* best = &_samples.front();
    for (const Sample& sample : _samples)
        if (std::abs(static_cast<float>(sample.frame) - moment) <
            std::abs(static_cast<float>(best->frame) - moment))
            best = &sample;
    _Write(_stem, best->image);
    _samples.clear();
}

void GalleryPhotographer::_Write(const std::string& stem, const RgbaImage& image) {
    if (image.empty()) {
        _problems.push_back(stem + ": nothing was drawn");
        return;
    }
    const std::filesystem::path file = _folder / (stem + ".png");
    std::string error;
    if (!WriteCompactPng(file, image, &error)) {
        _problems.push_back(file.string() + ": " + error);
        return;
    }
    _done.insert(stem);
    _written.push_back(file);
}

}  // namespace wb
