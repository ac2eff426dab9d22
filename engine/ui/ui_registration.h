#pragma once

namespace wb {

class ComponentRegistry;
class TemplateLibrary;

// Every interface component type, so templates can name them.
void RegisterUiComponents(ComponentRegistry& registry);
// Sprites (image files) and fonts (TrueType files) as template assets.
void RegisterUiAssetLoaders(TemplateLibrary& library);

}  // namespace wb
