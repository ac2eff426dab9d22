/*
 * Checks which resource names are accepted and how a name becomes a file path under the content
 * root, with names that would leave the root refused.
 */
#include <gtest/gtest.h>

#include "engine/assets/resource_path.h"

namespace wb {
namespace {

TEST(ResourcePathTest, AcceptsNamesWithSpacesAndParenthesesAndRefusesEscapes) {
    struct Case {
        const char* path;
        bool valid;
    };
    for (const Case& c : {Case{"Levels/Level12", true}, Case{"Prefabs/People/TPFemaleA (1)", true},
                          Case{"Meshes/stool.obj", true}, Case{"", false}, Case{"/etc/passwd", false},
                          Case{"Levels/../../secret", false}, Case{"..", false}, Case{"Levels//Level1", false},
                          Case{"Levels/", false}, Case{"C:\\x", false}, Case{"./Levels", false},
                          Case{"Levels/Level\n1", false}}) {
        EXPECT_EQ(IsValidResourcePath(c.path), c.valid) << c.path;
    }
    // The extension is added when the name lacks it.
    EXPECT_EQ(ResolveResourcePath("/c", "Prefabs/People/TPFemaleA (1)", ".json")->generic_string(),
              "/c/Prefabs/People/TPFemaleA (1).json");
    // A name that already ends in the extension does not get it twice.
    EXPECT_EQ(ResolveResourcePath("/c", "Meshes/stool.obj", ".obj")->generic_string(), "/c/Meshes/stool.obj");
    // A refused name gives an empty result, not a path outside the root.
    EXPECT_FALSE(ResolveResourcePath("/c", "../x", ".json"));
}

}  // namespace
}  // namespace wb
