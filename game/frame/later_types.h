#pragma once

// Types of later game modules that the frame hands out or looks up without
// depending on them. Operations that return one of them are templates whose
// type defaults to it, so they compile wherever the full type is included.
namespace wb {

class ADManager;
class AudioManager;
class ControllerGame;
class LevelMap;

// Roots of the pooled templates.
class PfPeopleCustomer;
class PfGlue;
class PfGuideLine;
class PfEffectProgressComplete;
class PfUIEffectCoinCollected;
class PfEffectLevelSucceeded;
class PfEffectLevelFailSkull;
class PfEffect3DText;
class PfEffectCoinCollected;
class PfEffectHammerHit;
class PfUIEffectUnitTaskComplete;
class PfEffectUnitTaskComplete;
class PfEffectJobComplete;
class PfEffectInstallTarget;
class PfUIEffectLevelSucceeded;
class PfUIEffect3DText;
class PfUIEffect3DTextJobDescriptor;
class PfUIButtonFinish;
class PfUIProgressComplete;
class PfUITargetCircle;
class PfUIWoodTurningChiselMenu;
class PfUIChooseColor;
class PfUIChooseSheet;
class PfUIToDoList;
class PfUIGameResultReward;
class PfUITutorialCallToAction;

}  // namespace wb
