/*
 * Turns a text component's string and style into glyph quads for its mesh. BuildMesh collects the
 * style through Settings, runs LayoutText only when some input of the cached layout has changed,
 * and emits the cached quads on each call. PreferredSize measures with a layout of its own and
 * leaves that cache alone.
 */
#include "engine/ui/text.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_system.h"

namespace wb {

const Font* Text::ResolvedFont() const {
    if (_font) return _font.get();
    const UiSystem* ui = world().GetService<UiSystem>();
    return ui ? ui->DefaultFont(_fontStyle) : nullptr;
}

TextSettings Text::Settings(float pixelsPerUnit) const {
    TextSettings s;
    s.font = ResolvedFont();
    s.fontSize = static_cast<float>(_fontSize);
    s.pixelsPerUnit = pixelsPerUnit;
    s.alignment = _alignment;
    s.wrap = _horizontalOverflow == HorizontalOverflow::Wrap;
    s.truncate = _verticalOverflow == VerticalOverflow::Truncate;
    s.lineSpacing = _lineSpacing;
    return s;
}

float Text::CurrentPixelsPerUnit() const {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->rootCanvas().scaleFactor() : 1.0f;
}

vec2 Text::PreferredSize() {
    UiSystem* ui = world().GetService<UiSystem>();
    if (!ui) return {0, 0};
    TextSettings s = Settings(CurrentPixelsPerUnit());
    // With both off, the empty rectangle passed below neither breaks nor drops a line.
    s.wrap = false;
    s.truncate = false;
    return LayoutText(_text, s, UiRect{}, ui->glyphAtlas()).extent;
}

void Text::BuildMesh(UiMesh& mesh, const UiRect& rect, float pixelsPerUnit, GlyphAtlas& atlas) {
    mesh.texture = &atlas.texture();
    const TextSettings settings = Settings(pixelsPerUnit);
    const LayoutKey& k = _layoutKey;
    // Colour is not part of the key because the quads get it below, so changing it costs no new
    // layout. Fonts compare by pointer.
    const bool stale = !_hasLayout || k.text != _text || k.font != settings.font || k.fontSize != _fontSize ||
                       k.pixelsPerUnit != pixelsPerUnit || !(k.rect == rect) || k.alignment != _alignment ||
                       k.horizontal != _horizontalOverflow || k.vertical != _verticalOverflow ||
                       k.lineSpacing != _lineSpacing || k.atlasGeneration != atlas.generation();
    if (stale) {
        _layout = LayoutText(_text, settings, rect, atlas);
        // The generation comes from the layout, not from the atlas: if the atlas moved on during
        // the layout, the two differ and the next call lays out again.
        _layoutKey = {
            _text,      settings.font,       _fontSize,         pixelsPerUnit, rect,
            _alignment, _horizontalOverflow, _verticalOverflow, _lineSpacing,  _layout.atlasGeneration};
        _hasLayout = true;
    }
    // Read after the layout, which can add glyphs and so change the atlas size. Dividing by the
    // current size on each call keeps cached quads usable.
    const vec2 texSize(atlas.texture().width(), atlas.texture().height());
    for (const GlyphQuad& q : _layout.quads)
        mesh.AddQuad(q.min, q.max, q.texels.min / texSize, q.texels.max / texSize, _color);
}

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("_text", _text);
    v("_font", _font);
    v("_fontStyle", _fontStyle);
    v("_fontSize", _fontSize);
    v("_alignment", _alignment);
    v("_horizontalOverflow", _horizontalOverflow);
    v("_verticalOverflow", _verticalOverflow);
    v("_lineSpacing", _lineSpacing);
}

}  // namespace wb
