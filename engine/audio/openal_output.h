#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace wb {

// How a loopback device renders: frames per second and 1 (mono) or 2
// (stereo) interleaved float channels.
struct LoopbackFormat {
    int sampleRate = 48000;
    int channels = 1;
};

// What one voice plays with; the position is relative to the listener
// (right +x, up +y, forward +z), and the origin means "no direction".
struct VoiceSettings {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    vec3 position{0, 0, 0};
};

// An OpenAL Soft device and its context: a real output device, or a loopback
// device that renders into a caller's buffer. Voices are OpenAL sources;
// clips become OpenAL buffers on first use and are dropped when no longer
// shared. Distance attenuation and Doppler are off: gains arrive computed.
class OpenAlOutput {
public:
    // nullptr and a reason when there is no device.
    static std::unique_ptr<OpenAlOutput> OpenDevice(std::string& error);
    static std::unique_ptr<OpenAlOutput> OpenLoopback(const LoopbackFormat& format, std::string& error);
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    bool loopback() const { return _loopback; }
    int sampleRate() const { return _rate; }
    int channels() const { return _channels; }
    const std::string& deviceName() const { return _name; }

    // A voice id, or 0 when the device has no voice left.
    std::uint32_t AcquireVoice();
    void ReleaseVoice(std::uint32_t voice);
    // Plays the clip on the voice from its start.
    void Start(std::uint32_t voice, const std::shared_ptr<const AudioClip>& clip,
               const VoiceSettings& settings);
    void Update(std::uint32_t voice, const VoiceSettings& settings);
    void Stop(std::uint32_t voice);
    bool IsPlaying(std::uint32_t voice) const;

    // Loopback only: renders frames into out (frames * channels floats).
    void Render(std::span<float> out);

    // Deletes the buffers of clips nobody holds any more.
    void DropUnusedBuffers();

private:
    struct Device;
    explicit OpenAlOutput(std::unique_ptr<Device> device);
    void MakeCurrent() const;
    std::uint32_t BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void Apply(std::uint32_t voice, const VoiceSettings& settings);

    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        std::uint32_t buffer;
    };

    std::unique_ptr<Device> _device;
    bool _loopback = false;
    bool _floatBuffers = false;
    int _rate = 0;
    int _channels = 0;
    std::string _name;
    std::vector<std::uint32_t> _freeVoices;
    std::vector<std::uint32_t> _allVoices;
    std::map<const AudioClip*, CachedBuffer> _buffers;
};

}  // namespace wb
