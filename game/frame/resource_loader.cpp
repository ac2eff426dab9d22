/*
 * Turns a template kind into a resource path and keeps the loaded template in a map inside one
 * shared instance. A request without a world takes the bound one and then follows the same route
 * as a request with a world: look in the map, drop an entry that no longer fits, build the path,
 * ask the world's TemplateLibrary. The map is keyed by kind alone, so it holds at most one world's
 * template per kind.
 */
#include "game/frame/resource_loader.h"

#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "game/frame/game_environment.h"

namespace wb {

ResourceLoader& ResourceLoader::Instance() {
    // A function-local static is constructed on the first call, so the start-up order of source
    // files does not matter.
    static ResourceLoader instance;
    return instance;
}

std::optional<std::string_view> ResourceLoader::RelativePathOf(PrefabKind kind) {
    // There is no default case, so a compiler that checks enum coverage can point out a new kind
    // without a path. The markers and values outside the enum reach the nullopt below.
    switch (kind) {
        case PrefabKind::PfPeopleCustomer:
            return "Element/PfPeopleCustomer";
        case PrefabKind::PfGlue:
            return "Element/PfGlue";
        case PrefabKind::PfGuideLine:
            return "Element/PfGuideLine";
        case PrefabKind::PfEffectProgressComplete:
            return "Effect/PfEffectProgressComplete";
        case PrefabKind::PfUIEffectCoinCollected:
            return "Effect/PfUIEffectCoinCollected";
        case PrefabKind::PfEffectLevelSucceeded:
            return "Effect/PfEffectLevelSucceeded";
        case PrefabKind::PfEffectLevelFailSkull:
            return "Effect/PfEffectLevelFailSkull";
        case PrefabKind::PfEffect3DText:
            return "Effect/PfEffect3DText";
        case PrefabKind::PfEffectCoinCollected:
            return "Effect/PfEffectCoinCollected";
        case PrefabKind::PfEffectHammerHit:
            return "Effect/PfEffectHammerHit";
        case PrefabKind::PfUIEffectUnitTaskComplete:
            return "Effect/PfUIEffectUnitTaskComplete";
        case PrefabKind::PfEffectUnitTaskComplete:
            return "Effect/PfEffectUnitTaskComplete";
        case PrefabKind::PfEffectJobComplete:
            return "Effect/PfEffectJobComplete";
        case PrefabKind::PfEffectInstallTarget:
            return "Effect/PfEffectInstallTarget";
        case PrefabKind::PfUIEffectSmallSuccess:
            return "Effect/PfUIEffectSmallSuccess";
        case PrefabKind::PfUIEffectLevelSucceeded:
            return "Effect/PfUIEffectLevelSucceeded";
        case PrefabKind::PfUIEffect3DText:
            return "Effect/PfUIEffect3DText";
        case PrefabKind::PfUIEffect3DTextJobDescriptor:
            return "Effect/PfUIEffect3DTextJobDescriptor";
        case PrefabKind::PfUIButtonFinish:
            return "UI/PfUIButtonFinish";
        case PrefabKind::PfUIProgressComplete:
            return "UI/PfUIProgressComplete";
        case PrefabKind::PfUITargetCircle:
            return "UI/PfUITargetCircle";
        case PrefabKind::PfUIWoodTurningChiselMenu:
            return "UI/PfUIWoodTurningChiselMenu";
        case PrefabKind::PfUIChooseColor:
            return "UI/PfUIChooseColor";
        case PrefabKind::PfUIChooseSheet:
            return "UI/PfUIChooseSheet";
        case PrefabKind::PfUIToDoList:
            return "UI/PfUIToDoList";
        case PrefabKind::PfUIJobPreview:
            return "UI/PfUIJobPreview";
        case PrefabKind::PfUIGameResultReward:
            return "UI/PfUIGameResultReward";
        case PrefabKind::PfUITutorialCallToAction:
            return "UI/PfUITutorialCallToAction";
        case PrefabKind::PfStart:
        case PrefabKind::PfEnd:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> ResourceLoader::ResourcePathOf(PrefabKind kind) {
    auto relative = RelativePathOf(kind);
    if (!relative) return std::nullopt;
    // PrefabFolder already ends in a slash, so the parts join directly: PfGlue gives "Prefabs/" +
    // "Element/PfGlue" = "Prefabs/Element/PfGlue".
    std::string path(PrefabFolder);
    path += *relative;
    return path;
}

const GameObject* ResourceLoader::LoadPrefab(PrefabKind kind) {
    World* world = GameEnvironment::CurrentWorld();
    return world ? LoadPrefab(kind, *world) : nullptr;
}

const GameObject* ResourceLoader::LoadPrefab(PrefabKind kind, World& world) {
    if (auto it = _loadedPrefabs.find(kind); it != _loadedPrefabs.end()) {
        // A template of another world (or of a library that is gone) is stale.
        if (const GameObject* kept = it->second.get(); kept && &kept->world() == &world) return kept;
        // The old entry must go before the reload: emplace leaves an existing key unchanged, so
        // the new template would not be stored. Two worlds that ask in turn for the same kind
        // replace each other's entry each time.
        _loadedPrefabs.erase(it);
    }
    const auto path = ResourcePathOf(kind);
    auto* library = world.GetService<TemplateLibrary>();
    if (!path || !library) return nullptr;
    const GameObject* prefab = library->Load(*path);
    // A failed load leaves no entry, so the next request asks the library again.
    if (prefab) _loadedPrefabs.emplace(kind, Ref<const GameObject>(prefab));
    return prefab;
}

}  // namespace wb
