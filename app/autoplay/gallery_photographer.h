#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/woodturning_strategy.h"
#include "engine/core/ref.h"
#include "engine/render/rgba_image.h"

namespace wb {

class JobBase;
class JobStrategy;
class World;

// Takes the gallery's pictures while the bot plays: one per job kind, the
// first time a job of that kind is played, and the lobby, the success and
// the fail screen ("<stem>.png" in one folder).
//
// A job's picture shows it about halfway through (45 % of the time it is in
// play), whatever its length: while it is played, frames are kept at an
// interval that doubles whenever too many are kept, and the one nearest that
// moment is written once the job is over.
//
// For the fail screen it plays the first woodturning job to lose: the lathe
// is let reach its axis and the bot cuts the bar away. That attempt gives no
// woodturning picture; the retry does.
class GalleryPhotographer {
public:
    // The frame just drawn, row 0 at the bottom; empty when nothing is drawn.
    using FrameSource = std::function<RgbaImage()>;

    GalleryPhotographer(std::filesystem::path folder, FrameSource frame);

    // The bot's moments: "lobby", "success", "fail"; others are ignored.
    void OnSnapshot(const std::string& what);
    // After every frame: follows the job in play.
    void Step(const World& world);
    // The strategy the bot is to play `job` with instead of its own, or
    // nullptr for its own.
    JobStrategy* StrategyFor(JobBase& job);
    // Writes the picture of the job followed, if any: the run ends.
    void Finish();

    // Every picture of the gallery, in its order: the kinds, then the screens.
    static std::vector<std::string> Stems();
    bool Complete() const { return Missing().empty(); }
    // Stems not written yet, in the gallery's order.
    std::vector<std::string> Missing() const;
    const std::vector<std::filesystem::path>& written() const { return _written; }
    // Pictures that could not be written, one line each.
    const std::vector<std::string>& problems() const { return _problems; }

private:
    struct Sample {
        int frame = 0;
        RgbaImage image;
    };

    void _Write(const std::string& stem, const RgbaImage& image);
    void _Follow(JobBase* job);
    void _EndFollowing();

    std::filesystem::path _folder;
    FrameSource _frame;
    std::set<std::string> _done;
    std::vector<std::filesystem::path> _written;
    std::vector<std::string> _problems;

    // The job followed for its picture.
    bool _following = false;
    Ref<JobBase> _job;
    std::string _stem;
    int _frames = 0;
    int _interval = 1;
    std::vector<Sample> _samples;

    // The attempt made to fail.
    WoodturningStrategy _cutAway{WoodturningStrategy::Aim::CutAway};
    bool _failTried = false;
    Ref<JobBase> _failingJob;
};

}  // namespace wb
