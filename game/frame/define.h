#pragma once

#include <cstdint>
#include <string_view>

namespace wb {

// Fixed constants of the game: save file names, level folders, coin amounts,
// reference canvas size, durations and the switches that turn ad formats off.
// A debug switch set to true skips the service it names.
struct Define {
    // Save files in the data folder.
    static constexpr std::string_view FileNameArchiveOption = "abdata1";
    static constexpr std::string_view FileNameArchiveItems = "abdata2";
    static constexpr std::string_view FileNameArchiveStatus = "abdata3";

    // Level templates: FolderNameLevel + "/" + FileNameLevelPrefix + number.
    static constexpr std::string_view FileNameLevelPrefix = "Level";
    static constexpr std::string_view FolderNameLevel = "Levels";
    static constexpr std::string_view FolderNameBonusLevel = "BonusLevels";

    static constexpr std::int32_t BaseCoinForLevelComplete = 100;

    // Reference size of the screen canvas.
    static constexpr float UGUIWidth = 1440.0f;
    static constexpr float UGUIHeight = 2960.0f;

    static constexpr std::int32_t MaxTutorialShowingCount = 3;
    static constexpr std::int32_t VideoRewardForCompleteLevel = 3;

    static constexpr std::string_view TextTitleSuccess = "Success";
    static constexpr std::string_view TextTitleError = "Error";
    static constexpr std::string_view TextMsgFailedToShowVideoAD =
        "Failed to show AD. Check your internet connection";
    static constexpr std::string_view TextMsgNoMoreStages =
        "You have cleared all stages in the game. New stages will be updated soon";
    static constexpr std::string_view TextNotAvailable = "N/A";
    static constexpr std::string_view TextMoreLevelToComplete = "YOU HAVE {0} MORE STAGES";
    static constexpr std::string_view TextNoMoreLevelsToComplete = "COMPLETED ALL STAGES";
    static constexpr std::string_view TextTotalLevelCountForHouse = "TOTAL STAGES: {0}";

    // Durations in seconds.
    static constexpr float TimeTutorialTouchTimeShort = 0.5f;
    static constexpr float TimeTutorialTouchTimeMidium = 1.0f;
    static constexpr float TimeTutorialTouchTimeLong = 3.0f;
    static constexpr float TimeToolAppear = 0.5f;
    static constexpr float TimeProgressCompleteFadeout = 0.3f;
    static constexpr float TotalWaitingTimeForResumePlay = 10.0f;
    static constexpr float TimeEffectUIDisappear = 0.5f;
    static constexpr float TimeEffectUIAppear = 0.2f;
    static constexpr float TimeMoveDragObjectInstall = 0.3f;
    static constexpr float TimeShowToDoList = 0.2f;
    static constexpr float TimeForInvokeCallToAction = 3.0f;

    static constexpr bool DebugIgnoreAdvertisementBanner = false;
    static constexpr bool DebugIgnoreAdvertisementInterstital = false;
    static constexpr bool DebugIgnoreAdvertisementReward = false;
    static constexpr bool DebugIgnoreTutorial = false;
};

}  // namespace wb
