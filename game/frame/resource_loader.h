#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace wb {

class GameObject;
class World;

// Loads the pooled templates under "Prefabs/" by kind, each once. A single
// process-wide instance; it loads through the TemplateLibrary of the world
// it is given, or of the bound world (GameEnvironment).
class ResourceLoader {
public:
    enum class PrefabKind : std::int32_t {
        PfStart = 0,  // range marker, no template
        PfPeopleCustomer = 102,
        PfGlue = 103,
        PfGuideLine = 104,
        PfEffectProgressComplete = 10001,
        PfUIEffectCoinCollected = 10101,
        PfEffectLevelSucceeded = 10102,
        PfEffectLevelFailSkull = 10103,
        PfEffect3DText = 10104,
        PfEffectCoinCollected = 10105,
        PfEffectHammerHit = 10106,
        PfUIEffectUnitTaskComplete = 10107,
        PfEffectUnitTaskComplete = 10108,
        PfEffectJobComplete = 10109,
        PfEffectInstallTarget = 10110,
        PfUIEffectSmallSuccess = 10111,
        PfUIEffectLevelSucceeded = 10112,
        PfUIEffect3DText = 10113,
        PfUIEffect3DTextJobDescriptor = 10114,
        PfUIButtonFinish = 12001,
        PfUIProgressComplete = 12002,
        PfUITargetCircle = 12003,
        PfUIWoodTurningChiselMenu = 12004,
        PfUIChooseColor = 12005,
        PfUIChooseSheet = 12006,
        PfUIToDoList = 12007,
        PfUIJobPreview = 12008,
        PfUIGameResultReward = 12009,
        PfUITutorialCallToAction = 12010,
        PfEnd = 12011,  // range marker, no template
    };

    static constexpr std::string_view PrefabFolder = "Prefabs/";

    static ResourceLoader& Instance();

    // The path of a kind's template below "Prefabs/" ("Effect/PfEffectHammerHit");
    // nothing for the range markers and unknown values.
    static std::optional<std::string_view> RelativePathOf(PrefabKind kind);
    // The full resource path ("Prefabs/Effect/PfEffectHammerHit"), or nothing.
    static std::optional<std::string> ResourcePathOf(PrefabKind kind);

    // The kind's template: loaded on the first request and kept; later requests
    // return the kept one. An unknown kind, a missing template or no template
    // library gives nullptr and nothing is kept.
    const GameObject* LoadPrefab(PrefabKind kind);
    const GameObject* LoadPrefab(PrefabKind kind, World& world);

    // Forgets every kept template. The library still owns them (it also keeps
    // levels and other templates); the next request looks them up again.
    void UnloadAllPrefabs() { _loadedPrefabs.clear(); }
    std::size_t loadedCount() const { return _loadedPrefabs.size(); }

private:
    ResourceLoader() = default;

    // Held weakly: a template whose library is gone is looked up again.
    std::map<PrefabKind, Ref<const GameObject>> _loadedPrefabs;
};

using PrefabKind = ResourceLoader::PrefabKind;

}  // namespace wb
