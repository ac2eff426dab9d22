/*
 * Registers the component types that the game's interface and effect templates are built from. The
 * engine's interface components go in first, then the game's own, grouped by use. The function
 * keeps no state and creates no components; it just passes the registry along. A new component
 * type needs both its include and an Add line here.
 */
#include "game/ui/game_ui_components.h"

#include "engine/core/component_registry.h"
#include "engine/ui/ui_registration.h"
#include "game/ui/anim_translate.h"
#include "game/ui/effect_highlight.h"
#include "game/ui/effect_material_color.h"
#include "game/ui/effect_particle_burst.h"
#include "game/ui/effect_rotate.h"
#include "game/ui/pf_effect_coin_collected.h"
#include "game/ui/pf_effect_level_succeeded.h"
#include "game/ui/pf_effect_progress_complete.h"
#include "game/ui/pf_guide_line.h"
#include "game/ui/pf_text_effects.h"
#include "game/ui/pf_tutorial_hand.h"
#include "game/ui/pf_ui_button_finish.h"
#include "game/ui/pf_ui_effect_level_succeeded.h"
#include "game/ui/pf_ui_effect_unit_task_complete.h"
#include "game/ui/pf_ui_level_progress.h"
#include "game/ui/pf_ui_progress_complete.h"
#include "game/ui/pf_ui_setting.h"
#include "game/ui/pf_ui_slider.h"
#include "game/ui/pf_ui_target_circle.h"
#include "game/ui/pf_ui_to_do_list.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pf_ui_tutorial_move_joystick.h"
#include "game/ui/tutorial_move_shift.h"
#include "game/ui/ui_shape_sprite.h"
#include "game/ui/util_transform_source_code.h"

namespace wb {

void RegisterGameUiComponents(ComponentRegistry& registry) {
    // The widgets' templates are built of these; registering twice is harmless.
    RegisterUiComponents(registry);

    // Drawn shapes.
    registry.Add<UIShapeSprite>();
    // No include above bears this name; the type comes in through another component's header.
    registry.Add<EffectShapeTexture>();

    // Job widgets.
    registry.Add<PfUIButtonFinish>();
    registry.Add<PfUIProgressComplete>();
    registry.Add<PfUITargetCircle>();
    registry.Add<PfUIToDoList>();
    // The list's entries are a component type of their own, so they are added beside the list.
    registry.Add<UIToDoListItem>();
    registry.Add<PfUISetting>();
    registry.Add<PfUILevelProgress>();
    registry.Add<PfUILevelProgressItem>();
    registry.Add<PfUISlider>();

    // Tutorials.
    registry.Add<PfUITutorialCallToAction>();
    registry.Add<PfUITutorialMoveJoystick>();
    registry.Add<PfTutorialHand>();
    registry.Add<TutorialMoveShift>();

    // Effects.
    registry.Add<PfEffectUnitTaskComplete>();
    // These bursts derive from EffectParticleBurst. That base is abstract and cannot be created,
    // so the concrete types are added one by one.
    registry.Add<PfEffectJobComplete>();
    registry.Add<PfEffectHammerHit>();
    registry.Add<PfEffectLevelFailSkull>();
    registry.Add<PfEffectInstallTarget>();
    registry.Add<PfEffectProgressComplete>();
    registry.Add<PfUIEffectUnitTaskComplete>();
    registry.Add<PfUIEffectLevelSucceeded>();
    registry.Add<PfEffectLevelSucceeded>();
    // The three text effects also share a header instead of having one each.
    registry.Add<PfUIEffect3DTextJobDescriptor>();
    registry.Add<PfUIEffect3DText>();
    registry.Add<PfEffect3DText>();
    registry.Add<PfEffectCoinCollected>();
    registry.Add<PfGuideLine>();
    registry.Add<EffectRotate>();
    // The mesh and path highlights are added, but not their abstract base.
    registry.Add<EffectHighlightMesh>();
    registry.Add<EffectHighlightPath>();
    registry.Add<EffectMaterialColor>();
    // Registered like the rest, but it stays still until some code calls StartTranslation.
    registry.Add<AnimTranslate>();
    registry.Add<UtilTransformSourceCode>();
}

}  // namespace wb
