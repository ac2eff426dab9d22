/*
 * Checks a caption font in two stages: first the quads and atlas texels that LayoutLine yields,
 * which needs no GL context, then a frame drawn offscreen with that font as the renderer's
 * default. Both tests load the same bundled typeface and stop at once if it cannot be opened.
 */
#include <gtest/gtest.h>

#include "engine/app/ui_caption_font.h"
#include "engine/render/text_mesh_3d.h"
#include "headless_gl.h"

namespace wb::test {
namespace {

std::shared_ptr<UiCaptionFont> BundledFont() {
    return UiCaptionFont::FromFile(std::filesystem::path(WB_CONTENT_DIR) / "Fonts" / "DejaVuSans-Bold.ttf");
}

TEST(UiCaptionFontTest, LinesAreLaidOutInLineHeightsWithKerningAndAtlasTexels) {
    auto font = BundledFont();
    ASSERT_TRUE(font);
    std::vector<CaptionQuad> quads;
    const float width = font->LayoutLine("Hi there", quads);
    EXPECT_EQ(quads.size(), 7u);  // the space has no ink
    EXPECT_GT(width, 2.0f);
    EXPECT_LT(width, 8.0f);
    float previousRight = -1.0f;
    for (const CaptionQuad& q : quads) {
        EXPECT_GE(q.min.y, -0.05f);
        EXPECT_LE(q.max.y, 1.05f);
        // Starting from -1 lets the first glyph begin slightly left of zero; the 0.2 slack lets a
        // quad overlap its left neighbour a little.
        EXPECT_GT(q.min.x, previousRight - 0.2f);  // left to right
        previousRight = q.max.x;
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        EXPECT_LT(q.uvMin.y, q.uvMax.y);
    }
    // The texels of the first glyph hold ink.
    const Texture* atlas = font->texture();
    ASSERT_NE(atlas, nullptr);
    // The centre of an "H" lies on its crossbar, so this texel must be inked.
    const vec2 mid = (quads[0].uvMin + quads[0].uvMax) * 0.5f;
    EXPECT_GT(
        atlas->GetPixel(static_cast<int>(mid.x * atlas->width()), static_cast<int>(mid.y * atlas->height()))
            .a,
        0.5f);
    // Kerning tightens "AV" against "AA"-like spacing: narrower than the sum of both alone.
    std::vector<CaptionQuad> scratch;
    const float pair = font->LayoutLine("AV", scratch);
    EXPECT_LT(pair, font->LayoutLine("A", scratch) + font->LayoutLine("V", scratch));
    EXPECT_FALSE(UiCaptionFont::FromFile("/no/such/font.ttf"));
}

TEST(UiCaptionFontTest, CaptionsDrawInTheInterfaceTypeface) {
    WB_REQUIRE_DEVICE(device, GlApi::Desktop, 240, 240);
    auto font = BundledFont();
    ASSERT_TRUE(font);
    GlWorld w;
    w.Attach(std::move(device));
    Camera& camera = w.AddCamera({0, 0, -4});
    // The font has to be set before the frame is drawn, as the text component names none itself.
    w.renderer->SetDefaultCaptionFont(font);
    GameObject& o = w.world.CreateObject("Caption");
    auto& text = o.AddComponent<TextMesh3D>();
    text.text = "I";
    text.characterSize = 2.0f;
    text.color = {1, 0.25f, 0, 1};
    const RgbaImage image = w.Frame();
    const auto quads = text.Layout(*font);
    ASSERT_EQ(quads.size(), 1u);
    // The middle of the stem is fully inked.
    const vec3 stem((quads[0].min + quads[0].max) * 0.5f, 0.0f);
    EXPECT_TRUE(NearColor(PixelAt(image, camera, stem), text.color, 0.02f));
    // Beside it: background.
    EXPECT_TRUE(NearColor(PixelAt(image, camera, stem + vec3(1.0f, 0, 0)), Color::Black()));
}

}  // namespace
}  // namespace wb::test
