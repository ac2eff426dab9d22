/*
 * Writes small JSON templates and scenes into a temporary folder and loads them through
 * TemplateLibrary into a World. Load gives the shared prototype, and Instantiate makes live copies
 * whose inner references point into the copy. The fixture registers the component types and the
 * mesh loader before any content is read, and gathers error lines from the world's log. The tests
 * then read back settings, nested templates and references, and check that broken content is
 * reported by file and JSON pointer while good content still loads.
 */
#include <gtest/gtest.h>

#include "engine/assets/template_library.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

// Square is 3 although it comes second in the list, so a reader that took the position for the
// value would fail.
enum class Shape { Round = 0, Square = 3 };
// The parameter only selects the overload for this enum; its value is not used.
constexpr auto EnumEntries(Shape) { return std::array{EnumEntry{"Round", 0}, EnumEntry{"Square", 3}}; }

// A plain struct rather than a component. Its Fields is a template, so it accepts whichever
// visitor type reads the list elements.
struct Key {
    float time = 0, value = 0;
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
    }
};

// Holds just the file name that the loader puts in, enough to tell which file was read.
struct Mesh {
    std::string text;
};

// A target for typed references. It declares no Fields.
class Part final : public Component {
    WB_COMPONENT(Part)
    int hits = 0;
};

// A component with a setting of every kind.
class Everything final : public Component {
    WB_COMPONENT(Everything)
    bool flag = false;
    int count = 0;
    // A narrow type, so that a number such as 300, fine for an int, has to be refused as out of
    // range.
    std::uint8_t small = 0;
    float speed = 0;
    std::string label;
    Shape shape = Shape::Round;
    vec2 v2{0};
    vec3 v3{0};
    vec4 v4{0};
    quat q{1, 0, 0, 0};
    // Read from Euler angles while q is read from four numbers; the test compares the two.
    quat qe{1, 0, 0, 0};
    Color tint;
    // Read from a hex text, while tint is read from a list of numbers.
    Color hex;
    std::vector<int> numbers;
    std::vector<Key> keys;
    Ref<GameObject> target;
    Ref<Transform> pivot;
    Ref<Part> part;
    std::vector<Ref<Part>> parts;
    std::shared_ptr<Mesh> mesh;
    TemplateRef effect;

    // The names given here are the keys a template may use under "settings"; any other key, such
    // as "speeed", is reported as unknown.
    void Fields(FieldVisitor& v) override {
        v("flag", flag);
        v("count", count);
        v("small", small);
        v("speed", speed);
        v("label", label);
        v("shape", shape);
        v("v2", v2);
        v("v3", v3);
        v("v4", v4);
        v("q", q);
        v("qe", qe);
        v("tint", tint);
        v("hex", hex);
        v("numbers", numbers);
        v("keys", keys);
        v("target", target);
        v("pivot", pivot);
        v("part", part);
        v("parts", parts);
        v("mesh", mesh);
        v("effect", effect);
    }
};

class TemplateLibraryTest : public ::testing::Test {
protected:
    TempDir content;
    World world;
    TemplateLibrary& library = world.AddService<TemplateLibrary>(world, content.path());
    std::vector<std::string> errors;
    // Counts successful loads only, so a test can see whether a mesh was shared or read again.
    int meshLoads = 0;

