/*
 * Turns pointer recordings into bytes and back, and captures and replays them on a live Pointer.
 * PointerRecorder listens as the pointer's observer and groups changes by input stage;
 * PointerPlayback pushes them back one frame at a time. Encoding writes the header fields and then
 * the frames, and decoding reads them in the same order, checking counts and ranges before it uses
 * them. Failures come back as a false or empty result with a message in the error argument.
 */
#include "engine/input/pointer_recording.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace wb {
namespace {

constexpr std::string_view kMagic = "WBREPLAY";
constexpr std::uint32_t kFormat = 1;
constexpr std::uint32_t kMaxTextBytes = 256;
constexpr float kMaxScreen = 16384.0f;
constexpr float kMaxStep = 10.0f;
constexpr float kMaxCoordinate = 1.0e7f;  // far off screen, yet finite
constexpr std::uint8_t kFlagVideo = 1;
constexpr std::uint8_t kFlagAdsFail = 2;
constexpr std::uint8_t kFlagBonusLevels = 4;
// These are the fewest bytes an entry can take, and the decoder uses them to bound counts before
// it allocates. They must follow any change to what EncodeRecording writes per entry.
constexpr std::size_t kFrameBytes = 8;   // step and change count
constexpr std::size_t kChangeBytes = 9;  // kind and two floats
constexpr auto kLastKind = PointerObserver::Kind::ScreenSize;

class ByteWriter {
public:
    template <class T>
    void Put(T value) {
        // Numbers are stored little-endian on every machine: a 32-bit 1 becomes the bytes 1, 0, 0,
        // 0.
        auto bits = std::bit_cast<std::array<unsigned char, sizeof(T)>>(value);
        if constexpr (std::endian::native == std::endian::big) std::reverse(bits.begin(), bits.end());
        _bytes.append(reinterpret_cast<const char*>(bits.data()), bits.size());
    }
    void PutText(std::string_view text) {
        Put(static_cast<std::uint32_t>(text.size()));
        _bytes.append(text);
    }
    void PutRaw(std::string_view raw) { _bytes.append(raw); }
    std::string Take() { return std::move(_bytes); }

private:
    std::string _bytes;
};

// Every read checks what is left; the first failure names what was wanted.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : _bytes(bytes) {}

    template <class T>
    bool Get(T& out, const char* what) {
        // On a short read neither out nor the read position changes.
        if (left() < sizeof(T)) return Fail(std::string("truncated in ") + what);
        std::array<unsigned char, sizeof(T)> bits;
        std::memcpy(bits.data(), _bytes.data() + _at, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) std::reverse(bits.begin(), bits.end());
        out = std::bit_cast<T>(bits);
        _at += sizeof(T);
        return true;
    }
    bool GetText(std::string& out, const char* what) {
        std::uint32_t size = 0;
        if (!Get(size, what)) return false;
        // The length comes from the file, so it is held to the limit and to the bytes left before
        // anything is copied.
        if (size > kMaxTextBytes)
            return Fail(std::string(what) + " is " + std::to_string(size) + " bytes long");
        if (left() < size) return Fail(std::string("truncated in ") + what);
        out.assign(_bytes.substr(_at, size));
        _at += size;
        return true;
    }
    bool GetFinite(float& out, float low, float high, const char* what) {
        if (!Get(out, what)) return false;
        // NaN compares false with both bounds, so the range test alone would accept it.
        if (!std::isfinite(out) || out < low || out > high) return Fail(std::string(what) + " out of range");
        return true;
    }
    // Returns false so that a reader can report and leave in one statement. Later failures do not
    // overwrite the first message.
    bool Fail(std::string why) {
        if (_error.empty()) _error = std::move(why);
        return false;
    }
    std::size_t left() const { return _bytes.size() - _at; }
    const std::string& error() const { return _error; }

private:
    // Only a view: the caller's bytes must outlive the reader.
    std::string_view _bytes;
    std::size_t _at = 0;
    std::string _error;
};

