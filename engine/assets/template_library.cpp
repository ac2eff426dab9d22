/*
 * Builds trees of game objects from JSON template and scene files, detached from the world until
 * they are instantiated. A file is parsed, its nodes are built recursively, and reference settings
 * are queued on the way and resolved once the whole tree stands. Errors are collected, so one pass
 * can show many, but a single error discards the tree of that file. Templates are cached by path
 * together with their errors, failures included; assets have their own cache, and scenes are built
 * anew on each call.
 */
#include "engine/assets/template_library.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/json_field_reader.h"
#include "engine/assets/resource_path.h"

namespace wb {

using nlohmann::json;

// The cached outcome of loading one template. The prototype stays null when loading failed, and
// the entry remains, so a broken file is not read again until the cache is cleared.
struct TemplateLibrary::Entry {
    std::unique_ptr<GameObject> prototype;
    ContentErrors errors;
};

// Working state for building one file. A nested template gets a context of its own in LoadEntry;
// just the loading list is shared, so its errors and pending references never mix with those of
// the file that includes it.
struct TemplateLibrary::BuildContext {
    std::string file;
    ContentErrors errors;
    std::vector<PendingReference> references;
    // Templates being built, outermost first; the list belongs to the caller and must outlive the
    // context.
    std::vector<std::string>* loading = nullptr;
    JsonFieldReader::AssetSource assets;

