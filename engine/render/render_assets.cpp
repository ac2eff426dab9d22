/*
 * Turns files into meshes, textures and materials for the template library. Each loader returns
 * nullptr with a reason in its error string, and the registered wrappers write that reason to the
 * log. Loading a material calls back into the library for the textures it names, so one asset load
 * can start others before it finishes.
 */
#include "engine/render/render_assets.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/json_field_reader.h"
#include "engine/assets/template_library.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/obj_loader.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"

namespace wb {

std::shared_ptr<Mesh> LoadMeshAsset(const std::filesystem::path& file, std::string& error) {
    // The comparison is case-sensitive, so "Chair.OBJ" is refused.
    if (file.extension() != ".obj") {
        error = file.string() + ": meshes are read from .obj files";
        return nullptr;
    }
    std::error_code ec;
    // The error_code overload makes a path that cannot be queried count as missing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": no such file";
        return nullptr;
    }
    ObjResult result = LoadObj(file);
    if (!result.Ok()) {
        error = result.error;
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>(std::move(result.mesh));
    mesh->name = file.stem().string();
    return mesh;
}

std::shared_ptr<Texture> LoadTextureAsset(const std::filesystem::path& file, std::string& error) {
    std::optional<RgbaImage> image = ReadImage(file, &error);
    if (!image) return nullptr;
    auto texture = std::make_shared<Texture>(image->width, image->height, Color::Clear());
    // The length comes from the image, so the texture's storage must have the same size and pixel
    // layout. The write goes through a raw pointer, hence the explicit MarkChanged after it.
    std::memcpy(texture->data(), image->pixels.data(), image->pixels.size());
    texture->MarkChanged();
    return texture;
}

std::shared_ptr<Material> LoadMaterialAsset(const std::filesystem::path& file, TemplateLibrary& library,
                                            std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        error = file.string() + ": bad JSON: " + e.what();
        return nullptr;
    }
    // Problems name the file as content paths do ("Materials/Wood.mat").
    std::error_code ec;
    // With content root /content, the file /content/Materials/Wood.mat is reported as
    // Materials/Wood.mat. A file outside the root would start with "..", so it falls back to its
    // bare file name, as it does when no relative path can be formed.
    std::string name = std::filesystem::relative(file, library.contentRoot(), ec).generic_string();
    if (ec || name.empty() || name.rfind("..", 0) == 0) name = file.filename().string();
    if (!doc.is_object()) {
        error = name + ": /: a material is a JSON object";
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->name = file.stem().string();
    ContentErrors errors;
    std::vector<PendingReference> references;
    // Holds the library by reference and passes on the wanted type with the path, so the library
    // can pick the matching loader.
    const JsonFieldReader::AssetSource assets = [&library](std::type_index type, const std::string& path) {
        return library.LoadAsset(type, path);
    };
    JsonFieldReader reader(doc, "", name, errors, references, assets);
    material->Fields(reader);
    // Must run before errors is tested, so that problems it reports also reject the material.
    reader.Finish();
    if (!errors.empty()) {
        // Joins the problems one per line, after any text the caller left in error. A single
        // problem discards the whole material.
        for (const auto& e : errors) error += (error.empty() ? "" : "\n") + e.ToString();
        return nullptr;
    }
    return material;
}

// The wrappers keep references to log, and the material one to library as well, so both objects
// must stay alive and in place for as long as assets may be loaded. After logging, a failed load
// still hands the null pointer back to the library.
void RegisterRenderAssetLoaders(TemplateLibrary& library, Log& log) {
    library.AddAssetLoader<Mesh>([&log](const std::filesystem::path& file) {
        std::string error;
        auto mesh = LoadMeshAsset(file, error);
        if (!mesh) log.Error("mesh: " + error);
        return mesh;
    });
    library.AddAssetLoader<Texture>([&log](const std::filesystem::path& file) {
        std::string error;
        auto texture = LoadTextureAsset(file, error);
        if (!texture) log.Error("texture: " + error);
        return texture;
    });
    library.AddAssetLoader<Material>([&library, &log](const std::filesystem::path& file) {
        std::string error;
        auto material = LoadMaterialAsset(file, library, error);
        if (!material) log.Error("material: " + error);
        return material;
    });
}

}  // namespace wb