bool ReadChange(ByteReader& in, RecordedPointerChange& change) {
    std::uint8_t kind = 0;
    if (!in.Get(kind, "a pointer change")) return false;
    if (kind > static_cast<std::uint8_t>(kLastKind))
        return in.Fail("unknown pointer change kind " + std::to_string(kind));
    change.kind = static_cast<PointerObserver::Kind>(kind);
    const bool isSize = change.kind == PointerObserver::Kind::ScreenSize;
    // A size starts at 1, the smallest Pointer::SetScreenSize reports, while a position may be
    // negative because pointers can lie off screen.
    const float low = isSize ? 1.0f : -kMaxCoordinate;
    const float high = isSize ? kMaxScreen : kMaxCoordinate;
    return in.GetFinite(change.value.x, low, high, "a pointer position") &&
           in.GetFinite(change.value.y, low, high, "a pointer position");
}

bool ReadFrames(ByteReader& in, std::vector<RecordedFrame>& frames) {
    std::uint32_t count = 0;
    if (!in.Get(count, "the frame count")) return false;
    // A count the rest of the file cannot hold is damage, not a reason to allocate.
    if (count > in.left() / kFrameBytes)
        return in.Fail("truncated: frame count " + std::to_string(count) + " exceeds the file");
    frames.resize(count);
    for (RecordedFrame& frame : frames) {
        std::uint32_t changes = 0;
        if (!in.GetFinite(frame.unscaledDelta, 0.0f, kMaxStep, "a frame step") ||
            !in.Get(changes, "a change count"))
            return false;
        // With 90 bytes left, at most 10 changes of 9 bytes can follow, so a count of 11 is
        // refused before the resize.
        if (changes > in.left() / kChangeBytes)
            return in.Fail("truncated: change count " + std::to_string(changes) + " exceeds the file");
        frame.changes.resize(changes);
        for (RecordedPointerChange& change : frame.changes)
            if (!ReadChange(in, change)) return false;
    }
    return true;
}

}  // namespace

// The order of these calls is the file layout. DecodeRecording must read the same fields with the
// same types, and a change to either needs a new kFormat so that files in the old layout are
// refused.
std::string EncodeRecording(const PointerRecording& r) {
    ByteWriter out;
    out.PutRaw(kMagic);
    out.Put(kFormat);
    // Cut to the length GetText accepts, since a longer text would make the file unreadable.
    out.PutText(r.gameVersion.substr(0, kMaxTextBytes));
    out.Put(r.seed);
    out.Put(r.screenSize.x);
    out.Put(r.screenSize.y);
    out.Put(r.startTimeNs);
    out.PutText(r.scene.substr(0, kMaxTextBytes));
    out.Put(r.level);
    out.Put(r.autoplayLevels);
    // One bit per switch: autoplayVideo and bonusLevels together give 1 + 4 = 5.
    out.Put(static_cast<std::uint8_t>((r.autoplayVideo ? kFlagVideo : 0) | (r.adsFail ? kFlagAdsFail : 0) |
                                      (r.bonusLevels ? kFlagBonusLevels : 0)));
    out.Put(static_cast<std::uint32_t>(r.frames.size()));
    for (const RecordedFrame& frame : r.frames) {
        out.Put(frame.unscaledDelta);
        out.Put(static_cast<std::uint32_t>(frame.changes.size()));
        for (const RecordedPointerChange& change : frame.changes) {
            out.Put(static_cast<std::uint8_t>(change.kind));
            out.Put(change.value.x);
            out.Put(change.value.y);
        }
    }
    return out.Take();
}

