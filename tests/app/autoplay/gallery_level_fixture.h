#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/autoplay/gallery_photographer.h"
#include "app/autoplay/job_strategies.h"
#include "app/autoplay/job_strategy.h"
#include "engine/render/rgba_image.h"
#include "game/jobs/framework/job_base.h"
#include "tests/game/levels/shipped_level_fixture.h"

namespace wb::test {

// A shipped level played the way the gallery's bot plays it: the
// photographer's strategy where it has one, the bot's own otherwise, and the
// photographer looking at every frame. The frames it is shown are 2 x 1
// pictures that carry the frame's number, so a test can tell which frame a
// picture shows.
class GalleryLevelTest : public ShippedLevelTest {
protected:
    // The first shipped level holding a job of this component type; "" when none does.
    std::string FirstShippedLevelWith(std::string_view jobType) {
        for (int n = 1; env.library.Exists("Levels/Level" + std::to_string(n)); ++n) {
            const std::string path = "Levels/Level" + std::to_string(n);
            const GameObject* root = env.library.Load(path);
            if (!root) continue;
            for (const JobBase* job : root->GetComponentsInChildren<JobBase>(true))
                if (job->typeName() == jobType) return path;
        }
        return {};
    }

    static RgbaImage FrameNumbered(int frame) {
        RgbaImage image{2, 1, {}};
        image.pixels = {static_cast<std::uint8_t>(frame & 255),
                        static_cast<std::uint8_t>((frame >> 8) & 255),
                        0,
                        255,
                        0,
                        0,
                        0,
                        255};
        return image;
    }
    static int NumberOf(const RgbaImage& image) {
        return image.pixels.size() < 2 ? -1 : image.pixels[0] | image.pixels[1] << 8;
    }

    GalleryPhotographer::FrameSource Frames() {
        return [this] { return FrameNumbered(frame); };
    }

    // Plays the installed level until the controller hears of its end or
    // `seconds` of game time have passed, each job with the strategy
    // `choose` gives (the bot's own when it gives none); afterFrame runs
    // after every frame. onJob sees each job in the frame it becomes
    // playable and onJobOver the frame none is, with the frame's number.
    void Play(LevelMap& map, double seconds, const std::function<JobStrategy*(JobBase&)>& choose,
              const std::function<void()>& afterFrame) {
        env.Tick();
        map.PrepareLevel();
        map.StartLevel();
        JobStrategy* strategy = nullptr;
        const JobBase* current = nullptr;
        while (env.Now() < seconds && controller->successes + controller->failures == 0) {
            JobBase* job = PlayableJob(map);
            if (job != current) {
                if (strategy) strategy->Release(env.pointer);
                strategy = job && choose ? choose(*job) : nullptr;
                if (job && !strategy) strategy = StrategyFor(*job);
                current = job;
                if (job && onJob) onJob(*job, frame);
                if (!job && onJobOver) onJobOver(frame);
            }
            if (job && strategy) strategy->Step(*job, *camera, env.pointer);
            env.Tick();
            ++frame;
            if (afterFrame) afterFrame();
        }
        if (strategy) strategy->Release(env.pointer);
    }
    void PlayForTheGallery(LevelMap& map, GalleryPhotographer& photographer, double seconds) {
        Play(
            map, seconds, [&photographer](JobBase& job) { return photographer.StrategyFor(job); },
            [&] { photographer.Step(env.world); });
    }

    int frame = 0;
    std::function<void(const JobBase&, int frame)> onJob;
    std::function<void(int frame)> onJobOver;
};

}  // namespace wb::test
