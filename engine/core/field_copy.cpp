/*
 * Copies settings between components through the fields they declare. CollectFields runs a Fields
 * visit and gathers references to the live members, then CopyField copies pair by pair, recursing
 * into arrays and records. The remap table is passed all the way down so that nested references
 * are redirected as well.
 */
#include "engine/core/field_copy.h"

#include "engine/core/component.h"

namespace wb {

namespace {
class Collector final : public FieldVisitor {
public:
    std::vector<FieldRef> fields;
    void Visit(std::string_view, FieldRef field) override { fields.push_back(field); }
};
}  // namespace

std::vector<FieldRef> CollectFields(Component& component) {
    Collector c;
    component.Fields(c);
    return std::move(c.fields);
}

std::vector<FieldRef> CollectFields(FieldRef record) {
    Collector c;
    // A field of another kind yields an empty list.
    if (record.kind == FieldKind::Record) record.ops->visit(record.ptr, c);
    return std::move(c.fields);
}

void CopyField(FieldRef dst, FieldRef src, const CloneMap& remap) {
    if (dst.kind != src.kind) return;
    switch (src.kind) {
        case FieldKind::Array: {
            const std::size_t n = src.ops->size(src.ptr);
            // The destination is resized before its elements are fetched, so each source index has
            // a slot to write to and surplus old elements are dropped.
            dst.ops->resize(dst.ptr, n);
            for (std::size_t i = 0; i < n; ++i)
                CopyField(dst.ops->element(dst.ptr, i), src.ops->element(src.ptr, i), remap);
            break;
        }
        case FieldKind::Record: {
            const auto s = CollectFields(src);
            const auto d = CollectFields(dst);
            // Fields pair up by position, not name, so both sides must declare them in the same
            // order; extras on the longer side stay untouched.
            for (std::size_t i = 0; i < s.size() && i < d.size(); ++i) CopyField(d[i], s[i], remap);
            break;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            Object* target = src.ops->getRef(src.ptr);
            // Targets in the table are swapped for their counterparts; others are kept, so the
            // copy refers to the same object as the source.
            if (auto it = remap.find(target); it != remap.end()) target = it->second;
            dst.ops->setRef(dst.ptr, target);
            break;
        }
        case FieldKind::Asset:
            dst.ops->setAsset(dst.ptr, src.ops->getAsset(src.ptr));
            break;
        default:
            if (src.ops->assign) src.ops->assign(dst.ptr, src.ptr);
            break;
    }
}

void CopyFields(Component& dst, Component& src, const CloneMap& remap) {
    const auto s = CollectFields(src);
    const auto d = CollectFields(dst);
    for (std::size_t i = 0; i < s.size() && i < d.size(); ++i) CopyField(d[i], s[i], remap);
}

}  // namespace wb