// Writes error only when it returns nothing. The magic is checked apart from the rest, so a file
// of another type gets its own message instead of being called damaged.
std::optional<PointerRecording> DecodeRecording(std::string_view bytes, std::string& error) {
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        error = "not a replay file (no WBREPLAY magic)";
        return std::nullopt;
    }
    ByteReader in(bytes.substr(kMagic.size()));
    PointerRecording r;
    std::uint32_t format = 0;
    std::uint8_t flags = 0;
    // Called on the spot, so every failed read ends up at the single check below, which adds the
    // common prefix to the reader's message.
    const bool read = [&] {
        if (!in.Get(format, "the format")) return false;
        if (format != kFormat)
            return in.Fail("replay format " + std::to_string(format) + ", this game reads format " +
                           std::to_string(kFormat));
        if (!in.GetText(r.gameVersion, "the game version") || !in.Get(r.seed, "the seed") ||
            !in.GetFinite(r.screenSize.x, 1.0f, kMaxScreen, "the screen width") ||
            !in.GetFinite(r.screenSize.y, 1.0f, kMaxScreen, "the screen height") ||
            !in.Get(r.startTimeNs, "the start time") || !in.GetText(r.scene, "the scene") ||
            !in.Get(r.level, "the level") || !in.Get(r.autoplayLevels, "the bot's level count") ||
            !in.Get(flags, "the flags"))
            return false;
        if (r.level < 0) return in.Fail("negative level " + std::to_string(r.level));
        if (r.autoplayLevels < 0) return in.Fail("negative bot level count");
        // A bit outside the three known ones, such as 8, is refused rather than silently dropped.
        if (flags & ~(kFlagVideo | kFlagAdsFail | kFlagBonusLevels))
            return in.Fail("unknown flags " + std::to_string(flags));
        r.autoplayVideo = flags & kFlagVideo;
        r.adsFail = flags & kFlagAdsFail;
        r.bonusLevels = flags & kFlagBonusLevels;
        if (!ReadFrames(in, r.frames)) return false;
        // Bytes left over mean the counts and the content disagree, so the whole file is refused.
        if (in.left() != 0) return in.Fail(std::to_string(in.left()) + " stray bytes after the last frame");
        return true;
    }();
    if (!read) {
        error = "damaged replay file: " + in.error();
        return std::nullopt;
    }
    return r;
}

bool WriteRecording(const std::filesystem::path& file, const PointerRecording& recording,
                    std::string& error) {
    const std::string bytes = EncodeRecording(recording);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the stream is tested: buffered bytes may reach the disk only now, and a
    // failure to write them shows up in the stream's state.
    out.close();
    if (!out) {
        error = "cannot write the replay file " + file.string();
        return false;
    }
    return true;
}

std::optional<PointerRecording> ReadRecording(const std::filesystem::path& file, std::string_view gameVersion,
                                              std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the replay file " + file.string();
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto recording = DecodeRecording(bytes, error);
    // The version must match exactly, and a recording that decoded well is still refused if it
    // differs.
    if (recording && recording->gameVersion != gameVersion) {
        error =
            "the replay was recorded by " + recording->gameVersion + ", this is " + std::string(gameVersion);
        return std::nullopt;
    }
    return recording;
}

PointerRecorder::PointerRecorder(Pointer& pointer, PointerRecording header)
    : _pointer(pointer), _recording(std::move(header)) {
    // The header supplies only the settings; frames it brings along are dropped so that recording
    // starts at frame 0.
    _recording.frames.clear();
    _pointer.SetObserver(this);
}

PointerRecorder::~PointerRecorder() {
    // Leaves the pointer without a dangling observer, which also means the pointer must still
    // exist at this point.
    _pointer.SetObserver(nullptr);
}

void PointerRecorder::OnPointerChange(Kind kind, vec2 value) {
    // Changes wait here until the next input stage is reported and then become part of that frame.
    _pending.push_back({kind, value});
}

void PointerRecorder::OnPointerFrame(float unscaledDelta) {
    _recording.frames.push_back({unscaledDelta, std::move(_pending)});
    // A moved-from vector is valid but its content is unspecified; clearing it makes sure the next
    // frame starts empty.
    _pending.clear();
}

// Repeats one frame's changes in their recorded order and returns the step to run that frame with.
// It does not advance the pointer, so the input stage has to follow before the next call, or two
// frames' events would share one queue. Once the recording is done it pushes nothing and returns
// 0.
float PointerPlayback::FeedNext(Pointer& pointer) {
    if (done()) return 0.0f;
    const RecordedFrame& frame = _recording.frames[_next++];
    for (const RecordedPointerChange& change : frame.changes) {
        switch (change.kind) {
            case PointerObserver::Kind::Press:
                pointer.PushPress(change.value);
                break;
            case PointerObserver::Kind::Move:
                pointer.PushMove(change.value);
                break;
            case PointerObserver::Kind::Release:
                pointer.PushRelease(change.value);
                break;
            // The order matters here: a reset drops what is still queued, including events pushed
            // earlier in this loop.
            case PointerObserver::Kind::Reset:
                pointer.Reset();
                break;
            case PointerObserver::Kind::ScreenSize:
                pointer.SetScreenSize(change.value);
                break;
        }
    }
    return frame.unscaledDelta;
}

}  // namespace wb
