#pragma once

#include <cstdint>
#include <optional>

#include "game/frame/resource_loader.h"

namespace wb {

// What the object pool calls on a pooled component, per kind.
enum class PoolHandOutHook : std::uint8_t {
    None,
    ObjectPopuped,  // IObjectPool::ObjectPopuped
    Initialize,     // the component's public Initialize()
};
enum class PoolTakeBackHook : std::uint8_t {
    None,
    ObjectReturned,      // IObjectPool::ObjectReturned
    Cleanup,             // the component's public _Cleanup()
    StopParticleSystem,  // stops the ParticleSystem on the object's root
    Destroy,             // not pooled: destroyed when given back
};

struct PoolPolicy {
    PoolHandOutHook handOut = PoolHandOutHook::None;
    PoolTakeBackHook takeBack = PoolTakeBackHook::None;
    // Kinds that refuse to go back while IObjectPool::IsObjectUsing is true.
    bool refuseWhileUsing = false;

    friend bool operator==(const PoolPolicy&, const PoolPolicy&) = default;
};

// The pool's rules for a kind; nothing for the range markers and unknown values.
constexpr std::optional<PoolPolicy> PoolPolicyOf(PrefabKind kind) {
    using K = PrefabKind;
    using In = PoolHandOutHook;
    using Out = PoolTakeBackHook;
    constexpr PoolPolicy widget{In::ObjectPopuped, Out::ObjectReturned, true};
    switch (kind) {
        case K::PfPeopleCustomer:
            return widget;
        case K::PfGlue:
            return PoolPolicy{In::Initialize, Out::None, false};
        case K::PfGuideLine:
            return PoolPolicy{In::Initialize, Out::None, false};
        case K::PfEffectProgressComplete:
            return PoolPolicy{In::None, Out::Cleanup, false};
        case K::PfUIEffectCoinCollected:
            return widget;
        case K::PfEffectLevelSucceeded:
            return PoolPolicy{In::ObjectPopuped, Out::ObjectReturned, false};
        case K::PfEffectLevelFailSkull:
            return PoolPolicy{In::None, Out::StopParticleSystem, false};
        case K::PfEffect3DText:
            return PoolPolicy{In::None, Out::Cleanup, false};
        case K::PfEffectCoinCollected:
            return PoolPolicy{In::None, Out::None, false};
        case K::PfEffectHammerHit:
            return PoolPolicy{In::None, Out::Cleanup, false};
        case K::PfUIEffectUnitTaskComplete:
            return widget;
        case K::PfEffectUnitTaskComplete:
            return PoolPolicy{In::None, Out::Cleanup, false};
        case K::PfEffectJobComplete:
            return PoolPolicy{In::None, Out::Cleanup, false};
        case K::PfEffectInstallTarget:
            return PoolPolicy{In::None, Out::Cleanup, false};
        // Requested by no part of the game; pooled without hooks.
        case K::PfUIEffectSmallSuccess:
            return PoolPolicy{};
        case K::PfUIEffectLevelSucceeded:
            return widget;
        case K::PfUIEffect3DText:
            return widget;
        case K::PfUIEffect3DTextJobDescriptor:
            return widget;
        case K::PfUIButtonFinish:
        case K::PfUIProgressComplete:
        case K::PfUITargetCircle:
        case K::PfUIWoodTurningChiselMenu:
        case K::PfUIChooseColor:
        case K::PfUIChooseSheet:
        case K::PfUIToDoList:
            return widget;
        case K::PfUIJobPreview:
            return PoolPolicy{};
        case K::PfUIGameResultReward:
        case K::PfUITutorialCallToAction:
            return PoolPolicy{In::ObjectPopuped, Out::Destroy, false};
        case K::PfStart:
        case K::PfEnd:
            break;
    }
    return std::nullopt;
}

}  // namespace wb
