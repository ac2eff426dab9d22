#pragma once

#include <deque>
#include <map>
#include <set>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/frame/game_manager.h"
#include "game/frame/later_types.h"
#include "game/frame/object_pool.h"
#include "game/frame/pool_policy.h"
#include "game/frame/resource_loader.h"

namespace wb {

// One first-in first-out pool of inactive instances per pooled kind, on the
// manager host. Handing out costs an activation and a re-parenting once a kind
// has been used; pools start empty and have no limit.
//
// Hand-out: the object returned longest ago, activated, made a child of the
// parent (keeping its world placement) and moved to the world origin; with an
// empty pool a new instance of the kind's template under the parent, placed
// as the template says. Then the kind's hand-out hook runs (PoolPolicyOf).
// Take-back: nothing for a missing or destroyed object, or one that is in use
// (kinds that refuse while IsObjectUsing); otherwise the take-back hook runs
// and the object goes inactive under the pool's own object, at the end of its
// pool. The reward panel and the call-to-action hint are destroyed instead.
//
// The named operations default their type to the kind's component, declared
// by later modules; a component that needs a hook other than IObjectPool's
// offers it publicly: Initialize() (PfGlue, PfGuideLine) and _Cleanup() (the
// particle bursts and PfEffect3DText). The skull's own ParticleSystem is
// stopped by the pool.
class ObjectPoolManager final : public Component, public IGameManager {
    WB_COMPONENT(ObjectPoolManager)

    ManagerStatus status() const override { return _status; }
    void SetStatus(ManagerStatus status) { _status = status; }
    // Nothing to prepare: the pools fill as objects come back.
    void Initialize() override { _status = ManagerStatus::Started; }
    void Initialize(GameObject*) {}

    // ---- generic form of the named operations ----
    // The T component of a handed-out object of the kind, or nullptr when the
    // kind has no template or the template lacks T (a content error, logged).
    template <class T>
    T* Popup(PrefabKind kind, GameObject* parent);
    template <class T>
    void Return(PrefabKind kind, Ref<T> object);

    // Live objects waiting in the kind's pool.
    std::size_t PooledCount(PrefabKind kind) const;
    bool IsPooled(const GameObject& object) const;

    // ---- named operations, one pair per pooled kind ----
    template <class T = PfPeopleCustomer>
    T* PopupPeopleCustomer(GameObject* parent) {
        return Popup<T>(PrefabKind::PfPeopleCustomer, parent);
    }
    template <class T = PfPeopleCustomer>
    void ReturnPeopleCustomer(Ref<T> o) {
        Return<T>(PrefabKind::PfPeopleCustomer, o);
    }

    template <class T = PfGlue>
    T* PopupGlue(GameObject* parent) {
        return Popup<T>(PrefabKind::PfGlue, parent);
    }
    template <class T = PfGlue>
    void ReturnGlue(Ref<T> o) {
        Return<T>(PrefabKind::PfGlue, o);
    }

    template <class T = PfGuideLine>
    T* PopupGuideLine(GameObject* parent) {
        return Popup<T>(PrefabKind::PfGuideLine, parent);
    }
    template <class T = PfGuideLine>
    void ReturnGuideLine(Ref<T> o) {
        Return<T>(PrefabKind::PfGuideLine, o);
    }

    template <class T = PfEffectProgressComplete>
    T* PopupEffectProgressComplete(GameObject* parent) {
        return Popup<T>(PrefabKind::PfEffectProgressComplete, parent);
    }
    template <class T = PfEffectProgressComplete>
    void ReturnEffectProgressComplete(Ref<T> o) {
        Return<T>(PrefabKind::PfEffectProgressComplete, o);
    }

    template <class T = PfUIEffectCoinCollected>
    T* PopupUIEffectCoinCollected(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUIEffectCoinCollected, parent);
    }
    template <class T = PfUIEffectCoinCollected>
    void ReturnUIEffectCoinCollected(Ref<T> o) {
        Return<T>(PrefabKind::PfUIEffectCoinCollected, o);
    }

    template <class T = PfEffectLevelSucceeded>
    T* PopupEffectLevelSucceeded(GameObject* parent) {
        return Popup<T>(PrefabKind::PfEffectLevelSucceeded, parent);
    }
    template <class T = PfEffectLevelSucceeded>
    void ReturnEffectLevelSucceeded(Ref<T> o) {
        Return<T>(PrefabKind::PfEffectLevelSucceeded, o);
    }

    template <class T = PfEffectLevelFailSkull>
    T* PopupEffectLevelFailSkull(GameObject* parent) {
        return Popup<T>(PrefabKind::PfEffectLevelFailSkull, parent);
    }
    template <class T = PfEffectLevelFailSkull>
    void ReturnEffectLevelFailSkull(Ref<T> o) {
        Return<T>(PrefabKind::PfEffectLevelFailSkull, o);
    }

    template <class T = PfEffect3DText>
    T* PopupEffect3DText(GameObject* parent) {
        return Popup<T>(PrefabKind::PfEffect3DText, parent);
    }
    template <class T = PfEffect3DText>
    void ReturnEffect3DText(Ref<T> o) {
        Return<T>(PrefabKind::PfEffect3DText, o);
    }

