/*
 * Adds the interface's component types to the component registry and its sprite and font loaders
 * to the template library.
 */
#include "engine/ui/ui_registration.h"

#include "engine/assets/template_library.h"
#include "engine/core/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace wb {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Add<RectTransform>();
    registry.Add<Canvas>();
    registry.Add<CanvasGroup>();
    registry.Add<Image>();
    registry.Add<Text>();
    registry.Add<Button>();
    registry.Add<Slider>();
}

void RegisterUiAssetLoaders(TemplateLibrary& library) {
    // LoadSpriteFile gives nullptr for an unreadable file, and the lambda passes that on
    // unchanged, so handling the failure is left to the library.
    library.AddAssetLoader<Sprite>([](const std::filesystem::path& file) { return LoadSpriteFile(file); });
    library.AddAssetLoader<Font>([](const std::filesystem::path& file) { return Font::FromFile(file); });
}

}  // namespace wb
