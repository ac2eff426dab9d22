#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/fields.h"

namespace wb {

class Object;

// Maps objects of a cloned subtree to their copies.
using CloneMap = std::unordered_map<const Object*, Object*>;

// The fields a record or component declares, in declaration order.
std::vector<FieldRef> CollectFields(Component& component);
std::vector<FieldRef> CollectFields(FieldRef record);

// Copies src into dst (two fields of the same type). References to objects in
// the map are redirected to their copies; other references and assets are shared.
void CopyField(FieldRef dst, FieldRef src, const CloneMap& remap);
void CopyFields(Component& dst, Component& src, const CloneMap& remap);

}  // namespace wb
