#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace wb {

class Material;
class Mesh;
class Log;
class TemplateLibrary;
class Texture;

// Teaches the library to load the renderer's assets by resource path
// (the path includes the file's extension):
//   meshes    "Meshes/Chair.obj"        plain OBJ
//   textures  "Textures/Wood.png"       PNG (also JPEG, BMP, TGA)
//   materials "Materials/Wood.mat"      JSON: {"color": "#C08040", "texture": "Textures/Wood.png",
//                                             "transparent": false, "doubleSided": false, "unlit": false,
//                                             "overlayTexture": "..."}
// Problems are written to the log, naming the file.
void RegisterRenderAssetLoaders(TemplateLibrary& library, Log& log);

// The loaders themselves, for direct use.
std::shared_ptr<Mesh> LoadMeshAsset(const std::filesystem::path& file, std::string& error);
std::shared_ptr<Texture> LoadTextureAsset(const std::filesystem::path& file, std::string& error);
// Textures named in the file come from the library.
std::shared_ptr<Material> LoadMaterialAsset(const std::filesystem::path& file, TemplateLibrary& library,
                                            std::string& error);

}  // namespace wb
