/*
 * Sends a shown coin back to its pool after one second.
 */
#include "game/ui/pf_effect_coin_collected.h"

#include "game/ui/pool_access.h"

namespace wb {

void PfEffectCoinCollected::ShowEffect() {
    // Checked when the delay ends, as the coin may be gone by then.
    Ref<PfEffectCoinCollected> self(this);
    Invoke(1.0f, [self] {
        if (self) ReturnToGamePool(PrefabKind::PfEffectCoinCollected, *self.get());
    });
}

}  // namespace wb
