// Recording the pointer and reading it back: a round trip repeats every
// frame's state, and a damaged file is refused with a reason, never read.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "engine/input/pointer.h"
#include "engine/input/pointer_recording.h"
#include "engine/input/pointer_script.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

using Kind = PointerObserver::Kind;

// Press, Move, Release, Reset and ScreenSize each appear once, next to a frame without changes.
// The offsets below are worked out from this content: a different version text, scene name or
// first frame moves them, and the damage cases would then patch the wrong bytes.
PointerRecording SmallRecording() {
    PointerRecording r;
    r.gameVersion = "workbench 9.9";
    r.seed = 0x1234'5678'9abc'def0ull;
    r.screenSize = {720.0f, 1480.0f};
    r.startTimeNs = 1'700'000'000'123'456'789;
    r.scene = "lobby";
    r.level = 3;
    r.autoplayLevels = 5;
    r.autoplayVideo = true;
    r.bonusLevels = true;
    r.frames = {
        {1.0f / 64, {}},
        {0.02f, {{Kind::Press, {10.5f, 20.25f}}, {Kind::Move, {-3.0f, 4000.0f}}}},
        {1.0f / 64, {{Kind::Release, {11.0f, 21.0f}}, {Kind::Reset, {}}, {Kind::ScreenSize, {400, 800}}}}};
    return r;
}

// Where each header field ends in the encoding of SmallRecording.
constexpr std::size_t kMagicEnd = 8, kFormatEnd = 12;
// A text is stored as a four-byte length followed by its characters, so "workbench 9.9" takes 4 +
// 13 bytes and ends at byte 29.
constexpr std::size_t kVersionEnd = kFormatEnd + 4 + 13;
constexpr std::size_t kSeedEnd = kVersionEnd + 8, kWidthEnd = kSeedEnd + 4;
// The height takes four bytes and the start time eight, so this is 41 + 12 = 53.
constexpr std::size_t kStartEnd = kWidthEnd + 4 + 8;
constexpr std::size_t kSceneEnd = kStartEnd + 4 + 5;
// The level and the number of autoplay levels take four bytes each and the flags share one, so the
// flag byte is the one just before this offset.
constexpr std::size_t kFlagsEnd = kSceneEnd + 4 + 4 + 1;
constexpr std::size_t kFrameCountEnd = kFlagsEnd + 4;
// A frame opens with a four-byte step and a four-byte change count, so the empty first one spans
// bytes 75 to 83. In the second frame the first change has its kind at +8 and its position from
// +9.
constexpr std::size_t kSecondFrame = kFrameCountEnd + 8;  // the first frame has no changes

// Writes the lowest byte first whatever the byte order of the host: 70000 becomes 70 11 01 00 in
// hex. It overwrites in place and never grows the string, so four bytes must already exist from
// the given offset.
void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}
void PutF32(std::string& bytes, std::size_t at, float value) {
    // The bit pattern is copied as it is, which lets the damage cases plant a NaN or an infinity.
    PutU32(bytes, at, std::bit_cast<std::uint32_t>(value));
}

TEST(PointerRecordingTest, EncodingRoundTripsEveryField) {
    const PointerRecording r = SmallRecording();
    std::string error;
    const auto back = DecodeRecording(EncodeRecording(r), error);
    ASSERT_TRUE(back) << error;
    // Floats are compared without a tolerance, so the encoding may not round values such as 0.02f.
    EXPECT_EQ(*back, r);
}

