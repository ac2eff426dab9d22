#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/core/time.h"

namespace wb {

// An engine module that takes part in the frame: physics, tweens, input,
// rendering. Services live as long as the world.
class WorldService {
public:
    virtual ~WorldService() = default;
    virtual void OnInputStage(World&) {}
    virtual void OnTweenStage(World&) {}
    virtual void OnPhysicsStage(World&) {}
    virtual void OnRenderStage(World&) {}
    // Before the objects of an unloading scene go.
    virtual void OnSceneUnloading(World&, Scene&) {}
};

// The running game: scenes, the frame loop, time, sequences and services.
//
// Frame order (Tick):
//   1. input edges                  (services: OnInputStage)
//   2. pending first-frame hooks    (OnStart)
//   3. every-frame hooks            (OnUpdate)
//   4. sequences whose wait is due, then delayed calls
//   5. tweens                       (services: OnTweenStage)
//   6. late pass                    (OnLateUpdate)
//   7. physics at its fixed rate    (services: OnPhysicsStage)
//   8. render                       (services: OnRenderStage)
//   9. end-of-frame waits
//  10. deferred destroys, then the scene switch
class World {
public:
    // Builds a scene's objects into the given (new, active) scene; false
    // when there is no such scene.
    using SceneSource = std::function<bool(World&, const std::string& name)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- frame ----
    // Runs one frame; the delta is real seconds (clamped to maximumDeltaTime).
    void Tick(float unscaledDelta);
    Time& time() { return _time; }
    const Time& time() const { return _time; }
    void SetTimeScale(float scale) { _time.timeScale = scale < 0 ? 0 : scale; }

    Log& log() { return _log; }
    ComponentRegistry& components() { return _registry; }
    const ComponentRegistry& components() const { return _registry; }
    SequenceScheduler& sequences() { return _sequences; }

    // ---- services ----
    template <class T, class... Args>
    T& AddService(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        _serviceIndex[typeid(T)] = service.get();
        _services.push_back(std::move(service));
        return ref;
    }
    template <class T>
    T* GetService() const {
        auto it = _serviceIndex.find(typeid(T));
        return it == _serviceIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- objects ----
    // A new active object in the active scene, or under parent.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A detached object that belongs to no scene and runs no hooks (template
    // prototypes). Instantiate clones it into a scene.
    std::unique_ptr<GameObject> CreatePrototype(std::string name);
    // Clones source (a scene object or a prototype) with its subtree under
    // parent (or as a root of the active scene). References inside the
    // subtree point into the clone; the rest are shared. Creation hooks run
    // for the active parts.
    GameObject& Instantiate(const GameObject& source, GameObject* parent = nullptr);
    // A detached clone (no scene, no hooks), for building prototypes.
    std::unique_ptr<GameObject> CloneDetached(const GameObject& source);
    // Clones every child of wrapper as a root of the active scene, with
    // references between them kept; creation hooks run root by root.
    std::vector<GameObject*> InstantiateContents(const GameObject& wrapper);
    // Destruction happens at the end of the frame and takes the subtree.
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component);
    // Keeps the object's root alive across scene loads.
    void KeepAcrossScenes(GameObject& object);

    // ---- scenes ----
    void SetSceneSource(SceneSource source) { _sceneSource = std::move(source); }
    // Replaces every loaded scene (except the kept objects) at the end of the frame.
    void LoadScene(std::string name) { _pendingScene = std::move(name); }
    // Replaces the loaded scenes now; for start-up and tests, never inside a frame.
    bool LoadSceneNow(const std::string& name);
    Scene& activeScene();
    std::size_t sceneCount() const { return _scenes.size(); }
    Scene& scene(std::size_t i) const { return *_scenes[i]; }

    // ---- lookups (loaded scenes, kept objects included) ----
    GameObject* FindObject(std::string_view name, bool includeInactive = false) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachRoot([&](GameObject& root) {
            if (!found) found = root.GetComponentInChildren<T>(includeInactive);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachRoot([&](GameObject& root) {
            root.GetComponentsInChildren(out, includeInactive);
            return true;
        });
        return out;
    }
    // Roots of every loaded scene; the visitor returns false to stop.
    void ForEachRoot(const std::function<bool(GameObject&)>& visit) const;

    // ---- delayed calls ----
    // Calls action after delay seconds unless target is gone by then. An
    // empty target means the call is bound to nothing.
    void Invoke(Ref<Object> target, float delay, std::function<void()> action, bool realTime = false);

private:
    friend class GameObject;
    friend class Component;

    struct DelayedCall {
        Ref<Object> target;
        bool bound;
        bool realTime;
        float remaining;
        std::int64_t issuedFrame;
        std::function<void()> action;
    };

    struct ClonePlan;
    std::unique_ptr<GameObject> CloneTree(const GameObject& source, ClonePlan& plan);
    // Puts a detached object under parent or into the active scene, running
    // the creation hooks of its active parts.
    GameObject& Place(std::unique_ptr<GameObject> object, GameObject* parent);
    Scene& PersistentScene();
    void AttachRoot(std::unique_ptr<GameObject> object, Scene& scene);
    std::unique_ptr<GameObject> DetachFromOwner(GameObject& object);

    // Hooks and activation.
    void Activate(GameObject& object);    // object became active in the hierarchy
    void Deactivate(GameObject& object);  // object became inactive in the hierarchy
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void RefreshActive(GameObject& object, bool parentActive);
    void QueueStart(Component& c);
    void AddUpdatable(Component& c);
    void RemoveUpdatable(Component& c);

    void RunStarts();
    void RunUpdates(bool late);
    void RunDelayedCalls();
    void ApplyDestroys();
    void TearDown(GameObject& object);
    void TearDownComponent(Component& c, bool objectActive);
    void UnloadScenes();

    Time _time;
    Log _log;
    ComponentRegistry _registry;
    SequenceScheduler _sequences{_log};
    std::vector<std::unique_ptr<WorldService>> _services;
    std::unordered_map<std::type_index, WorldService*> _serviceIndex;

    std::vector<std::unique_ptr<Scene>> _scenes;  // the kept-objects scene, if any, first
    SceneSource _sceneSource;
    std::string _pendingScene;

    std::vector<Ref<Component>> _startQueue;
    std::vector<Component*> _updatables;
    bool _updatablesDirty = false;
    std::vector<DelayedCall> _delayed;
    std::vector<Ref<Object>> _destroyQueue;
    bool _inTick = false;
};

}  // namespace wb