    void Fail(const std::string& pointer, const std::string& message) {
        errors.push_back({file, pointer, message});
    }
};

namespace {

// Deeper nesting than any real template needs; building deeper trees would
// only risk the stack.
constexpr std::size_t kMaxNesting = 256;

// The JSON pointer of the first value nested deeper than kMaxNesting, or
// nothing. Walks with its own stack, whatever the depth.
std::optional<std::string> FirstTooDeep(const json& doc) {
    struct Step {
        const json* value;
        std::string pointer;
        std::size_t depth;
    };
    // The document itself has depth 0, so values at depth 256 pass and one at depth 257 is
    // reported.
    std::vector<Step> pending{{&doc, "", 0}};
    while (!pending.empty()) {
        // The step is taken out by value because the pushes below can reallocate the vector, which
        // would leave a reference to its last element dangling.
        Step step = std::move(pending.back());
        pending.pop_back();
        if (step.depth > kMaxNesting) return step.pointer;
        if (step.value->is_object()) {
            for (auto it = step.value->begin(); it != step.value->end(); ++it)
                pending.push_back({&*it, step.pointer + "/" + JsonPointerEscape(it.key()), step.depth + 1});
        } else if (step.value->is_array()) {
            for (std::size_t i = 0; i < step.value->size(); ++i)
                pending.push_back(
                    {&(*step.value)[i], step.pointer + "/" + std::to_string(i), step.depth + 1});
        }
    }
    return std::nullopt;
}

// Returns nothing both for a file that cannot be opened and for one that is malformed, but adds an
// error just for the latter. Callers rely on this to stay quiet about a missing file.
std::optional<json> ParseFile(const std::filesystem::path& file, const std::string& name,
                              ContentErrors& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    try {
        json doc = json::parse(text.str());
        if (auto deep = FirstTooDeep(doc)) {
            errors.push_back({name, *deep, "nested deeper than " + std::to_string(kMaxNesting) + " levels"});
            return std::nullopt;
        }
        return doc;
    } catch (const json::exception& e) {
        // Syntax errors and numbers no double can hold (1e400) alike.
        errors.push_back({name, "", std::string("bad JSON: ") + e.what()});
    }
    return std::nullopt;
}

// A whole number from `lowest` to `highest`, or nothing.
std::optional<std::int64_t> IntegerIn(const json& v, std::int64_t lowest, std::int64_t highest) {
    // A number written with a fraction or exponent, such as 3.0, is stored as floating point and
    // refused even if its value is whole.
    if (!v.is_number_integer()) return std::nullopt;
    // Large unsigned values are compared before the signed read, where 18446744073709551615 would
    // turn into -1. The cast needs `highest` to be non-negative, as both limits used here are.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(highest))
        return std::nullopt;
    const std::int64_t x = v.get<std::int64_t>();
    if (x < lowest || x > highest) return std::nullopt;
    return x;
}

// A number a float holds: past its range it would turn into infinity.
bool IsFloat(const json& v) {
    if (!v.is_number()) return false;
    const double x = v.get<double>();
    // For example 1e39 is a finite double but lies above the largest float, about 3.4e38.
    return std::isfinite(x) && std::abs(x) <= std::numeric_limits<float>::max();
}

// Writes `out` as it goes, so after a failure on the second or third number it is partly filled.
// Use it only when the result is true.
bool ReadVec3(const json& v, vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!IsFloat(v[i])) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// Transform and identity keys shared by plain nodes and template instances.
void ApplyNodeHeader(const json& node, const std::string& ptr, GameObject& obj,
                     std::function<void(const std::string&, const std::string&)> fail) {
    // An absent key leaves the object's value alone, which lets an instance or override keep what
    // its template set. A value of the wrong type is reported and skipped, and the remaining keys
    // are still applied.
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string()) {
            obj.SetName(it->get<std::string>());
        } else {
            fail(ptr + "/name", "expected a text");
        }
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean()) {
            obj.SetActive(it->get<bool>());
        } else {
            fail(ptr + "/active", "expected a boolean");
        }
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string()) {
            obj.SetTag(it->get<std::string>());
        } else {
            fail(ptr + "/tag", "expected a text");
        }
    }
    if (auto it = node.find("layer"); it != node.end()) {
        if (auto layer = IntegerIn(*it, 0, 31)) {
            obj.SetLayer(static_cast<int>(*layer));
        } else {
            fail(ptr + "/layer", "expected an integer from 0 to 31");
        }
    }
    Transform& t = obj.transform();
    if (auto it = node.find("position"); it != node.end()) {
        vec3 p;
        if (ReadVec3(*it, p)) {
            t.SetLocalPosition(p);
        } else {
            fail(ptr + "/position", "expected an array of 3 numbers");
        }
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        vec3 e;
        // The array length picks the form: three numbers are Euler angles, four are a quaternion.
        if (ReadVec3(*it, e)) {
            t.SetLocalEulerAngles(e);
        } else if (it->is_array() && it->size() == 4 && IsFloat((*it)[0]) && IsFloat((*it)[1]) &&
                   IsFloat((*it)[2]) && IsFloat((*it)[3])) {
            // The file stores x, y, z, w while the glm constructor takes w first, so [0, 0, 0, 1]
            // becomes quat(1, 0, 0, 0), the identity.
            const quat q((*it)[3].get<float>(), (*it)[0].get<float>(), (*it)[1].get<float>(),
                         (*it)[2].get<float>());
            // A quaternion this short has no usable direction. Other lengths are passed on as
            // written, without normalising them here.
            if (glm::length(q) < 1e-6f) {
                fail(ptr + "/rotation", "quaternion of length 0");
            } else {
                t.SetLocalRotation(q);
            }
        } else {
            fail(ptr + "/rotation", "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
        }
    }
    if (auto it = node.find("scale"); it != node.end()) {
        vec3 s;
        // A single number scales evenly: 2 becomes (2, 2, 2).
        if (IsFloat(*it)) s = vec3(it->get<float>());
        // This test must come before the sign check, because after a failed ReadVec3 the vector
        // holds no complete value.
        if (!IsFloat(*it) && !ReadVec3(*it, s)) {
            fail(ptr + "/scale", "expected a number or an array of 3 numbers");
        } else if (!(s.x > 0 && s.y > 0 && s.z > 0)) {
            // A zero scale collapses the object; a negative one turns its
            // faces and colliders inside out.
            fail(ptr + "/scale", "a scale must be greater than 0");
        } else {
            t.SetLocalScale(s);
        }
    }
}

// Every key a node may carry. BuildNode reports all others, so a new node key has to be added here
// as well as handled there.
const std::vector<std::string> kNodeKeys = {"name",     "active",   "tag",       "layer",
                                            "position", "rotation", "scale",     "components",
                                            "children", "template", "overrides", "id"};

}  // namespace

