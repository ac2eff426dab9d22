/*
 * Works out a source's playing state from unscaled time: Play stores a start time and the playhead
 * is computed from it on demand, so no per-frame update is needed. Changing pitch or loop first
 * rebases that clock. Play and Stop also notify the AudioSystem, if there is one, which handles
 * the audible voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace wb {

AudioSystem* AudioSource::System() const {
    return world().GetService<AudioSystem>();
}

double AudioSource::Now() const {
    return world().time().unscaledTime;
}

double AudioSource::RawPlayhead() const {
    // With an offset of 2 s, 3 s elapsed and pitch 0.5, the playhead is 3.5 s. Fields exposes
    // _pitch directly, past SetPitch's clamp, so it is clamped here too.
    return _offsetAtStart + (Now() - _startedAt) * std::clamp(_pitch, kMinPitch, kMaxPitch);
}

bool AudioSource::isPlaying() const {
    if (!_playing || !_clip) return false;
    return _loop || RawPlayhead() < _clip->length();
}

double AudioSource::playbackTime() const {
    if (!isPlaying()) return 0;
    const double raw = RawPlayhead();
    const double length = _clip->length();
    return _loop && length > 0 ? std::fmod(raw, length) : raw;
}

// Restarts the clock from the current playhead, so a change of pitch or loop
// only affects what follows.
void AudioSource::Rebase() {
    // _playing stays true after a clip runs out, so without this, turning loop on later would make
    // a finished sound count as playing again.
    if (_playing && !isPlaying()) _playing = false;  // it ended before the change
    if (!_playing) return;
    _offsetAtStart = playbackTime();
    _startedAt = Now();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    if (_playing) Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    Rebase();
    _pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::SetLoop(bool loop) {
    Rebase();
    _loop = loop;
}

void AudioSource::SetMinDistance(float d) {
    _minDistance = std::max(0.0f, d);
}

void AudioSource::SetMaxDistance(float d) {
    _maxDistance = std::max(0.0f, d);
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!_clip || !isActiveAndEnabled() || isDestroying()) return;
    _playing = true;
    _startedAt = Now();
    _offsetAtStart = 0;
    if (AudioSystem* system = System()) system->SourceStarted(*this);
}

void AudioSource::Stop() {
    _playing = false;
    if (AudioSystem* system = System()) system->SourceStopped(*this);
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace wb
