/*
 * Builds a whole screen from a JSON template in a temporary folder and checks that its widgets
 * work as if they had been set up in code. ScreenHandlers declares handlers under string names,
 * the template's button and slider refer to those names, and taps played through the pointer must
 * end in its counters. TemplateFixture has to register the component types, write the files and
 * add the library before a test can instantiate the screen. The second test makes two copies to
 * show that each is bound to its own handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_registration.h"
#include "tests/support/temp_dir.h"
#include "ui_fixture.h"

namespace wb::test {
namespace {

// A screen component whose handlers the template binds to its widgets.
class ScreenHandlers final : public Component, public UiHandlers {
    WB_COMPONENT(ScreenHandlers)
    int retries = 0;
    std::vector<float> sounds;

    // These names are what the "method" fields in the template refer to, so the two must be
    // changed together. The button's handler takes no argument and the slider's takes the new
    // value. Each lambda captures its own component, which keeps the counts of two screens apart.
    void DeclareUiHandlers(UiHandlerVisitor& v) override {
        v("_OnButtonRetry", [this] { ++retries; });
        v("_OnToggleSFX", [this](float value) { sounds.push_back(value); });
    }
};

// Object paths start at the root of the template: "." is the root itself, where ScreenHandlers
// sits, and "Sound/Fill" is a child of a child. Retry is 200 x 100 around (300, 400) and Sound is
// 200 x 40 around (700, 400), measured from the bottom-left corner; the taps in the tests rely on
// these places. Retry also names a handler that does not exist, to show that it is reported and
// does not stop the one before it.
constexpr const char* kScreen = R"({
  "name": "UIPlaying", "layer": 5,
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "settings": {"_sortOrder": 3}},
    {"type": "ScreenHandlers"}
  ],
  "children": [
    {"name": "Retry", "layer": 5, "components": [
      {"type": "RectTransform", "settings": {"_anchorMin": [0, 0], "_anchorMax": [0, 0],
                                             "_anchoredPosition": [300, 400], "_sizeDelta": [200, 100]}},
      {"type": "Image", "settings": {"_color": "#FF8000FF", "_sprite": "Textures/dot.ppm"}},
      {"type": "Button", "settings": {
         "_colors": {"pressedColor": [0.5, 0.5, 0.5, 1], "fadeDuration": 0},
         "_onClick": [{"target": {"object": "."}, "method": "_OnButtonRetry"},
                      {"target": {"object": "."}, "method": "_NoSuchHandler"}]}}
    ]},
    {"name": "Sound", "layer": 5, "components": [
      {"type": "RectTransform", "settings": {"_anchorMin": [0, 0], "_anchorMax": [0, 0],
                                             "_anchoredPosition": [700, 400], "_sizeDelta": [200, 40]}},
      {"type": "Image"},
      {"type": "Slider", "settings": {"_wholeNumbers": true, "_value": 1, "_fillRect": {"object": "Sound/Fill"},
         "_onValueChanged": [{"target": {"object": "."}, "component": "ScreenHandlers",
                              "method": "_OnToggleSFX"}]}}
    ], "children": [
      {"name": "Fill", "layer": 5, "components": [
        {"type": "RectTransform", "settings": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}},
        {"type": "Image", "settings": {"_raycastTarget": false}}
      ]}
    ]},
    {"name": "Title", "layer": 5, "tag": "TagIgnorePointOnGUI", "components": [
      {"type": "RectTransform", "settings": {"_anchorMin": [0, 1], "_anchorMax": [1, 1], "_pivot": [0.5, 1],
                                             "_anchoredPosition": [0, -100], "_sizeDelta": [0, 150]}},
      {"type": "Text", "settings": {"_text": "Level 3", "_fontSize": 60, "_fontStyle": "Bold",
                                    "_alignment": "MiddleCenter", "_color": [1, 1, 1]}},
      {"type": "CanvasGroup", "settings": {"_alpha": 0.5}}
    ]}
  ]
})";

struct TemplateFixture : UiFixture {
    TempDir dir;
    // Stays null until the constructor has written the files; the library itself is a service of
    // the world.
    TemplateLibrary* library = nullptr;

    TemplateFixture() {
        RegisterUiComponents(world.components());
        // This type belongs to the test, so RegisterUiComponents does not know it, yet the
        // template names it.
        world.components().Add<ScreenHandlers>();
        dir.Write("Prefabs/UI/UIPlaying.json", kScreen);
        // A 2 x 1 image: red on the left, blue on the right.
        dir.Write("Textures/dot.ppm", std::string("P6\n2 1\n255\n\xFF\x00\x00\x00\x00\xFF", 17));
        library = &world.AddService<TemplateLibrary>(world, dir.path());
        RegisterUiAssetLoaders(*library);
    }
};

TEST(UiTemplateTest, WidgetsFromATemplateWorkAndCallTheirBoundHandlers) {
    TemplateFixture f;
    std::vector<std::string> warnings;
    f.world.log().SetEchoToStderr(false);
    // Installed before the template is loaded, so a warning from loading would also upset the
    // count of one below.
    f.world.log().AddSink([&](LogLevel level, std::string_view text) {
        if (level != LogLevel::Info) warnings.emplace_back(text);
    });
    GameObject* screen = f.library->Instantiate("Prefabs/UI/UIPlaying");
    ASSERT_NE(screen, nullptr) << (f.library->ErrorsOf("Prefabs/UI/UIPlaying").empty()
                                       ? std::string("missing")
                                       : f.library->ErrorsOf("Prefabs/UI/UIPlaying")[0].ToString());
    auto* handlers = screen->GetComponent<ScreenHandlers>();
    auto* image = screen->FindChild("Retry")->GetComponent<Image>();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->texture->GetPixel(0, 0), Color(1, 0, 0, 1));
    // Hex 80 is 128, so green is 128 / 255 and not exactly one half.
    EXPECT_EQ(image->color(), Color(1, 128 / 255.0f, 0, 1));
    f.world.Tick(kStep);

    f.Play(PointerScript().Tap({300, 400}));
    EXPECT_EQ(handlers->retries, 1);
    // One tap runs both bindings of the button: the first counts, the second leaves a single
    // warning that names the handler.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("_NoSuchHandler"), std::string::npos);

    // Press on the left end of the switch: the value drops to 0.
    f.Play(PointerScript().Tap({610, 400}));
    // The switch spans x = 600 to 800, so 610 is 0.05 and rounds to 0. The starting value of 1
    // from the template was not reported, or it would stand first here.
    EXPECT_EQ(handlers->sounds, (std::vector<float>{0}));
    auto* slider = screen->FindChild("Sound")->GetComponent<Slider>();
    EXPECT_EQ(slider->fillRect(), screen->FindChild("Sound/Fill")->GetComponent<RectTransform>());
    // The template gave this anchor as 1; the slider has overwritten it with its value.
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0);

    // The title lets touches through and is laid out along the top.
    auto* title = screen->FindChild("Title");
    // The title covers y = 2710 to 2860, so the point lies on it. It is skipped only when the
    // query names its tag.
    EXPECT_FALSE(f.ui.IsPointOverUi({720, 2800}, "TagIgnorePointOnGUI"));
    EXPECT_TRUE(f.ui.IsPointOverUi({720, 2800}));
    const UiRect titleRect = title->GetComponent<RectTransform>()->screenRect();
    // The top pivot hangs 100 below the top of a screen 2960 high. The width is the full 1440, as
    // the anchors stretch and the size delta adds 0.
    EXPECT_NEAR(titleRect.max.y, 2860, 1e-3f);
    EXPECT_NEAR(titleRect.width(), 1440, 1e-3f);
    EXPECT_EQ(title->GetComponent<Text>()->ResolvedFont(), f.ui.DefaultFont(FontStyle::Bold));
    EXPECT_FALSE(title->GetComponent<Text>()->layout().quads.empty());
}

TEST(UiTemplateTest, ClonesGetTheirOwnHandlerTargets) {
    TemplateFixture f;
    GameObject* a = f.library->Instantiate("Prefabs/UI/UIPlaying");
    GameObject* b = f.library->Instantiate("Prefabs/UI/UIPlaying");
    ASSERT_TRUE(a && b);
    f.world.log().SetEchoToStderr(false);
    // Both copies have their button in the same place, so one is switched off to make clear which
    // of them takes the tap.
    b->SetActive(false);
    f.world.Tick(kStep);
    f.Play(PointerScript().Tap({300, 400}));
    EXPECT_EQ(a->GetComponent<ScreenHandlers>()->retries, 1);
    EXPECT_EQ(b->GetComponent<ScreenHandlers>()->retries, 0);
    // An empty component name finds the handler without saying which component has it. Naming
    // Canvas fails, because the handler is declared by ScreenHandlers.
    EXPECT_TRUE(HasUiHandler(*a, "", "_OnButtonRetry"));
    EXPECT_TRUE(HasUiHandler(*a, "ScreenHandlers", "_OnToggleSFX"));
    EXPECT_FALSE(HasUiHandler(*a, "Canvas", "_OnButtonRetry"));
}

}  // namespace
}  // namespace wb::test
