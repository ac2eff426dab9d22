/*
 * Small helpers that reach the audio, archive and ad services for the screens. Each looks its
 * service up anew and copes with a missing one, so callers need no checks before a click sound or
 * a coin payment.
 */
#include "game/ui/screens/screen_support.h"

#include "engine/core/component.h"
#include "game/archive/archive_manager.h"
#include "game/archive/saturating_int.h"
#include "game/audio/audio_manager.h"
#include "game/frame/managers.h"
#include "game/services/ad_manager.h"
#include "game/ui/screens/screen_controller.h"

namespace wb {

ScreenController* AsScreenController(const Ref<Component>& controller) {
    Component* component = controller.get();
    if (!component || component->isDestroying()) return nullptr;
    // A cast across to an interface that Component does not derive from; it gives nullptr when the
    // component does not implement it.
    return dynamic_cast<ScreenController*>(component);
}

void PlayButtonClick() {
    if (AudioManager* audio = GameAudio()) audio->PlaySfxButtonClick();
}

ArchiveManager* ScreenArchive() {
    Managers* host = Managers::Instance();
    return host ? host->Archive() : nullptr;
}

ADManager* ScreenAds() {
    Managers* host = Managers::Instance();
    ADManager* ads = host ? host->AD() : nullptr;
    return ads && !ads->isDestroying() ? ads : nullptr;
}

std::int32_t PlayerCoins() {
    ArchiveManager* archive = ScreenArchive();
    return archive ? archive->Items().coins : 0;
}

void AddPlayerCoins(std::int32_t amount) {
    ArchiveManager* archive = ScreenArchive();
    if (!archive) return;
    // A plain + on signed integers would be undefined behaviour on overflow.
    archive->Items().coins = SaturatingAdd(archive->Items().coins, amount);
    archive->SaveArchiveItems();
}

void SetTextIfAny(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->SetText(std::move(value));
}

}  // namespace wb