    template <class T = PfEffectCoinCollected>
    T* PopupEffectCoinCollected(GameObject* parent) {
        return Popup<T>(PrefabKind::PfEffectCoinCollected, parent);
    }
    template <class T = PfEffectCoinCollected>
    void ReturnEffectCoinCollected(Ref<T> o) {
        Return<T>(PrefabKind::PfEffectCoinCollected, o);
    }

    template <class T = PfEffectHammerHit>
    T* PopupEffectHammerHit(GameObject* parent) {
        return Popup<T>(PrefabKind::PfEffectHammerHit, parent);
    }
    template <class T = PfEffectHammerHit>
    void ReturnEffectHammerHit(Ref<T> o) {
        Return<T>(PrefabKind::PfEffectHammerHit, o);
    }

    template <class T = PfUIEffectUnitTaskComplete>
    T* PopupUIEffectUnitTaskComplete(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUIEffectUnitTaskComplete, parent);
    }
    template <class T = PfUIEffectUnitTaskComplete>
    void ReturnUIEffectUnitTaskComplete(Ref<T> o) {
        Return<T>(PrefabKind::PfUIEffectUnitTaskComplete, o);
    }

    template <class T = PfEffectUnitTaskComplete>
    T* PopupEffectUnitTaskComplete(GameObject* parent) {
        return Popup<T>(PrefabKind::PfEffectUnitTaskComplete, parent);
    }
    template <class T = PfEffectUnitTaskComplete>
    void ReturnEffectUnitTaskComplete(Ref<T> o) {
        Return<T>(PrefabKind::PfEffectUnitTaskComplete, o);
    }

    template <class T = PfEffectJobComplete>
    T* PopupEffectJobComplete(GameObject* parent) {
        return Popup<T>(PrefabKind::PfEffectJobComplete, parent);
    }
    template <class T = PfEffectJobComplete>
    void ReturnEffectJobComplete(Ref<T> o) {
        Return<T>(PrefabKind::PfEffectJobComplete, o);
    }

    template <class T = PfEffectInstallTarget>
    T* PopupEffectInstallTarget(GameObject* parent) {
        return Popup<T>(PrefabKind::PfEffectInstallTarget, parent);
    }
    template <class T = PfEffectInstallTarget>
    void ReturnEffectInstallTarget(Ref<T> o) {
        Return<T>(PrefabKind::PfEffectInstallTarget, o);
    }

    template <class T = PfUIEffectLevelSucceeded>
    T* PopupUIEffectLevelSucceeded(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUIEffectLevelSucceeded, parent);
    }
    template <class T = PfUIEffectLevelSucceeded>
    void ReturnUIEffectLevelSucceeded(Ref<T> o) {
        Return<T>(PrefabKind::PfUIEffectLevelSucceeded, o);
    }

    template <class T = PfUIEffect3DText>
    T* PopupUIEffect3DText(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUIEffect3DText, parent);
    }
    template <class T = PfUIEffect3DText>
    void ReturnUIEffect3DText(Ref<T> o) {
        Return<T>(PrefabKind::PfUIEffect3DText, o);
    }

    template <class T = PfUIEffect3DTextJobDescriptor>
    T* PopupUIEffect3DTextJobDescriptor(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUIEffect3DTextJobDescriptor, parent);
    }
    template <class T = PfUIEffect3DTextJobDescriptor>
    void ReturnUIEffect3DTextJobDescriptor(Ref<T> o) {
        Return<T>(PrefabKind::PfUIEffect3DTextJobDescriptor, o);
    }

    template <class T = PfUIButtonFinish>
    T* PopupUIButtonFinish(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUIButtonFinish, parent);
    }
    template <class T = PfUIButtonFinish>
    void ReturnUIButtonFinish(Ref<T> o) {
        Return<T>(PrefabKind::PfUIButtonFinish, o);
    }

    template <class T = PfUIProgressComplete>
    T* PopupUIProgressComplete(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUIProgressComplete, parent);
    }
    template <class T = PfUIProgressComplete>
    void ReturnUIProgressComplete(Ref<T> o) {
        Return<T>(PrefabKind::PfUIProgressComplete, o);
    }

    template <class T = PfUITargetCircle>
    T* PopupUITargetCircle(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUITargetCircle, parent);
    }
    template <class T = PfUITargetCircle>
    void ReturnUITargetCircle(Ref<T> o) {
        Return<T>(PrefabKind::PfUITargetCircle, o);
    }

    template <class T = PfUIWoodTurningChiselMenu>
    T* PopupUIWoodTurningChiselMenu(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUIWoodTurningChiselMenu, parent);
    }
    template <class T = PfUIWoodTurningChiselMenu>
    void ReturnUIWoodTurningChiselMenu(Ref<T> o) {
        Return<T>(PrefabKind::PfUIWoodTurningChiselMenu, o);
    }

    template <class T = PfUIChooseColor>
    T* PopupUIChooseColor(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUIChooseColor, parent);
    }
    template <class T = PfUIChooseColor>
    void ReturnUIChooseColor(Ref<T> o) {
        Return<T>(PrefabKind::PfUIChooseColor, o);
    }

    template <class T = PfUIChooseSheet>
    T* PopupUIChooseSheet(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUIChooseSheet, parent);
    }
    template <class T = PfUIChooseSheet>
    void ReturnUIChooseSheet(Ref<T> o) {
        Return<T>(PrefabKind::PfUIChooseSheet, o);
    }

    template <class T = PfUIToDoList>
    T* PopupUIToDoList(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUIToDoList, parent);
    }
    template <class T = PfUIToDoList>
    void ReturnUIToDoList(Ref<T> o) {
        Return<T>(PrefabKind::PfUIToDoList, o);
    }

    template <class T = PfUIGameResultReward>
    T* PopupUIGameResultReward(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUIGameResultReward, parent);
    }
    template <class T = PfUIGameResultReward>
    void ReturnUIGameResultReward(Ref<T> o) {
        Return<T>(PrefabKind::PfUIGameResultReward, o);
    }

    template <class T = PfUITutorialCallToAction>
    T* PopupUITutorialCallToAction(GameObject* parent) {
        return Popup<T>(PrefabKind::PfUITutorialCallToAction, parent);
    }
    template <class T = PfUITutorialCallToAction>
    void ReturnUITutorialCallToAction(Ref<T> o) {
        Return<T>(PrefabKind::PfUITutorialCallToAction, o);
    }

