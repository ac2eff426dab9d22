// Interface layout and batching: a screen of 500 widgets (100 cards of a
// panel, an icon, a label, a progress bar and a radial timer).

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace wb;

// Laid out five to a row, which makes 20 rows.
constexpr int kCards = 100;  // five widgets each

// The world is declared first because the pointer and the interface system are services created
// from it while the members initialise. The label and bar pointers borrow components of the
// world's objects and are valid only while those objects exist.
struct Screen {
    World world;
    Pointer& pointer = world.AddService<Pointer>();
    UiSystem& ui = world.AddService<UiSystem>(world, WB_CONTENT_DIR);
    // Cards alternate between the two icons, so neighbouring icons use different textures and
    // cannot simply join one batch in hierarchy order.
    std::shared_ptr<Sprite> icons[2];
    std::vector<Text*> labels;
    std::vector<Image*> bars;

    // Makes the object an interface element. With equal anchors the size delta is the size itself;
    // with anchors apart it is added to the stretch between them. The label, stretched over a card
    // 260 wide with -100, comes out 160 wide.
    static RectTransform& Rect(GameObject& o, vec2 anchorMin, vec2 anchorMax, vec2 position, vec2 size) {
        o.SetLayer(kUiLayer);
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }

    explicit Screen(vec2 screenSize) {
        pointer.SetScreenSize(screenSize);
        for (auto& icon : icons) {
            icon = std::make_shared<Sprite>();
            icon->texture = std::make_shared<Texture>(64, 64, Color(1, 0.8f, 0.2f, 1));
        }
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.SetLayer(kUiLayer);
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < kCards; ++i) {
            // Card 7 is column 2 of row 1, so its cell starts at (580, 180). Adding (130, 60),
            // half the card's size, turns that corner into the centre. The whole grid spans 20 to
            // 1400 across and 40 to 2820 up, which fits 1440 x 2960.
            const vec2 cell(20 + (i % 5) * 280.0f, 40 + (i / 5) * 140.0f);
            GameObject& card = world.CreateObject("card", &canvas);
            Rect(card, vec2(0), vec2(0), cell + vec2(130, 60), {260, 120});
            card.AddComponent<Image>().SetColor({0.1f, 0.1f, 0.15f, 0.9f});

            GameObject& icon = world.CreateObject("icon", &card);
            Rect(icon, {0, 0.5f}, {0, 0.5f}, {40, 0}, {60, 60});
            icon.AddComponent<Image>().SetSprite(icons[i % 2]);

            GameObject& label = world.CreateObject("label", &card);
            Rect(label, {0, 1}, {1, 1}, {40, -30}, {-100, 50});
            Text& text = label.AddComponent<Text>();
            text.SetText("Level " + std::to_string(i + 1));
            text.SetFontSize(36);
            text.SetColor(Color::White());
            labels.push_back(&text);

            GameObject& bar = world.CreateObject("bar", &card);
            Rect(bar, {0, 0}, {1, 0}, {20, 25}, {-140, 16});
            Image& fill = bar.AddComponent<Image>();
            fill.SetType(ImageType::Filled);
            fill.SetFillMethod(FillMethod::Horizontal);
            // Ranges from 0.05 to 0.95, so no bar starts out empty or full.
            fill.SetFillAmount((i % 10) / 10.0f + 0.05f);
            bars.push_back(&fill);

            GameObject& timer = world.CreateObject("timer", &card);
            Rect(timer, {1, 0.5f}, {1, 0.5f}, {-35, 0}, {50, 50});
            Image& radial = timer.AddComponent<Image>();
            radial.SetType(ImageType::Filled);
            radial.SetFillMethod(FillMethod::Radial360);
            // Grows from 0.37 to 0.964 over the cards, so each timer has its own partly filled
            // shape and none is a full circle.
            radial.SetFillAmount(0.37f + 0.006f * i);
        }
        // Runs one frame before any timing, so first-use work is not measured.
        world.Tick(1.0f / 64);
    }

    void Report(benchmark::State& state) const {
        const UiFrameStats& s = ui.stats();
        // Culled elements are added back, so the count does not drop when some are left out of the
        // drawing.
        state.counters["widgets"] = static_cast<double>(s.elements + s.culled);
        state.counters["batches"] = static_cast<double>(s.batches);
        state.counters["batchesInHierarchyOrder"] = static_cast<double>(s.batchesInHierarchyOrder);
        state.counters["vertices"] = static_cast<double>(s.vertices);
    }
};

// Layout and draw-list building of a static screen.
void BM_UiLayoutAndBatch500(benchmark::State& state) {
    Screen screen({1440, 2960});
    for (auto _ : state) {
        screen.ui.BuildDrawList();
        // Keeps the compiler from dropping the draw list as an unused result.
        benchmark::DoNotOptimize(screen.ui.drawList().vertices.data());
    }
    screen.Report(state);
}
BENCHMARK(BM_UiLayoutAndBatch500)->Unit(benchmark::kMicrosecond);

// The same with every label and bar changing each frame (counters ticking).
void BM_UiLayoutAndBatch500Changing(benchmark::State& state) {
    Screen screen({1080, 2400});
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // One index serves both lists because every card adds exactly one label and one bar.
        for (std::size_t i = 0; i < screen.labels.size(); ++i) {
            // The number moves by 7 each frame, so no label keeps its text from the frame before:
            // label 0 reads "7 coins", then "14 coins".
            screen.labels[i]->SetText(std::to_string(frame * 7 + static_cast<int>(i)) + " coins");
            // Each bar steps by 0.01 and wraps from 0.99 to 0. With 100 bars offset by one step
            // each, exactly one is empty in any frame.
            screen.bars[i]->SetFillAmount(static_cast<float>((frame + i) % 100) / 100.0f);
        }
        screen.ui.BuildDrawList();
        benchmark::DoNotOptimize(screen.ui.drawList().vertices.data());
    }
    screen.Report(state);
}
BENCHMARK(BM_UiLayoutAndBatch500Changing)->Unit(benchmark::kMicrosecond);

// One whole frame of the world with the interface's input and render stages.
void BM_UiWorldFrame500(benchmark::State& state) {
    Screen screen({1440, 2960});
    for (auto _ : state) screen.world.Tick(1.0f / 64);
    screen.Report(state);
}
BENCHMARK(BM_UiWorldFrame500)->Unit(benchmark::kMicrosecond);

// The interface hit test at random points over the screen.
void BM_UiRaycast500(benchmark::State& state) {
    Screen screen({1440, 2960});
    // The fixed seed gives the same sequence of points in every run, so runs are comparable.
    std::mt19937 rng(7);
    // The ranges repeat the screen size above and must change with it, or points would miss the
    // screen or leave parts of it untested.
    std::uniform_real_distribution<float> x(0, 1440), y(0, 2960);
    std::vector<UiHit> hits;
    std::size_t total = 0;
    for (auto _ : state) {
        // Drawing the two random numbers is part of the measured time. The hit list lives outside
        // the loop, so its storage can be reused.
        screen.ui.RaycastAll({x(rng), y(rng)}, hits);
        total += hits.size();
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_UiRaycast500)->Unit(benchmark::kMicrosecond);

}  // namespace
