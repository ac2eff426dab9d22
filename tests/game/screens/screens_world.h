#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/ads/main_thread_dispatcher.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frame/game_state.h"
#include "game/services/ad_manager.h"
#include "game/ui/screens/controller_ui.h"
#include "game/ui/screens/screen_components.h"
#include "game/ui/screens/screen_controller.h"
#include "game/ui/ui_placement.h"
#include "tests/game/ui/ui_world.h"
#include "tests/support/quick_ad_options.h"

namespace wb::test {

// A test double of the play-scene controller: it counts what the screens
// ask of it and hands them the screen switcher on its object.
class CountingController final : public Component, public ScreenController {
    WB_COMPONENT(CountingController)

    void OnButtonPlay() override { ++play; }
    void OnButtonRetry() override { ++retry; }
    void OnButtonSkip() override { ++skip; }
    void OnButtonNextLevel() override { ++next; }
    void OnButtonMainMenu() override { ++mainMenu; }
    void OnButtonSettingFromPlay() override { ++setting; }
    ControllerUI* UI() const override { return gameObject().GetComponent<ControllerUI>(); }

    int play = 0, retry = 0, skip = 0, next = 0, mainMenu = 0, setting = 0;

protected:
    void OnCreate() override {
        if (ControllerUI* ui = UI()) ui->SetController(this);
    }
};

// Interstitials close after 16 frames here, so a payment path ends soon.
inline SimulatedAdOptions ScreenAdOptions() {
    SimulatedAdOptions o = QuickAdOptions();
    o.interstitialSeconds = 0.25;
    return o;
}

// The play scene's interface as the play helper lays it out (the shipped
// screen templates under one canvas, the controller object with the screen
// switcher and a counting controller) on the headless presentation world,
// optionally with the ad service on the manager host.
struct ScreensWorld : UiWorld {
    enum class WithAds { No, Yes };

    std::shared_ptr<SimulatedAdNetwork> network = std::make_shared<SimulatedAdNetwork>(ScreenAdOptions());
    ADManager* ads = nullptr;
    GameObject* root = nullptr;
    GameObject* canvas = nullptr;
    ControllerUI* screens = nullptr;  // the switcher (UiWorld::ui is the interface)
    CountingController* controller = nullptr;
    std::int32_t startCoins = 0;
    std::vector<std::string> warnings;

    static constexpr std::string_view kScreens[] = {
        "UIMain",           "UIPlaying",         "UICountDown",  "UIPlayResultSuccess",
        "UIPlayResultFail", "UIPlayResultBonus", "UIMessageBox", "UICollectGiftResult"};

    explicit ScreensWorld(WithAds withAds = WithAds::Yes) {
        // Unbound handler names and content problems are warnings.
        world.log().AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) warnings.emplace_back(text);
        });
        RegisterScreenComponents(world.components());
        world.components().Add<CountingController>();
        if (withAds == WithAds::Yes && host) {
            world.AddService<Ads>(network);
            host->AddComponent<MainThreadDispatcher>();
            ads = &host->AddComponent<ADManager>();
            if (auto* managers = host->GetComponent<Managers>()) managers->SetAD(ads);
            ads->Initialize();
        }
        GameState::CollectedCoins = 0;
        GameState::RewardVideoOnShowing = false;
        Write("Prefabs/Test/PlayScreens", PlayScreensJson());
        Tick();  // the host's services start
        root = library.Instantiate("Prefabs/Test/PlayScreens");
        if (!root) ADD_FAILURE() << "the play screens did not load:\n" << problems();
        if (root) {
            canvas = root->FindChild("Canvas");
            if (GameObject* c = root->FindChild("Controller")) {
                screens = c->GetComponent<ControllerUI>();
                controller = c->GetComponent<CountingController>();
            }
        }
        Tick();
        startCoins = archive ? archive->Items().coins : 0;
    }
    ~ScreensWorld() {
        GameState::CollectedCoins = 0;
        GameState::RewardVideoOnShowing = false;
        world.SetTimeScale(1);
    }

    static std::string PlayScreensJson() {
        std::string screens, refs;
        for (std::string_view name : kScreens) {
            const std::string n(name);
            screens += R"({"template": "Prefabs/Screens/)" + n + R"(", "name": ")" + n + R"("},)";
        }
        const std::pair<const char*, const char*> fields[] = {
            {"_uiMain", "UIMain"},
            {"_uiPlaying", "UIPlaying"},
            {"_uiCountdown", "UICountDown"},
            {"_uiPlayResultSuccess", "UIPlayResultSuccess"},
            {"_uiPlayResultFail", "UIPlayResultFail"},
            {"_uiPlayResultBonus", "UIPlayResultBonus"},
            {"_uiMessageBox", "UIMessageBox"},
            {"_uiCollectGiftResult", "UICollectGiftResult"}};
        for (const auto& [field, name] : fields)
            refs += std::string(refs.empty() ? "" : ", ") + "\"" + field + R"(": {"object": "Canvas/)" +
                    name + "\"}";
        return R"({"name": "PlayScreens", "children": [
            {"name": "Controller", "components": [
                {"type": "ControllerUI", "settings": {)" +
               refs + R"(}},
                {"type": "CountingController"}]},
            {"name": "Canvas", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
             "children": [)" +
               screens + R"({"template": "Prefabs/Screens/PfUISetting", "name": "PfUISetting"}]}]})";
    }

    // Every error and warning logged, one a line.
    std::string problems() const {
        std::string all;
        for (const auto& list : {errors, warnings})
            for (const std::string& line : list) all += line + "\n";
        return all;
    }

    GameObject* Find(std::string_view path) const { return canvas ? canvas->FindChild(path) : nullptr; }
    template <class T>
    T* Get(std::string_view path) const {
        GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::string TextAt(std::string_view path) const {
        const Text* t = Get<Text>(path);
        return t ? t->text() : std::string("<missing " + std::string(path) + ">");
    }
    bool Shown(std::string_view path) const {
        const GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    std::int32_t coins() const { return archive ? archive->Items().coins : 0; }

    // A finger on the object's pivot: pressed and released over the next two frames.
    void TapOn(std::string_view path) {
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        Tap(ScreenPointOf(*o));
        Tick(2);
    }
    // Ticks up to `seconds` of scaled time until the predicate holds; the
    // scaled time it took, or -1.
    double SecondsUntil(const std::function<bool()>& done, double seconds = 20) {
        const double start = now();
        const int frames = TickUntil(done, Frames(seconds));
        (void)frames;
        return done() ? now() - start : -1;
    }
};

}  // namespace wb::test
