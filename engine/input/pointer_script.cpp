/*
 * Builds a gesture as a list of frames, each holding its own events, and plays it back one frame
 * per call. The builders append frames and remember the last scripted position, where the next
 * drag starts and a plain release lands. Feed only moves an index forward, so frames appended
 * after playing has begun are still played.
 */
#include "engine/input/pointer_script.h"

#include <algorithm>

#include "engine/input/pointer.h"

namespace wb {

PointerScript& PointerScript::PressAt(vec2 position) {
    _frames.push_back({{Step::Press, position}});
    _last = position;
    return *this;
}

PointerScript& PointerScript::DragTo(vec2 position, int frames) {
    const int n = std::max(frames, 1);
    const vec2 from = _last;
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // The final step uses the position itself, since the mix could miss it by rounding. From x
        // 100 to 400 in 3 frames gives 200, 300, 400.
        _frames.push_back({{Step::Move, i == n ? position : glm::mix(from, position, t)}});
    }
    _last = position;
    return *this;
}

PointerScript& PointerScript::Hold(int frames) {
    for (int i = 0; i < frames; ++i) _frames.emplace_back();
    return *this;
}

PointerScript& PointerScript::Release() {
    return ReleaseAt(_last);
}

PointerScript& PointerScript::ReleaseAt(vec2 position) {
    _frames.push_back({{Step::Release, position}});
    _last = position;
    return *this;
}

PointerScript& PointerScript::Tap(vec2 position, int holdFrames) {
    // With holdFrames 3 this gives a press, two empty frames and a release; 1 or less gives a
    // press and a release on the next frame.
    return PressAt(position).Hold(std::max(holdFrames - 1, 0)).ReleaseAt(position);
}

bool PointerScript::Feed(Pointer& pointer) {
    if (done()) return false;
    for (const Step& s : _frames[_next]) {
        switch (s.kind) {
            case Step::Press:
                pointer.PushPress(s.position);
                break;
            case Step::Move:
                pointer.PushMove(s.position);
                break;
            case Step::Release:
                pointer.PushRelease(s.position);
                break;
        }
    }
    ++_next;
    return true;
}

}  // namespace wb
