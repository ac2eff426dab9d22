#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace wb {

// One level of the progress bar: a circle with the level's number.
class PfUILevelProgressItem final : public Component {
    WB_COMPONENT(PfUILevelProgressItem)

    void Fields(FieldVisitor& v) override {
        v("_textLevel", _textLevel);
        v("_imgCircle", _imgCircle);
        v("_circleColor", _circleColor);
        v("_levelNumber", _levelNumber);
    }

    const Color& CircleColor() const { return _circleColor; }
    void SetCircleColor(const Color& color);
    std::int32_t LevelNumber() const { return _levelNumber; }
    void SetLevelNumber(std::int32_t number);

protected:
    void OnCreate() override { _Refresh(); }

private:
    void _Refresh();

    Ref<Text> _textLevel;
    Ref<Image> _imgCircle;
    Color _circleColor{0.5f, 0.5f, 0.5f, 1};
    std::int32_t _levelNumber = 1;
};

// A row of level circles with a crown over the current one and a green line
// up to it, grey beyond.
class PfUILevelProgress final : public Component {
    WB_COMPONENT(PfUILevelProgress)

    void Fields(FieldVisitor& v) override {
        v("_items", _items);
        v("_itemFinal", _itemFinal);
        v("_imageCrown", _imageCrown);
        v("_imageLineGreen", _imageLineGreen);
        v("_imageLineGray", _imageLineGray);
    }

    static constexpr float ITEM_WIDTH = 140;
    static constexpr float LASTITEM_WIDTH = 180;
    static constexpr float ITEM_GAP = 60;
    static constexpr float LINE_HEIGHT = 12;
    static constexpr Color COLOR_GRAY{1, 1, 1, 1};
    static constexpr Color COLOR_GREEN{0, 1, 0, 1};

    // Shows `totalLevelCount` levels numbered from startVirtualLevelIndex + 1,
    // the last one as the final item, with `currentIndex` marked. Nothing
    // changes unless 0 <= currentIndex < totalLevelCount and the bar has
    // enough items.
    void SetLevelList(std::int32_t totalLevelCount, std::int32_t currentIndex,
                      std::int32_t startVirtualLevelIndex);

    // The final item's local position; zero without one.
    vec3 FinalLevelPosition() const;
    std::int32_t levelCount() const { return _levelCount; }
    std::int32_t levelIndex() const { return _levelIndex; }

private:
    void _Cleanup();
    static void _PlaceLine(Image* line, float startX, float width);

    std::vector<Ref<PfUILevelProgressItem>> _items;
    Ref<PfUILevelProgressItem> _itemFinal;
    Ref<Image> _imageCrown;
    Ref<Image> _imageLineGreen;
    Ref<Image> _imageLineGray;
    std::int32_t _levelCount = 0;
    std::int32_t _levelIndex = 0;
};

}  // namespace wb
