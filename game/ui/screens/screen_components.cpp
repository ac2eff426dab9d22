/*
 * Adds the component types of the play screens to a registry, one line for each type.
 */
#include "game/ui/screens/screen_components.h"

#include "engine/core/component_registry.h"
#include "game/ui/screens/controller_ui.h"
#include "game/ui/screens/pf_ui_effect_coin_collected.h"
#include "game/ui/screens/pf_ui_game_result_reward.h"
#include "game/ui/screens/ui_image_button.h"

namespace wb {

// UtilSpriteButton is registered with the application frame's components.
void RegisterScreenComponents(ComponentRegistry& registry) {
    // The header of ControllerUI includes those of the eight screens it switches, so they need no
    // includes of their own here. A new component type that templates should name needs its own
    // line.
    registry.Add<ControllerUI>();
    registry.Add<UIMain>();
    registry.Add<UIPlaying>();
    registry.Add<UICountDown>();
    registry.Add<UIPlayResultSuccess>();
    registry.Add<UIPlayResultFail>();
    registry.Add<UIPlayResultBonus>();
    registry.Add<UIMessageBox>();
    registry.Add<UICollectGiftResult>();
    registry.Add<UIImageButton>();
    registry.Add<PfUIEffectCoinCollected>();
    registry.Add<PfUIGameResultReward>();
}

}  // namespace wb