TemplateLibrary::TemplateLibrary(World& world, std::filesystem::path contentRoot)
    : _world(world), _root(std::move(contentRoot)) {}

TemplateLibrary::~TemplateLibrary() = default;

// Destroys the prototypes and error lists, so pointers from Load and references from ErrorsOf to
// cached entries become invalid. Loaded assets are kept.
void TemplateLibrary::Clear() {
    _templates.clear();
}

// Tells only that the file is there, not that it parses or builds. The error_code overload turns
// file system failures into false instead of an exception.
bool TemplateLibrary::Exists(std::string_view path) const {
    auto file = ResolveResourcePath(_root, path, ".json");
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

// Starts with an empty loading list, as nothing encloses this template. The library keeps
// ownership of the result, which is null when the template is missing or has errors.
const GameObject* TemplateLibrary::Load(std::string_view path) {
    std::vector<std::string> loading;
    return LoadEntry(path, loading).prototype.get();
}

// Does not load anything: a path not asked for yet gives the empty list, and so does a missing
// file. The empty list is static so that the returned reference stays valid.
const ContentErrors& TemplateLibrary::ErrorsOf(std::string_view path) const {
    static const ContentErrors kNone;
    auto it = _templates.find(path);
    return it == _templates.end() ? kNone : it->second->errors;
}

GameObject* TemplateLibrary::Instantiate(std::string_view path, GameObject* parent) {
    const GameObject* prototype = Load(path);
    if (!prototype) return nullptr;
    return &_world.Instantiate(*prototype, parent);
}

void TemplateLibrary::Report(const ContentErrors& errors) {
    for (const ContentError& e : errors) _world.log().Error(e.ToString());
}

TemplateLibrary::Entry& TemplateLibrary::LoadEntry(std::string_view path, std::vector<std::string>& loading) {
    if (auto it = _templates.find(path); it != _templates.end()) return *it->second;
    auto entry = std::make_unique<Entry>();
    Entry& result = *entry;
    // Registered before building, so every early return below leaves a cached failure. `result`
    // refers to the heap object behind the unique_ptr, which stays in place when nested loads add
    // entries to the cache during the build.
    _templates.emplace(std::string(path), std::move(entry));

    const std::string name(path);
    auto file = ResolveResourcePath(_root, path, ".json");
    if (!file) return result;  // not a resource path: missing, quietly
    std::optional<json> doc = ParseFile(*file, name, result.errors);
    if (!doc) {
        Report(result.errors);
        return result;
    }

    BuildContext ctx;
    ctx.file = name;
    // The name is listed only while its nodes are being built. If A includes B and B includes A,
    // the list is [A, B] when B's node is read, A is found in it, and the recursion ends with an
    // error in B and then in A.
    loading.push_back(name);
    ctx.loading = &loading;
    ctx.assets = [this](std::type_index type, const std::string& p) { return LoadAsset(type, p); };
    std::unique_ptr<GameObject> root = BuildNode(&*doc, "", ctx);
    loading.pop_back();
    // Must run before the errors are moved out, since it can add more, and while the tree is
    // alive, since the pending references point to fields inside its components.
    if (root) ResolveReferences(*root, ctx);
    result.errors = std::move(ctx.errors);
    // All or nothing: even one bad setting leaves the prototype null, so a half-read template is
    // never instantiated.
    if (result.errors.empty()) {
        result.prototype = std::move(root);
    } else {
        Report(result.errors);
    }
    return result;
}

// `nodePtr` must point to a json value. Null means the node itself could not be made; lesser
// problems are recorded in the context while building goes on, so a non-null result does not mean
// success and the context's errors decide. Keys are applied in a fixed order, whatever their order
// in the file: template, header, overrides, components, children.
std::unique_ptr<GameObject> TemplateLibrary::BuildNode(const void* nodePtr, const std::string& ptr,
                                                       BuildContext& ctx) {
    const json& node = *static_cast<const json*>(nodePtr);
    if (!node.is_object()) {
        ctx.Fail(ptr, "expected an object node");
        return nullptr;
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (std::find(kNodeKeys.begin(), kNodeKeys.end(), it.key()) == kNodeKeys.end())
            ctx.Fail(ptr + "/" + JsonPointerEscape(it.key()), "unknown key \"" + it.key() + "\"");
    }
    auto fail = [&ctx](const std::string& p, const std::string& m) { ctx.Fail(p, m); };

    std::unique_ptr<GameObject> obj;
    if (auto it = node.find("template"); it != node.end()) {
        // A nested instance of another template.
        if (!it->is_string()) {
            ctx.Fail(ptr + "/template", "expected a template resource path");
            return nullptr;
        }
        const std::string path = it->get<std::string>();
        // Checked before LoadEntry, which would otherwise find the unfinished entry in the cache
        // and have it reported as missing or malformed.
        if (std::find(ctx.loading->begin(), ctx.loading->end(), path) != ctx.loading->end()) {
            ctx.Fail(ptr + "/template", "template \"" + path + "\" includes itself");
            return nullptr;
        }
        // Nested errors are stored and logged under the nested template's own name; this file
        // records just that the template could not be used.
        const Entry& nested = LoadEntry(path, *ctx.loading);
        if (!nested.prototype) {
            ctx.Fail(ptr + "/template", "template \"" + path + "\" is missing or malformed");
            return nullptr;
        }
        // The header and overrides below change this clone, so the cached prototype stays as its
        // own file describes it.
        obj = _world.CloneDetached(*nested.prototype);
    } else {
        obj = _world.CreatePrototype("GameObject");
    }
    // Applied after cloning, so keys on the node win over the values from the template.
    ApplyNodeHeader(node, ptr, *obj, fail);

    // Overrides run before this node's own components and children are added, so they can reach
    // only what the template brought in.
    if (auto it = node.find("overrides"); it != node.end()) {
        if (!node.contains("template")) {
            ctx.Fail(ptr + "/overrides", "overrides apply to template instances only");
        } else if (!it->is_array()) {
            ctx.Fail(ptr + "/overrides", "expected an array");
        } else {
            // Each entry stands alone: a `continue` drops the rest of one override after recording
            // its error, and the next is still read.
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& o = (*it)[i];
                const std::string op = ptr + "/overrides/" + std::to_string(i);
                if (!o.is_object()) {
                    ctx.Fail(op, "expected an object");
                    continue;
                }
                std::string path;
                if (auto p = o.find("path"); p != o.end()) {
                    if (!p->is_string()) {
                        ctx.Fail(op + "/path", "expected a text: the object's path in the instance");
                        continue;
                    }
                    path = p->get<std::string>();
                }
                // A missing or empty path means the instance's root object.
                GameObject* target = path.empty() ? obj.get() : obj->FindChild(path);
                if (!target) {
                    ctx.Fail(op + "/path", "no object \"" + path + "\" in the instance");
                    continue;
                }
                // Done before the type is looked at, so an override with just a path and a
                // position is complete without naming a component.
                ApplyNodeHeader(o, op, *target, fail);
                if (!o.contains("type")) continue;
                if (!o["type"].is_string()) {
                    ctx.Fail(op + "/type", "expected a component type name");
                    continue;
                }
                const std::string type = o["type"].get<std::string>();
                int index = 0;
                if (auto i = o.find("index"); i != o.end()) {
                    const auto value = IntegerIn(*i, 0, INT32_MAX);
                    if (!value) {
                        ctx.Fail(op + "/index", "expected a non-negative integer");
                        continue;
                    }
                    index = static_cast<int>(*value);
                }
                Component* component = nullptr;
                // The index counts components of the named type only. With types [A, B, A], type A
                // and index 1, the first A is passed as number 0, B is not counted, and the third
                // component is taken.
                for (std::size_t c = 0, seen = 0; c < target->componentCount(); ++c) {
                    if (target->component(c).typeName() == type && static_cast<int>(seen++) == index) {
                        component = &target->component(c);
                        break;
                    }
                }
                if (!component) {
                    ctx.Fail(op + "/type", "no component \"" + type + "\" on \"" + path + "\"");
                    continue;
                }
                // Static because the reader keeps a reference to its object; a temporary empty
                // object would be gone before Fields runs.
                static const json kEmpty = json::object();
                // References read here go into this file's list, so their paths start at the root
                // of the file being built, not at the root of the nested instance.
                JsonFieldReader reader(o.contains("settings") ? o["settings"] : kEmpty, op + "/settings",
                                       ctx.file, ctx.errors, ctx.references, ctx.assets);
                component->Fields(reader);
                reader.Finish();
            }
        }
    }

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            ctx.Fail(ptr + "/components", "expected an array");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& c = (*it)[i];
                const std::string cp = ptr + "/components/" + std::to_string(i);
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    ctx.Fail(cp, "expected {\"type\": \"ComponentName\", \"settings\": {...}}");
                    continue;
                }
                // Unknown keys are reported without giving up on the component, so errors in its
                // settings show up in the same run.
                for (auto k = c.begin(); k != c.end(); ++k) {
                    if (k.key() != "type" && k.key() != "settings" && k.key() != "enabled")
                        ctx.Fail(cp + "/" + JsonPointerEscape(k.key()), "unknown key \"" + k.key() + "\"");
                }
                const std::string type = c["type"].get<std::string>();
                std::unique_ptr<Component> component = _world.components().Create(type);
                if (!component) {
                    ctx.Fail(cp + "/type", "unknown component type \"" + type + "\"");
                    continue;
                }
                if (c.contains("enabled")) {
                    if (c["enabled"].is_boolean()) {
                        component->SetEnabled(c["enabled"].get<bool>());
                    } else {
                        ctx.Fail(cp + "/enabled", "expected a boolean");
                    }
                }
                static const json kEmpty = json::object();
                JsonFieldReader reader(c.contains("settings") ? c["settings"] : kEmpty, cp + "/settings",
                                       ctx.file, ctx.errors, ctx.references, ctx.assets);
                // Fields offers each setting to the reader, so Finish can tell leftover keys only
                // after it has returned.
                component->Fields(reader);
                reader.Finish();
                // Pending references may already point into this component. Handing over the
                // unique_ptr moves ownership and not the object, so those pointers stay good.
                obj->AddComponent(std::move(component));
            }
        }
    }

    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            ctx.Fail(ptr + "/children", "expected an array");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                // Each child lies two JSON levels below its parent, the array and the object, so
                // the limit of 256 allows at most 128 generations below a template's root. A null
                // child is left out, and its recorded error already dooms the file.
                if (auto child = BuildNode(&(*it)[i], ptr + "/children/" + std::to_string(i), ctx))
                    obj->AdoptChild(std::move(child));
            }
        }
    }
    return obj;
}