TEST(PointerRecordingTest, EveryTruncationIsRefusedWithAReason) {
    const std::string bytes = EncodeRecording(SmallRecording());
    // Covers each cut from the empty string up to a single missing byte; the full size is left out
    // because it decodes.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::string error;
        EXPECT_FALSE(DecodeRecording(std::string_view(bytes).substr(0, size), error)) << size;
        EXPECT_FALSE(error.empty()) << size;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(PointerRecordingTest, DamagedFilesAreRefusedNamingTheDamage) {
    struct Case {
        const char* name;
        void (*damage)(std::string&);
        const char* says;
    };
    // Most patches overwrite a field and leave the length alone. A frame count of 2 leaves the
    // third frame unread, so that case ends in stray bytes just as appended text does. The level
    // 0xffffffff reads back as -1.
    const Case cases[] = {
        {"wrong magic", [](std::string& b) { b[0] = 'X'; }, "no WBREPLAY magic"},
        {"empty", [](std::string& b) { b.clear(); }, "no WBREPLAY magic"},
        {"newer format", [](std::string& b) { PutU32(b, kMagicEnd, 2); }, "replay format 2"},
        {"version text too long", [](std::string& b) { PutU32(b, kFormatEnd, 100000); },
         "game version is 100000 bytes"},
        {"zero width", [](std::string& b) { PutF32(b, kSeedEnd, 0.0f); }, "screen width out of range"},
        {"NaN height", [](std::string& b) { PutF32(b, kWidthEnd, std::numeric_limits<float>::quiet_NaN()); },
         "screen height out of range"},
        {"negative level", [](std::string& b) { PutU32(b, kSceneEnd, 0xffffffffu); }, "negative level"},
        {"unknown flags", [](std::string& b) { b[kFlagsEnd - 1] = 0x40; }, "unknown flags"},
        {"frame count past the file", [](std::string& b) { PutU32(b, kFlagsEnd, 0xffffffffu); },
         "frame count 4294967295 exceeds the file"},
        {"frame count short of the file", [](std::string& b) { PutU32(b, kFlagsEnd, 2); }, "stray bytes"},
        {"negative step", [](std::string& b) { PutF32(b, kFrameCountEnd, -1.0f); },
         "frame step out of range"},
        {"infinite step",
         [](std::string& b) { PutF32(b, kFrameCountEnd, std::numeric_limits<float>::infinity()); },
         "frame step out of range"},
        {"change count past the file", [](std::string& b) { PutU32(b, kSecondFrame + 4, 70000); },
         "change count 70000 exceeds the file"},
        {"unknown change kind", [](std::string& b) { b[kSecondFrame + 8] = 9; },
         "unknown pointer change kind 9"},
        {"NaN position",
         [](std::string& b) { PutF32(b, kSecondFrame + 9, std::numeric_limits<float>::quiet_NaN()); },
         "pointer position out of range"},
        {"stray bytes", [](std::string& b) { b += "xx"; }, "2 stray bytes after the last frame"},
    };
    for (const Case& c : cases) {
        // Each case starts from an undamaged encoding, so the reason can only come from its own
        // damage.
        std::string bytes = EncodeRecording(SmallRecording());
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(DecodeRecording(bytes, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(PointerRecordingTest, AFileFromAnotherVersionIsRefusedAndItsOwnIsRead) {
    TempDir dir;
    const auto file = dir.path() / "run.replay";
    std::string error;
    ASSERT_TRUE(WriteRecording(file, SmallRecording(), error)) << error;
    // The file itself is intact here; the version passed by the caller is all that differs from
    // the one stored in it.
    EXPECT_FALSE(ReadRecording(file, "workbench 1.0", error));
    EXPECT_EQ(error, "the replay was recorded by workbench 9.9, this is workbench 1.0");
    EXPECT_TRUE(ReadRecording(file, "workbench 9.9", error)) << error;
    EXPECT_FALSE(ReadRecording(dir.path() / "missing", "workbench 9.9", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// What can be read from a pointer in one frame. The defaulted comparison is exact, so playback has
// to give back the same positions, not close ones.
struct FrameState {
    bool pressed, held, released;
    vec2 position, screen;
    bool operator==(const FrameState&) const = default;
};

FrameState StateOf(const Pointer& p) {
    return {p.pressedThisFrame(), p.held(), p.releasedThisFrame(), p.position(), p.screenSize()};
}

TEST(PointerRecordingTest, PlaybackRepeatsEveryFrameOfTheRecordedPointer) {
    Pointer recorded;
    std::vector<FrameState> expected;
    PointerRecording header;
    header.gameVersion = "v";
    PointerRecording recording;
    {
        PointerRecorder recorder(recorded, header);
        // A script, pushed taps whose edges wait a frame, a reset and a resize.
        recorded.Play(PointerScript().PressAt({5, 5}).DragTo({50, 5}, 3).Release());
        for (int frame = 0; frame < 12; ++frame) {
            if (frame == 6) {
                recorded.PushPress({1, 2});
                recorded.PushRelease({1, 2});
                recorded.PushPress({3, 4});
            }
            if (frame == 8) recorded.Reset();
            if (frame == 9) recorded.SetScreenSize({300, 600});
            if (frame == 10) recorded.PushMove({7, 7});
            // The step grows by 1/64 with each frame, so a step stored with the wrong frame would
            // show: the frame at index 3 gets 4 * 0.015625 = 0.0625, checked below.
            recorded.AdvanceFrame(0.015625f * static_cast<float>(frame + 1));
            expected.push_back(StateOf(recorded));
        }
        recorded.PushPress({9, 9});  // never reaches a frame
        // Taken before the block ends, because the recorder is destroyed there while the recording
        // is still needed for playback.
        recording = recorder.recording();
    }
    ASSERT_EQ(recording.frames.size(), expected.size());
    EXPECT_FLOAT_EQ(recording.frames[3].unscaledDelta, 0.0625f);

    Pointer replayed;
    PointerPlayback playback(recording);
    for (const FrameState& state : expected) {
        ASSERT_FALSE(playback.done());
        // Feeding comes before advancing, because AdvanceFrame turns the waiting changes into the
        // state of that frame. The other way round, each state would come a frame late.
        playback.FeedNext(replayed);
        replayed.AdvanceFrame();
        EXPECT_EQ(StateOf(replayed), state) << playback.framesPlayed();
    }
    EXPECT_TRUE(playback.done());
    // The press pushed after the last recorded frame must not turn up here as a waiting event.
    EXPECT_EQ(replayed.pendingEvents(), 0u);
}

TEST(PointerRecordingTest, ARecorderLetsGoOfThePointerWhenItEnds) {
    // The pointer outlives the recorder, so the recorder has to detach itself when it is
    // destroyed, and the pointer must go on working afterwards.
    Pointer pointer;
    { PointerRecorder recorder(pointer, {}); }
    // Would reach the gone recorder if it were still attached.
    pointer.PushPress({1, 1});
    pointer.AdvanceFrame();
    EXPECT_TRUE(pointer.pressedThisFrame());
}

}  // namespace
}  // namespace wb::test
