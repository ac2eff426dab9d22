/*
 * Plays the game's sounds through AudioSource objects it creates, and sends haptic pulses. A
 * one-shot takes a pooled player whose object is inactive, activates it and starts a sequence that
 * deactivates it after the clip's length, so the active flag alone tells busy from free. Each tool
 * loop has its own player, made in Initialize, and stays silent without it, whereas one-shots can
 * add players on demand. Repeating pulses come from timers that OnUpdate advances.
 */
#include "game/audio/audio_manager.h"

#include <algorithm>
#include <string>

#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "game/archive/archive_manager.h"
#include "game/archive/archive_option.h"
#include "game/frame/managers.h"

namespace wb {

// Asks the host on every call and keeps no pointer, so callers have to handle null each time.
AudioManager* GameAudio() {
    Managers* host = Managers::Instance();
    return host ? host->Audio() : nullptr;
}

// Hands over the tunable values and clips; players, pool, status and timer state are left out
// because they are built at run time.
void AudioManager::Fields(FieldVisitor& v) {
    v("_soundDistance", _soundDistance);
    v("_GlobalVolume", _GlobalVolume);
    v("_GlobalPitch", _GlobalPitch);
    v("_soundSouceObject", _soundSouceObject);
    v("_soundPlayerTemplate", _soundPlayerTemplate);
    v("_sfxButtonClick", _sfxButtonClick);
    v("_sfxLevelCleared", _sfxLevelCleared);
    v("_sfxLevelFail", _sfxLevelFail);
    v("_sfxScrewDriver", _sfxScrewDriver);
    v("_sfxPaintSpray", _sfxPaintSpray);
    v("_sfxMop", _sfxMop);
    v("_sfxSaw", _sfxSaw);
    v("_sfxGrinder", _sfxGrinder);
    v("_sfxHammerHit", _sfxHammerHit);
    v("_sfxSmallError", _sfxSmallError);
    v("_sfxSignboardInstalled", _sfxSignboardInstalled);
    v("_sfxTileInstalled", _sfxTileInstalled);
    // The timers compare elapsed time with these periods. At zero, a running timer would pulse on
    // every frame in which time passes.
    v("_lightHapticPeriod", _lightHapticPeriod, FieldRange::Duration());
    v("_mediumHapticPeriod", _mediumHapticPeriod, FieldRange::Duration());
}

// ---- set-up -----------------------------------------------------------------

AudioSource& AudioManager::_MakePlayer(const std::string& name, GameObject& parent) {
    GameObject* object = nullptr;
    if (!_soundPlayerTemplate.empty())
        if (auto* library = world().GetService<TemplateLibrary>())
            object = library->Instantiate(_soundPlayerTemplate, &parent);
    // Reached when no template is set, no library service exists or instantiation gave nothing, so
    // the caller gets a player in each case.
    if (!object) object = &world().CreateObject(name, &parent);
    object->SetName(name);
    auto* source = object->GetComponent<AudioSource>();
    if (!source) source = &object->AddComponent<AudioSource>();
    // Players only ever play when told to.
    source->SetPlayOnAwake(false);
    // Volume, pitch and distance replace whatever the template holds. They are applied only here,
    // so a later change of the fields does not reach players already made.
    source->SetVolume(_GlobalVolume);
    source->SetPitch(_GlobalPitch);
    source->SetSpatialBlend(1);
    source->SetMinDistance(_soundDistance);
    return *source;
}

void AudioManager::Initialize() {
    Transform* root = _soundSouceObject.get();
    // Leaves the status untouched, so Initialize can be called again once a usable root is set.
    if (!root || root->gameObject().isDestroying()) return;
    // A second call keeps the players made by the first.
    if (_status == ManagerStatus::Started) return;
    GameObject& parent = root->gameObject();

    // The clip is assigned once, here. A tool without a clip still gets its player, and _PlayLoop
    // then ignores it.
    auto makeLoop = [&](const char* name, const std::shared_ptr<AudioClip>& clip) {
        AudioSource& loop = _MakePlayer(name, parent);
        loop.SetLoop(true);
        loop.SetClip(clip);
        return Ref<AudioSource>(&loop);
    };
    _audioLoopScrewDriver = makeLoop("LoopSound(ScrewDriver)", _sfxScrewDriver);
    _audioLoopPaintSpray = makeLoop("LoopSound(PaintSpray)", _sfxPaintSpray);
    _audioLoopMop = makeLoop("LoopSound(Mop)", _sfxMop);
    _audioLoopSaw = makeLoop("LoopSound(Saw)", _sfxSaw);
    _audioLoopGrinder = makeLoop("LoopSound(Grinder)", _sfxGrinder);

    for (std::size_t i = 0; i < kOneShotPlayers; ++i) {
        AudioSource& player = _MakePlayer("Sound Effect", parent);
        // Inactive means free to _FreeOneShotPlayer; a player left active here would not be handed
        // out.
        player.gameObject().SetActive(false);
        _poolOneShot.emplace_back(&player);
    }
    // Set last, once all players exist, as this value makes later calls return early.
    _status = ManagerStatus::Started;
}

// ---- options ----------------------------------------------------------------

const ArchiveOption* AudioManager::_Option() const {
    // An archive component on this same object comes first; the manager host is asked only if
    // there is none or it is being destroyed.
    ArchiveManager* archive = gameObject().GetComponent<ArchiveManager>();
    if (!archive || archive->isDestroying()) {
        Managers* host = Managers::Instance();
        archive = host ? host->Archive() : nullptr;
    }
    return archive ? &archive->Option() : nullptr;
}

bool AudioManager::_IsSoundOn() const {
    const ArchiveOption* option = _Option();
    return !option || option->Sfx();
}

bool AudioManager::_IsVibrationOn() const {
    const ArchiveOption* option = _Option();
    return !option || option->Vibration();
}

// ---- one-shots --------------------------------------------------------------

void AudioManager::PlaySfxButtonClick() {
    _PlaySound(_sfxButtonClick, transform().position());
}
void AudioManager::PlaySfxLevelSuccess() {
    _PlaySound(_sfxLevelCleared, transform().position());
}
void AudioManager::PlaySfxLevelFail() {
    _PlaySound(_sfxLevelFail, transform().position());
}
void AudioManager::PlaySfxHammerHit() {
    _PlaySound(_sfxHammerHit, transform().position());
}
void AudioManager::PlaySfxSmallError() {
    _PlaySound(_sfxSmallError, transform().position());
}
void AudioManager::PlaySfxSignboardInstalled(const vec3&) {
    _PlaySound(_sfxSignboardInstalled, transform().position());
}
void AudioManager::PlaySfxTileInstalled(const vec3&) {
    _PlaySound(_sfxTileInstalled, transform().position());
}

AudioSource* AudioManager::_FreeOneShotPlayer() {
    // Players destroyed from outside are forgotten.
    std::erase_if(_poolOneShot, [](const Ref<AudioSource>& p) { return !p || p->isDestroying(); });
    // The clean-up above has removed empty references, so each entry can be dereferenced here.
    for (const auto& player : _poolOneShot)
        if (!player->gameObject().activeSelf()) return player.get();
    return nullptr;
}

void AudioManager::_PlaySound(const std::shared_ptr<AudioClip>& clip, const vec3& position) {
    // Checked before a player is taken, so a muted or missing sound occupies no place in the pool.
    if (!_IsSoundOn() || !clip) return;
    AudioSource* player = _FreeOneShotPlayer();
    // With the ten players from Initialize all sounding, an eleventh overlapping sound creates
    // another, which stays available for later sounds.
    if (!player) {
        // All busy: one more, under the service itself; the pool never shrinks.
        player = &_MakePlayer("Sound Effect", gameObject());
        player->gameObject().SetActive(false);
        _poolOneShot.emplace_back(player);
    }
    player->SetClip(clip);
    player->transform().SetPosition(position);
    // From here on the player counts as busy; _ReleaseOneShot ends that when the clip's length has
    // passed.
    player->gameObject().SetActive(true);
    player->Play();
    StartSequence(_ReleaseOneShot(Ref<AudioSource>(player), static_cast<float>(clip->length())));
}

// The player is passed by value because the coroutine outlives the call that started it: a
// reference to the caller's temporary would dangle after the wait.
Sequence AudioManager::_ReleaseOneShot(Ref<AudioSource> player, float seconds) {
    // Scaled time: while the game runs slowed down, players stay busy longer.
    co_await WaitSeconds{seconds};
    // The player may have been destroyed during the wait, hence the test. Deactivating it returns
    // it to the pool.
    if (AudioSource* p = player.get()) p->gameObject().SetActive(false);
}

// ---- loops ------------------------------------------------------------------

void AudioManager::_PlayLoop(const Ref<AudioSource>& player, const vec3& position) {
    if (!_IsSoundOn()) return;
    // Every loop needs its player (made by Initialize) and its clip.
    AudioSource* loop = player.get();
    if (!loop || loop->isDestroying() || !loop->clip()) return;
    // Lets a tool call this repeatedly without restarting the sound. The position is set only at
    // the start, so a running loop does not follow the tool.
    if (loop->isPlaying()) return;
    loop->transform().SetPosition(position);
    loop->Play();
}

// Does not ask for the sound option, so a loop that was running when sound was switched off can
// still be stopped.
void AudioManager::_StopLoop(const Ref<AudioSource>& player) {
    AudioSource* loop = player.get();
    if (loop && loop->isPlaying()) loop->Stop();
}

void AudioManager::PlayLoopSfxScrewDriver(const vec3& p) {
    _PlayLoop(_audioLoopScrewDriver, p);
}
void AudioManager::StopLoopSfxScrewDriver() {
    _StopLoop(_audioLoopScrewDriver);
}
void AudioManager::PlayLoopSfxPaintSpray(const vec3& p) {
    _PlayLoop(_audioLoopPaintSpray, p);
}
void AudioManager::StopLoopSfxPaintSpray() {
    _StopLoop(_audioLoopPaintSpray);
}
void AudioManager::PlayLoopSfxMop(const vec3& p) {
    _PlayLoop(_audioLoopMop, p);
}
void AudioManager::StopLoopSfxMop() {
    _StopLoop(_audioLoopMop);
}
void AudioManager::PlayLoopSfxSaw(const vec3& p) {
    _PlayLoop(_audioLoopSaw, p);
}
void AudioManager::StopLoopSfxSaw() {
    _StopLoop(_audioLoopSaw);
}
void AudioManager::PlayLoopSfxGrinder(const vec3& p) {
    _PlayLoop(_audioLoopGrinder, p);
}
void AudioManager::StopLoopSfxGrinder() {
    _StopLoop(_audioLoopGrinder);
}

// Affects sound only: a haptic timer started for a tool keeps running until its own stop call.
void AudioManager::StopLoopSfxAll() {
    StopLoopSfxScrewDriver();
    StopLoopSfxPaintSpray();
    StopLoopSfxMop();
    StopLoopSfxSaw();
    StopLoopSfxGrinder();
}

// ---- haptics ----------------------------------------------------------------

void AudioManager::_Pulse(HapticType type) {
    if (!_IsVibrationOn()) return;
    // Without a haptics service the request is dropped silently.
    if (Haptics* haptics = world().GetService<Haptics>()) haptics->Play(type);
}

void AudioManager::_Vibrate() {
    if (!_IsVibrationOn()) return;
    if (Haptics* haptics = world().GetService<Haptics>()) haptics->Vibrate();
}

// Screwdriver, saw, grinder and mop share this one timer, with no count of users: stopping any of
// them stops it for all. Each start also resets the elapsed time, so calling it every frame would
// hold back the pulse; it belongs at the start of tool use.
void AudioManager::_HapticsStartLight() {
    _startLightHaptics = true;
    _elapsedLightHaptics = 0;
}
void AudioManager::_HapticsStopLight() {
    _startLightHaptics = false;
    _elapsedLightHaptics = 0;
}
void AudioManager::_HapticsStartMedium() {
    _startMediumHaptics = true;
    _elapsedMediumHaptics = 0;
}
void AudioManager::_HapticsStopMedium() {
    _startMediumHaptics = false;
    _elapsedMediumHaptics = 0;
}

void AudioManager::_UpdateLightHaptics(float deltaTime) {
    if (!_startLightHaptics) return;
    _elapsedLightHaptics += deltaTime;
    if (_elapsedLightHaptics > _lightHapticPeriod) {
        // Subtracting keeps the remainder, so the rhythm does not drift: with a period of 0.3 and
        // frames of 0.125, the third frame reaches 0.375, pulses and carries 0.075 over. At most
        // one pulse is sent per update, so after a long frame the surplus is worked off over the
        // next ones.
        _elapsedLightHaptics -= _lightHapticPeriod;
        // The vibration option is tested inside the pulse, not by the timer, so switching it on
        // during tool use takes effect at the next period.
        _HapticsLightImpact();
    }
}

void AudioManager::_UpdateMediumHaptics(float deltaTime) {
    if (!_startMediumHaptics) return;
    _elapsedMediumHaptics += deltaTime;
    if (_elapsedMediumHaptics > _mediumHapticPeriod) {
        _elapsedMediumHaptics -= _mediumHapticPeriod;
        // The medium timer also sends a light pulse.
        _HapticsLightImpact();
    }
}

// Both timers can be advanced unconditionally because a stopped one returns before adding time.
void AudioManager::OnUpdate() {
    const float dt = world().time().deltaTime;
    _UpdateLightHaptics(dt);
    _UpdateMediumHaptics(dt);
}

}  // namespace wb
