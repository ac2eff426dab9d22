/*
 * Exercises interface widgets in a headless world: to-do row, settings panel, progress bar, finish
 * button, guide circle, level bar and slider. Pooled widgets come from the pool's Popup calls and
 * go back through its Return calls or, for the progress bar, through its own destroy call; the
 * others are built from JSON that must be written before it is instantiated. The tests drive a
 * widget through its public methods and read back colours, positions, clicks and the global game
 * state. Positions from LayoutLocalPosition can be read at once, whereas fades and smooth
 * following need a Tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/ui/pf_effect_progress_complete.h"
#include "game/ui/pf_ui_button_finish.h"
#include "game/ui/pf_ui_level_progress.h"
#include "game/ui/pf_ui_progress_complete.h"
#include "game/ui/pf_ui_setting.h"
#include "game/ui/pf_ui_slider.h"
#include "game/ui/pf_ui_target_circle.h"
#include "game/ui/pf_ui_to_do_list.h"
#include "game/ui/ui_placement.h"
#include "tests/game/ui/ui_world.h"

namespace wb::test {
namespace {

// ---- to-do row ------------------------------------------------------------------

// A job as the to-do row reads it, and a stage holding jobs.
class ListedJob final : public Component {
    WB_COMPONENT(ListedJob)
    bool listed = true;
    // A job that answers false gets no item in the row, and ItemOf gives null for it.
    bool IncludeInJobList() const { return listed; }
};

// Offers JobList, the one call the row needs from a stage, so no real stage has to be built.
struct ListedStage {
    std::vector<Ref<ListedJob>> jobs;
    const std::vector<Ref<ListedJob>>& JobList() const { return jobs; }
};

struct ToDoFixture : UiWorld {
    // This initialiser may use pool because the UiWorld base is fully constructed, with its host
    // instantiated, before the members of this struct.
    PfUIToDoList* list = pool->PopupUIToDoList(nullptr);

    ListedJob& Job(bool listed = true) {
        auto& job = world.CreateObject("Job").AddComponent<ListedJob>();
        job.listed = listed;
        return job;
    }
    // Asks the layout for the position instead of reading the transform, so the answer does not
    // depend on a frame having run.
    static float X(const UIToDoListItem& item) { return LayoutLocalPosition(item.gameObject()).x; }
};

TEST(ToDoListTest, ThreeListedJobsOfTwoStagesMakeACentredRowAtMinus190ZeroAnd190) {
    ToDoFixture f;
    ASSERT_NE(f.list, nullptr);
    ListedJob& a = f.Job();
    ListedJob& hidden = f.Job(false);
    ListedJob& b = f.Job();
    ListedJob& c = f.Job();
    ListedStage first{{&a, &hidden}}, second{{&b, &c}};
    // The null stage in the middle must be passed over without leaving a gap: a, b and c take the
    // items 0, 1 and 2.
    f.list->InitizlizeWith(std::vector<ListedStage*>{&first, nullptr, &second});
    f.Tick();

    const auto& items = f.list->items();
    // Three items are in use and a fourth must exist, so that the loop over the rest has at least
    // one hidden item to look at.
    ASSERT_GE(items.size(), 4u);
    // Items are 190 apart around the centre, so item i of n lies at (i - (n - 1) / 2) * 190. For
    // three that gives -190, 0 and 190; a single item lies at 0.
    const std::vector<float> xs = {-190, 0, 190};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(items[i]->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(ToDoFixture::X(*items[i]), xs[i]);
        EXPECT_FLOAT_EQ(items[i]->transform().localPosition().x, xs[i]) << "laid out";
        EXPECT_FALSE(items[i]->isChecked());
    }
    for (std::size_t i = 3; i < items.size(); ++i) EXPECT_FALSE(items[i]->gameObject().activeSelf());
    EXPECT_EQ(f.list->ItemOf(&a), items[0].get());
    EXPECT_EQ(f.list->ItemOf(&c), items[2].get());
    EXPECT_EQ(f.list->ItemOf(&hidden), nullptr);
}

TEST(ToDoListTest, AFinishedJobIsCheckedWhiteOnGreenAndAJobOutsideTheRowChangesNothing) {
    ToDoFixture f;
    ASSERT_NE(f.list, nullptr);
    ListedJob& a = f.Job();
    ListedJob& b = f.Job();
    ListedJob& stranger = f.Job();
    const std::vector<const Component*> jobs = {&a, &b};
    f.list->InitizlizeWithJobs(jobs);
    f.list->SetJobFinished(&b);
    // Neither a job without an item nor null may check anything, so the item of a must still be
    // unchecked below.
    f.list->SetJobFinished(&stranger);
    f.list->SetJobFinished(nullptr);
    const UIToDoListItem& done = *f.list->items()[1];
    const UIToDoListItem& todo = *f.list->items()[0];
    EXPECT_TRUE(done.isChecked());
    EXPECT_FALSE(todo.isChecked());
    EXPECT_EQ(done.JobIcon()->color(), Color::White());
    EXPECT_EQ(done.gameObject().FindChild("Box")->GetComponent<Image>()->color(), UIToDoListItem::kBoxDone);
    EXPECT_EQ(todo.JobIcon()->color(), UIToDoListItem::kIconToDo);
    EXPECT_EQ(todo.gameObject().FindChild("Box")->GetComponent<Image>()->color(), Color::White());

    // Given back, every item is hidden and unchecked; the same list comes out again.
    f.pool->ReturnUIToDoList(Ref<PfUIToDoList>(f.list));
    // The pool keeps the returned list alive, which is why its items can still be read through
    // f.list.
    for (const auto& item : f.list->items()) {
        EXPECT_FALSE(item->gameObject().activeSelf());
        EXPECT_FALSE(item->isChecked());
    }
    EXPECT_EQ(f.pool->PopupUIToDoList(nullptr), f.list);
}

TEST(ToDoListTest, MoreJobsThanItemsLeaveTheRowAsItWas) {
    ToDoFixture f;
    ASSERT_NE(f.list, nullptr);
    ListedJob& a = f.Job();
    f.list->InitizlizeWithJobs(std::vector<const Component*>{&a});
    std::vector<const Component*> many;
    // The <= makes one job more than there are items. Such a list is refused as a whole: the
    // earlier single job keeps its item at the centre, and the row is not filled as far as it
    // would go.
    for (std::size_t i = 0; i <= f.list->items().size(); ++i) many.push_back(&f.Job());
    f.list->InitizlizeWithJobs(many);
    EXPECT_TRUE(f.list->items()[0]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ToDoFixture::X(*f.list->items()[0]), 0);
    EXPECT_FALSE(f.list->items()[1]->gameObject().activeSelf());
    EXPECT_EQ(f.list->ItemOf(&a), f.list->items()[0].get());
}

// ---- settings panel ------------------------------------------------------------------

constexpr const char* kSettingPanel = R"({
  "name": "Settings", "layer": 5, "active": false,
  "components": [
    {"type": "RectTransform", "settings": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}},
    {"type": "Canvas", "settings": {"_sortOrder": 30}},
    {"type": "PfUISetting", "settings": {"_sliderSFX": {"object": "Sound"}, "_sliderVibration": {"object": "Vibration"}}}
  ],
  "children": [
    {"name": "Sound", "layer": 5, "components": [
      {"type": "RectTransform", "settings": {"_sizeDelta": [200, 80]}},
      {"type": "Image"},
      {"type": "Slider", "settings": {"_wholeNumbers": true, "_value": 1,
        "_onValueChanged": [{"target": {"object": "."}, "method": "_OnToggleSFX"}]}}
    ]},
    {"name": "Vibration", "layer": 5, "components": [
      {"type": "RectTransform", "settings": {"_anchoredPosition": [0, -200], "_sizeDelta": [200, 80]}},
      {"type": "Image"},
      {"type": "Slider", "settings": {"_wholeNumbers": true, "_value": 1,
        "_onValueChanged": [{"target": {"object": "."}, "method": "_OnToggleVibration"}]}}
    ]},
    {"name": "Exit", "layer": 5, "components": [
      {"type": "RectTransform", "settings": {"_anchoredPosition": [0, -400], "_sizeDelta": [200, 120]}},
      {"type": "Image"},
      {"type": "Button", "settings": {"_onClick": [{"target": {"object": "."}, "method": "_OnButtonExit"}]}}
    ]}
  ]
})";

// Counts scaled time, as a job's timers do.
class ScaledTimer final : public Component {
    WB_COMPONENT(ScaledTimer)
    float elapsed = 0;

protected:
    // deltaTime is zero while the time scale is zero, so elapsed stands still during a pause.
    void OnUpdate() override { elapsed += world().time().deltaTime; }
};

// Builds the panel from a template that starts inactive, so that each test decides when it is
// shown and the pause begins.
struct SettingFixture : UiWorld {
    GameObject* root = nullptr;
    PfUISetting* panel = nullptr;
    Slider* soundSwitch = nullptr;
    Slider* vibrationSwitch = nullptr;
    ScaledTimer* timer = nullptr;
    int exits = 0;

    SettingFixture() {
        Write("Prefabs/Test/Settings", kSettingPanel);
        root = library.Instantiate("Prefabs/Test/Settings");
        // On failure panel stays null, and the tests assert on it before they use the other
        // members.
        if (!root) return;
        panel = root->GetComponent<PfUISetting>();
        soundSwitch = root->FindChild("Sound")->GetComponent<Slider>();
        vibrationSwitch = root->FindChild("Vibration")->GetComponent<Slider>();
        // Plays the part of the panel's owner, which hides it once the exit is reported. The count
        // tells an exit through the button from a panel that was merely hidden or destroyed.
        panel->OnSettingExit = [this] {
            ++exits;
            root->SetActive(false);
        };
        timer = &world.CreateObject("Job").AddComponent<ScaledTimer>();
        // The world starts in Prepare, so Playing is set here to give the panel a state that it
        // can pause and later restore.
        GameState::SetGameState(GameState::State::Playing);
    }
};

TEST(SettingPanelTest, ShowingItDuringPlayPausesAndFreezesScaledTimeAndExitingRestoresBoth) {
    SettingFixture f;
    ASSERT_NE(f.panel, nullptr);
    // Both switches have the value 1 in the template. With vibration turned off in the options,
    // the values 1 and 0 found below show that the panel loads them from there.
    f.archive->Option().SetVibration(false);
    f.Tick(4);
    const float before = f.timer->elapsed;

    f.root->SetActive(true);
    EXPECT_EQ(GameState::gameState(), GameState::State::Pause);
    EXPECT_FLOAT_EQ(f.world.time().timeScale, 1) << "the opening frame still runs";
    // The scale drops to zero only during this frame, so the timer still gains a step of 1/64 s.
    // The value read after it is the one that must hold for the next 30 frames.
    f.Tick();
    EXPECT_FLOAT_EQ(f.world.time().timeScale, 0);
    EXPECT_FLOAT_EQ(f.soundSwitch->value(), 1);
    EXPECT_FLOAT_EQ(f.vibrationSwitch->value(), 0);
    const float frozen = f.timer->elapsed;
    EXPECT_GT(frozen, before);
    f.Tick(30);
    EXPECT_FLOAT_EQ(f.timer->elapsed, frozen);
    EXPECT_EQ(f.clicks(), 0u) << "setting the switches from the options is silent";

    // Press reaches the button without a pointer or a Tick, so the scale, the state and the click
    // are all checked before another frame runs.
    f.root->FindChild("Exit")->GetComponent<Button>()->Press();
    EXPECT_EQ(f.exits, 1);
    EXPECT_FLOAT_EQ(f.world.time().timeScale, 1);
    EXPECT_EQ(GameState::gameState(), GameState::State::Playing);
    EXPECT_EQ(f.clicks(), 1u);
    f.Tick();
    EXPECT_GT(f.timer->elapsed, frozen);
}

TEST(SettingPanelTest, HidingOrDestroyingItWithoutItsExitStillLetsTheGameRun) {
    for (const bool destroy : {false, true}) {
        SettingFixture f;
        ASSERT_NE(f.panel, nullptr);
        f.root->SetActive(true);
        f.Tick();
        ASSERT_FLOAT_EQ(f.world.time().timeScale, 0);
        // Both ways bypass OnSettingExit, hence the zero exits below. Once the root is destroyed,
        // the panel and switches must not be used any more, whereas the timer sits on an object of
        // its own.
        if (destroy)
            f.world.Destroy(*f.root);
        else
            f.root->SetActive(false);
        f.Tick();
        EXPECT_FLOAT_EQ(f.world.time().timeScale, 1) << (destroy ? "destroyed" : "hidden");
        EXPECT_EQ(GameState::gameState(), GameState::State::Playing);
        EXPECT_EQ(f.exits, 0);
        const float before = f.timer->elapsed;
        f.Tick();
        EXPECT_GT(f.timer->elapsed, before);
    }
}

TEST(SettingPanelTest, SwitchingTheSoundOffIsSavedAndSilentAndSwitchingItOnClicksOnce) {
    SettingFixture f;
    ASSERT_NE(f.panel, nullptr);
    f.root->SetActive(true);
    f.Tick();
    // The click follows the new setting: switching off leaves nothing to hear, while switching on
    // is heard once.
    f.soundSwitch->SetValue(0);
    EXPECT_FALSE(f.archive->Option().Sfx());
    EXPECT_EQ(f.clicks(), 0u);
    f.soundSwitch->SetValue(1);
    EXPECT_TRUE(f.archive->Option().Sfx());
    EXPECT_EQ(f.clicks(), 1u);

    f.vibrationSwitch->SetValue(0);
    EXPECT_FALSE(f.archive->Option().Vibration());
    EXPECT_EQ(f.clicks(), 2u) << "the vibration switch clicks either way while the sound is on";
}

// ---- progress bar -----------------------------------------------------------------

TEST(ProgressCompleteTest, FinishingWithTheEffectShowsItAtTheBarAndFreesTheBarInTheSameFrame) {
    UiWorld f;
    auto* bar = f.pool->PopupUIProgressComplete(nullptr);
    ASSERT_NE(bar, nullptr);
    f.Tick();
    // Progress is held between 0 and 1, so 1.7 becomes 1 and -1 becomes 0. The 0.4 set afterwards
    // leaves the bar with a value that giving it back has to clear.
    bar->SetProgressPosition(1.7f);
    EXPECT_FLOAT_EQ(bar->progress(), 1);
    bar->SetProgressPosition(-1);
    EXPECT_FLOAT_EQ(bar->progress(), 0);
    bar->SetProgressPosition(0.4f);
    // Noted before the bar is given back, because the effect has to appear at the place where the
    // bar was.
    const vec2 barPoint = ScreenPointOf(*bar->gameObject().FindChild("Pivot"));

    bar->DestroyProgressComplete(true);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_TRUE(f.pool->IsPooled(bar->gameObject()));
    EXPECT_FLOAT_EQ(bar->progress(), 0);
    auto effects = f.world.FindComponents<PfEffectProgressComplete>();
    ASSERT_EQ(effects.size(), 1u);
    const vec3 onScreen = f.camera->WorldToScreenPoint(effects[0]->transform().position());
    EXPECT_NEAR(onScreen.x, barPoint.x, 0.5f);
    EXPECT_NEAR(onScreen.y, barPoint.y, 0.5f);
    // WorldToScreenPoint gives the depth in z, so this compares the distance in front of the
    // camera.
    EXPECT_NEAR(onScreen.z, effects[0]->distanceFromCamera(), 1e-3f);
    // No frame has run since the effect was made, so it may have no particles yet; a system that
    // is playing is accepted too.
    EXPECT_GT(effects[0]->particle()->particleCount() + (effects[0]->particle()->isPlaying() ? 1 : 0), 0);

    // The same bar comes back, shown and empty.
    auto* again = f.pool->PopupUIProgressComplete(nullptr);
    EXPECT_EQ(again, bar);
    EXPECT_TRUE(again->isShown());
    // The first effect is still in the world because no frame has passed, so a count of one means
    // that this call added none.
    again->DestroyProgressComplete(false);
    EXPECT_EQ(f.world.FindComponents<PfEffectProgressComplete>().size(), 1u) << "no second effect";
}

TEST(ProgressCompleteTest, HidingFadesTheBarOutOverTheTimeAndShowingBringsItBackAtOnce) {
    UiWorld f;
    auto* bar = f.pool->PopupUIProgressComplete(nullptr);
    ASSERT_NE(bar, nullptr);
    Image* back = bar->gameObject().FindChild("Pivot/Back")->GetComponent<Image>();
    const Color original = back->color();
    bar->HideProgressComplete(0.5f);
    // These are 16 of the fade's 32 frames: the alpha lies between the original and zero, and the
    // bar counts as shown until the fade is over.
    f.Tick(UiWorld::Frames(0.25));
    EXPECT_TRUE(bar->isShown());
    EXPECT_LT(back->color().a, original.a);
    EXPECT_GT(back->color().a, 0);
    // With the extra frame 33 have run against the fade's 32, so a rounding difference at the very
    // end cannot matter.
    f.Tick(UiWorld::Frames(0.25) + 1);
    EXPECT_FALSE(bar->isShown());
    bar->ShowProgressComplete();
    EXPECT_TRUE(bar->isShown());
    // Showing must undo the faded alpha as well, or the bar would count as shown and yet be
    // invisible.
    EXPECT_EQ(back->color(), original);
    // A time of zero hides the bar within the call, with no Tick needed.
    bar->HideProgressComplete(0);
    EXPECT_FALSE(bar->isShown());
}

// ---- finish button ---------------------------------------------------------------------

TEST(ButtonFinishTest, DisabledItIsGreyAndDeafEnabledItHasItsColoursAndCallsBack) {
    UiWorld f;
    auto* finish = f.pool->PopupUIButtonFinish(nullptr);
    ASSERT_NE(finish, nullptr);
    Image* face = finish->gameObject().FindChild("Button/Face")->GetComponent<Image>();
    // Read before the button is disabled, since enabling it again must bring back exactly this
    // colour.
    const Color green = face->color();
    int clicks = 0;
    finish->OnButtonClicked = [&] { ++clicks; };

    finish->SetEnabled(false);
    EXPECT_FALSE(finish->GetEnabled());
    EXPECT_EQ(face->color(), Color(0.5f, 0.5f, 0.5f, 1));
    // The press goes straight to the button, so it is the disabled state and not a missed touch
    // that keeps the count at zero.
    finish->button()->Press();
    EXPECT_EQ(clicks, 0);

    finish->SetEnabled(true);
    EXPECT_TRUE(finish->GetEnabled());
    EXPECT_EQ(face->color(), green);
    finish->button()->Press();
    EXPECT_EQ(clicks, 1);

    // Back and out again: enabled, with no callback left over.
    finish->SetEnabled(false);
    f.pool->ReturnUIButtonFinish(Ref<PfUIButtonFinish>(finish));
    auto* again = f.pool->PopupUIButtonFinish(nullptr);
    ASSERT_EQ(again, finish);
    EXPECT_TRUE(again->GetEnabled());
    again->button()->Press();
    EXPECT_EQ(clicks, 1);
}

// ---- guide circle ----------------------------------------------------------------------

TEST(TargetCircleTest, TheCircleJumpsToTheFingerOrFollowsItSmoothlyAndFades) {
    UiWorld f;
    auto* circle = f.pool->PopupUITargetCircle(nullptr);
    ASSERT_NE(circle, nullptr);
    const vec3 point(1, 2, 0);
    const vec2 screen(f.camera->WorldToScreenPoint(point));
    // Without smoothing the image is at the goal before any frame runs, and matches the camera's
    // screen point exactly.
    circle->SetCirclePosition(point, false);
    Transform& image = circle->ImageCircle()->transform();
    EXPECT_EQ(vec2(image.position()), screen);

    const vec3 next(-1, -2, 0);
    const vec2 goal(f.camera->WorldToScreenPoint(next));
    circle->SetCirclePosition(next, true);
    f.Tick();
    // A frame covers the share 1 - exp(-rate * step) of the distance left. With a rate of 10 and a
    // step of 1/64 s that is about 0.145, so one Tick moves the circle 14.5% of the way.
    const float k = 1 - std::exp(-10.0f * UiWorld::kStep);
    EXPECT_NEAR(image.position().x, screen.x + (goal.x - screen.x) * k, 0.01f);
    // About 0.855 of the distance remains after each frame, so after 200 more there is nothing
    // left to measure.
    f.Tick(200);
    EXPECT_NEAR(glm::distance(vec2(image.position()), goal), 0, 0.01f);

    circle->SetCircleImageTransparent(true);
    EXPECT_FLOAT_EQ(circle->ImageCircle()->color().a, 0.3f);
    f.pool->ReturnUITargetCircle(Ref<PfUITargetCircle>(circle));
    // The result is dropped because the pool hands out the circle just returned, and the test goes
    // on reading it through the old pointer.
    f.pool->PopupUITargetCircle(nullptr);
    EXPECT_FLOAT_EQ(circle->ImageCircle()->color().a, 1) << "handed out opaque";
}

// ---- level progress bar and slider -------------------------------------------------------

std::string LevelItem(const std::string& name) {
    // Object paths start at the template's root and not at the item, so the circle and the number
    // need the item's name in front of theirs.
    return R"({"name": ")" + name + R"(", "layer": 5, "components": [
      {"type": "RectTransform", "settings": {"_sizeDelta": [140, 140]}},
      {"type": "PfUILevelProgressItem", "settings": {"_imgCircle": {"object": ")" +
           name + R"(/Circle"}, "_textLevel": {"object": ")" + name + R"(/Number"}}}],
      "children": [
        {"name": "Circle", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Number", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "Text"}]}
      ]})";
}

struct LevelProgressFixture : UiWorld {
    PfUILevelProgress* bar = nullptr;

    LevelProgressFixture() {
        std::string items;
        // Each of the four items brings its own trailing comma, because the final item is appended
        // right behind them.
        for (int i = 1; i <= 4; ++i) items += LevelItem("Item " + std::to_string(i)) + ",";
        Write("Prefabs/Test/LevelProgress", R"({
          "name": "Bar", "layer": 5,
          "components": [
            {"type": "RectTransform", "settings": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}},
            {"type": "Canvas"},
            {"type": "PfUILevelProgress", "settings": {
              "_items": [{"object": "Item 1"}, {"object": "Item 2"}, {"object": "Item 3"}, {"object": "Item 4"}],
              "_itemFinal": {"object": "Final"}, "_imageCrown": {"object": "Crown"},
              "_imageLineGreen": {"object": "Green"}, "_imageLineGray": {"object": "Gray"}}}
          ],
          "children": [)" + items + LevelItem("Final") +
                                                R"(,
            {"name": "Crown", "layer": 5, "components": [{"type": "RectTransform", "settings": {"_anchoredPosition": [0, 120]}}, {"type": "Image"}]},
            {"name": "Green", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "Gray", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "Image"}]}
          ]})");
        if (GameObject* root = library.Instantiate("Prefabs/Test/LevelProgress"))
            bar = root->GetComponent<PfUILevelProgress>();
    }
    // The lookup is dereferenced at once, so pass only names or paths that the template above
    // contains.
    GameObject& Child(const char* name) const { return *bar->gameObject().FindChild(name); }
    float X(const char* name) const { return LayoutLocalPosition(Child(name)).x; }
};

TEST(LevelProgressTest, ThreeLevelsFromTheSecondAreNumberedPlacedAndColoured) {
    LevelProgressFixture f;
    ASSERT_NE(f.bar, nullptr);
    // Three levels with index 1 as the current one, numbered from 10 + 1. That takes two plain
    // items and the final one, which leaves Item 3 hidden.
    f.bar->SetLevelList(3, 1, 10);
    // a = 70 - (60 * 2 + 180 + 140 * 2) / 2 = -220
    EXPECT_FLOAT_EQ(f.X("Item 1"), -220);
    // One step is an item's width of 140 plus a gap of 60, so the second item lies at -220 + 200 =
    // -20.
    EXPECT_FLOAT_EQ(f.X("Item 2"), -20);
    EXPECT_FALSE(f.Child("Item 3").activeSelf());
    EXPECT_FLOAT_EQ(f.X("Final"), -220 + 200 + 60 + 180);
    EXPECT_FLOAT_EQ(f.bar->FinalLevelPosition().x, 220);
    const auto* first = f.Child("Item 1").GetComponent<PfUILevelProgressItem>();
    const auto* current = f.Child("Item 2").GetComponent<PfUILevelProgressItem>();
    const auto* final = f.Child("Final").GetComponent<PfUILevelProgressItem>();
    EXPECT_EQ(first->LevelNumber(), 11);
    EXPECT_EQ(final->LevelNumber(), 13);
    EXPECT_EQ(f.Child("Final/Number").GetComponent<Text>()->text(), "13");
    // Levels before the current one are green. The current one is gray like those after it, unless
    // it is the last, as the second list shows.
    EXPECT_EQ(first->CircleColor(), PfUILevelProgress::COLOR_GREEN);
    EXPECT_EQ(current->CircleColor(), PfUILevelProgress::COLOR_GRAY);
    EXPECT_EQ(final->CircleColor(), PfUILevelProgress::COLOR_GRAY);
    // The crown stands at the current item's x. The green line is placed at the first item and is
    // 200 wide, the distance between the two; the gray line is placed at the current item.
    EXPECT_FLOAT_EQ(f.X("Crown"), -20);
    EXPECT_FLOAT_EQ(f.X("Green"), -220);
    EXPECT_FLOAT_EQ(f.Child("Green").GetComponent<RectTransform>()->size().x, 200);
    EXPECT_FLOAT_EQ(f.X("Gray"), -20);
    EXPECT_FLOAT_EQ(f.Child("Gray").GetComponent<RectTransform>()->size().x, 200);
    EXPECT_FLOAT_EQ(f.Child("Gray").GetComponent<RectTransform>()->size().y, 12);

    // At the last level everything is green and the crown sits on the final item.
    f.bar->SetLevelList(3, 2, 10);
    EXPECT_EQ(final->CircleColor(), PfUILevelProgress::COLOR_GREEN);
    EXPECT_EQ(current->CircleColor(), PfUILevelProgress::COLOR_GREEN);
    EXPECT_FLOAT_EQ(f.X("Crown"), 220);
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct RefusedList {
    std::string name;
    int total, current;
};

class LevelProgressRefusedTest : public ::testing::TestWithParam<RefusedList> {};

TEST_P(LevelProgressRefusedTest, LeavesTheBarAsItWas) {
    LevelProgressFixture f;
    ASSERT_NE(f.bar, nullptr);
    // A valid list comes first to give a known state. The second call would number from 5 + 1, so
    // Item 1 showing 6 instead of 1 would give away a list that was taken after all.
    f.bar->SetLevelList(2, 0, 0);
    f.bar->SetLevelList(GetParam().total, GetParam().current, 5);
    EXPECT_EQ(f.bar->levelCount(), 2);
    EXPECT_EQ(f.bar->levelIndex(), 0);
    EXPECT_EQ(f.Child("Item 1").GetComponent<PfUILevelProgressItem>()->LevelNumber(), 1);
}

// With three levels the index may run from 0 to 2. Six levels would need five plain items before
// the final one, and the template has four.
INSTANTIATE_TEST_SUITE_P(Lists, LevelProgressRefusedTest,
                         ::testing::Values(RefusedList{"NoLevels", 0, 0},
                                           RefusedList{"IndexPastTheEnd", 3, 3},
                                           RefusedList{"NegativeIndex", 3, -1},
                                           RefusedList{"TooFewItems", 6, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(UiSliderTest, TheValueIsClampedAndShownByFillOrByWidth) {
    UiWorld f;
    // The type name is used twice: in the path, so that each variant has its own template, and as
    // the _showingType setting inside it.
    auto slider = [&](const char* type) {
        const std::string path = std::string("Prefabs/Test/Slider") + type;
        f.Write(path, std::string(R"({"name": "Slider", "layer": 5, "components": [
            {"type": "RectTransform", "settings": {"_sizeDelta": [400, 50]}},
            {"type": "PfUISlider", "settings": {"_showingType": ")") +
                          type + R"(", "_value": 0.25,
              "_imgBackground": {"object": "Back"}, "_imgForeground": {"object": "Front"}}}],
          "children": [
            {"name": "Back", "layer": 5, "components": [{"type": "RectTransform", "settings": {"_sizeDelta": [10, 10]}}, {"type": "Image"}]},
            {"name": "Front", "layer": 5, "components": [{"type": "RectTransform", "settings": {"_sizeDelta": [10, 10]}},
              {"type": "Image", "settings": {"_type": "Filled", "_fillMethod": "Horizontal"}}]}
          ]})");
        GameObject* canvas = &f.world.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        return f.library.Instantiate(path, canvas)->GetComponent<PfUISlider>();
    };
    PfUISlider* byWidth = slider("ShowByImageScale");
    ASSERT_NE(byWidth, nullptr);
    auto size = [](const Image* image) { return image->gameObject().GetComponent<RectTransform>()->size(); };
    // Both images are 10 by 10 in the template, so these sizes come from the slider: the
    // background takes its full 400 by 50, the foreground 0.25 * 400 = 100 of the width.
    EXPECT_EQ(size(byWidth->BackgroundImage()), vec2(400, 50));
    EXPECT_EQ(size(byWidth->ForegroundImage()), vec2(100, 50));
    byWidth->SetValue(3);
    EXPECT_FLOAT_EQ(byWidth->value(), 1);
    EXPECT_EQ(size(byWidth->ForegroundImage()), vec2(400, 50));
    // A value of -2 counts as 0, which takes the whole width from the foreground but leaves its
    // height.
    byWidth->SetValue(-2);
    EXPECT_EQ(size(byWidth->ForegroundImage()), vec2(0, 50));

    PfUISlider* byFill = slider("ShowByImageFill");
    ASSERT_NE(byFill, nullptr);
    EXPECT_FLOAT_EQ(byFill->ForegroundImage()->fillAmount(), 0.25f);
    byFill->SetValue(0.75f);
    EXPECT_FLOAT_EQ(byFill->ForegroundImage()->fillAmount(), 0.75f);
    // Showing by fill puts the value into the fill amount and leaves the image at its template
    // size.
    EXPECT_EQ(size(byFill->ForegroundImage()), vec2(10, 10));
}

}  // namespace
}  // namespace wb::test
