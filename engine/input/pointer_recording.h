#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/pointer.h"

namespace wb {

// What the pointer did in one run, frame by frame, and how the run began, so
// that a replay with the same game version repeats it exactly.
//
// File format (version 1), little-endian:
//   "WBREPLAY"            8 bytes of magic
//   u32 format            1
//   str gameVersion       u32 byte count (at most 256), then the bytes
//   u64 seed              of the game's random generator
//   f32 width, height     the pointer's screen in pixels, 1 to 16384
//   i64 startTime         nanoseconds since 1970-01-01 UTC: the clock of the saves
//   str scene             first scene (empty: the game's choice)
//   i32 level             level template played first (0: the saved progress)
//   i32 autoplayLevels    levels the bot played (0: a person played)
//   u8  flags             1: the bot took the videos, 2: ads never filled,
//                         4: bonus levels were on
//   u32 frameCount
//   frameCount times:
//     f32 step            the frame's unscaled step in seconds, 0 to 10
//     u32 changeCount
//     changeCount times:  u8 kind (PointerObserver::Kind), f32 x, f32 y
// Nothing follows the last frame.
struct RecordedPointerChange {
    PointerObserver::Kind kind = PointerObserver::Kind::Move;
    vec2 value{0.0f};
    bool operator==(const RecordedPointerChange&) const = default;
};

struct RecordedFrame {
    float unscaledDelta = 0;
    std::vector<RecordedPointerChange> changes;  // applied before the frame's input stage
    bool operator==(const RecordedFrame&) const = default;
};

struct PointerRecording {
    std::string gameVersion;
    std::uint64_t seed = 0;
    vec2 screenSize{1.0f};
    std::int64_t startTimeNs = 0;
    std::string scene;
    std::int32_t level = 0;
    std::int32_t autoplayLevels = 0;
    bool autoplayVideo = false;
    bool adsFail = false;
    bool bonusLevels = false;
    std::vector<RecordedFrame> frames;
    bool operator==(const PointerRecording&) const = default;
};

std::string EncodeRecording(const PointerRecording& recording);
// nullopt with a one-line reason when the bytes are not a whole, valid recording.
std::optional<PointerRecording> DecodeRecording(std::string_view bytes, std::string& error);

// False with the reason when the file cannot be written.
bool WriteRecording(const std::filesystem::path& file, const PointerRecording& recording, std::string& error);
// Also refuses a recording made by another game version than `gameVersion`.
std::optional<PointerRecording> ReadRecording(const std::filesystem::path& file, std::string_view gameVersion,
                                              std::string& error);

// Records a pointer from construction to destruction: every change pushed
// between two input stages becomes the later stage's frame. Changes after
// the last input stage never reached the game and are left out.
class PointerRecorder final : public PointerObserver {
public:
    // `header` holds everything but the frames.
    PointerRecorder(Pointer& pointer, PointerRecording header);
    ~PointerRecorder() override;
    PointerRecorder(const PointerRecorder&) = delete;
    PointerRecorder& operator=(const PointerRecorder&) = delete;

    const PointerRecording& recording() const { return _recording; }

    void OnPointerChange(Kind kind, vec2 value) override;
    void OnPointerFrame(float unscaledDelta) override;

private:
    Pointer& _pointer;
    PointerRecording _recording;
    std::vector<RecordedPointerChange> _pending;
};

// Plays a recording's frames back into a pointer, one per call, through the
// same calls that made them.
class PointerPlayback {
public:
    explicit PointerPlayback(const PointerRecording& recording) : _recording(recording) {}

    bool done() const { return _next >= _recording.frames.size(); }
    std::size_t framesPlayed() const { return _next; }
    // Applies the next frame's changes and returns its step; 0 once done.
    float FeedNext(Pointer& pointer);

private:
    const PointerRecording& _recording;
    std::size_t _next = 0;
};

}  // namespace wb
