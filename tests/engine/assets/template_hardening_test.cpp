// Content a designer can get wrong: every problem is named with its file and
// JSON pointer, and none stops the game or the checker.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/template_library.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

// A component with one setting for each kind of range rule, so that the cases below can break them
// one at a time.
class Ranged final : public Component {
    WB_COMPONENT(Ranged)
    int hits = 1;
    float seconds = 0;
    float scale = 1;
    vec3 size{1};
    std::vector<int> counts;

    // Count asks for at least 1, Duration for at least 0, and NonZero refuses only 0, so negatives
    // pass. For the vector the rule holds for each component, and for the list for each element,
    // whose index then ends the pointer: /counts/1.
    void Fields(FieldVisitor& v) override {
        v("hits", hits, FieldRange::Count());
        v("seconds", seconds, FieldRange::Duration());
        v("scale", scale, FieldRange::NonZero());
        v("size", size, FieldRange::NonZero());
        v("counts", counts, FieldRange::Count());
    }
};

class TemplateHardeningTest : public ::testing::Test {
protected:
    TempDir content;
    World world;
    // Members are initialized in the order they are declared, so content and world must stay above
    // this line.
    TemplateLibrary& library = world.AddService<TemplateLibrary>(world, content.path());
    std::vector<std::string> errors;

