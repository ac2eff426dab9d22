#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/content_error.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"

namespace wb {

// Loads object templates and scenes from JSON files under the content root,
// keeps each loaded template, and instantiates them. A template that is
// missing gives nothing; one that is malformed is reported once (file, JSON
// pointer, problem) and then behaves as missing. See docs/content.md.
class TemplateLibrary final : public WorldService {
public:
    using AssetLoader = std::function<std::shared_ptr<void>(const std::filesystem::path& file)>;

    TemplateLibrary(World& world, std::filesystem::path contentRoot);
    ~TemplateLibrary() override;

    const std::filesystem::path& contentRoot() const { return _root; }

    // The template's prototype (never in a scene), or nullptr.
    const GameObject* Load(std::string_view path);
    // Whether a template file exists, without loading it.
    bool Exists(std::string_view path) const;
    // A new instance under parent (or a root of the active scene), or nullptr.
    GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    GameObject* Instantiate(const TemplateRef& ref, GameObject* parent = nullptr) {
        return ref.empty() ? nullptr : Instantiate(ref.path, parent);
    }
    // Forgets every loaded template (and its prototype objects).
    void Clear();

    // Scenes live in "Scenes/<name>.json"; this builds one into the world's
    // active scene. Install with world.SetSceneSource(library.SceneSource()).
    bool BuildScene(const std::string& name);
    World::SceneSource SceneSource();

    // Assets referenced by settings. A loader gets the file; results are
    // shared by resource path.
    template <class T>
    void AddAssetLoader(std::function<std::shared_ptr<T>(const std::filesystem::path& file)> loader) {
        _loaders[typeid(T)] = [loader = std::move(loader)](const std::filesystem::path& f) {
            return std::static_pointer_cast<void>(loader(f));
        };
    }
    std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path);
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& path) {
        return std::static_pointer_cast<T>(LoadAsset(typeid(T), path));
    }

    // Loads every template and scene under the content root from scratch and
    // returns every problem found.
    ContentErrors CheckAll();
    // The problems of the last load of a template (empty when it loaded).
    const ContentErrors& ErrorsOf(std::string_view path) const;

private:
    struct Entry;
    struct BuildContext;

    Entry& LoadEntry(std::string_view path, std::vector<std::string>& loading);
    std::unique_ptr<GameObject> BuildNode(const void* node, const std::string& pointer, BuildContext& ctx);
    void ResolveReferences(GameObject& root, BuildContext& ctx);
    std::unique_ptr<GameObject> BuildSceneObjects(const std::string& path, ContentErrors& errors);
    void Report(const ContentErrors& errors);

    World& _world;
    std::filesystem::path _root;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> _templates;
    std::map<std::type_index, AssetLoader> _loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> _assets;
};

}  // namespace wb
