/*
 * Drives the game: Tick advances the clock, then runs services, component hooks, sequences and
 * delayed calls in a fixed order. Hooks may create, destroy or switch objects at nearly any point,
 * so destruction is queued, removed updatables leave a null slot, and loops fix their count or
 * reread the size. Activation leads a component through OnCreate, OnEnable, the start queue and
 * OnStart before it enters the update list. Tearing down runs the reverse, OnDisable and then
 * OnDestroy, before the memory is freed.
 */
#include "engine/core/world.h"

#include <algorithm>

namespace wb {

World::World() = default;

World::~World() {
    // Tear scenes down while services still exist, so components can
    // unregister from them.
    _pendingScene.clear();
    for (auto& scene : _scenes) {
        for (auto& s : _services) s->OnSceneUnloading(*this, *scene);
        for (std::size_t i = 0; i < scene->_roots.size(); ++i) TearDown(*scene->_roots[i]);
    }
    // Sequences go before the scenes, as their coroutine frames may hold references to components.
    _sequences.Clear();
    _scenes.clear();
    _services.clear();
}

// ---- frame --------------------------------------------------------------

void World::Tick(float unscaledDelta) {
    _inTick = true;
    // A 2 s stall counts as 1/3 s with the default maximum, and a negative delta as 0. The
    // unscaled clock advances by this clamped step too.
    const float dt = std::clamp(unscaledDelta, 0.0f, _time.maximumDeltaTime);
    _time.unscaledDeltaTime = dt;
    _time.deltaTime = dt * _time.timeScale;
    _time.unscaledTime += dt;
    _time.time += _time.deltaTime;
    ++_time.frameCount;
    // Follows the increment, so that sequence waits and delayed calls issued during this tick
    // carry the same frame number.
    _sequences.BeginFrame(_time.frameCount);

    for (auto& s : _services) s->OnInputStage(*this);
    RunStarts();
    RunUpdates(false);
    _sequences.ResumeDue(_time);
    RunDelayedCalls();
    for (auto& s : _services) s->OnTweenStage(*this);
    RunUpdates(true);
    for (auto& s : _services) s->OnPhysicsStage(*this);
    for (auto& s : _services) s->OnRenderStage(*this);
    _sequences.ResumeEndOfFrame();
    ApplyDestroys();
    if (!_pendingScene.empty()) {
        // Emptied before loading, so a scene requested during the load is kept for the next tick.
        const std::string name = std::exchange(_pendingScene, {});
        LoadSceneNow(name);
    }
    if (_updatablesDirty) {
        // Components dropped for not overriding either hook lose their slot,
        // or a later removal would clear whoever holds that slot by then.
        std::erase_if(_updatables, [](Component* c) {
            if (c && !(c->_wantsUpdate || c->_wantsLateUpdate)) c->_updateSlot = -1;
            return !c || !(c->_wantsUpdate || c->_wantsLateUpdate);
        });
        // Survivors have moved: in A, null, C the last goes from slot 2 to slot 1, and
        // RemoveUpdatable relies on the stored slot.
        for (std::size_t i = 0; i < _updatables.size(); ++i)
            _updatables[i]->_updateSlot = static_cast<std::int32_t>(i);
        _updatablesDirty = false;
    }
    _inTick = false;
}

// Runs before the update pass, so a component started here gets its first OnUpdate in the same
// tick. Components queued by an OnStart lie beyond count and start in the next tick.
void World::RunStarts() {
    const std::size_t count = _startQueue.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _startQueue[i].get();
        if (!c) continue;
        c->_startQueued = false;
        // A component disabled before its start is dropped from the queue; enabling it later
        // queues it again through ActivateComponent.
        if (c->_started || c->_destroyRequested || c->_owner->_destroyRequested || !c->_hookEnabled) continue;
        c->_started = true;
        c->OnStart();
        if (c->_hookEnabled) AddUpdatable(*c);
    }
    _startQueue.erase(_startQueue.begin(), _startQueue.begin() + static_cast<std::ptrdiff_t>(count));
}

