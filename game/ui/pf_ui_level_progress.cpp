/*
 * Lays out a row of numbered level circles with a crown and two lines that meet at the current
 * level. SetLevelList checks its input, hides the old row, and then computes every x from one
 * start value and a fixed step. Heights are read back from the objects, so only the horizontal
 * layout is decided here. Each item stores its colour and number and redraws both on any change.
 */
#include "game/ui/pf_ui_level_progress.h"

#include <algorithm>
#include <string>

#include "engine/ui/rect_transform.h"
#include "game/ui/ui_placement.h"

namespace wb {

// ---- item ----------------------------------------------------------------------

void PfUILevelProgressItem::SetCircleColor(const Color& color) {
    _circleColor = color;
    _Refresh();
}

void PfUILevelProgressItem::SetLevelNumber(std::int32_t number) {
    _levelNumber = number;
    _Refresh();
}

void PfUILevelProgressItem::_Refresh() {
    if (Image* circle = _imgCircle.get()) circle->SetColor(_circleColor);
    if (Text* text = _textLevel.get()) text->SetText(std::to_string(_levelNumber));
}

// ---- bar ------------------------------------------------------------------------

vec3 PfUILevelProgress::FinalLevelPosition() const {
    const PfUILevelProgressItem* final = _itemFinal.get();
    return final ? LayoutLocalPosition(final->gameObject()) : vec3(0);
}

void PfUILevelProgress::_Cleanup() {
    // Every item is hidden first, so a shorter list leaves none of the longer one's circles
    // behind.
    for (const auto& item : _items)
        if (item) item->gameObject().SetActive(false);
    if (_itemFinal) _itemFinal->gameObject().SetActive(false);
    _levelCount = 0;
    _levelIndex = 0;
}

void PfUILevelProgress::_PlaceLine(Image* line, float startX, float width) {
    if (!line) return;
    GameObject& object = line->gameObject();
    // Read before the pivot and size change, so the line keeps the height it had.
    const float y = LayoutLocalPosition(object).y;
    if (auto* rect = object.GetComponent<RectTransform>()) {
        // The line grows to the right from its start.
        rect->SetPivot(vec2(0, rect->pivot().y));
        // A negative width becomes zero, which leaves the line without length.
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, std::max(0.0f, width));
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, LINE_HEIGHT);
    }
    // Placed last, once the pivot is on the left edge, so that startX is where the line begins.
    SetLayoutLocalPosition(object, vec2(startX, y));
}

void PfUILevelProgress::SetLevelList(std::int32_t total, std::int32_t current,
                                     std::int32_t startVirtualLevelIndex) {
    // A negative index would name no item; it is refused like an index past the end.
    if (total <= 0 || current < 0 || current >= total) return;
    // The last level has an item of its own, so five levels need only four entries in _items. The
    // 64-bit types let the unsigned size and the signed total be compared without wrapping.
    if (static_cast<std::int64_t>(_items.size()) < static_cast<std::int64_t>(total) - 1) return;
    // Comes after the checks, so that a refused call leaves the shown row as it was.
    _Cleanup();
    _levelCount = total;
    _levelIndex = current;

    const float W = ITEM_WIDTH, L = LASTITEM_WIDTH, G = ITEM_GAP;
    const float n = static_cast<float>(total);
    // Half the row's total width is taken off to centre it on zero, and half an item is added to
    // reach the first circle's middle. Five levels give 70 - (240 + 180 + 560) / 2 = -420, and the
    // next circles follow at -220, -20 and 180.
    const float a = W / 2 - (G * (n - 1) + L + W * (n - 1)) / 2;
    const bool atLast = current == total - 1;

    for (std::int32_t i = 0; i + 1 < total; ++i) {
        PfUILevelProgressItem* item = _items[static_cast<std::size_t>(i)].get();
        if (!item) continue;
        item->gameObject().SetActive(true);
        // With a start index of 10 and five levels, these items read 11 to 14 and the final one
        // 15.
        item->SetLevelNumber(startVirtualLevelIndex + i + 1);
        // COLOR_GREEN goes to the levels before the current one; the current level takes it only
        // when it is the final item.
        item->SetCircleColor(atLast || i < current ? COLOR_GREEN : COLOR_GRAY);
        const float y = LayoutLocalPosition(item->gameObject()).y;
        SetLayoutLocalPosition(item->gameObject(), vec2(a + (W + G) * static_cast<float>(i), y));
    }
    const float finalX = a + (W + G) * (n - 2) + G + L;
    if (PfUILevelProgressItem* final = _itemFinal.get()) {
        final->gameObject().SetActive(true);
        final->SetLevelNumber(startVirtualLevelIndex + total);
        final->SetCircleColor(atLast ? COLOR_GREEN : COLOR_GRAY);
        const float y = LayoutLocalPosition(final->gameObject()).y;
        SetLayoutLocalPosition(final->gameObject(), vec2(finalX, y));
    }
    if (Image* crown = _imageCrown.get()) {
        const float crownX = atLast ? finalX : a + (W + G) * static_cast<float>(current);
        const float y = LayoutLocalPosition(crown->gameObject()).y;
        SetLayoutLocalPosition(crown->gameObject(), vec2(crownX, y));
    }
    const float step = W + G;
    // Lengths are counted in steps of 200. With five levels and current 2, the green line starts
    // at -420 and the other at -20, each 400 long. At current 0 the green one has no length.
    _PlaceLine(_imageLineGreen.get(), a, step * static_cast<float>(current));
    _PlaceLine(_imageLineGray.get(), a + step * static_cast<float>(current),
               step * static_cast<float>(total - current - 1));
}

}  // namespace wb
