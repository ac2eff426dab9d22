#pragma once

namespace wb {
struct AppOptions;
class Pointer;
class Renderer;
class TemplateLibrary;
class World;
}  // namespace wb

// Plays the shipped levels headless with the autoplay bot until every job
// kind, the lobby, the success and the fail screen have their picture in
// the --gallery folder (see GalleryPhotographer), or the levels run out:
// every shipped level once and the one retried after the fail, or --levels
// N visits. Returns the process exit code: 0 with every picture, 1 with the
// missing ones listed on stderr.
int RunGallery(wb::World& world, wb::Renderer& renderer, wb::Pointer& pointer, const wb::AppOptions& options,
               wb::TemplateLibrary& library);