void World::RunUpdates(bool late) {
    // Components added by a hook are first visited in the next pass. Removed ones show up as null
    // slots, so indexes stay valid.
    const std::size_t count = _updatables.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _updatables[i];
        if (!c) continue;
        if (late) {
            if (!c->_wantsLateUpdate) continue;
            c->OnLateUpdate();
            if (!c->_wantsLateUpdate) _updatablesDirty = true;
        } else {
            if (!c->_wantsUpdate) continue;
            c->OnUpdate();
            if (!c->_wantsUpdate) _updatablesDirty = true;
        }
    }
}

// Due actions are moved out first and run last, because an action may call Invoke, which can
// reallocate the list. They run in the order they were issued, not by how long they are overdue.
void World::RunDelayedCalls() {
    const std::size_t count = _delayed.size();
    std::vector<std::function<void()>> due;
    for (std::size_t i = 0; i < count; ++i) {
        DelayedCall& call = _delayed[i];
        if (!call.action) continue;
        if (call.bound && !call.target) {
            call.action = nullptr;
            continue;
        }
        // Even a delay of 0 does not run in the frame that issued it.
        if (call.issuedFrame >= _time.frameCount) continue;
        call.remaining -= call.realTime ? _time.unscaledDeltaTime : _time.deltaTime;
        if (call.remaining <= 0) due.push_back(std::exchange(call.action, nullptr));
    }
    std::erase_if(_delayed, [](const DelayedCall& c) { return !c.action; });
    for (auto& action : due) action();
}

void World::Invoke(Ref<Object> target, float delay, std::function<void()> action, bool realTime) {
    if (!action) return;
    // Remembers whether a target was given, since a null target later could mean either none or
    // one that is gone. Only a bound call is dropped when its target goes.
    const bool bound = static_cast<bool>(target);
    _delayed.push_back({std::move(target), bound, realTime, delay, _time.frameCount, std::move(action)});
}

// ---- objects --------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    return Place(std::make_unique<GameObject>(GameObject::Passkey{}, *this, std::move(name)), parent);
}

GameObject& World::Place(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject& ref = *object;
    if (parent) {
        parent->AdoptChild(std::move(object));
    } else {
        AttachRoot(std::move(object), activeScene());
        // A root has no parent to hold it inactive, so its own flag decides.
        RefreshActive(ref, true);
    }
    return ref;
}

std::unique_ptr<GameObject> World::CreatePrototype(std::string name) {
    return std::make_unique<GameObject>(GameObject::Passkey{}, *this, std::move(name));
}

void World::AttachRoot(std::unique_ptr<GameObject> object, Scene& scene) {
    object->_parent = nullptr;
    object->_SetSceneRecursive(&scene);
    scene._roots.push_back(std::move(object));
}

// Takes the object out of the list that owns it and hands ownership to the caller; letting the
// result go deletes the object with it. The order of the remaining siblings is kept.
std::unique_ptr<GameObject> World::DetachFromOwner(GameObject& object) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (object._parent) {
        list = &object._parent->_children;
    } else if (object._scene) {
        list = &object._scene->_roots;
    } else {
        return nullptr;  // a prototype root is owned by its template
    }
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    object._parent = nullptr;
    return owned;
}

// Moves the whole root, not just the given object, since scenes own only roots. Roots without a
// scene are left alone.
void World::KeepAcrossScenes(GameObject& object) {
    GameObject& root = object.root();
    if (!root._scene || root._scene->persistent()) return;
    Scene& kept = PersistentScene();
    if (auto owned = DetachFromOwner(root)) AttachRoot(std::move(owned), kept);
}

void World::Destroy(GameObject& object, float delay) {
    if (object.isPrototype() || object._destroyRequested) return;
    if (delay > 0) {
        // Until the delay ends nothing is marked, so the object goes on as normal; the call is
        // dropped if the object is gone first.
        Invoke(Ref<Object>(&object), delay, [this, target = Ref<GameObject>(&object)] {
            if (target) Destroy(*target);
        });
        return;
    }
    object._destroyRequested = true;
    // The whole subtree is marked at once, so a later Destroy on a part of it does nothing. Hooks
    // and deletion wait for ApplyDestroys.
    object.Walk([](GameObject& o) {
        o._destroyRequested = true;
        for (auto& c : o._components) c->_destroyRequested = true;
        return true;
    });
    _destroyQueue.push_back(Ref<Object>(&object));
}

