/*
 * Holds the settings for a coloured or textured rectangle that can be drawn in part. The inline
 * setters only store values, while fill amount, native size and mesh building have their bodies
 * elsewhere. Slider reads type() to choose between driving the fill amount and moving anchors.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/sprite.h"

namespace wb {

// The numbers in EnumEntries must follow the order of the enumerators.
enum class ImageType : std::uint8_t { Simple, Filled };
constexpr auto EnumEntries(ImageType) {
    return std::array{EnumEntry{"Simple", 0}, EnumEntry{"Filled", 1}};
}

// A rectangle of colour, optionally textured with a sprite, optionally only
// partly filled (bars and radial timers).
class Image final : public Graphic {
    WB_COMPONENT(Image)

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

    ImageType type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // Read together with the fill method: ComputeFill takes 1 as right or top and other values as
    // left or bottom, but clamps to 0..3 for Radial360.
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // Sizes the element to its sprite's texels.
    void SetNativeSize();

    void BuildMesh(UiMesh& mesh, const UiRect& rect, float pixelsPerUnit, GlyphAtlas& atlas) override;
    void Fields(FieldVisitor& v) override;

private:
    std::shared_ptr<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1;
};

}  // namespace wb
