#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace wb {

// A bar showing a value from 0 to 1, by the fill of its foreground images or
// by their width against the widget's own size.
class PfUISlider final : public Component {
    WB_COMPONENT(PfUISlider)

    enum class ForegroundShowingType : std::int32_t { ShowByImageScale = 0, ShowByImageFill = 1 };

    void Fields(FieldVisitor& v) override;

    Image* BackgroundImage() const { return _imgBackground.get(); }
    Image* ForegroundImage() const { return _imgForeground.get(); }
    Image* ExtraForeground() const { return _imgExtraForeground.get(); }

    float value() const { return _value; }
    // Clamped to 0..1, then drawn.
    void SetValue(float value);
    const vec2& size() const { return _size; }

protected:
    void OnCreate() override;

private:
    void _Redraw();
    void _ShowByScale(Image* image) const;

    ForegroundShowingType _showingType = ForegroundShowingType::ShowByImageScale;
    Ref<Image> _imgBackground;
    Ref<Image> _imgForeground;
    Ref<Image> _imgExtraForeground;
    float _value = 0.5f;
    vec2 _size{0, 0};
};

constexpr auto EnumEntries(PfUISlider::ForegroundShowingType) {
    return std::array{EnumEntry{"ShowByImageScale", 0}, EnumEntry{"ShowByImageFill", 1}};
}

}  // namespace wb
