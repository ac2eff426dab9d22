#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"
#include "game/archive/archive_manager.h"
#include "game/archive/level_manager.h"
#include "game/frame/animation_curve_manager.h"
#include "game/frame/game_manager.h"
#include "game/frame/later_types.h"
#include "game/frame/material_manager.h"
#include "game/frame/object_pool_manager.h"
#include "game/frame/prefab_manager.h"

namespace wb {

// The persistent manager host: the first host that comes to life becomes the
// single instance, survives every later scene load and starts its services,
// which are components on its own object, in this order: Level, Archive,
// Materials, Prefabs, AnimCurves, AD, Audio, ObjectPool. A service that is
// not on the object is skipped. A later host (a scene that carries its own)
// destroys its object when it comes to life.
//
// Binding rule: the host needs no global world. Instance() returns the
// registered host; before one registered, it searches the loaded scenes of
// the world bound with GameEnvironment (the app adds that service at start).
// The registered host is held weakly, so a destroyed host (or world) is never
// returned.
class Managers final : public Component {
    WB_COMPONENT(Managers)

    void Fields(FieldVisitor& v) override {
        v("_prefabRoot", _prefabRoot);
        v("_mapRoot", _mapRoot);
    }

    // The single host: the registered one, else the first Managers in the
    // bound world's loaded scenes, which is then registered and initialised;
    // nullptr when there is none.
    static Managers* Instance();

    // Settings of the host's template; nullptr when unset.
    GameObject* PrefabRoot() const { return _prefabRoot.get(); }
    GameObject* MapRoot() const { return _mapRoot.get(); }

    // ---- services (nullptr when absent or destroyed) ----
    LevelManager* Level() const { return _level.get(); }
    void SetLevel(LevelManager* service) { _level = service; }
    ArchiveManager* Archive() const { return _archive.get(); }
    void SetArchive(ArchiveManager* service) { _archive = service; }
    MaterialManager* Materials() const { return _materials.get(); }
    void SetMaterials(MaterialManager* service) { _materials = service; }
    PrefabManager* Prefabs() const { return _prefabs.get(); }
    void SetPrefabs(PrefabManager* service) { _prefabs = service; }
    AnimationCurveManager* AnimCurves() const { return _animCurves.get(); }
    void SetAnimCurves(AnimationCurveManager* service) { _animCurves = service; }
    ObjectPoolManager* ObjectPool() const { return _objectPool.get(); }
    void SetObjectPool(ObjectPoolManager* service) { _objectPool = service; }
    // The advertising and audio services belong to later modules; their
    // accessors compile where those types are complete.
    template <class T = ADManager>
    T* AD() const {
        return dynamic_cast<T*>(_ad.get());
    }
    template <class T = ADManager>
    void SetAD(T* service) {
        _ad = Ref<Component>(service);
    }
    template <class T = AudioManager>
    T* Audio() const {
        return dynamic_cast<T*>(_audio.get());
    }
    template <class T = AudioManager>
    void SetAudio(T* service) {
        _audio = Ref<Component>(service);
    }

    // Calls func after `delay` seconds of scaled time, also across scene
    // changes (the wait runs on the host); at once for a delay of 0 or less;
    // nothing for an empty func. Stops only if the host is destroyed.
    void InvokeDelayFunction(float delay, std::function<void()> func);

    // The ControllerGame of the scene object named "Controller", searched on
    // every call; nullptr without such an object or component.
    template <class T = ControllerGame>
    T* GetControllerGame() const {
        GameObject* controller = world().FindObject("Controller");
        return controller ? controller->GetComponent<T>() : nullptr;
    }

    // ---- start-up state ----
    bool initialized() const { return _initialized; }
    // True once every service in the start order reported Started.
    bool startupFinished() const { return _startupFinished; }
    // The services found by _Initialize, in start order.
    std::vector<IGameManager*> startSequence() const;

    static constexpr std::string_view ADManagerTypeName = "ADManager";
    static constexpr std::string_view AudioManagerTypeName = "AudioManager";

protected:
    void OnCreate() override;

private:
    // Collects the services, starts them and keeps the host across scenes; once per host.
    void _Initialize();
    Sequence _StartupManagers();
    Sequence _DelayInvokeDelayFunction(float delay, std::function<void()> func);
    // The component of that type name on the host's object that is a service.
    Component* _FindServiceByTypeName(std::string_view typeName) const;

    static inline Ref<Managers> _instance;

    Ref<GameObject> _prefabRoot;
    Ref<GameObject> _mapRoot;
    Ref<LevelManager> _level;
    Ref<ArchiveManager> _archive;
    Ref<MaterialManager> _materials;
    Ref<PrefabManager> _prefabs;
    Ref<AnimationCurveManager> _animCurves;
    Ref<Component> _ad;
    Ref<Component> _audio;
    Ref<ObjectPoolManager> _objectPool;
    std::vector<Ref<Component>> _startSequence;
    bool _initialized = false;
    bool _startupFinished = false;
};

}  // namespace wb
