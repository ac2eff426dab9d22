#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

class Component;
class FieldVisitor;
class GameObject;
class Object;
class Transform;

// A reference to another template by resource path ("Prefabs/Effect/Dust").
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

// Names for an enum's values in templates: declare, next to the enum,
//   constexpr auto EnumEntries(MyEnum) { return std::array{EnumEntry{"A", 0}, ...}; }
struct EnumEntry {
    std::string_view name;
    std::int64_t value;
};

enum class FieldKind : std::uint8_t {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Array,
    Record,
    ObjectRef,     // Ref<GameObject> or Ref<Transform>
    ComponentRef,  // Ref<T> for a component type T
    Asset,         // std::shared_ptr<T> to a shared asset
    Template,      // TemplateRef
};

struct FieldRef;

// What a visitor needs to read and write one field without knowing its type.
struct FieldOps {
    // Int and Enum
    std::int64_t (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, std::int64_t) = nullptr;
    std::int64_t minInt = 0, maxInt = 0;
    std::span<const EnumEntry> enumEntries;
    // Float
    double (*getFloat)(const void*) = nullptr;
    void (*setFloat)(void*, double) = nullptr;
    // Array
    std::size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, std::size_t) = nullptr;
    FieldRef (*element)(void*, std::size_t) = nullptr;
    // Record
    void (*visit)(void*, FieldVisitor&) = nullptr;
    // ObjectRef and ComponentRef: the target as an Object, and setting it
    // from an object (false when it is not of the field's type). For a
    // component field, resolve picks the first matching component of a node.
    Object* (*getRef)(const void*) = nullptr;
    bool (*setRef)(void*, Object*) = nullptr;
    Component* (*resolve)(GameObject&) = nullptr;
    // Asset
    std::type_index assetType = typeid(void);
    std::shared_ptr<void> (*getAsset)(const void*) = nullptr;
    void (*setAsset)(void*, std::shared_ptr<void>) = nullptr;
    // Copies a plain value (Bool to Color, Template) between two fields of the same type.
    void (*assign)(void*, const void*) = nullptr;
    std::string_view typeName;
};

// The values a setting can take where its type allows more: a count of at
// least 1, a duration of at least 0, a scale that is not 0. Numbers (and each
// component of a vector) outside it are content errors. The default allows
// everything.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool nonZero = false;

    static constexpr FieldRange AtLeast(double least) {
        return {least, std::numeric_limits<double>::infinity(), false};
    }
    static constexpr FieldRange Between(double least, double most) { return {least, most, false}; }
    static constexpr FieldRange NonZero() {
        return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), true};
    }
    // Counts of things, at least one.
    static constexpr FieldRange Count() { return AtLeast(1); }
    // Durations, periods and delays in seconds.
    static constexpr FieldRange Duration() { return AtLeast(0); }

    bool Allows(double value) const { return value >= min && value <= max && !(nonZero && value == 0); }
    bool Unbounded() const {
        return !nonZero && min == -std::numeric_limits<double>::infinity() &&
               max == std::numeric_limits<double>::infinity();
    }
};

struct FieldRef {
    FieldKind kind;
    void* ptr;
    const FieldOps* ops;
    FieldRange range{};
};

template <class T>
struct FieldTraits;  // defined below for every supported type

template <class T>
concept HasFieldsMember = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

template <class E>
concept HasEnumEntries = std::is_enum_v<E> && requires(E e) {
    EnumEntries(e);
};

// The one way settings are declared:
//   void Fields(FieldVisitor& v) override { v("_speed", _speed); v("_target", _target); }
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void operator()(std::string_view name, T& value) {
        Visit(name, FieldTraits<std::remove_cv_t<T>>::Make(value));
    }
    // The same for a setting with a valid range: v("_count", _count, FieldRange::Count()).
    template <class T>
    void operator()(std::string_view name, T& value, FieldRange range) {
        FieldRef field = FieldTraits<std::remove_cv_t<T>>::Make(value);
        field.range = range;
        Visit(name, field);
    }

    virtual void Visit(std::string_view name, FieldRef field) = 0;
};

// ---- traits -------------------------------------------------------------

namespace detail {
template <class T>
void AssignPlain(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}
template <class T, FieldKind K>
struct PlainTraits {
    static FieldRef Make(T& v) {
        static const FieldOps ops = [] {
            FieldOps o;
            o.assign = &AssignPlain<T>;
            return o;
        }();
        return {K, &v, &ops};
    }
};
}  // namespace detail

