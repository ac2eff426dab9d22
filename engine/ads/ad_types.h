#pragma once

#include <cstdint>
#include <string>

namespace wb {

enum class AdFormat : std::uint8_t { Banner, Interstitial, Rewarded };

// Where an ad object is in its life. A full-screen ad is single use: once
// shown (or refused by the network when asked to show) it is Used and must
// be loaded again.
enum class AdState : std::uint8_t { Idle, Loading, Loaded, Showing, Used, Destroyed };

enum class AdErrorCode : std::uint8_t {
    Internal = 0,
    InvalidRequest = 1,
    NetworkError = 2,
    NoFill = 3,
    NotReady = 4,          // shown before it loaded
    AlreadyUsed = 5,       // shown a second time
    AnotherAdShowing = 6,  // a full-screen ad is already on screen
    ShowFailed = 7,        // the network could not present it
};

struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string message;
};

struct AdReward {
    std::string type = "coins";
    double amount = 1;
};

enum class AdSize : std::uint8_t { SmartBanner, Banner320x50 };
enum class AdPosition : std::uint8_t { Bottom, Top };

// What a load asks for; the game sends it empty.
struct AdRequest {};

// What the player sees of the ads, for the interface to draw.
struct BannerPresentation {
    bool visible = false;
    AdPosition position = AdPosition::Bottom;
    AdSize size = AdSize::SmartBanner;
    std::string unitId;
    bool testAd = false;
};

struct FullScreenPresentation {
    bool visible = false;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    double secondsLeft = 0;  // the countdown
    bool closeEnabled = false;
    bool rewardEarned = false;
    bool testAd = false;
};

struct AdPresentation {
    BannerPresentation banner;
    FullScreenPresentation fullScreen;
};

}  // namespace wb
