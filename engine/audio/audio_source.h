#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace wb {

class AudioSystem;

// Plays a clip at its object's position. The playing state follows real
// (unscaled) time and the pitch, so it is the same with a device, with the
// loopback device or with no sound output at all. A source stops when its
// object is deactivated; with playOnAwake it starts again when activated.
class AudioSource final : public Component {
    WB_COMPONENT(AudioSource)

    void Fields(FieldVisitor& v) override {
        v("_clip", _clip);
        v("_volume", _volume);
        v("_pitch", _pitch);
        v("_loop", _loop);
        v("_playOnAwake", _playOnAwake);
        v("_minDistance", _minDistance);
        v("_maxDistance", _maxDistance);
        v("_spatialBlend", _spatialBlend);
    }

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // A different clip stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return _volume; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);  // kMinPitch..kMaxPitch
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    // Full volume within minDistance; beyond it the level falls as
    // minDistance / distance, down to its value at maxDistance.
    float minDistance() const { return _minDistance; }
    void SetMinDistance(float d);
    float maxDistance() const { return _maxDistance; }
    void SetMaxDistance(float d);
    // 0 plays flat (no distance, no direction), 1 fully positioned.
    float spatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);

    // From the clip's start. Nothing happens without a clip or while the
    // source is inactive or disabled.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip.
    double playbackTime() const;

    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 3.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    double Now() const;
    // Seconds into the clip if it played on without end.
    double RawPlayhead() const;
    void Rebase();
    AudioSystem* System() const;

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _playOnAwake = true;
    float _minDistance = 1;
    float _maxDistance = 500;
    float _spatialBlend = 0;

    bool _playing = false;
    double _startedAt = 0;      // unscaled time of the last rebase
    double _offsetAtStart = 0;  // playhead at that time
    // The play log merges a restart in the frame a play began (activating a
    // play-on-awake source and then calling Play is one sound).
    std::int64_t _loggedFrame = -1;
    std::size_t _logIndex = 0;
};

}  // namespace wb
