#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/openal_output.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace wb {

class AudioListener;
class AudioSource;

enum class AudioOutputKind : std::uint8_t {
    Device,    // the default output device; silent when there is none
    Loopback,  // renders each frame's sound into memory (headless runs, tests)
    Silent,    // no output at all
};

struct AudioSystemOptions {
    AudioOutputKind output = AudioOutputKind::Device;
    LoopbackFormat loopback;
    bool recordPlays = false;  // keep a play log
};

// One entry of the play log: a sound that started.
struct AudioPlayRecord {
    std::string clip;
    std::string object;  // the source's object
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;
    vec3 position{0, 0, 0};
    double time = 0;  // unscaled seconds since start
    std::int64_t frame = 0;
};

// Sound for the world: keeps the listener and every playing source's
// OpenAL voice up to date once a frame (render stage), renders the loopback
// device by the frame's real time, and keeps the play log.
class AudioSystem final : public WorldService {
public:
    explicit AudioSystem(World& world, AudioSystemOptions options = {});
    ~AudioSystem() override;

    AudioOutputKind output() const { return _kind; }
    bool silent() const { return _output == nullptr; }
    const OpenAlOutput* device() const { return _output.get(); }

    // ---- play log ----
    void SetRecordPlays(bool record) { _record = record; }
    const std::vector<AudioPlayRecord>& playLog() const { return _log; }
    void ClearPlayLog() { _log.clear(); }

    // ---- loopback capture ----
    // While on, every rendered frame is kept (interleaved floats).
    void SetCapture(bool capture) { _capture = capture; }
    std::vector<float> TakeCapture() { return std::exchange(_captured, {}); }
    std::int64_t renderedFrames() const { return _renderedFrames; }

    // Level of a positioned sound at a distance: 1 within minDistance, then
    // minDistance / distance, held from maxDistance on.
    static float DistanceGain(float distance, float minDistance, float maxDistance);

    void OnRenderStage(World& world) override;

private:
    friend class AudioSource;
    friend class AudioListener;

    struct Voice {
        Ref<AudioSource> source;
        std::uint32_t id = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    struct ListenerPose {
        vec3 position{0, 0, 0};
        quat rotation = kIdentityQuat;
    };

    void SourceStarted(AudioSource& source);
    void SourceStopped(AudioSource& source);
    void ListenerEnabled(AudioListener& listener);
    void ListenerDisabled(AudioListener& listener);

    ListenerPose CurrentListener();
    VoiceSettings SettingsFor(const AudioSource& source, const ListenerPose& listener) const;
    Voice* FindVoice(const AudioSource& source);
    void Release(std::size_t index);
    void Record(AudioSource& source);
    void RenderLoopback(float seconds);

    World& _world;
    AudioOutputKind _kind;
    std::unique_ptr<OpenAlOutput> _output;
    bool _record;
    bool _capture = false;
    std::vector<Voice> _voices;
    std::vector<Ref<AudioListener>> _listeners;
    std::vector<AudioPlayRecord> _log;
    std::vector<float> _captured;
    std::vector<float> _scratch;
    double _pendingFrames = 0;
    std::int64_t _renderedFrames = 0;
    bool _warnedNoVoice = false;
};

}  // namespace wb
