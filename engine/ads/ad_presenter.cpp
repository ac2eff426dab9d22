/*
 * Draws the ads with interface objects that are built once and then switched, moved and
 * relabelled. OnCreate builds the canvas with the banner strip and the full-screen panel, both
 * hidden; each late update asks the network for a fresh presentation, and Show copies it onto
 * them. No ad state is kept here, so the network alone decides what is visible. The close button
 * goes the other way, into the network's PressClose, and the panel disappears once a later
 * presentation says so.
 */
#include "engine/ads/ad_presenter.h"

#include <cmath>

#include "engine/ads/ads.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace wb {

namespace {

const Color kStripColor{0.16f, 0.17f, 0.2f, 1};
const Color kPanelColor{0.05f, 0.05f, 0.07f, 0.94f};
const Color kLightText{0.95f, 0.95f, 0.95f, 1};
const Color kDarkText{0.1f, 0.1f, 0.1f, 1};

// Rounds up, so the count reaches 0 only when the time is over: 2.1 gives 3 and 0.2 gives 1. The
// tiny subtraction absorbs floating-point error, so 3.0000000001 gives 3 and not 4.
int WholeSecondsLeft(double seconds) {
    return static_cast<int>(std::ceil(std::max(0.0, seconds) - 1e-9));
}

// Anchors and pivot are fractions, from {0, 0} at the bottom left to {1, 1} at the top right.
// Where the anchors differ on an axis, size is added to the stretched length, so 0 fills the
// parent.
struct Place {
    vec2 anchorMin;
    vec2 anchorMax;
    vec2 pivot;
    vec2 size;
    vec2 position{0, 0};
};

GameObject& Element(World& world, const char* name, GameObject& parent, const Place& p) {
    GameObject& o = world.CreateObject(name, &parent);
    o.SetLayer(kUiLayer);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors(p.anchorMin, p.anchorMax);
    rt.SetPivot(p.pivot);
    rt.SetSizeDelta(p.size);
    rt.SetAnchoredPosition(p.position);
    return o;
}

Text& Label(World& world, const char* name, GameObject& parent, const Place& p, int fontSize,
            const Color& color) {
    auto& text = Element(world, name, parent, p).AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.SetAlignment(TextAnchor::MiddleCenter);
    // Labels lie over the panel and the close button; as raycast targets they would take touches
    // meant for what is beneath.
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

std::string CountdownText(const FullScreenPresentation& ad) {
    if (!ad.visible) return {};
    if (ad.format == AdFormat::Rewarded) {
        if (ad.rewardEarned) return "Reward earned";
        return "Reward in " + std::to_string(WholeSecondsLeft(ad.secondsLeft)) + " s";
    }
    if (ad.closeEnabled) return {};
    return "Close in " + std::to_string(WholeSecondsLeft(ad.secondsLeft));
}

std::string TitleText(const FullScreenPresentation& ad) {
    std::string title = ad.format == AdFormat::Rewarded ? "Rewarded video" : "Interstitial ad";
    if (ad.testAd) title += " (test ad)";
    return title;
}

void AdPresenter::OnCreate() {
    Build();
}

void AdPresenter::Build() {
    World& w = world();
    GameObject& canvas = w.CreateObject("AdCanvas", &gameObject());
    canvas.SetLayer(kUiLayer);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().SetSortOrder(_sortOrder);
    _canvas = canvas;

    // The banner: full width, anchored to the bottom edge (moved to the top in Show).
    GameObject& banner = Element(w, "Banner", canvas, {{0, 0}, {1, 0}, {0.5f, 0}, {0, _bannerHeight}});
    banner.AddComponent<Image>().SetColor(kStripColor);
    _bannerLabel = Label(w, "Label", banner, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}}, 64, kLightText);
    _banner = banner;

    // The full-screen ad: it covers the game and takes every touch.
    GameObject& panel = Element(w, "FullScreenAd", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}});
    panel.AddComponent<Image>().SetColor(kPanelColor);
    // Both lines are 160 units narrower than the panel. The title spans 60 to 260 units above the
    // middle and the countdown 0 to 160 below it, so they do not overlap.
    _title =
        Label(w, "Title", panel, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-160, 200}, {0, 160}}, 96, kLightText);
    _countdown = Label(w, "Countdown", panel, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-160, 160}, {0, -80}}, 72,
                       kLightText);
    GameObject& close = Element(w, "Close", panel, {{1, 1}, {1, 1}, {1, 1}, {160, 160}, {-60, -60}});
    close.AddComponent<Image>().SetColor(kLightText);
    Button& button = close.AddComponent<Button>();
    button.onClick.AddListener([this] {
        // The service is looked up at each press, so without ads or a network the button does
        // nothing.
        if (auto* ads = world().GetService<Ads>(); ads && ads->network()) ads->network()->PressClose();
    });
    Label(w, "X", close, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}}, 96, kDarkText).SetText("X");
    _close = button;
    _panel = panel;

    banner.SetActive(false);
    panel.SetActive(false);
}

void AdPresenter::OnLateUpdate() {
    const Ads* ads = world().GetService<Ads>();
    // Without a network the default presentation has both ads invisible, which hides the strip and
    // the panel.
    Show(ads && ads->network() ? ads->network()->presentation() : AdPresentation{});
}

void AdPresenter::Show(const AdPresentation& p) {
    if (GameObject* banner = _banner.get()) {
        banner->SetActive(p.banner.visible);
        if (p.banner.visible) {
            // The edge serves as anchor and pivot alike, so the strip lies flush inside the
            // canvas: 1 hangs it from the top, 0 stands it on the bottom.
            const float edge = p.banner.position == AdPosition::Top ? 1.0f : 0.0f;
            auto* rt = banner->GetComponent<RectTransform>();
            rt->SetAnchors({0, edge}, {1, edge});
            rt->SetPivot({0.5f, edge});
            rt->SetSizeDelta({0, _bannerHeight});
            rt->SetAnchoredPosition({0, 0});
            if (Text* label = _bannerLabel.get()) label->SetText(p.banner.testAd ? "Test ad" : "Ad");
        }
    }
    if (GameObject* panel = _panel.get()) {
        const FullScreenPresentation& ad = p.fullScreen;
        panel->SetActive(ad.visible);
        if (ad.visible) {
            if (Text* title = _title.get()) title->SetText(TitleText(ad));
            if (Text* countdown = _countdown.get()) countdown->SetText(CountdownText(ad));
            if (Button* close = _close.get()) {
                close->gameObject().SetActive(ad.closeEnabled);
                close->SetInteractable(ad.closeEnabled);
            }
        }
    }
}

}  // namespace wb
