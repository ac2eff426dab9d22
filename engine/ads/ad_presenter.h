#pragma once

#include <string>

#include "engine/ads/ad_types.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"

namespace wb {

class Button;
class GameObject;
class Text;

// The countdown line of a full-screen ad: "Close in 3" while an
// interstitial counts down, "Reward in 12 s" while a video plays, "Reward
// earned" once it has paid, nothing once an interstitial may be closed.
std::string CountdownText(const FullScreenPresentation& ad);
// "Interstitial ad" or "Rewarded video", marked when it is a test ad.
std::string TitleText(const FullScreenPresentation& ad);

// Shows what the ad network puts on screen (the world's Ads service) with
// the interface toolkit: a strip across the bottom or top for the banner,
// and over everything a full-screen panel with a title, a countdown and a
// close button, which presses the network's close. Put it on a root object;
// it builds its own canvas below it when created.
class AdPresenter final : public Component {
    WB_COMPONENT(AdPresenter)

    void Fields(FieldVisitor& v) override {
        v("_sortOrder", _sortOrder);
        v("_bannerHeight", _bannerHeight);
    }

    // The parts, for tests and restyling; nullptr before creation.
    GameObject* bannerStrip() const { return _banner.get(); }
    Text* bannerLabel() const { return _bannerLabel.get(); }
    GameObject* fullScreenPanel() const { return _panel.get(); }
    Text* title() const { return _title.get(); }
    Text* countdown() const { return _countdown.get(); }
    Button* closeButton() const { return _close.get(); }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void Build();
    void Show(const AdPresentation& p);

    int _sortOrder = 1000;      // above the game's screens
    float _bannerHeight = 200;  // canvas units: 50 points on a 360 point wide phone

    Ref<GameObject> _canvas;
    Ref<GameObject> _banner;
    Ref<Text> _bannerLabel;
    Ref<GameObject> _panel;
    Ref<Text> _title;
    Ref<Text> _countdown;
    Ref<Button> _close;
};

}  // namespace wb