    void SetUp() override {
        world.components().Add<Part>();
        world.components().Add<Everything>();
        // Returning null tells the library that the asset is missing, which it reports at the
        // setting that asked for it.
        library.AddAssetLoader<Mesh>([this](const std::filesystem::path& file) -> std::shared_ptr<Mesh> {
            if (!std::filesystem::exists(file)) return nullptr;
            ++meshLoads;
            return std::make_shared<Mesh>(Mesh{file.filename().string()});
        });
        world.log().SetEchoToStderr(false);
        world.log().AddSink([this](LogLevel level, std::string_view text) {
            // Gathers errors alone, so an empty list means that no content problem was logged.
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        content.Write("Meshes/stool.obj", "v 0 0 0\n");
    }
};

TEST_F(TemplateLibraryTest, ReadsEverySettingKind) {
    // The file writes a quaternion as x, y, z, w, with w last, unlike the constructor used for the
    // defaults above. A quarter turn about y is therefore [0, 0.7071068, 0, 0.7071068], since the
    // sine and cosine of 45 degrees are both about 0.7071.
    content.Write("Prefabs/Thing.json", R"({
      "name": "Thing",
      "components": [{"type": "Everything", "settings": {
        "flag": true, "count": -12, "small": 200, "speed": 2.5, "label": "hi", "shape": "Square",
        "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "q": [0, 0.7071068, 0, 0.7071068],
        "qe": {"euler": [0, 90, 0]}, "tint": [1, 0.5, 0], "hex": "#FF000080",
        "numbers": [3, 1, 2], "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 2}],
        "target": {"object": "Child"}, "pivot": {"object": "."}, "part": {"object": "Child"},
        "parts": [{"object": "Child", "index": 1}, null],
        "mesh": "Meshes/stool.obj", "effect": "Prefabs/Effect/Dust"}}],
      "children": [{"name": "Child", "components": [{"type": "Part"}, {"type": "Part"}]}]
    })");
    const GameObject* proto = library.Load("Prefabs/Thing");
    ASSERT_NE(proto, nullptr) << (errors.empty() ? "" : errors.front());
    const Everything& e = *proto->GetComponent<Everything>();
    const GameObject* child = proto->FindChild("Child");
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, -12);
    EXPECT_EQ(e.small, 200);
    EXPECT_FLOAT_EQ(e.speed, 2.5f);
    EXPECT_EQ(e.label, "hi");
    EXPECT_EQ(e.shape, Shape::Square);
    EXPECT_EQ(e.v2, vec2(1, 2));
    EXPECT_EQ(e.v3, vec3(1, 2, 3));
    EXPECT_EQ(e.v4, vec4(1, 2, 3, 4));
    // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding
    // in the conversion from degrees.
    EXPECT_NEAR(glm::dot(e.q, e.qe), 1.0f, 1e-5f) << "both forms name the same rotation";
    // Three numbers are enough for a color; alpha is then 1.
    EXPECT_EQ(e.tint, Color(1, 0.5f, 0, 1));
    // The last two digits are alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(e.hex.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(e.numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(e.keys.size(), 2u);
    EXPECT_FLOAT_EQ(e.keys[1].value, 2);
    EXPECT_EQ(e.target.get(), child);
    // "." names the object that holds the component, and a Transform reference takes that object's
    // own transform.
    EXPECT_EQ(e.pivot.get(), &proto->transform());
    // Without an "index" the first component of the type is meant; index 1 below picks the second
    // of the child's two Parts.
    EXPECT_EQ(e.part.get(), &child->component(0));
    ASSERT_EQ(e.parts.size(), 2u);
    EXPECT_EQ(e.parts[0].get(), &child->component(1));
    // A null in the list gives an empty reference but keeps its place, so the later indices do not
    // shift.
    EXPECT_FALSE(e.parts[1]);
    ASSERT_TRUE(e.mesh);
    EXPECT_EQ(e.mesh->text, "stool.obj");
    EXPECT_EQ(e.effect.path, "Prefabs/Effect/Dust");
    EXPECT_TRUE(errors.empty());
}

// Each instance must refer to its own Hand. A reference copied as it stands would still point into
// the prototype, and both people would share one object.
TEST_F(TemplateLibraryTest, InstancesRemapInnerReferencesAndShareAssets) {
    content.Write("Prefabs/People/TPFemaleA (1).json", R"({
      "name": "Person",
      "components": [{"type": "Everything", "settings": {"target": {"object": "Hand"}, "mesh": "Meshes/stool.obj"}}],
      "children": [{"name": "Hand", "position": [0, 1, 0]}]
    })");
    GameObject* a = library.Instantiate("Prefabs/People/TPFemaleA (1)");
    GameObject* b = library.Instantiate("Prefabs/People/TPFemaleA (1)");
    ASSERT_TRUE(a && b);
    // A second Load gives back the same prototype instead of reading the file again.
    EXPECT_EQ(library.Load("Prefabs/People/TPFemaleA (1)"), library.Load("Prefabs/People/TPFemaleA (1)"));
    const auto& ea = *a->GetComponent<Everything>();
    const auto& eb = *b->GetComponent<Everything>();
    EXPECT_EQ(ea.target.get(), a->FindChild("Hand"));
    EXPECT_EQ(eb.target.get(), b->FindChild("Hand"));
    EXPECT_EQ(ea.mesh, eb.mesh);
    // One load serves the prototype and both instances.
    EXPECT_EQ(meshLoads, 1);
    EXPECT_FALSE(a->isPrototype());
}

