/*
 * Maps a sheet type to the material field of the same number and returns a shared_ptr copy, so the
 * caller shares ownership.
 */
#include "game/frame/material_manager.h"

namespace wb {

std::shared_ptr<Material> MaterialManager::MaterialOf(DescriptorElement::SheetType type) const {
    using S = DescriptorElement::SheetType;
    switch (type) {
        case S::Sheet1:
            return materialSheet1;
        case S::Sheet2:
            return materialSheet2;
        case S::Sheet3:
            return materialSheet3;
        case S::Sheet4:
            return materialSheet4;
        case S::Sheet5:
            return materialSheet5;
        case S::Sheet6:
            return materialSheet6;
        case S::Sheet7:
            return materialSheet7;
        case S::Sheet8:
            return materialSheet8;
        // Without a default label, a value outside the enum, such as 9, also ends at nullptr.
        case S::None:
            break;
    }
    return nullptr;
}

}  // namespace wb