    void SetUp() override {
        // The type has to be registered before a template is loaded, or its name would be reported
        // as unknown.
        world.components().Add<Ranged>();
        world.log().SetEchoToStderr(false);
        world.log().AddSink([this](LogLevel level, std::string_view text) {
            // Keeps errors only, so warnings and notes cannot upset the checks on the first entry.
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        // The override cases build on this template: their path "Leg" and type "Ranged" name the
        // one component here.
        content.Write("Prefabs/Base.json",
                      R"({"children": [{"name": "Leg", "components": [{"type": "Ranged"}]}]})");
    }
};

// Nested(2) gives {"children": [{"children": [{}]}]}: the innermost object is empty and each level
// wraps it once more.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// name serves both as the file name and as the test's name, so it must be unique and made of
// letters, digits or underscores.
struct BadContent {
    const char* name;
    std::string json;
    const char* pointer;
    const char* problem;
};

class BadContentTest : public TemplateHardeningTest, public testing::WithParamInterface<BadContent> {};

// Looks at the first error alone. It must start with the file and the pointer, but more may
// follow, so /children/0/children/0 also matches a pointer that goes deeper. The problem text may
// stand anywhere in it.
TEST_P(BadContentTest, IsNamedAndTheTemplateLoadsAsMissing) {
    const std::string path = std::string("Prefabs/") + GetParam().name;
    content.Write(path + ".json", GetParam().json);
    EXPECT_EQ(library.Load(path), nullptr);
    ASSERT_FALSE(errors.empty());
    const std::string expectedStart = path + ": " + GetParam().pointer;
    EXPECT_EQ(errors.front().rfind(expectedStart, 0), 0u) << errors.front();
    EXPECT_NE(errors.front().find(GetParam().problem), std::string::npos) << errors.front();
    // The game goes on without it.
    content.Write("Prefabs/Good.json", R"({"name": "Good"})");
    // Uses the same library that has just refused a template, to show that the failure does not
    // spread to others.
    EXPECT_NE(library.Instantiate("Prefabs/Good"), nullptr);
}

const char* kOverride = R"({"template": "Prefabs/Base", "overrides": [%s]})";

// The %s is only a marker that is searched for and replaced, not a printf format, so a percent
// sign in `body` would do no harm.
std::string Override(const std::string& body) {
    std::string text = kOverride;
    text.replace(text.find("%s"), 2, body);
    return text;
}

// Some values sit at a precise limit. 1e400 is too large even for a double, so the file fails as
// JSON, while 1e39 fits a double but not a float, whose largest value is about 3.4e38, so the
// setting itself is named. The layer 4294967297 is 2^32 + 1 and would turn into a valid 1 if it
// were cut to 32 bits before the check.
INSTANTIATE_TEST_SUITE_P(
    Content, BadContentTest,
    testing::Values(
        BadContent{"PathNotText", Override(R"({"path": 5})"), "/overrides/0/path", "expected a text"},
        BadContent{"IndexNotNumber", Override(R"({"path": "Leg", "type": "Ranged", "index": "x"})"),
                   "/overrides/0/index", "non-negative integer"},
        BadContent{"IndexNegative", Override(R"({"path": "Leg", "type": "Ranged", "index": -1})"),
                   "/overrides/0/index", "non-negative integer"},
        BadContent{"TypeNotText", Override(R"({"path": "Leg", "type": 7})"), "/overrides/0/type",
                   "component type"},
        BadContent{"HugeNumber", R"({"components": [{"type": "Ranged", "settings": {"seconds": 1e400}}]})",
                   "/", "bad JSON"},
        BadContent{"PastSinglePrecision",
                   R"({"components": [{"type": "Ranged", "settings": {"seconds": 1e39}}]})",
                   "/components/0/settings/seconds", "out of range"},
        BadContent{"VectorPastSinglePrecision",
                   R"({"components": [{"type": "Ranged", "settings": {"size": [1, 1e39, 1]}}]})",
                   "/components/0/settings/size", "expected an array of 3 numbers"},
        BadContent{"TooDeep", Nested(15000), "/children/0/children/0", "nested deeper than 256"},
        BadContent{"NoHits", R"({"components": [{"type": "Ranged", "settings": {"hits": 0}}]})",
                   "/components/0/settings/hits", "at least 1"},
        BadContent{"NegativeHits", R"({"components": [{"type": "Ranged", "settings": {"hits": -5}}]})",
                   "/components/0/settings/hits", "at least 1"},
        BadContent{"NegativeDuration",
                   R"({"components": [{"type": "Ranged", "settings": {"seconds": -0.5}}]})",
                   "/components/0/settings/seconds", "at least 0"},
        BadContent{"ZeroScale", R"({"components": [{"type": "Ranged", "settings": {"scale": 0}}]})",
                   "/components/0/settings/scale", "not 0"},
        BadContent{"ZeroSizeComponent",
                   R"({"components": [{"type": "Ranged", "settings": {"size": [1, 0, 1]}}]})",
                   "/components/0/settings/size", "not 0"},
        BadContent{"ListValue", R"({"components": [{"type": "Ranged", "settings": {"counts": [2, 0]}}]})",
                   "/components/0/settings/counts/1", "at least 1"},
        BadContent{"OverrideRange", Override(R"({"path": "Leg", "type": "Ranged", "settings": {"hits": 0}})"),
                   "/overrides/0/settings/hits", "at least 1"},
        BadContent{"NegativeNodeScale", R"({"scale": [1, -1, 1]})", "/scale", "greater than 0"},
        BadContent{"ZeroNodeScale", R"({"scale": 0})", "/scale", "greater than 0"},
        BadContent{"PositionPastSinglePrecision", R"({"position": [0, 1e39, 0]})", "/position",
                   "expected an array of 3 numbers"},
        BadContent{"HugeLayer", R"({"layer": 4294967297})", "/layer", "from 0 to 31"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the cases above: hits at 1 and seconds at 0 lie right on their limits, and a
// setting may be negative under NonZero although a node's own scale may not.
TEST_F(TemplateHardeningTest, ValuesInsideTheirRangeLoad) {
    content.Write("Prefabs/Fine.json",
                  R"({"scale": 2, "components": [{"type": "Ranged", "settings": {"hits": 1, "seconds": 0,
                      "scale": -2, "size": [1, -1, 3], "counts": [1, 4]}}]})");
    const GameObject* fine = library.Load("Prefabs/Fine");
    // The list is empty when nothing was reported, so front() is called only after a check.
    ASSERT_NE(fine, nullptr) << (errors.empty() ? "" : errors.front());
    const auto* ranged = fine->GetComponent<Ranged>();
    ASSERT_NE(ranged, nullptr);
    EXPECT_EQ(ranged->hits, 1);
    EXPECT_EQ(ranged->scale, -2);
    EXPECT_EQ(ranged->counts, (std::vector<int>{1, 4}));
}

// The root itself is at fault here, once absent and once a plain file. Both must give exactly one
// problem that names the root, rather than an empty list that would pass for good content.
TEST(ContentCheckTest, AMissingContentFolderOrAFileIsAProblem) {
    TempDir dir;
    dir.Write("file", "x");
    for (const char* name : {"missing", "file"}) {
        World world;
        world.log().SetEchoToStderr(false);
        // Built directly rather than as a service of the world, and declared after it, so it is
        // destroyed while the world still exists.
        TemplateLibrary library(world, dir.path() / name);
        const ContentErrors problems = library.CheckAll();
        ASSERT_EQ(problems.size(), 1u) << name;
        EXPECT_EQ(problems[0].file, (dir.path() / name).string());
    }
}

}  // namespace
}  // namespace wb::test