void World::Destroy(Component& component) {
    if (component._destroyRequested || !component._owner || component._owner->isPrototype()) return;
    component._destroyRequested = true;
    _destroyQueue.push_back(Ref<Object>(&component));
}

void World::ApplyDestroys() {
    // Destroy hooks may queue more objects. They land in the fresh queue, not in the batch being
    // walked, and the loop carries them out in this same call.
    while (!_destroyQueue.empty()) {
        std::vector<Ref<Object>> batch = std::exchange(_destroyQueue, {});
        for (const Ref<Object>& ref : batch) {
            Object* target = ref.get();
            if (!target) continue;
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                TearDown(*go);
                auto owned = DetachFromOwner(*go);  // deleted here
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                GameObject& owner = *c->_owner;
                TearDownComponent(*c, owner._activeInHierarchy);
                std::erase_if(owner._components, [c](const auto& p) { return p.get() == c; });
            }
        }
    }
}

void World::TearDown(GameObject& object) {
    // Deactivating first lets the active part of the subtree get its OnDisable before any
    // OnDestroy runs, which is why the walk passes false.
    if (object._activeInHierarchy) Deactivate(object);
    object.Walk([this](GameObject& o) {
        o._destroyRequested = true;
        for (std::size_t i = 0; i < o._components.size(); ++i) TearDownComponent(*o._components[i], false);
        return true;
    });
}

void World::TearDownComponent(Component& c, bool objectActive) {
    if (objectActive) DeactivateComponent(c);
    _sequences.StopAllOf(c);
    RemoveUpdatable(c);
    c._destroyRequested = true;
    // OnDestroy pairs with OnCreate: a component never activated gets neither. Clearing the flag
    // first keeps a repeated teardown from calling the hook twice.
    if (c._created) {
        c._created = false;
        c.OnDestroy();
    }
}

// ---- activation -------------------------------------------------------------

void World::RefreshActive(GameObject& object, bool parentActive) {
    // Objects outside a scene, such as prototypes, stay inactive and run no hooks.
    if (!object._scene) return;
    const bool active = parentActive && object._activeSelf;
    if (active == object._activeInHierarchy) return;
    if (active) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

void World::Activate(GameObject& object) {
    // Mark the whole newly active part first: a parent's creation hook sees
    // its children active, as they are.
    std::vector<GameObject*> woke;
    object.Walk([&](GameObject& o) {
        // Returning false leaves out the children as well: below an object that is switched off,
        // nothing becomes active.
        if (!o._activeSelf || o._activeInHierarchy) return false;
        o._activeInHierarchy = true;
        woke.push_back(&o);
        return true;
    });
    for (GameObject* o : woke) {
        // The size is reread on each pass because a hook may add components; the created and
        // enabled flags keep a hook from running twice.
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            if (!o->_activeInHierarchy) break;  // a hook turned it off again
            Component& c = *o->_components[i];
            if (c._destroyRequested && c._created) continue;
            if (!c._created) {
                c._created = true;
                c.OnCreate();
            }
            // OnCreate runs even for a disabled component, OnEnable only for an enabled one.
            // Activity is tested again because OnCreate may have switched the object off.
            if (c._enabled && o->_activeInHierarchy) ActivateComponent(c);
        }
    }
}

void World::Deactivate(GameObject& object) {
    std::vector<GameObject*> slept;
    object.Walk([&](GameObject& o) {
        if (!o._activeInHierarchy) return false;
        o._activeInHierarchy = false;
        slept.push_back(&o);
        return true;
    });
    for (GameObject* o : slept) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            // Sequences stop when their object goes inactive; DeactivateComponent alone leaves
            // them running.
            _sequences.StopAllOf(c);
            DeactivateComponent(c);
        }
    }
}

