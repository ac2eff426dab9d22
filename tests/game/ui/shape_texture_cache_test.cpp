/*
 * Pins down how long shared shape textures live: a released one is kept for reuse, enough newer
 * ones push it out, and a held one is still found by its spec.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/shape_raster.h"

namespace wb::test {
namespace {

ShapeSpec HandOfSize(int resolution) {
    ShapeSpec spec;
    spec.shape = UiShape::Hand;
    spec.width = spec.height = resolution;
    return spec;
}

TEST(SharedShapeTexture, AWidgetMadeAgainGetsTheTextureItsPredecessorLetGo) {
    const ShapeSpec hint = HandOfSize(40);
    // Only the weak pointer is left after this statement, so a live texture here means that the
    // cache itself holds it.
    std::weak_ptr<Texture> first = SharedShapeTexture(hint);
    ASSERT_FALSE(first.expired()) << "kept after its only holder let go";
    EXPECT_EQ(SharedShapeTexture(hint), first.lock());
}

TEST(SharedShapeTexture, OnlyTheMostRecentlyUsedOutliveTheirHolders) {
    std::weak_ptr<Texture> oldest = SharedShapeTexture(HandOfSize(41));
    for (int resolution = 8; resolution < 8 + 24; ++resolution) SharedShapeTexture(HandOfSize(resolution));
    EXPECT_TRUE(oldest.expired()) << "24 newer specs push it out";
}

TEST(SharedShapeTexture, AHeldTextureStaysSharedHoweverManyOthersCome) {
    const std::shared_ptr<Texture> held = SharedShapeTexture(HandOfSize(42));
    // Sizes 8 to 37 never meet 42, so thirty other specs pass through while the test holds its
    // texture.
    for (int resolution = 8; resolution < 8 + 30; ++resolution) SharedShapeTexture(HandOfSize(resolution));
    EXPECT_EQ(SharedShapeTexture(HandOfSize(42)), held);
}

}  // namespace
}  // namespace wb::test
