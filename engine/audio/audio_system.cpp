/*
 * Connects playing sources to the voices of an OpenAlOutput. Sources report their starts and
 * stops, which take and release voices; once a frame the render stage refreshes the voices still
 * playing, relative to the current listener, releases those that ended, and renders the loopback
 * sound last. Without an output, starts still reach the play log but take no voice. Sources and
 * listeners are held by Ref, so entries whose object is gone test as empty and can be dropped.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace wb {

namespace {
constexpr std::int64_t kBufferSweepFrames = 64;
}

AudioSystem::AudioSystem(World& world, AudioSystemOptions options)
    : _world(world), _kind(options.output), _record(options.recordPlays) {
    std::string error;
    switch (options.output) {
        case AudioOutputKind::Device:
            _output = OpenAlOutput::OpenDevice(error);
            break;
        case AudioOutputKind::Loopback:
            _output = OpenAlOutput::OpenLoopback(options.loopback, error);
            break;
        case AudioOutputKind::Silent:
            break;
    }
    // A device that cannot be opened is not fatal: the kind is changed to Silent so that output()
    // reports what is really in use, and the later code only has to test _output.
    if (!_output && options.output != AudioOutputKind::Silent) {
        _kind = AudioOutputKind::Silent;
        _world.log().Warning("audio: " + error + "; the game runs silent");
    }
    // Listeners enabled before the service existed.
    for (AudioListener* l : world.FindComponents<AudioListener>()) ListenerEnabled(*l);
}

AudioSystem::~AudioSystem() {
    if (_output)
        for (const Voice& v : _voices) _output->ReleaseVoice(v.id);
}

float AudioSystem::DistanceGain(float distance, float minDistance, float maxDistance) {
    const float lo = std::max(0.0f, minDistance);
    // Raising the maximum to at least the minimum keeps the result from exceeding 1. With min 2
    // and max 10, distance 4 gives 0.5 and distance 50 gives 0.2; with min 5 and max 3, both
    // limits become 5 and the level stays 1.
    const float hi = std::max(lo, maxDistance);
    if (!(distance > lo)) return 1;  // also catches NaN
    return lo / std::min(distance, hi);
}

AudioSystem::ListenerPose AudioSystem::CurrentListener() {
    // Dead references go first, since the loop below dereferences every entry. The first active
    // listener in list order wins; with none, the default pose at the origin is returned.
    std::erase_if(_listeners, [](const Ref<AudioListener>& l) { return !l; });
    for (const auto& l : _listeners) {
        if (l->isActiveAndEnabled()) return {l->transform().position(), l->transform().rotation()};
    }
    return {};
}

VoiceSettings AudioSystem::SettingsFor(const AudioSource& source, const ListenerPose& listener) const {
    VoiceSettings s;
    s.gain = std::clamp(source.volume(), 0.0f, 1.0f);
    s.pitch = std::clamp(source.pitch(), AudioSource::kMinPitch, AudioSource::kMaxPitch);
    s.loop = source.loop();
    const float blend = std::clamp(source.spatialBlend(), 0.0f, 1.0f);
    if (blend > 0) {
        // Turning the world offset by the inverse of the listener's rotation gives the position as
        // the listener hears it, so moving or turning the listener changes the settings of a
        // source that stands still.
        const vec3 offset =
            glm::inverse(listener.rotation) * (source.transform().position() - listener.position);
        const float attenuation =
            DistanceGain(glm::length(offset), source.minDistance(), source.maxDistance());
        // Mixes the flat and the attenuated level: blend 0.5 with attenuation 0.2 scales the
        // volume by 0.5 + 0.1 = 0.6.
        s.gain *= (1 - blend) + blend * attenuation;
        // Direction fades in with the blend; at 0 the sound has none.
        s.position = offset * blend;
    }
    return s;
}

AudioSystem::Voice* AudioSystem::FindVoice(const AudioSource& source) {
    for (Voice& v : _voices)
        if (v.source.get() == &source) return &v;
    return nullptr;
}

void AudioSystem::Release(std::size_t index) {
    if (_output) _output->ReleaseVoice(_voices[index].id);
    // Erasing shifts the later voices down and invalidates Voice pointers, so callers either
    // return afterwards or walk the list from the back.
    _voices.erase(_voices.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioSystem::Record(AudioSource& source) {
    if (!_record) return;
    AudioPlayRecord r;
    r.clip = source.clip()->name();
    r.object = source.gameObject().name();
    r.volume = std::clamp(source.volume(), 0.0f, 1.0f);
    r.pitch = std::clamp(source.pitch(), AudioSource::kMinPitch, AudioSource::kMaxPitch);
    r.loop = source.loop();
    r.spatialBlend = std::clamp(source.spatialBlend(), 0.0f, 1.0f);
    r.position = source.transform().position();
    r.time = _world.time().unscaledTime;
    r.frame = _world.time().frameCount;
    // ClearPlayLog does not reset the index kept in the source, so it may be out of range or point
    // at another source's entry; the size, clip and object checks guard the overwrite.
    const bool restart = source._loggedFrame == r.frame && source._logIndex < _log.size() &&
                         _log[source._logIndex].clip == r.clip && _log[source._logIndex].object == r.object;
    if (restart) {
        _log[source._logIndex] = std::move(r);
        return;
    }
    source._loggedFrame = r.frame;
    source._logIndex = _log.size();
    _log.push_back(std::move(r));
}

void AudioSystem::SourceStarted(AudioSource& source) {
    // Logged before the output is checked, so a silent run and a sound dropped for lack of voices
    // both still appear in the play log.
    Record(source);
    if (!_output) return;
    // A source that already has a voice restarts on it, so it holds at most one.
    Voice* voice = FindVoice(source);
    if (!voice) {
        const std::uint32_t id = _output->AcquireVoice();
        if (id == 0) {
            if (!_warnedNoVoice) _world.log().Warning("audio: out of voices; some sounds are dropped");
            _warnedNoVoice = true;
            return;
        }
        _voices.push_back({Ref<AudioSource>(source), id, nullptr});
        voice = &_voices.back();
    }
    voice->clip = source.clip();
    _output->Start(voice->id, voice->clip, SettingsFor(source, CurrentListener()));
}

void AudioSystem::SourceStopped(AudioSource& source) {
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        if (_voices[i].source.get() == &source) {
            Release(i);
            return;
        }
    }
}

void AudioSystem::ListenerEnabled(AudioListener& listener) {
    for (const auto& l : _listeners)
        if (l.get() == &listener) return;
    // Added at the back, so a listener that is disabled and enabled again loses its place to the
    // others.
    _listeners.emplace_back(listener);
}

void AudioSystem::ListenerDisabled(AudioListener& listener) {
    std::erase_if(_listeners, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
}

void AudioSystem::OnRenderStage(World& world) {
    if (_output) {
        const ListenerPose listener = CurrentListener();
        // Runs backwards because Release erases the entry at i; the entries still to be visited
        // keep their indices.
        for (std::size_t i = _voices.size(); i-- > 0;) {
            Voice& v = _voices[i];
            AudioSource* source = v.source.get();
            if (!source) {
                Release(i);
            } else if (source->isPlaying()) {
                _output->Update(v.id, SettingsFor(*source, listener));
            } else if (!_output->IsPlaying(v.id)) {
                // Ended by itself; a device may still be playing out its last samples.
                Release(i);
            }
        }
        if (world.time().frameCount % kBufferSweepFrames == 0) _output->DropUnusedBuffers();
    }
    RenderLoopback(world.time().unscaledDeltaTime);
}

void AudioSystem::RenderLoopback(float seconds) {
    if (!_output || !_output->loopback()) return;
    // Whole frames of sound per game frame, carrying the remainder, so the
    // sound keeps pace with real time exactly.
    _pendingFrames += static_cast<double>(seconds) * _output->sampleRate();
    // At 44100 Hz and 1/128 s per game frame, 344.53 sound frames are due: the first call renders
    // 344 and carries 0.53, the second reaches 345.06 and renders 345.
    const auto frames = static_cast<std::int64_t>(std::floor(_pendingFrames));
    if (frames <= 0) return;
    _pendingFrames -= static_cast<double>(frames);
    _scratch.assign(static_cast<std::size_t>(frames) * _output->channels(), 0.0f);
    _output->Render(_scratch);
    _renderedFrames += frames;
    if (_capture) _captured.insert(_captured.end(), _scratch.begin(), _scratch.end());
}

}  // namespace wb