// Runs once per file after the full tree exists, because a setting may name an object that comes
// later in the file. References inside nested templates were resolved when those were loaded.
void TemplateLibrary::ResolveReferences(GameObject& root, BuildContext& ctx) {
    for (const PendingReference& ref : ctx.references) {
        GameObject* target = ref.path.empty() ? &root : root.FindChild(ref.path);
        if (!target) {
            ctx.Fail(ref.pointer, "dangling reference: no object \"" + ref.path + "\" in this template");
            continue;
        }
        if (ref.field.kind == FieldKind::ObjectRef) {
            ref.field.ops->setRef(ref.field.ptr, target);
            continue;
        }
        bool found = false;
        for (std::size_t c = 0, seen = 0; c < target->componentCount() && !found; ++c) {
            // setRef both tests and writes: it tells whether the component fits the field and
            // stores it if so. For index 1 the first fitting component is stored, then overwritten
            // by the second, where `seen` equals 1; `found` then ends the loop before a later one
            // can replace it.
            if (ref.field.ops->setRef(ref.field.ptr, &target->component(c)) &&
                static_cast<int>(seen++) == ref.index)
                found = true;
        }
        if (!found) {
            // Too few matches leave the last fitting component in the field, so it is cleared.
            ref.field.ops->setRef(ref.field.ptr, nullptr);
            ctx.Fail(ref.pointer, "dangling reference: \"" +
                                      (ref.path.empty() ? std::string(".") : ref.path) +
                                      "\" has no component of the setting's type");
        }
    }
}

