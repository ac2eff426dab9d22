/*
 * Places the glyphs of a UTF-8 string as quads inside a rectangle. LayoutText decodes the string
 * once and hands it to LayoutOnce, which turns characters into measured items, splits them into
 * paragraphs and lines, drops lines that do not fit, then aligns each line and emits its quads.
 * Paragraphs and lines are index ranges into one item array. The work is done in raster pixels,
 * and results are divided by k to get back to layout units.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"

namespace wb {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                ok = false;
            } else {
                // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 +
                // 0x29 = 0xE9.
                cp = (cp << 6) | (s[i + k] & 0x3F);
            }
        }
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // Also rejects overlong forms, surrogates and values past the Unicode range. Only the lead
        // byte is consumed, so decoding resumes at the very next byte: C0 80 gives 0, which is
        // below 0x80, and ends up as two U+FFFD.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

namespace {

struct Item {
    int glyph = 0;
    GlyphAtlas::Glyph g;
    bool space = false;
    float kern = 0;  // towards the previous glyph of the same paragraph
};

struct Line {
    std::size_t begin, end;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000';
}

// Ink can reach past the advance, so fitting by advance alone could let a glyph stick out. A glyph
// without a bitmap counts with its advance.
float InkRight(const Item& it) {
    return it.g.width > 0 ? static_cast<float>(it.g.offsetX + it.g.width) : it.g.advance;
}

// Left and right ink extent of a line, pixels from its pen start.
void LineExtent(const std::vector<Item>& items, const Line& line, float& left, float& right) {
    // left is never above 0: it records only how far the first inked glyph reaches back before the
    // pen. Spaces move the pen but do not raise right, so trailing spaces do not affect alignment.
    left = 0;
    right = 0;
    float pen = 0;
    bool first = true;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const Item& it = items[i];
        if (i > line.begin) pen += it.kern;
        if (!it.space) {
            if (first && it.g.width > 0) left = std::min(0.0f, static_cast<float>(it.g.offsetX));
            first = false;
            right = std::max(right, std::max(pen + it.g.advance, pen + InkRight(it)));
        }
        pen += it.g.advance;
    }
}

// Returns false when the atlas generation changed while glyphs were being fetched, with no quads
// in `out`. An absent font or a size of zero or less counts as done, with an empty layout.
bool LayoutOnce(const std::u32string& text, const TextSettings& st, const UiRect& rect, GlyphAtlas& atlas,
                TextLayout& out) {
    out = {};
    const std::uint64_t generation = atlas.generation();
    out.atlasGeneration = generation;
    if (!st.font || st.fontSize <= 0 || st.pixelsPerUnit <= 0) return true;
    const Font& font = *st.font;
    // The raster size is a whole number of pixels, and k follows the rounded value so that
    // measuring matches the bitmaps. Size 14 at 1.25 pixels per unit is 17.5, rounded to 18, so k
    // is 18 / 14, not 1.25.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(st.fontSize * st.pixelsPerUnit)));
    const float k = pixelSize / st.fontSize;  // raster pixels per layout unit
    const float scale = font.ScaleForEm(static_cast<float>(pixelSize));
    const Font::VerticalMetrics vm = font.verticalMetrics();
    const float ascent = vm.ascent * scale, descent = vm.descent * scale;
    const float lineHeight = (ascent - descent + vm.lineGap * scale) * st.lineSpacing;
    const float maxWidth = rect.width() * k;

    // Items and paragraphs.
    std::vector<Item> items;
    items.reserve(text.size());
    std::vector<Line> paragraphs;
    std::size_t paragraphStart = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            paragraphs.push_back({paragraphStart, items.size()});
            paragraphStart = items.size();
            continue;
        }
        // Dropping the carriage return makes CR LF end a line just as LF does.
        if (c == U'\r' || (c < 0x20 && c != U'\t')) continue;
        Item it;
        it.space = IsSpace(c);
        it.glyph = font.GlyphIndex(it.space ? U' ' : c);
        if (const GlyphAtlas::Glyph* g = atlas.Find(font, it.glyph, pixelSize)) it.g = *g;
        if (items.size() > paragraphStart) it.kern = font.Kerning(items.back().glyph, it.glyph) * scale;
        items.push_back(it);
    }
    paragraphs.push_back({paragraphStart, items.size()});
    // Items fetched before the change hold texel positions from the old generation, so none of
    // them may be used.
    if (atlas.generation() != generation) return false;

    // Greedy line breaking.
    std::vector<Line> lines;
    for (const Line& para : paragraphs) {
        std::size_t lineStart = para.begin;
        std::size_t lastSpace = SIZE_MAX;
        float pen = 0;
        std::size_t i = para.begin;
        while (i < para.end) {
            const Item& it = items[i];
            const float kern = i > lineStart ? it.kern : 0;
            // Spaces never cause a break, and the first item of a line is accepted whatever its
            // width, so the loop advances even when the rectangle is narrower than one glyph.
            if (st.wrap && !it.space && i > lineStart && pen + kern + InkRight(it) > maxWidth + 0.01f) {
                if (lastSpace != SIZE_MAX && lastSpace > lineStart) {
                    lines.push_back({lineStart, lastSpace});
                    // The space broken at belongs to neither line. In "aa bb" with an overflow at
                    // item 4, the lines start at items 0 and 3.
                    lineStart = lastSpace + 1;
                } else {
                    lines.push_back({lineStart, i});
                    lineStart = i;
                }
                lastSpace = SIZE_MAX;
                pen = 0;
                // Measures the items carried over to the new line. Item i is then tested again,
                // since i has not moved, and may break once more.
                for (std::size_t j = lineStart; j < i; ++j)
                    pen += (j > lineStart ? items[j].kern : 0) + items[j].g.advance;
                continue;
            }
            if (it.space) lastSpace = i;
            pen += kern + it.g.advance;
            ++i;
        }
        // Runs for an empty paragraph too, so a blank line keeps its height.
        lines.push_back({lineStart, para.end});
    }

    // Lines that fit the height.
    std::size_t kept = lines.size();
    auto blockHeight = [&](std::size_t n) {
        // Line spacing applies between baselines only: three lines with lineHeight 20 and glyph
        // height 18 take 2 * 20 + 18 = 58.
        return n == 0 ? 0.0f : (n - 1) * lineHeight + (ascent - descent);
    };
    if (st.truncate)
        while (kept > 0 && blockHeight(kept) > rect.height() * k + 0.01f) --kept;
    lines.resize(kept);
    out.lineCount = static_cast<int>(kept);

    // Relies on the anchors being declared row by row, three to a row: MiddleRight is 5, giving
    // column 2 and row 1.
    const int column = static_cast<int>(st.alignment) % 3;
    const int row = static_cast<int>(st.alignment) / 3;
    const UiRect px{rect.min * k, rect.max * k};
    const float height = blockHeight(kept);
    float top = px.max.y;
    if (row == 1) top = px.center().y + height * 0.5f;
    if (row == 2) top = px.min.y + height;

    float widest = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float left = 0, right = 0;
        LineExtent(items, line, left, right);
        widest = std::max(widest, right - left);
        float x = px.min.x - left;
        if (column == 1) x = px.center().x - (left + right) * 0.5f;
        if (column == 2) x = px.max.x - right;
        x = std::round(x);
        const float baseline = std::round(top - ascent - l * lineHeight);
        float pen = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items[i];
            if (i > line.begin) pen += it.kern;
            if (!it.space && it.g.width > 0) {
                // The pen keeps its fraction and each glyph is rounded on its own, so rounding
                // errors do not add up along the line.
                const float gx = x + std::round(pen) + it.g.offsetX;
                const float gyTop = baseline - it.g.offsetY;
                GlyphQuad q;
                q.min = vec2(gx, gyTop - it.g.height) / k;
                q.max = vec2(gx + it.g.width, gyTop) / k;
                q.texels = {
                    {static_cast<float>(it.g.x), static_cast<float>(it.g.y)},
                    {static_cast<float>(it.g.x + it.g.width), static_cast<float>(it.g.y + it.g.height)}};
                out.quads.push_back(q);
            }
            pen += it.g.advance;
        }
    }
    out.extent = vec2(widest, height) / k;
    return true;
}

}  // namespace

TextLayout LayoutText(std::string_view utf8, const TextSettings& settings, const UiRect& rect,
                      GlyphAtlas& atlas) {
    const std::u32string text = DecodeUtf8(utf8);
    TextLayout layout;
    // A layout that filled the atlas (and so cleared it) runs again on the
    // fresh atlas.
    if (!LayoutOnce(text, settings, rect, atlas, layout)) LayoutOnce(text, settings, rect, atlas, layout);
    // If the second pass fails too, the layout has no quads and its generation differs from the
    // atlas's, which a caller can compare to know it must lay out again.
    return layout;
}

}  // namespace wb
