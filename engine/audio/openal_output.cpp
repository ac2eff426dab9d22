/*
 * Plays clips through OpenAL sources, on the default output device or on a loopback device that
 * renders on request. Both open functions fill a Device step by step and hand it to the
 * constructor, which selects the context and sets the listener up. A voice then goes through
 * AcquireVoice, Start, Update or Stop, and ReleaseVoice, which keeps the source for reuse. Clip
 * data is uploaded by BufferFor and cached by clip address, with a weak pointer to tell whether
 * the entry still belongs to a living clip.
 */
#include "engine/audio/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace wb {

struct OpenAlOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

    // Teardown runs in a fixed order: a context must not be current when it is destroyed, and a
    // device can be closed only after its contexts are gone. The null checks let a half-opened
    // Device clean up after an early return.
    ~Device() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

namespace {

std::string DeviceName(ALCdevice* device) {
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDevice(std::string& error) {
    auto d = std::make_unique<Device>();
    d->device = alcOpenDevice(nullptr);
    if (!d->device) {
        error = "no audio output device";
        return nullptr;
    }
    d->context = alcCreateContext(d->device, nullptr);
    if (!d->context) {
        error = "the audio device refused a context";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<OpenAlOutput> out(new OpenAlOutput(std::move(d)));
    ALCint rate = 0;
    // No rate was requested when the context was made, so the device is asked which one it runs
    // at.
    alcGetIntegerv(out->_device->device, ALC_FREQUENCY, 1, &rate);
    out->_rate = rate;
    out->_channels = 2;
    return out;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback(const LoopbackFormat& format, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device";
        return nullptr;
    }
    // These are extension functions, looked up at run time; a missing one comes back null and is
    // caught below.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !renderSamples) {
        error = "OpenAL loopback functions are missing";
        return nullptr;
    }
    auto d = std::make_unique<Device>();
    d->renderSamples = renderSamples;
    d->device = openLoopback(nullptr);
    if (!d->device) {
        error = "the OpenAL loopback device did not open";
        return nullptr;
    }
    // Any channel count other than 2 means mono here. The count stored at the end follows the same
    // rule, so Render divides by the number of channels the device really writes.
    const ALCint channels = format.channels == 2 ? ALC_STEREO_SOFT : ALC_MONO_SOFT;
    if (!formatSupported(d->device, format.sampleRate, channels, ALC_FLOAT_SOFT)) {
        error = "the loopback device cannot render " + std::to_string(format.sampleRate) + " Hz float";
        return nullptr;
    }
    // No head-related filtering and no limiter: what a test hears is the
    // plain mix of its sources.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 channels,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 format.sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    // The attributes are read as key and value pairs up to the closing 0, so new pairs go before
    // it.
    d->context = alcCreateContext(d->device, attributes);
    if (!d->context) {
        error = "the loopback device refused a context";
        return nullptr;
    }
    std::unique_ptr<OpenAlOutput> out(new OpenAlOutput(std::move(d)));
    out->_loopback = true;
    out->_rate = format.sampleRate;
    out->_channels = format.channels == 2 ? 2 : 1;
    return out;
}

// The context must be current before the first al call, since those calls and the extension query
// act on the current context. With no distance model, a voice's position affects its direction but
// not its loudness.
OpenAlOutput::OpenAlOutput(std::unique_ptr<Device> device) : _device(std::move(device)) {
    _name = DeviceName(_device->device);
    MakeCurrent();
    alDistanceModel(AL_NONE);
    alDopplerFactor(0);
    alListener3f(AL_POSITION, 0, 0, 0);
    alListenerf(AL_GAIN, 1);
    _floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32");
}

// Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to a
// source. The device member is destroyed after this body, so the context is still there for these
// calls.
OpenAlOutput::~OpenAlOutput() {
    MakeCurrent();
    for (std::uint32_t v : _allVoices) alSourceStop(v);
    if (!_allVoices.empty()) alDeleteSources(static_cast<ALsizei>(_allVoices.size()), _allVoices.data());
    for (auto& [clip, cached] : _buffers) alDeleteBuffers(1, &cached.buffer);
}

void OpenAlOutput::MakeCurrent() const {
    // Several worlds (tests) may each hold an output; AL calls go to the
    // current context, so every entry point selects its own.
    if (alcGetCurrentContext() != _device->context) alcMakeContextCurrent(_device->context);
}

// Reuses the voice released last before asking OpenAL for a new source. The relative flag and zero
// rolloff are set once per source and survive reuse, since ReleaseVoice leaves them alone.
std::uint32_t OpenAlOutput::AcquireVoice() {
    MakeCurrent();
    if (!_freeVoices.empty()) {
        const std::uint32_t v = _freeVoices.back();
        _freeVoices.pop_back();
        return v;
    }
    // Clears an older error, so the check below reports on alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    _allVoices.push_back(source);
    return source;
}

// Release an acquired voice once: the free list is not searched for duplicates, and an id listed
// twice would be handed to two callers.
void OpenAlOutput::ReleaseVoice(std::uint32_t voice) {
    if (voice == 0) return;
    MakeCurrent();
    alSourceStop(voice);
    // Detaching lets the clip's buffer be deleted while the voice waits for reuse. The stop comes
    // first because a playing source does not accept a buffer change.
    alSourcei(voice, AL_BUFFER, 0);
    _freeVoices.push_back(voice);
}

// Returns the clip's cached buffer or uploads one, and gives 0 on failure. Samples go up as they
// are when OpenAL takes their format; float clips are converted to 16 bits when the float
// extension is absent.
std::uint32_t OpenAlOutput::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = _buffers.find(clip.get());
    if (it != _buffers.end()) {
        if (!it->second.clip.expired()) return it->second.buffer;
        // A new clip at the address of one that is gone.
        alDeleteBuffers(1, &it->second.buffer);
        _buffers.erase(it);
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    if (clip->isFloat() && _floatBuffers) {
        const auto s = clip->floatSamples();
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, s.data(), static_cast<ALsizei>(s.size_bytes()),
                     clip->sampleRate());
    } else if (!clip->isFloat()) {
        const auto s = clip->pcm16Samples();
        alBufferData(buffer, AL_FORMAT_MONO16, s.data(), static_cast<ALsizei>(s.size_bytes()),
                     clip->sampleRate());
    } else {
        // Clamping first keeps loud samples from overflowing 16 bits: 1.2 becomes 32767, and 0.5
        // becomes 16384 after rounding.
        std::vector<std::int16_t> pcm(clip->sampleCount());
        for (std::size_t i = 0; i < pcm.size(); ++i)
            pcm[i] =
                static_cast<std::int16_t>(std::lround(std::clamp(clip->SampleAt(i), -1.0f, 1.0f) * 32767));
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
    }
    // A failed upload is not cached, so the next Start of this clip tries again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    _buffers[clip.get()] = CachedBuffer{clip, buffer};
    return buffer;
}

// The caller must have made the context current. OpenAL rejects a negative gain and a pitch of
// zero or less, so both are held to a legal minimum.
void OpenAlOutput::Apply(std::uint32_t voice, const VoiceSettings& s) {
    alSourcef(voice, AL_GAIN, std::max(0.0f, s.gain));
    alSourcef(voice, AL_PITCH, std::max(0.01f, s.pitch));
    alSourcei(voice, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    alSource3f(voice, AL_POSITION, s.position.x, s.position.y, -s.position.z);  // OpenAL looks down -z
}

void OpenAlOutput::Start(std::uint32_t voice, const std::shared_ptr<const AudioClip>& clip,
                         const VoiceSettings& settings) {
    if (voice == 0 || !clip || clip->sampleCount() == 0) return;
    MakeCurrent();
    // The voice may still be playing an earlier clip, and its buffer can be replaced only once it
    // has stopped. If no buffer can be had, the voice stays silent.
    alSourceStop(voice);
    const std::uint32_t buffer = BufferFor(clip);
    if (buffer == 0) return;
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(voice, settings);
    alSourcePlay(voice);
}

// Changes the settings of a voice without restarting its clip.
void OpenAlOutput::Update(std::uint32_t voice, const VoiceSettings& settings) {
    if (voice == 0) return;
    MakeCurrent();
    Apply(voice, settings);
}

void OpenAlOutput::Stop(std::uint32_t voice) {
    if (voice == 0) return;
    MakeCurrent();
    // The voice remains acquired and keeps its buffer; ReleaseVoice is what gives it back.
    alSourceStop(voice);
}

bool OpenAlOutput::IsPlaying(std::uint32_t voice) const {
    if (voice == 0) return false;
    MakeCurrent();
    // Starts as stopped, so a failed query reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlOutput::Render(std::span<float> out) {
    if (!_loopback || !_device->renderSamples || out.empty()) return;
    MakeCurrent();
    // The size is given in frames, not floats: 960 floats in stereo are 480 frames.
    _device->renderSamples(_device->device, out.data(), static_cast<ALCsizei>(out.size() / _channels));
}

void OpenAlOutput::DropUnusedBuffers() {
    MakeCurrent();
    for (auto it = _buffers.begin(); it != _buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = _buffers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace wb
