/*
 * Keeps at most one piece of furniture on the cart, destroying the old piece before another is
 * attached and placed.
 */
#include "game/flow/lobby/pf_cart.h"

#include "engine/core/world.h"

namespace wb {

void PfCart::_DestroyFurniture() {
    if (PfFurnitureBase* old = _furniture.get()) world().Destroy(old->gameObject());
    // Cleared even when the piece is already gone, so the cart never keeps a stale handle.
    _furniture.reset();
}

void PfCart::PlaceFurnitureToRepair(PfFurnitureBase* furniture, const vec3& localPosition,
                                    const vec3& localEulerAngle, const vec3& localScale) {
    // Placing the piece the cart already holds again only moves it.
    if (furniture != _furniture.get()) _DestroyFurniture();
    // By now the old piece has been removed, so a null call empties the cart.
    if (!furniture) return;
    GameObject* parent = _furnitureParent ? _furnitureParent.get() : &gameObject();
    GameObject& piece = furniture->gameObject();
    piece.SetParent(parent, false);
    Transform& t = piece.transform();
    // Set after the parent, because these values are relative to it.
    t.SetLocalPosition(localPosition);
    t.SetLocalEulerAngles(localEulerAngle);
    t.SetLocalScale(localScale);
    _furniture = Ref<PfFurnitureBase>(furniture);
}

}  // namespace wb