void World::ActivateComponent(Component& c) {
    if (c._hookEnabled) return;
    c._hookEnabled = true;
    c.OnEnable();
    // OnEnable may have disabled the component again. Otherwise the first enable leads to the
    // start queue, and a later one straight back to the update list.
    if (!c._hookEnabled) return;
    if (c._started) {
        AddUpdatable(c);
    } else {
        QueueStart(c);
    }
}

void World::DeactivateComponent(Component& c) {
    if (!c._hookEnabled) return;
    // Cleared before the hook, so a nested call returns early and OnDisable runs once for each
    // OnEnable.
    c._hookEnabled = false;
    RemoveUpdatable(c);
    c.OnDisable();
}

void World::QueueStart(Component& c) {
    if (c._startQueued) return;
    c._startQueued = true;
    _startQueue.emplace_back(&c);
}

void World::AddUpdatable(Component& c) {
    if (c._updateSlot >= 0 || !(c._wantsUpdate || c._wantsLateUpdate)) return;
    c._updateSlot = static_cast<std::int32_t>(_updatables.size());
    _updatables.push_back(&c);
}

void World::RemoveUpdatable(Component& c) {
    if (c._updateSlot < 0) return;
    // Only the slot is cleared, as RunUpdates may be walking the list; Tick closes the gaps at its
    // end.
    _updatables[static_cast<std::size_t>(c._updateSlot)] = nullptr;
    c._updateSlot = -1;
    _updatablesDirty = true;
}

// ---- scenes -----------------------------------------------------------------

Scene& World::PersistentScene() {
    if (_scenes.empty() || !_scenes.front()->persistent())
        _scenes.insert(_scenes.begin(), std::make_unique<Scene>("KeptAcrossScenes", true));
    return *_scenes.front();
}

Scene& World::activeScene() {
    // The newest ordinary scene wins. If there is none, an empty one is made, so callers always
    // get a scene.
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it)
        if (!(*it)->persistent()) return **it;
    _scenes.push_back(std::make_unique<Scene>("Untitled"));
    return *_scenes.back();
}

void World::UnloadScenes() {
    for (auto& scene : _scenes) {
        if (scene->persistent()) continue;
        // Services hear of the unloading while the scene's objects are still intact.
        for (auto& s : _services) s->OnSceneUnloading(*this, *scene);
        for (std::size_t i = 0; i < scene->_roots.size(); ++i) TearDown(*scene->_roots[i]);
    }
    // Destroy hooks may have asked for more; carry those out before the objects go.
    ApplyDestroys();
    std::erase_if(_scenes, [](const std::unique_ptr<Scene>& s) { return !s->persistent(); });
}

bool World::LoadSceneNow(const std::string& name) {
    UnloadScenes();
    // Added before the source runs, so activeScene returns it and new root objects land in it.
    // When loading fails it stays active, as the old scenes are already gone.
    _scenes.push_back(std::make_unique<Scene>(name));
    if (!_sceneSource || !_sceneSource(*this, name)) {
        _log.Error("scene \"" + name + "\" could not be loaded");
        return false;
    }
    return true;
}

// ---- lookups ------------------------------------------------------------------

void World::ForEachRoot(const std::function<bool(GameObject&)>& visit) const {
    // The persistent scene is at the front, so kept objects are visited before those of loaded
    // scenes.
    for (const auto& scene : _scenes)
        for (std::size_t i = 0; i < scene->_roots.size(); ++i)
            if (!visit(*scene->_roots[i])) return;
}

GameObject* World::FindObject(std::string_view name, bool includeInactive) const {
    GameObject* found = nullptr;
    ForEachRoot([&](GameObject& root) {
        root.Walk(
            [&](GameObject& o) {
                // Keeps the first match should the walk reach further objects after it.
                if (found) return false;
                if (o.name() == name) found = &o;
                return !found;
            },
            !includeInactive);
        return !found;
    });
    return found;
}

}  // namespace wb