// Nail is used twice with different overrides, and the level refers to a Head that exists only
// once the nested template has been put in place. Such references can therefore be resolved only
// after the children are built.
TEST_F(TemplateLibraryTest, NestedInstancesTakeOverridesAndOuterReferences) {
    content.Write("Prefabs/Element/Nail.json", R"({
      "name": "Nail", "components": [{"type": "Everything", "settings": {"count": 1}}],
      "children": [{"name": "Head", "components": [{"type": "Everything", "settings": {"label": "head"}}]}]
    })");
    content.Write("Levels/Level1.json", R"({
      "name": "Level1",
      "components": [{"type": "Everything", "settings": {"parts": [], "target": {"object": "Board/Nail2/Head"}}}],
      "children": [{"name": "Board", "children": [
        {"template": "Prefabs/Element/Nail", "name": "Nail1", "position": [1, 0, 0]},
        {"template": "Prefabs/Element/Nail", "name": "Nail2", "active": false, "overrides": [
          {"type": "Everything", "settings": {"count": 5}},
          {"path": "Head", "type": "Everything", "settings": {"label": "loose"}}]}]}]
    })");
    const GameObject* level = library.Load("Levels/Level1");
    ASSERT_NE(level, nullptr) << (errors.empty() ? "" : errors.front());
    const GameObject* nail1 = level->FindChild("Board/Nail1");
    const GameObject* nail2 = level->FindChild("Board/Nail2");
    ASSERT_TRUE(nail1 && nail2);
    EXPECT_EQ(nail1->transform().localPosition(), vec3(1, 0, 0));
    // Nail1 keeps the template's own value, so the override on Nail2 changed that instance and not
    // the shared Nail.
    EXPECT_EQ(nail1->GetComponent<Everything>()->count, 1);
    EXPECT_EQ(nail2->GetComponent<Everything>()->count, 5);
    EXPECT_FALSE(nail2->activeSelf());
    // The override's "path" is relative to the nested instance, so "Head" means the one under
    // Nail2.
    EXPECT_EQ(nail2->FindChild("Head")->GetComponent<Everything>()->label, "loose");
    EXPECT_EQ(nail1->FindChild("Head")->GetComponent<Everything>()->label, "head") << "overrides stay local";
    EXPECT_EQ(level->GetComponent<Everything>()->target.get(), nail2->FindChild("Head"));
}

// Each case has one fault and the pointer at which it must be reported. SelfNested names its own
// file, which would recurse without end if the library did not notice it.
TEST_F(TemplateLibraryTest, MalformedTemplatesAreReportedOnceWithTheirPointerAndLoadAsMissing) {
    struct Case {
        const char* name;
        const char* json;
        const char* pointer;
        const char* problem;
    };
    const Case cases[] = {
        {"BadJson", R"({"name": "x",)", "/", "bad JSON"},
        {"UnknownType", R"({"components": [{"type": "Nope"}]})", "/components/0/type", "unknown component type"},
        {"UnknownSetting", R"({"components": [{"type": "Everything", "settings": {"speeed": 1}}]})",
         "/components/0/settings/speeed", "unknown setting"},
        {"WrongType", R"({"children": [{"components": [{"type": "Everything", "settings": {"count": "three"}}]}]})",
         "/children/0/components/0/settings/count", "expected an integer"},
        {"OutOfRange", R"({"components": [{"type": "Everything", "settings": {"small": 300}}]})",
         "/components/0/settings/small", "out of range"},
        {"Dangling", R"({"components": [{"type": "Everything", "settings": {"target": {"object": "Gone"}}}]})",
         "/components/0/settings/target", "dangling reference"},
        {"WrongComponent", R"({"components": [{"type": "Everything", "settings": {"part": {"object": "."}}}]})",
         "/components/0/settings/part", "dangling reference"},
        {"UnknownEnum", R"({"components": [{"type": "Everything", "settings": {"shape": "Oval"}}]})",
         "/components/0/settings/shape", "unknown enum value"},
        {"MissingAsset", R"({"components": [{"type": "Everything", "settings": {"mesh": "Meshes/none.obj"}}]})",
         "/components/0/settings/mesh", "could not be loaded"},
        {"MissingNested", R"({"children": [{"template": "Prefabs/None"}]})", "/children/0/template", "missing"},
        {"SelfNested", R"({"children": [{"template": "Prefabs/SelfNested"}]})", "/children/0/template",
         "includes itself"},
        {"UnknownKey", R"({"nmae": "x"})", "/nmae", "unknown key"},
    };
    for (const Case& c : cases) {
        // The sink keeps adding to the same list, so it is emptied for each case or front() would
        // show an earlier error.
        errors.clear();
        const std::string path = std::string("Prefabs/") + c.name;
        content.Write(path + ".json", c.json);
        EXPECT_EQ(library.Load(path), nullptr) << c.name;
        EXPECT_EQ(library.Instantiate(path), nullptr) << c.name;
        ASSERT_FALSE(errors.empty()) << c.name;
        const std::string expectedStart = path + ": " + c.pointer;
        // rfind with position 0 matches only at the very start, so this is a prefix check.
        EXPECT_EQ(errors.front().rfind(expectedStart, 0), 0u) << c.name << ": " << errors.front();
        EXPECT_NE(errors.front().find(c.problem), std::string::npos) << c.name << ": " << errors.front();
        // A failed template is remembered as missing: asking for it again gives null without
        // adding to the log.
        const std::size_t reported = errors.size();
        library.Load(path);
        EXPECT_EQ(errors.size(), reported) << c.name << " is reported once";
    }
    // The game goes on: a good template still loads and frames still run.
    content.Write("Prefabs/Good.json", R"({"name": "Good"})");
    EXPECT_NE(library.Instantiate("Prefabs/Good"), nullptr);
    world.Tick(1.0f / 64);
}

