/*
 * Settles on one live host, gathers the services on its object and starts them over several
 * frames. A host with a prefab root registers itself in OnCreate; one without waits until Instance
 * finds it. Both paths end in _Initialize, which fills the service refs and runs _StartupManagers
 * as a sequence.
 */
#include "game/frame/managers.h"

#include "game/frame/game_environment.h"

namespace wb {
namespace {
// A component that is being destroyed counts as absent, so the start-up loop stops waiting for it.
IGameManager* AsService(const Ref<Component>& ref) {
    Component* c = ref.get();
    return c && !c->isDestroying() ? dynamic_cast<IGameManager*>(c) : nullptr;
}
}  // namespace

Managers* Managers::Instance() {
    if (Managers* registered = _instance.get(); registered && !registered->isDestroying()) return registered;
    World* world = GameEnvironment::CurrentWorld();
    if (!world) return nullptr;
    Managers* found = nullptr;
    for (Managers* host : world->FindComponents<Managers>()) {
        if (!host->isDestroying()) {
            found = host;
            break;
        }
    }
    if (!found) return nullptr;
    // Registered before _Initialize, so code reached from there that calls Instance() gets this
    // host without another search.
    _instance = Ref<Managers>(found);
    found->_Initialize();
    return found;
}

void Managers::OnCreate() {
    // A host without its template's root stays quiet until Instance finds it.
    if (!_prefabRoot) return;
    Managers* registered = _instance.get();
    if (!registered || registered->isDestroying()) {
        _instance = Ref<Managers>(this);
        _Initialize();
    } else if (registered != this) {
        world().Destroy(gameObject());
    }
}

// Matching by name finds services whose types are only declared here, not defined; the cast
// rejects a component of that name that is no service.
Component* Managers::_FindServiceByTypeName(std::string_view typeName) const {
    const GameObject& host = gameObject();
    for (std::size_t i = 0; i < host.componentCount(); ++i) {
        Component& c = host.component(i);
        if (c.typeName() == typeName && dynamic_cast<IGameManager*>(&c)) return &c;
    }
    return nullptr;
}

void Managers::_Initialize() {
    if (_initialized) return;
    // Set before the work below, so a nested call returns at once.
    _initialized = true;
    // The engine keeps no screen-sleep setting; the app's window owns that.
    const GameObject& host = gameObject();
    _level = host.GetComponent<LevelManager>();
    _archive = host.GetComponent<ArchiveManager>();
    _materials = host.GetComponent<MaterialManager>();
    _prefabs = host.GetComponent<PrefabManager>();
    _animCurves = host.GetComponent<AnimationCurveManager>();
    _ad = _FindServiceByTypeName(ADManagerTypeName);
    _audio = _FindServiceByTypeName(AudioManagerTypeName);
    _objectPool = host.GetComponent<ObjectPoolManager>();

    _startSequence.clear();
    // The list is a snapshot: a later SetLevel or SetAudio changes what the accessor returns, not
    // what start-up waits for.
    for (Ref<Component> service :
         {Ref<Component>(_level), Ref<Component>(_archive), Ref<Component>(_materials),
          Ref<Component>(_prefabs), Ref<Component>(_animCurves), _ad, _audio, Ref<Component>(_objectPool)}) {
        if (service) _startSequence.push_back(service);
    }
    StartSequence(_StartupManagers());
    world().KeepAcrossScenes(gameObject());
}

std::vector<IGameManager*> Managers::startSequence() const {
    std::vector<IGameManager*> out;
    for (const auto& ref : _startSequence)
        if (IGameManager* service = AsService(ref)) out.push_back(service);
    return out;
}

Sequence Managers::_StartupManagers() {
    for (const auto& ref : _startSequence)
        if (IGameManager* service = AsService(ref)) service->Initialize();
    co_await NextFrame{};
    // Both counts are taken afresh on each pass. With 8 services present and 7 started it polls
    // again; if the eighth is destroyed, 7 >= 7 ends the wait. An empty host ends it with 0 >= 0.
    for (;;) {
        std::size_t started = 0;
        std::size_t present = 0;
        for (const auto& ref : _startSequence) {
            IGameManager* service = AsService(ref);
            if (!service) continue;  // destroyed since: nothing to wait for
            ++present;
            if (service->status() == ManagerStatus::Started) ++started;
        }
        co_await NextFrame{};
        if (started >= present) break;
    }
    _startupFinished = true;
}

void Managers::InvokeDelayFunction(float delay, std::function<void()> func) {
    if (!func) return;
    if (delay <= 0) {
        func();
        return;
    }
    StartSequence(_DelayInvokeDelayFunction(delay, std::move(func)));
}

// Both parameters are taken by value, so the coroutine owns the callback during the wait.
Sequence Managers::_DelayInvokeDelayFunction(float delay, std::function<void()> func) {
    co_await WaitSeconds{delay};
    if (func) func();
}

}  // namespace wb
