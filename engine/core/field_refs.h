/*
 * Makes Ref<T> fields readable and settable through FieldOps, so visitors can handle references
 * without knowing T. Make pairs the field's address with a per-type ops table built once and
 * shared by every field of that type.
 */
#pragma once

// Field traits for references to scene objects.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace wb {

template <class T>
struct FieldTraits<Ref<T>> {
    static FieldRef Make(Ref<T>& v) {
        static const FieldOps ops = [] {
            FieldOps o;
            o.getRef = [](const void* p) -> Object* { return static_cast<const Ref<T>*>(p)->get(); };
            o.setRef = [](void* p, Object* target) {
                auto& ref = *static_cast<Ref<T>*>(p);
                if (!target) {
                    ref.reset();
                    return true;
                }
                // A node and its transform stand for each other here: a GameObject given to a
                // Ref<Transform> becomes its transform, and the reverse.
                if constexpr (std::is_same_v<T, Transform>) {
                    if (auto* go = dynamic_cast<GameObject*>(target)) target = &go->transform();
                } else if constexpr (std::is_same_v<T, GameObject>) {
                    if (auto* t = dynamic_cast<Transform*>(target)) target = &t->gameObject();
                }
                T* typed = dynamic_cast<T*>(target);
                // A target of the wrong type empties the reference as well as returning false.
                ref = Ref<T>(typed);
                return typed != nullptr;
            };
            if constexpr (std::is_base_of_v<Component, T>) {
                o.resolve = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
            }
            o.typeName = typeid(T).name();
            return o;
        }();
        constexpr FieldKind kind = std::is_base_of_v<Component, T> ? FieldKind::ComponentRef : FieldKind::ObjectRef;
        return {kind, &v, &ops};
    }
};

}  // namespace wb
