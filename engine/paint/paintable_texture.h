#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"

namespace wb {

class Material;
class Paintable;

// Which texels a new paint layer is filled on: all of them, those some
// triangle reaches, or those reached by a triangle facing `_fillFacing` (the
// side a camera sees; a dirt layer elsewhere could never be cleaned).
enum class PaintFillCoverage { All, Covered, Facing };
constexpr auto EnumEntries(PaintFillCoverage) {
    return std::array{EnumEntry{"All", 0}, EnumEntry{"Covered", 1}, EnumEntry{"Facing", 2}};
}

// A texture of one material slot that brushes paint into: a CPU image the
// renderer shows (only the changed rectangle is uploaded after a stamp), and
// a counter of its texels whose alpha is above the threshold, kept exact
// stamp by stamp.
//
// The slot "_OverlayTex" is the material's overlay layer, drawn over the
// base by its own alpha: a new layer of _textureSize filled with _fillColor
// (paint over wood, dirt to clean off). "_MainTex" paints into a copy of the
// material's own texture (white at _textureSize when it has none).
class PaintableTexture final : public Component {
    WB_COMPONENT(PaintableTexture)

    void Fields(FieldVisitor& v) override;

    // Needs a Paintable and a renderer slot; false otherwise. Gives the
    // renderer its own material for the slot.
    bool Activate();
    bool IsActivated() const { return _activated; }
    void SetActivateOnCreate(bool value) { _activateOnCreate = value; }
    void SetSlot(std::int32_t materialIndex, std::string textureSlot);
    // The size and fill of a new layer, as the template settings give them;
    // before activation only.
    void SetLayer(std::int32_t size, Color fill, PaintFillCoverage coverage = PaintFillCoverage::All);

    std::int32_t MaterialIndex() const { return _materialIndex; }
    const std::string& TextureSlot() const { return _textureSlot; }
    std::uint8_t CountThreshold() const { return static_cast<std::uint8_t>(_countThreshold); }
    Texture* texture() const { return _texture.get(); }
    // Texels whose alpha is above the threshold, now.
    std::int64_t AlphaCount() const { return _alphaCount; }
    // Every texel becomes the colour; the count follows at once.
    void Clear(Color color);

    // ---- the layer's settings, for content checks ----
    std::int32_t TextureSize() const { return _textureSize; }
    const Color& FillColor() const { return _fillColor; }
    PaintFillCoverage FillCoverage() const { return _fillCoverage; }
    const vec3& FillFacing() const { return _fillFacing; }
    // The texels a new layer fills, for the object placed by `model`: every
    // texel for All, else those its mesh's triangles reach (facing
    // _fillFacing for Facing). Empty without a mesh.
    std::vector<char> FillMask(const mat4& model) const;

    // ---- used by Paintable ----
    void AddToCount(std::int64_t delta) { _alphaCount += delta; }

    static constexpr const char* kMainTex = "_MainTex";
    static constexpr const char* kOverlayTex = "_OverlayTex";

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void _Fill();
    Material* _Material() const;

    std::int32_t _materialIndex = 0;
    std::string _textureSlot = kOverlayTex;
    std::int32_t _textureSize = 256;
    Color _fillColor = Color::Clear();
    float _fillNoise = 0;
    PaintFillCoverage _fillCoverage = PaintFillCoverage::All;
    vec3 _fillFacing{0, 0, -1};
    std::int32_t _countThreshold = 8;
    bool _activateOnCreate = true;

    bool _activated = false;
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<Texture> _replaced;  // the slot's texture before, put back on removal
    std::int64_t _alphaCount = 0;
    Ref<Paintable> _paintable;
};

// The sum of the counters' alpha counts; missing ones count nothing.
std::int64_t TotalAlphaCount(const std::vector<Ref<PaintableTexture>>& counters);

}  // namespace wb