// Null covers an unregistered type, an invalid path and a failed load alike. Failures are not
// cached, so the next request tries again.
std::shared_ptr<void> TemplateLibrary::LoadAsset(std::type_index type, const std::string& path) {
    // The type is part of the key, so one path can be held as two kinds of asset without a pointer
    // being taken for the wrong type.
    const auto key = std::make_pair(type, path);
    if (auto it = _assets.find(key); it != _assets.end()) return it->second;
    auto loader = _loaders.find(type);
    if (loader == _loaders.end()) return nullptr;
    // No extension is added, so an asset path has to carry its own.
    auto file = ResolveResourcePath(_root, path, "");
    if (!file) return nullptr;
    std::shared_ptr<void> asset = loader->second(*file);
    if (asset) _assets.emplace(key, asset);
    return asset;
}

// Adds its problems to `errors` without logging them, which lets BuildScene log them and CheckAll
// collect them. A scene file that cannot be opened gives null and no error.
std::unique_ptr<GameObject> TemplateLibrary::BuildSceneObjects(const std::string& path,
                                                               ContentErrors& errors) {
    auto file = ResolveResourcePath(_root, path, ".json");
    if (!file) return nullptr;
    std::optional<json> doc = ParseFile(*file, path, errors);
    if (!doc) return nullptr;
    // The scene's objects are built as the children of one wrapper, so
    // references can cross between roots; each child then becomes a root.
    BuildContext ctx;
    ctx.file = path;
    // The scene's own path is listed, so an object that names it as a template is refused as
    // including itself.
    std::vector<std::string> loading{path};
    ctx.loading = &loading;
    ctx.assets = [this](std::type_index type, const std::string& p) { return LoadAsset(type, p); };
    auto wrapper = _world.CreatePrototype(path);
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        ctx.Fail("", "a scene is {\"objects\": [...]}");
    } else {
        const json& objects = (*doc)["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (auto child = BuildNode(&objects[i], "/objects/" + std::to_string(i), ctx))
                wrapper->AdoptChild(std::move(child));
        }
        ResolveReferences(*wrapper, ctx);
    }
    // Copied, not moved, because the next line still tests the context's list. That list, not the
    // caller's, decides success, as the caller's may hold earlier errors.
    errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
    return ctx.errors.empty() ? std::move(wrapper) : nullptr;
}