template <>
struct FieldTraits<bool> : detail::PlainTraits<bool, FieldKind::Bool> {};
template <>
struct FieldTraits<std::string> : detail::PlainTraits<std::string, FieldKind::String> {};
template <>
struct FieldTraits<vec2> : detail::PlainTraits<vec2, FieldKind::Vec2> {};
template <>
struct FieldTraits<vec3> : detail::PlainTraits<vec3, FieldKind::Vec3> {};
template <>
struct FieldTraits<vec4> : detail::PlainTraits<vec4, FieldKind::Vec4> {};
template <>
struct FieldTraits<quat> : detail::PlainTraits<quat, FieldKind::Quat> {};
template <>
struct FieldTraits<Color> : detail::PlainTraits<Color, FieldKind::Color> {};
template <>
struct FieldTraits<TemplateRef> : detail::PlainTraits<TemplateRef, FieldKind::Template> {};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldTraits<T> {
    static FieldRef Make(T& v) {
        static const FieldOps ops = [] {
            FieldOps o;
            o.getInt = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const T*>(p)); };
            o.setInt = [](void* p, std::int64_t x) { *static_cast<T*>(p) = static_cast<T>(x); };
            o.minInt = static_cast<std::int64_t>(std::numeric_limits<T>::min());
            o.maxInt = std::numeric_limits<T>::max() > static_cast<std::uint64_t>(INT64_MAX)
                           ? INT64_MAX
                           : static_cast<std::int64_t>(std::numeric_limits<T>::max());
            o.assign = &detail::AssignPlain<T>;
            return o;
        }();
        return {FieldKind::Int, &v, &ops};
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldTraits<T> {
    static FieldRef Make(T& v) {
        static const FieldOps ops = [] {
            FieldOps o;
            o.getFloat = [](const void* p) { return static_cast<double>(*static_cast<const T*>(p)); };
            o.setFloat = [](void* p, double x) { *static_cast<T*>(p) = static_cast<T>(x); };
            o.assign = &detail::AssignPlain<T>;
            return o;
        }();
        return {FieldKind::Float, &v, &ops};
    }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    using U = std::underlying_type_t<E>;
    static FieldRef Make(E& v) {
        static const FieldOps ops = [] {
            FieldOps o;
            o.getInt = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const E*>(p)); };
            o.setInt = [](void* p, std::int64_t x) {
                *static_cast<E*>(p) = static_cast<E>(static_cast<U>(x));
            };
            o.minInt = static_cast<std::int64_t>(std::numeric_limits<U>::min());
            o.maxInt = static_cast<std::int64_t>(std::numeric_limits<U>::max());
            if constexpr (HasEnumEntries<E>) {
                static constexpr auto entries = EnumEntries(E{});
                o.enumEntries = std::span<const EnumEntry>(entries.data(), entries.size());
            }
            o.assign = &detail::AssignPlain<E>;
            return o;
        }();
        return {FieldKind::Enum, &v, &ops};
    }
};

template <class T>
requires(HasFieldsMember<T> && !std::is_base_of_v<Object, T>) struct FieldTraits<T> {
    static FieldRef Make(T& v) {
        static const FieldOps ops = [] {
            FieldOps o;
            o.visit = [](void* p, FieldVisitor& visitor) { static_cast<T*>(p)->Fields(visitor); };
            return o;
        }();
        return {FieldKind::Record, &v, &ops};
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static_assert(!std::is_same_v<T, bool>, "use std::vector<char> or a record for lists of flags");
    static FieldRef Make(std::vector<T>& v) {
        static const FieldOps ops = [] {
            FieldOps o;
            o.size = [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); };
            o.resize = [](void* p, std::size_t n) { static_cast<std::vector<T>*>(p)->resize(n); };
            o.element = [](void* p, std::size_t i) {
                return FieldTraits<T>::Make((*static_cast<std::vector<T>*>(p))[i]);
            };
            return o;
        }();
        return {FieldKind::Array, &v, &ops};
    }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static FieldRef Make(std::shared_ptr<T>& v) {
        static const FieldOps ops = [] {
            FieldOps o;
            o.assetType = typeid(std::remove_const_t<T>);
            o.getAsset = [](const void* p) {
                return std::const_pointer_cast<void>(
                    std::static_pointer_cast<const void>(*static_cast<const std::shared_ptr<T>*>(p)));
            };
            o.setAsset = [](void* p, std::shared_ptr<void> a) {
                *static_cast<std::shared_ptr<T>*>(p) = std::static_pointer_cast<std::remove_const_t<T>>(a);
            };
            return o;
        }();
        return {FieldKind::Asset, &v, &ops};
    }
};

// Ref<T> to a GameObject, a Transform or a component type: implemented with
// the object types in field_refs.h to keep this header light.
template <class T>
struct FieldTraits<Ref<T>>;

}  // namespace wb

#include "engine/core/field_refs.h"
