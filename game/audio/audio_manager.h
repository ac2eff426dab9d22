#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/haptics.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/frame/game_manager.h"

namespace wb {

class ArchiveOption;

// The game's sound and haptics service on the manager host: one-shot sounds
// from a small pool of 3D players, the five looped tool sounds, single haptic
// pulses and a repeating light pulse while a tool runs. The player's sound
// and vibration options are read from the settings archive on every call, so
// switching them takes effect with the next sound or pulse.
//
// Players are made from the sound-player template when one is set (its
// AudioSource gives the 3D settings not named here), else as empty objects
// with one AudioSource; either way they get the service's volume, pitch,
// full 3D blend and minimum distance.
class AudioManager final : public Component, public IGameManager {
    WB_COMPONENT(AudioManager)

    void Fields(FieldVisitor& v) override;

    // ---- service ----
    ManagerStatus status() const override { return _status; }
    // Makes the loop and one-shot players under the sound source object;
    // without that object the service stays Shutdown.
    void Initialize() override;

    float GlobalVolume() const { return _GlobalVolume; }
    float GlobalPitch() const { return _GlobalPitch; }

    // ---- one-shots, played at the service's own position ----
    void PlaySfxButtonClick();
    void PlaySfxLevelSuccess();
    void PlaySfxLevelFail();
    void PlaySfxHammerHit();
    void PlaySfxSmallError();
    // The position is not used: the sound plays where the service is.
    void PlaySfxSignboardInstalled(const vec3& posInWorld);
    void PlaySfxTileInstalled(const vec3& posInWorld);

    // ---- loops: start at the tool's position unless already playing ----
    void PlayLoopSfxScrewDriver(const vec3& posInWorld);
    void StopLoopSfxScrewDriver();
    void PlayLoopSfxPaintSpray(const vec3& posInWorld);
    void StopLoopSfxPaintSpray();
    void PlayLoopSfxMop(const vec3& posInWorld);
    void StopLoopSfxMop();
    void PlayLoopSfxSaw(const vec3& posInWorld);
    void StopLoopSfxSaw();
    void PlayLoopSfxGrinder(const vec3& posInWorld);
    void StopLoopSfxGrinder();
    // Screwdriver, paint spray, mop, saw, grinder, in that order.
    void StopLoopSfxAll();

    // ---- haptics ----
    void HapticsSuccess() { _HapticsSuccess(); }
    void HapticsFail() { _HapticsFailure(); }
    void HapticsTargetShake() { _HapticsHeavyImpact(); }
    void HapticsHammerHit() { _HapticsMediumImpact(); }
    void HapticsPainted() { _HapticsLightImpact(); }
    void HapticsSignboardInstalled() { _HapticsMediumImpact(); }
    void HapticsTileInstalled() { _HapticsMediumImpact(); }
    void HapticsStartScrewDriver() { _HapticsStartLight(); }
    void HapticsStopScrewDriver() { _HapticsStopLight(); }
    void HapticsStartSaw() { _HapticsStartLight(); }
    void HapticsStopSaw() { _HapticsStopLight(); }
    void HapticsStartGrinder() { _HapticsStartLight(); }
    void HapticsStopGrinder() { _HapticsStopLight(); }
    void HapticsStartMop() { _HapticsStartLight(); }
    void HapticsStopMop() { _HapticsStopLight(); }

    // ---- state, for screens and tests ----
    const std::vector<Ref<AudioSource>>& oneShotPlayers() const { return _poolOneShot; }
    AudioSource* loopScrewDriver() const { return _audioLoopScrewDriver.get(); }
    AudioSource* loopPaintSpray() const { return _audioLoopPaintSpray.get(); }
    AudioSource* loopMop() const { return _audioLoopMop.get(); }
    AudioSource* loopSaw() const { return _audioLoopSaw.get(); }
    AudioSource* loopGrinder() const { return _audioLoopGrinder.get(); }
    bool lightHapticsRunning() const { return _startLightHaptics; }
    bool mediumHapticsRunning() const { return _startMediumHaptics; }

protected:
    void OnUpdate() override;

private:
    void _HapticsSelection() { _Pulse(HapticType::Selection); }
    void _HapticsSuccess() { _Pulse(HapticType::Success); }
    void _HapticsWarning() { _Pulse(HapticType::Warning); }
    void _HapticsFailure() { _Pulse(HapticType::Failure); }
    void _HapticsLightImpact() { _Pulse(HapticType::LightImpact); }
    void _HapticsMediumImpact() { _Pulse(HapticType::MediumImpact); }
    void _HapticsHeavyImpact() { _Pulse(HapticType::HeavyImpact); }
    void _Vibrate();
    void _HapticsStartLight();
    void _HapticsStopLight();
    void _HapticsStartMedium();
    void _HapticsStopMedium();
    void _UpdateLightHaptics(float deltaTime);
    void _UpdateMediumHaptics(float deltaTime);

    void _Pulse(HapticType type);
    void _PlaySound(const std::shared_ptr<AudioClip>& clip, const vec3& position);
    Sequence _ReleaseOneShot(Ref<AudioSource> player, float seconds);
    void _PlayLoop(const Ref<AudioSource>& player, const vec3& position);
    static void _StopLoop(const Ref<AudioSource>& player);

    // A new player named `name` under parent.
    AudioSource& _MakePlayer(const std::string& name, GameObject& parent);
    AudioSource* _FreeOneShotPlayer();

    // The settings archive, or nullptr without an archive service (then
    // sound and vibration count as on, their defaults).
    const ArchiveOption* _Option() const;
    bool _IsSoundOn() const;
    bool _IsVibrationOn() const;

    ManagerStatus _status = ManagerStatus::Shutdown;

    float _soundDistance = 7;
    float _GlobalVolume = 1;
    float _GlobalPitch = 1;
    Ref<Transform> _soundSouceObject;
    TemplateRef _soundPlayerTemplate;

    std::shared_ptr<AudioClip> _sfxButtonClick;
    std::shared_ptr<AudioClip> _sfxLevelCleared;
    std::shared_ptr<AudioClip> _sfxLevelFail;
    std::shared_ptr<AudioClip> _sfxScrewDriver;
    std::shared_ptr<AudioClip> _sfxPaintSpray;
    std::shared_ptr<AudioClip> _sfxMop;
    std::shared_ptr<AudioClip> _sfxSaw;
    std::shared_ptr<AudioClip> _sfxGrinder;
    std::shared_ptr<AudioClip> _sfxHammerHit;
    std::shared_ptr<AudioClip> _sfxSmallError;
    std::shared_ptr<AudioClip> _sfxSignboardInstalled;
    std::shared_ptr<AudioClip> _sfxTileInstalled;

    Ref<AudioSource> _audioLoopScrewDriver;
    Ref<AudioSource> _audioLoopPaintSpray;
    Ref<AudioSource> _audioLoopMop;
    Ref<AudioSource> _audioLoopSaw;
    Ref<AudioSource> _audioLoopGrinder;
    std::vector<Ref<AudioSource>> _poolOneShot;

    bool _startLightHaptics = false;
    bool _startMediumHaptics = false;
    float _elapsedLightHaptics = 0;
    float _elapsedMediumHaptics = 0;
    float _lightHapticPeriod = 0.3f;
    float _mediumHapticPeriod = 0.5f;

    static constexpr std::size_t kOneShotPlayers = 10;
};

// The audio service of the manager host, or nullptr.
AudioManager* GameAudio();

}  // namespace wb
