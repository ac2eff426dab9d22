/*
 * Follows text from font file to drawn vertices: loading, line layout, UTF-8 decoding, the glyph
 * atlas and the Text component in a running interface. LayoutText places glyph quads in a rect and
 * puts the glyphs it needs into the atlas passed to it, so a quad's texels mean something only
 * together with that atlas. The layout tests call it directly with an atlas of their own, while
 * the last test goes through UiFixture and reads the system's draw list. Bounds carry a small
 * slack because glyphs are rasterised to whole pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "ui_fixture.h"

namespace wb::test {
namespace {

// About a hundred characters, enough to wrap to several lines in the 600 wide rect and to stay
// well above the 60 quads asked for.
const char* kParagraph =
    "Hammer the nails flush, then sand the top until the grain shows and every edge is smooth to the touch.";

// Null when the file does not load as a font. Callers keep the shared pointer for the whole test,
// since TextSettings is given only the raw one.
std::shared_ptr<Font> BundledFont() {
    return Font::FromFile(std::string(WB_CONTENT_DIR) + "/Fonts/DejaVuSans.ttf");
}

// Whether any atlas texel of the quad has ink.
bool HasInk(const GlyphAtlas& atlas, const GlyphQuad& q) {
    // The texel rect is half open: max is one past the last column and row. Ink is read from
    // alpha, and an empty rect has none.
    for (int y = static_cast<int>(q.texels.min.y); y < static_cast<int>(q.texels.max.y); ++y)
        for (int x = static_cast<int>(q.texels.min.x); x < static_cast<int>(q.texels.max.x); ++x)
            if (atlas.texture().GetPixel(x, y).a > 0.5f) return true;
    return false;
}

TEST(TextLayoutTest, BundledFontsLoad) {
    ASSERT_NE(BundledFont(), nullptr);
    ASSERT_NE(Font::FromFile(std::string(WB_CONTENT_DIR) + "/Fonts/DejaVuSans-Bold.ttf"), nullptr);
    // A file that exists but is not a font must give null as well.
    EXPECT_EQ(Font::FromFile(std::string(WB_CONTENT_DIR) + "/Fonts/LICENSE-DejaVu.txt"), nullptr);
}

struct LayoutCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    TextAnchor alignment;
    float pixelsPerUnit;
};

class TextInRectTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextInRectTest, GlyphQuadsStayInsideTheRectAndShowInkFromTheAtlas) {
    const auto font = BundledFont();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas;
    TextSettings s;
    s.font = font.get();
    s.fontSize = 40;
    s.pixelsPerUnit = GetParam().pixelsPerUnit;
    s.alignment = GetParam().alignment;
    // Centred on the origin, so that a layout which measured from zero instead of from the rect's
    // corner would fall outside.
    const UiRect rect{{-300, -200}, {300, 200}};
    const TextLayout layout = LayoutText(kParagraph, s, rect, atlas);

    EXPECT_GT(layout.lineCount, 2);
    EXPECT_GT(layout.quads.size(), 60u);
    // At 0.5 pixels per unit this is 2 units, at 1.75 about 0.57.
    const float slack = 1.0f / s.pixelsPerUnit;  // one raster pixel
    for (const GlyphQuad& q : layout.quads) {
        EXPECT_GE(q.min.x, rect.min.x - slack);
        EXPECT_GE(q.min.y, rect.min.y - slack);
        EXPECT_LE(q.max.x, rect.max.x + slack);
        EXPECT_LE(q.max.y, rect.max.y + slack);
        // Fails if a space were given a quad, or if the atlas no longer held a glyph placed
        // earlier in the same layout.
        EXPECT_TRUE(HasInk(atlas, q));
    }
    EXPECT_LE(layout.extent.x, rect.width() + slack);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextInRectTest,
                         ::testing::Values(LayoutCase{"UpperLeft", TextAnchor::UpperLeft, 1},
                                           LayoutCase{"MiddleCenter", TextAnchor::MiddleCenter, 1},
                                           LayoutCase{"LowerRight", TextAnchor::LowerRight, 1},
                                           LayoutCase{"UpperLeftHalfScale", TextAnchor::UpperLeft, 0.5f},
                                           LayoutCase{"MiddleRightScaledUp", TextAnchor::MiddleRight, 1.75f}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(TextLayoutTest, AlignmentPlacesTheLineAndTruncationDropsLinesThatDoNotFit) {
    const auto font = BundledFont();
    GlyphAtlas atlas;
    TextSettings s;
    s.font = font.get();
    s.fontSize = 50;
    const UiRect rect{{0, 0}, {800, 100}};
    auto bounds = [&](const TextLayout& l) {
        // Starts inside out, so the first quad sets both corners. Without quads it stays that way
        // and the checks below fail.
        UiRect b{vec2(1e9f), vec2(-1e9f)};
        for (const GlyphQuad& q : l.quads) {
            b.min = glm::min(b.min, q.min);
            b.max = glm::max(b.max, q.max);
        }
        return b;
    };
    s.alignment = TextAnchor::MiddleLeft;
    const UiRect left = bounds(LayoutText("Level 12", s, rect, atlas));
    s.alignment = TextAnchor::MiddleCenter;
    const UiRect centre = bounds(LayoutText("Level 12", s, rect, atlas));
    s.alignment = TextAnchor::MiddleRight;
    const UiRect right = bounds(LayoutText("Level 12", s, rect, atlas));
    // The tolerance of 4 leaves room for the blank margin a font keeps beside a glyph and for
    // rounding to pixels.
    EXPECT_NEAR(left.min.x, 0, 4);
    EXPECT_NEAR(right.max.x, 800, 4);
    EXPECT_NEAR(centre.center().x, 400, 4);
    EXPECT_NEAR(left.width(), right.width(), 1);

    // One line of 50 fits in 100; the second and third do not.
    s.alignment = TextAnchor::UpperLeft;
    EXPECT_EQ(LayoutText("one\ntwo\nthree", s, rect, atlas).lineCount, 1);
    // Truncation stays off from here on, so the line counts below are not cut by the height of the
    // rect.
    s.truncate = false;
    EXPECT_EQ(LayoutText("one\ntwo\nthree", s, rect, atlas).lineCount, 3);
    // Without wrapping, a long line stays one line.
    s.wrap = false;
    EXPECT_EQ(LayoutText(kParagraph, s, rect, atlas).lineCount, 1);
    s.wrap = true;
    // A word longer than the line breaks inside it.
    const UiRect narrow{{0, 0}, {120, 1000}};
    const TextLayout broken = LayoutText("Woodturning", s, narrow, atlas);
    EXPECT_GT(broken.lineCount, 1);
    // The line is 120 wide; the extra 1 allows for rounding to pixels.
    for (const GlyphQuad& q : broken.quads) EXPECT_LE(q.max.x, 121);
}

TEST(TextLayoutTest, Utf8DecodesAndBadBytesBecomeReplacements) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), std::u32string(U"a\u00E9\u20AC"));
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x94\xA8"), std::u32string(U"\U0001F528"));
    // A sequence cut off by the end of the text gives one replacement for the lead byte that was
    // read.
    EXPECT_EQ(DecodeUtf8("x\xC3"), std::u32string(U"x\uFFFD"));
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), std::u32string(U"\uFFFD\uFFFD"));            // overlong
    // Taken at face value these three bytes would be U+D800, half of a surrogate pair. Each byte
    // is replaced by itself, as with the overlong form above.
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), std::u32string(U"\uFFFD\uFFFD\uFFFD"));  // surrogate
}

TEST(GlyphAtlasTest, GrowsAndClearsWhenFullWithoutLosingTheWhiteBlock) {
    const auto font = BundledFont();
    // Starts at 64 x 64 and may grow to 128, which is small enough to fill up in this test.
    GlyphAtlas atlas(64, 128);
    const std::uint64_t first = atlas.generation();
    for (char32_t c : std::u32string(U"WXYZ")) ASSERT_NE(atlas.Find(*font, font->GlyphIndex(c), 40), nullptr);
    EXPECT_EQ(atlas.texture().width(), 128);  // four 40 px capitals do not fit in 64 x 64
    // Growing keeps the generation, as the glyphs stay valid; only clearing raises it.
    EXPECT_EQ(atlas.generation(), first);
    // Each size is a separate entry, and sixty of them, from 20 to 79, are far more than 128 x 128
    // texels can hold.
    for (int size = 20; size < 80; ++size) atlas.Find(*font, font->GlyphIndex(U'M'), size);
    EXPECT_GT(atlas.generation(), first);
    EXPECT_LE(atlas.texture().width(), 128);
    const UiRect white = atlas.whiteUvRect();
    // The white rect is in texture coordinates, so it is scaled by the present size of the atlas.
    // The block must be there again after the clearing above.
    const int wx = static_cast<int>(white.center().x * atlas.texture().width());
    const int wy = static_cast<int>(white.center().y * atlas.texture().height());
    EXPECT_EQ(atlas.texture().GetPixel(wx, wy), Color::White());
}

TEST(TextComponentTest, DrawsWithTheBundledFontAtTheScreenScale) {
    UiFixture f;
    f.pointer.SetScreenSize({720, 1480});  // half the reference: 20 units become 10 pixels
    GameObject& o = f.MakeRect("label", {0, 0}, {600, 200});
    Text& text = o.AddComponent<Text>();
    text.SetText("Level 7");
    text.SetFontSize(80);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor({1, 0, 0, 1});
    f.world.Tick(kStep);
    const DrawList2D& list = f.ui.drawList();
    // All glyphs come from one texture, so they can share a batch.
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, &f.ui.glyphAtlas().texture());
    EXPECT_EQ(list.vertices.size(), 6u * 4);  // six inked glyphs, the space has none
    const UiRect screenRect = o.GetComponent<RectTransform>()->screenRect();  // 210..510 x 690..790
    for (const Vertex2D& v : list.vertices) {
        // Vertices are in screen pixels, whereas the quads of layout() read below are in canvas
        // units.
        EXPECT_TRUE(screenRect.Contains(v.position));
        EXPECT_EQ(v.color, Color(1, 0, 0, 1));
    }
    // Rasterised at 40 pixels, not 80: the capital L is about 29 texels high.
    ASSERT_FALSE(text.layout().quads.empty());
    const GlyphQuad& capitalL = text.layout().quads.front();
    EXPECT_NEAR(capitalL.texels.height(), 29, 2);
    // 29 texels at half a pixel per unit are 58 units.
    EXPECT_NEAR(capitalL.max.y - capitalL.min.y, 58, 4);  // canvas units
    EXPECT_GT(text.PreferredSize().x, 100);
}

}  // namespace
}  // namespace wb::test
