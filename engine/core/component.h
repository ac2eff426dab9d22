#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace wb {

class FieldVisitor;
class GameObject;
class Transform;
class World;

// Declares the type name and factory every component type needs. Place it at
// the top of the class body; it leaves the access level public.
#define WB_COMPONENT(Type)                                                        \
public:                                                                           \
    static constexpr std::string_view kTypeName = #Type;                          \
    std::string_view typeName() const override { return kTypeName; }              \
    std::unique_ptr<::wb::Component> NewInstance() const override {               \
        return std::make_unique<Type>();                                          \
    }

// A piece of behaviour or data attached to a GameObject. The engine calls the
// hooks below; see World for the frame order.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual std::string_view typeName() const = 0;
    virtual std::unique_ptr<Component> NewInstance() const = 0;
    // The component's settings, declared once: loading, checking and copying
    // all go through this.
    virtual void Fields(FieldVisitor& visitor) {}

    GameObject& gameObject() const { return *_owner; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return _destroyRequested; }

    // Runs the sequence's first step now; later steps run as their waits end.
    // The sequence stops when this component is destroyed or its object is
    // deactivated.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

    // Calls action after delay seconds of scaled time, unless this component
    // is gone by then.
    void Invoke(float delay, std::function<void()> action);

protected:
    // Once, when first active in the hierarchy.
    virtual void OnCreate() {}
    // Once, before the first OnUpdate.
    virtual void OnStart() {}
    virtual void OnUpdate() { _wantsUpdate = false; }
    virtual void OnLateUpdate() { _wantsLateUpdate = false; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    friend class SequenceScheduler;

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;         // OnCreate ran
    bool _started = false;         // OnStart ran
    bool _startQueued = false;     // waiting in the start queue
    bool _hookEnabled = false;     // OnEnable ran without a matching OnDisable
    bool _destroyRequested = false;
    // The base versions of the per-frame hooks clear these, so the frame loop
    // stops calling components that never override them.
    bool _wantsUpdate = true;
    bool _wantsLateUpdate = true;
    std::int32_t _updateSlot = -1;
    std::int32_t _sequenceCount = 0;
};

// Behaviours are components with behaviour; the distinction is only a name.
using Behaviour = Component;

}  // namespace wb

// Components are always used with their objects and their settings.
#include "engine/core/game_object.h"