// The world is touched only after the whole scene was built without errors, so a failed scene adds
// nothing to it.
bool TemplateLibrary::BuildScene(const std::string& name) {
    ContentErrors errors;
    std::unique_ptr<GameObject> wrapper = BuildSceneObjects("Scenes/" + name, errors);
    Report(errors);
    if (!wrapper) return false;
    _world.InstantiateContents(*wrapper);
    return true;
}

World::SceneSource TemplateLibrary::SceneSource() {
    // Captures this library by pointer, so it must outlive the returned function.
    return [this](World&, const std::string& name) { return BuildScene(name); };
}

ContentErrors TemplateLibrary::CheckAll() {
    // Both caches are emptied so that every file and asset is read afresh; prototypes obtained
    // earlier are destroyed.
    Clear();
    _assets.clear();
    ContentErrors all;
    std::error_code ec;
    if (!std::filesystem::is_directory(_root, ec)) {
        all.push_back({_root.string(), "",
                       std::filesystem::exists(_root, ec) ? "the content folder is not a folder"
                                                          : "the content folder does not exist"});
        return all;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(_root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        // Yields '/' on every platform, matching the form of resource paths and the prefix test
        // below. "Scenes/Town.json" ends up as "Scenes/Town".
        std::string rel = std::filesystem::relative(f, _root).generic_string();
        rel.resize(rel.size() - 5);  // drop ".json"
        // A prefix test: rfind from position 0 can match only at the very start.
        if (rel.rfind("Scenes/", 0) == 0) {
            ContentErrors errors;
            BuildSceneObjects(rel, errors);
            all.insert(all.end(), errors.begin(), errors.end());
            continue;
        }
        // A template already loaded through an earlier one comes from the cache with its stored
        // errors, so these are logged once yet still included in the result.
        Load(rel);
        const ContentErrors& errors = ErrorsOf(rel);
        all.insert(all.end(), errors.begin(), errors.end());
    }
    return all;
}

}  // namespace wb
