/*
 * Builds small user interfaces, lets the world tick and inspects the resulting draw list: the
 * textures of its batches, its vertices and the counters kept beside it. The rule behind most
 * tests is that elements may be regrouped by texture as long as overlapping ones keep their order.
 * The last test checks that rule on the ordering function alone, with random rectangles and no
 * canvas.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_batcher.h"
#include "ui_fixture.h"

namespace wb::test {
namespace {

// Each sprite brings a texture of its own, apart from the glyph atlas, so using it forces a
// separate batch. The returned pointer keeps the texture alive while tests compare its address.
std::shared_ptr<Sprite> MakeSprite() {
    auto s = std::make_shared<Sprite>();
    s->texture = std::make_shared<Texture>(4, 4, Color(0, 1, 0, 1));
    return s;
}

// Lists the textures in the order the batches are stored. The pointers are only compared, and own
// nothing.
std::vector<const Texture*> BatchTextures(const DrawList2D& list) {
    std::vector<const Texture*> out;
    for (const auto& b : list.batches) out.push_back(b.texture);
    return out;
}

TEST(DrawListTest, ElementsThatDoNotOverlapShareBatchesByTexture) {
    UiFixture f;
    const auto sprite = MakeSprite();
    for (int i = 0; i < 6; ++i) {
        // Centres are 200 apart and cells 150 wide, which leaves gaps of 50, so no two cells
        // overlap.
        Image& img = f.MakeImage("cell" + std::to_string(i), {100 + 200 * i, 500}, {150, 150});
        // Every other cell changes texture. Kept in creation order the six cells would need six
        // batches; regrouped they need two.
        if (i % 2) img.SetSprite(sprite);
    }
    auto& label =
        f.MakeRect("label", {700, 1000}, {400, 100}, nullptr, vec2(0), vec2(0)).AddComponent<Text>();
    label.SetText("Coins");
    f.world.Tick(kStep);
    const DrawList2D& list = f.ui.drawList();
    // Plain images and text share the atlas; the sprites make one more batch.
    EXPECT_EQ(BatchTextures(list),
              (std::vector<const Texture*>{&f.ui.glyphAtlas().texture(), sprite->texture.get()}));
    // Six cells and the label.
    EXPECT_EQ(f.ui.stats().elements, 7u);
    EXPECT_EQ(f.ui.stats().batches, 2u);
}

TEST(DrawListTest, OverlappingElementsKeepTheirOrder) {
    UiFixture f;
    const auto sprite = MakeSprite();
    // Three nested squares: atlas, sprite, atlas. Joining the outer two would draw one of them on
    // the wrong side of the middle one, so three batches have to remain.
    f.MakeImage("bottom", {500, 500}, {300, 300}).SetColor({1, 0, 0, 1});
    f.MakeImage("middle", {500, 500}, {200, 200}).SetSprite(sprite);
    f.MakeImage("top", {500, 500}, {100, 100}).SetColor({0, 0, 1, 1});
    f.world.Tick(kStep);
    const DrawList2D& list = f.ui.drawList();
    const Texture* atlas = &f.ui.glyphAtlas().texture();
    EXPECT_EQ(BatchTextures(list), (std::vector<const Texture*>{atlas, sprite->texture.get(), atlas}));
    // The vertices follow the same order, with the first belonging to the bottom image and the
    // last to the top one.
    EXPECT_EQ(list.vertices.front().color, Color(1, 0, 0, 1));
    EXPECT_EQ(list.vertices.back().color, Color(0, 0, 1, 1));
}

TEST(DrawListTest, CanvasesDrawBySortOrder) {
    UiFixture f;
    // Created and filled before the image of the default canvas, so creation order alone would put
    // it below.
    GameObject& popup = f.MakeCanvas("Popup", 5);
    f.MakeImage("over", {500, 500}, {300, 300}, &popup).SetColor({0, 1, 0, 1});
    f.MakeImage("under", {500, 500}, {300, 300}).SetColor({1, 0, 0, 1});
    f.world.Tick(kStep);
    const DrawList2D& list = f.ui.drawList();
    // Two images of four vertices each; the first and last vertex then stand for the lower and
    // upper canvas.
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices.front().color, Color(1, 0, 0, 1));
    EXPECT_EQ(list.vertices.back().color, Color(0, 1, 0, 1));
}

TEST(DrawListTest, GroupsFadeAndHiddenOrOffscreenElementsAreLeftOut) {
    UiFixture f;
    GameObject& faded = f.MakeRect("faded", {0, 0}, {0, 0}, nullptr, vec2(0), vec2(1));
    faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    f.MakeImage("half", {300, 300}, {100, 100}, &faded).SetColor({1, 1, 1, 0.8f});
    GameObject& gone = f.MakeRect("gone", {0, 0}, {0, 0}, nullptr, vec2(0), vec2(1));
    // Hides the image below it through the group, whereas the next image is hidden by its own
    // alpha.
    gone.AddComponent<CanvasGroup>().SetAlpha(0);
    f.MakeImage("invisible", {600, 300}, {100, 100}, &gone);
    f.MakeImage("clear", {900, 300}, {100, 100}).SetAlpha(0);
    // Spans x -550..-450, wholly left of the screen.
    f.MakeImage("offscreen", {-500, 300}, {100, 100});
    f.MakeImage("inactive", {300, 900}, {100, 100}).gameObject().SetActive(false);
    f.world.Tick(kStep);
    const DrawList2D& list = f.ui.drawList();
    // One image of four vertices is left, so index 0 below can only belong to the half-faded one.
    ASSERT_EQ(list.vertices.size(), 4u);
    // Group alpha times image alpha: 0.5 * 0.8 = 0.4.
    EXPECT_NEAR(list.vertices[0].color.a, 0.4f, 1e-6f);
    // The transparent group's child, the clear image and the offscreen one; the inactive image
    // does not take part at all.
    EXPECT_EQ(f.ui.stats().culled, 3u);
}

TEST(DrawListTest, TheRendererCanAskForThisFramesListBeforeTheRenderStage) {
    UiFixture f;
    f.MakeImage("a", {300, 300}, {100, 100});
    // Asked for before any tick, so the call has to lay out and build the list by itself.
    EXPECT_EQ(f.ui.CurrentDrawList().vertices.size(), 4u);
    f.MakeImage("b", {600, 300}, {100, 100});
    EXPECT_EQ(f.ui.CurrentDrawList().vertices.size(), 4u);  // built once per frame
    // A new frame drops the kept list, and the second image shows up.
    f.world.Tick(kStep);
    EXPECT_EQ(f.ui.CurrentDrawList().vertices.size(), 8u);
}

TEST(BatchOrderTest, OverlappingPairsKeepTheirOrderAndBatchesNeverIncrease) {
    // A fixed seed repeats the same layouts on every run, so a failure can be reproduced.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(0, 1000), size(10, 200);
    std::uniform_int_distribution<std::uint32_t> tex(0, 3);
    for (int round = 0; round < 20; ++round) {
        std::vector<BatchElement> elements;
        for (int i = 0; i < 150; ++i) {
            const vec2 p(pos(rng), pos(rng));
            // Up to 200 wide in a field of 1000 with 150 elements, so each round mixes overlapping
            // and separate pairs.
            elements.push_back({{p, p + vec2(size(rng), size(rng))}, tex(rng)});
        }
        const std::vector<std::uint32_t> order = BatchOrder(elements);
        // Must hold before the order is used to index the ranks below.
        ASSERT_EQ(order.size(), elements.size());
        std::vector<std::uint32_t> rank(order.size());
        // Turns the order around: order gives the element at a place, rank the place of an
        // element. For example, order {2, 0, 1} gives rank {1, 2, 0}.
        for (std::uint32_t r = 0; r < order.size(); ++r) rank[order[r]] = r;
        for (std::uint32_t i = 0; i < elements.size(); ++i) {
            // Starting after i visits each pair once, with i as the element that came first and so
            // must be drawn first.
            for (std::uint32_t j = i + 1; j < elements.size(); ++j) {
                if (elements[i].bounds.Overlaps(elements[j].bounds)) {
                    ASSERT_LT(rank[i], rank[j]);
                }
            }
        }
        // Counts runs of equal textures, starting at 1 for the first run: textures 0, 1, 1, 0 make
        // 3. It takes an index function so that the same count serves the computed order and the
        // original one.
        auto changes = [&](auto indexOf) {
            int n = 1;
            for (std::size_t k = 1; k < elements.size(); ++k)
                n += elements[indexOf(k)].texture != elements[indexOf(k - 1)].texture;
            return n;
        };
        // Leaving the elements as they were is always allowed, so the result may not need more
        // runs than that.
        EXPECT_LE(changes([&](std::size_t k) { return order[k]; }), changes([](std::size_t k) { return k; }));
    }
}

}  // namespace
}  // namespace wb::test
