#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace wb {

class ADManager;
class ArchiveManager;
class Component;
class ScreenController;

// What the play screens share: the controller they were given, the click,
// the player's balance and the ad service, each skipped quietly when absent.

ScreenController* AsScreenController(const Ref<Component>& controller);
void PlayButtonClick();
ArchiveManager* ScreenArchive();
ADManager* ScreenAds();

// The player's saved coins; 0 without the archive service.
std::int32_t PlayerCoins();
// Adds to the saved coins and saves the items archive.
void AddPlayerCoins(std::int32_t amount);

// Sets a text a template may leave unset.
void SetTextIfAny(const Ref<Text>& text, std::string value);

}  // namespace wb