private:
    // The oldest live object of the kind's pool (dead entries dropped), or nullptr.
    GameObject* _FrontOfPool(PrefabKind kind);
    // Takes the front object out of the pool and hands it to parent.
    void _TakeFront(PrefabKind kind, GameObject* parent);
    // A new instance of the kind's template under parent, or nullptr.
    GameObject* _CreateInstance(PrefabKind kind, GameObject* parent);
    // Destroys a stray instance and reports the content error once per kind.
    void _ReportMissingComponent(PrefabKind kind, GameObject* stray, std::string_view componentName);
    // Inactive, under the pool's object, at the end of the kind's pool.
    void _PutBack(PrefabKind kind, GameObject& object);
    bool _IsGone(const GameObject& object) const;

    ManagerStatus _status = ManagerStatus::Shutdown;
    std::map<PrefabKind, std::deque<Ref<GameObject>>> _pools;
    std::set<PrefabKind> _reported;
};

// ---- template definitions ---------------------------------------------------

template <class T>
T* ObjectPoolManager::Popup(PrefabKind kind, GameObject* parent) {
    const auto policy = PoolPolicyOf(kind);
    if (!policy) return nullptr;
    T* component = nullptr;
    if (GameObject* pooled = _FrontOfPool(kind)) {
        component = pooled->GetComponent<T>();
        if (!component) {
            _ReportMissingComponent(kind, nullptr, T::kTypeName);
            return nullptr;
        }
        _TakeFront(kind, parent);
    } else {
        GameObject* created = _CreateInstance(kind, parent);
        if (!created) return nullptr;
        component = created->GetComponent<T>();
        if (!component) {
            _ReportMissingComponent(kind, created, T::kTypeName);
            return nullptr;
        }
    }
    switch (policy->handOut) {
        case PoolHandOutHook::ObjectPopuped:
            if (auto* hooks = dynamic_cast<IObjectPool*>(component)) hooks->ObjectPopuped();
            break;
        case PoolHandOutHook::Initialize:
            if constexpr (requires(T & t) { t.Initialize(); }) component->Initialize();
            break;
        case PoolHandOutHook::None:
            break;
    }
    return component;
}

template <class T>
void ObjectPoolManager::Return(PrefabKind kind, Ref<T> object) {
    T* component = object.get();
    if (!component || component->isDestroying() || _IsGone(component->gameObject())) return;
    const auto policy = PoolPolicyOf(kind);
    if (!policy) return;
    GameObject& go = component->gameObject();
    if (policy->takeBack == PoolTakeBackHook::Destroy) {
        go.world().Destroy(go);
        return;
    }
    // Given back twice: it is already waiting, handing it out twice would share it.
    if (IsPooled(go)) return;
    auto* hooks = dynamic_cast<IObjectPool*>(component);
    if (policy->refuseWhileUsing && hooks && hooks->IsObjectUsing()) return;
    switch (policy->takeBack) {
        case PoolTakeBackHook::ObjectReturned:
            if (hooks) hooks->ObjectReturned();
            break;
        case PoolTakeBackHook::Cleanup:
            if constexpr (requires(T & t) { t._Cleanup(); }) component->_Cleanup();
            break;
        case PoolTakeBackHook::StopParticleSystem:
            if (auto* particles = go.GetComponent<ParticleSystem>()) particles->Stop();
            break;
        case PoolTakeBackHook::None:
        case PoolTakeBackHook::Destroy:
            break;
    }
    // The hook may have destroyed it.
    if (!object || _IsGone(go)) return;
    _PutBack(kind, go);
}

}  // namespace wb