// Asking from code for a template that does not exist is an ordinary answer, not an error, unlike
// a template that names a missing one. An empty TemplateRef and a path that leaves the content
// folder are just as quiet.
TEST_F(TemplateLibraryTest, MissingTemplatesGiveNothingQuietly) {
    EXPECT_EQ(library.Load("Levels/Level99"), nullptr);
    EXPECT_EQ(library.Instantiate(TemplateRef{}), nullptr);
    EXPECT_EQ(library.Load("../outside"), nullptr);
    EXPECT_FALSE(library.Exists("Levels/Level99"));
    EXPECT_TRUE(errors.empty());
}

// Controller stands before Map in the file yet refers to an object under it, so all roots must
// exist before references are resolved. The path starts with the name of a root.
TEST_F(TemplateLibraryTest, ScenesLoadByNameWithReferencesAcrossRoots) {
    content.Write("Scenes/play.json", R"({"objects": [
      {"name": "Controller", "components": [{"type": "Everything", "settings": {"target": {"object": "Map/Root"}}}]},
      {"name": "Map", "children": [{"name": "Root"}]}]})");
    // The world finds scenes through this source, so it has to be set before the load.
    world.SetSceneSource(library.SceneSource());
    ASSERT_TRUE(world.LoadSceneNow("play"));
    GameObject* controller = world.FindObject("Controller");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetComponent<Everything>()->target.get(), world.FindObject("Root"));
    // Root is a child of Map and so does not count; only Controller and Map do.
    EXPECT_EQ(world.activeScene().rootCount(), 2u);
}

TEST_F(TemplateLibraryTest, TheContentCheckListsEveryProblem) {
    content.Write("Prefabs/A.json", R"({"components": [{"type": "Nope"}]})");
    content.Write("Prefabs/B.json", R"({"name": 3, "scale": "big"})");
    content.Write("Prefabs/C.json", R"({"name": "fine"})");
    content.Write("Scenes/s.json", R"({"objects": [{"template": "Prefabs/Missing"}]})");
    const ContentErrors all = library.CheckAll();
    // One problem in A, two in B and one in the scene make four.
    ASSERT_GE(all.size(), 4u);
    std::vector<std::string> files;
    for (const auto& e : all) files.push_back(e.file);
    EXPECT_NE(std::find(files.begin(), files.end(), "Prefabs/A"), files.end());
    // Both the name and the scale of B are wrong, and both are listed: the check goes on after the
    // first problem in a file.
    EXPECT_EQ(std::count(files.begin(), files.end(), "Prefabs/B"), 2);
    EXPECT_NE(std::find(files.begin(), files.end(), "Scenes/s"), files.end());
    EXPECT_EQ(std::find(files.begin(), files.end(), "Prefabs/C"), files.end());
}

}  // namespace
}  // namespace wb::test
