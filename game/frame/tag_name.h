#pragma once

#include <string_view>

namespace wb {

// The scene tags the game uses.
struct TagName {
    static constexpr std::string_view TagCoin = "TagCoin";
    static constexpr std::string_view TagSculptTool = "TagSculptTool";
    // Surfaces the move-on-surface handler slides on, and paintable parts.
    static constexpr std::string_view TagColliderForInputDetect = "TagColliderForInputDetect";
    // Interface elements that do not block touches on the scene.
    static constexpr std::string_view TagIgnorePointOnGUI = "TagIgnorePointOnGUI";
};

}  // namespace wb
