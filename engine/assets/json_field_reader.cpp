/*
 * Fills settings from a JSON object, led by the fields the settings declare. Visit gets a name and
 * a typed FieldRef, looks up the key, notes it as consumed and has Read check and store the value.
 * Finish reports the keys no Visit asked for, so it has to come after the last Visit. Read calls
 * itself for arrays and starts a nested reader for records; all levels add to one error list, so a
 * single pass can report many problems. Object references are queued for later, while assets are
 * requested on the spot.
 */
#include "engine/assets/json_field_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace wb {

using nlohmann::json;

// "a/b~c" becomes "a~1b~0c". Unescaped, the slash in a key would read as one more level of the
// JSON pointer.
std::string JsonPointerEscape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// Settings are single precision: a number past its range would turn into infinity.
bool FitsFloat(double x) {
    return std::isfinite(x) && std::abs(x) <= std::numeric_limits<float>::max();
}

// The length has to match exactly. On failure `out` may already hold the first components, so it
// counts only after true.
bool ReadFloats(const json& v, float* out, std::size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!v[i].is_number() || !FitsFloat(v[i].get<double>())) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// std::to_string writes six decimals: 0.5 comes as "0.500000" and is cut to "0.5", and 3 goes from
// "3.000000" over "3." to "3". Without the test for a dot, cutting zeros could turn "100" into
// "1".
std::string NumberText(double value) {
    std::string text = std::to_string(value);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

// What the range wants, for the message: "at least 1", "not 0".
std::string RangeText(const FieldRange& range) {
    // An infinite end means no limit on that side. A range from 0 to 10 with nonZero gives "from 0
    // to 10, not 0".
    const bool low = range.min != -std::numeric_limits<double>::infinity();
    const bool high = range.max != std::numeric_limits<double>::infinity();
    std::string text;
    if (low && high) {
        text = "from " + NumberText(range.min) + " to " + NumberText(range.max);
    } else if (low) {
        text = "at least " + NumberText(range.min);
    } else if (high) {
        text = "at most " + NumberText(range.max);
    }
    if (range.nonZero) text += text.empty() ? "not 0" : ", not 0";
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes `out` only on success, so Read can pass the field itself.
bool ReadColor(const json& v, Color& out) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // "#" with 6 or 8 hex digits. Alpha starts at 1 below, so the short form is opaque.
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        float channels[4] = {1, 1, 1, 1};
        // Two digits per channel: 7 characters give three rounds, 9 give four. "#FF8000" reads
        // 255, 128 and 0, stored as 1, about 0.502 and 0.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    // Array numbers are stored as written, with no scaling by 255 and no limit to 0 to 1.
    float c[4] = {1, 1, 1, 1};
    if (v.is_array() && v.size() == 3 && ReadFloats(v, c, 3)) {
        out = {c[0], c[1], c[2], 1};
        return true;
    }
    if (ReadFloats(v, c, 4)) {
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

// Each text completes the "expected ..." message in Read.
const char* KindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool:
            return "a boolean";
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Float:
            return "a number";
        case FieldKind::String:
            return "a text";
        case FieldKind::Enum:
            return "an enum name or integer";
        case FieldKind::Vec2:
            return "an array of 2 numbers";
        case FieldKind::Vec3:
            return "an array of 3 numbers";
        case FieldKind::Vec4:
            return "an array of 4 numbers";
        case FieldKind::Quat:
            return "[x, y, z, w] or {\"euler\": [x, y, z]}";
        case FieldKind::Color:
            return "[r, g, b(, a)] or \"#RRGGBB(AA)\"";
        case FieldKind::Array:
            return "an array";
        case FieldKind::Record:
            return "an object";
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return "null or {\"object\": \"path\"}";
        case FieldKind::Asset:
            return "a resource path";
        case FieldKind::Template:
            return "a template resource path";
    }
    return "?";
}

}  // namespace

// `pointer` is the place of `object` itself within the file; the places of its settings are built
// by appending to it.
JsonFieldReader::JsonFieldReader(const json& object, std::string pointer, std::string file,
                                 ContentErrors& errors, std::vector<PendingReference>& references,
                                 const AssetSource& assets)
    : _object(object),
      _pointer(std::move(pointer)),
      _file(std::move(file)),
      _errors(errors),
      _references(references),
      _assets(assets) {}

void JsonFieldReader::Fail(const std::string& pointer, const std::string& message) {
    _errors.push_back({_file, pointer, message});
}

// A missing key is no error: the field keeps the value it had. When the JSON is not an object at
// all, this stays silent and leaves it to Finish, which reports it once instead of once per field.
void JsonFieldReader::Visit(std::string_view name, FieldRef field) {
    if (!_object.is_object()) return;
    auto it = _object.find(std::string(name));
    if (it == _object.end()) return;
    // Noted before the value is read, so a key with a bad value is reported for that value and not
    // a second time as unknown.
    _consumed.emplace_back(name);
    Read(*it, field, _pointer + "/" + JsonPointerEscape(name));
}

void JsonFieldReader::Finish() {
    if (!_object.is_object()) {
        // Null passes as "no settings"; another value that is not an object is an error.
        if (!_object.is_null()) Fail(_pointer, "expected an object of settings");
        return;
    }
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        if (std::find(_consumed.begin(), _consumed.end(), it.key()) == _consumed.end())
            Fail(_pointer + "/" + JsonPointerEscape(it.key()), "unknown setting \"" + it.key() + "\"");
    }
}

// For a single value a failed check returns before the store, so the field keeps what it had.
// Arrays and records are filled as far as their parts are valid.
void JsonFieldReader::Read(const json& v, FieldRef field, const std::string& pointer) {
    const FieldOps& ops = *field.ops;
    auto wrong = [&] { Fail(pointer, std::string("expected ") + KindName(field.kind)); };
    // A value of the right type that the setting can never work with.
    auto outOfRange = [&](double value) {
        // Returns true once the error has been reported, so callers only have to return.
        if (field.range.Allows(value)) return false;
        Fail(pointer,
             "value " + NumberText(value) + " is out of range: it must be " + RangeText(field.range));
        return true;
    };
    // Each component is held to the same range, and the first one outside ends the check, so a
    // vector yields at most one range error.
    auto vectorOutOfRange = [&](const float* components, int n) {
        for (int i = 0; i < n; ++i)
            if (outOfRange(components[i])) return true;
        return false;
    };
    switch (field.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) return wrong();
            *static_cast<bool*>(field.ptr) = v.get<bool>();
            return;
        case FieldKind::Int: {
            // The JSON library parses 3.0 as a floating-point number, so it is refused here; only
            // 3 passes.
            if (!v.is_number_integer()) return wrong();
            const std::int64_t x = v.get<std::int64_t>();
            // Values above INT64_MAX have already wrapped in `x`: 18446744073709551615 would show
            // up as -1 and could pass the limits below.
            if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
                return Fail(pointer, "integer out of range");
            if (x < ops.minInt || x > ops.maxInt) return Fail(pointer, "integer out of range");
            if (outOfRange(static_cast<double>(x))) return;
            ops.setInt(field.ptr, x);
            return;
        }
        case FieldKind::Float: {
            if (!v.is_number()) return wrong();
            const double x = v.get<double>();
            // Checked as a double, where 1e39 is still finite; as a float it would be infinity.
            if (!FitsFloat(x)) return Fail(pointer, "number out of range");
            if (outOfRange(x)) return;
            ops.setFloat(field.ptr, x);
            return;
        }
        case FieldKind::String:
            if (!v.is_string()) return wrong();
            *static_cast<std::string*>(field.ptr) = v.get<std::string>();
            return;
        case FieldKind::Enum: {
            if (v.is_number_integer()) {
                const std::int64_t x = v.get<std::int64_t>();
                if (x < ops.minInt || x > ops.maxInt) return Fail(pointer, "enum value out of range");
                ops.setInt(field.ptr, x);
                return;
            }
            // A type without a table of names can be set by integer only.
            if (!v.is_string() || ops.enumEntries.empty()) return wrong();
            const std::string s = v.get<std::string>();
            for (const EnumEntry& e : ops.enumEntries) {
                if (e.name == s) {
                    ops.setInt(field.ptr, e.value);
                    return;
                }
            }
            return Fail(pointer, "unknown enum value \"" + s + "\"");
        }
        case FieldKind::Vec2: {
            float c[2];
            if (!ReadFloats(v, c, 2)) return wrong();
            if (vectorOutOfRange(c, 2)) return;
            *static_cast<vec2*>(field.ptr) = {c[0], c[1]};
            return;
        }
        case FieldKind::Vec3: {
            float c[3];
            if (!ReadFloats(v, c, 3)) return wrong();
            if (vectorOutOfRange(c, 3)) return;
            *static_cast<vec3*>(field.ptr) = {c[0], c[1], c[2]};
            return;
        }
        case FieldKind::Vec4: {
            float c[4];
            if (!ReadFloats(v, c, 4)) return wrong();
            if (vectorOutOfRange(c, 4)) return;
            *static_cast<vec4*>(field.ptr) = {c[0], c[1], c[2], c[3]};
            return;
        }
        case FieldKind::Quat: {
            float c[4];
            // "euler" has to be the only key; with another one beside it the value falls through
            // to the array form and is refused.
            if (v.is_object() && v.size() == 1 && v.contains("euler") && ReadFloats(v["euler"], c, 3)) {
                *static_cast<quat*>(field.ptr) = QuatFromEuler({c[0], c[1], c[2]});
                return;
            }
            if (!ReadFloats(v, c, 4)) return wrong();
            // The file has w last, the constructor takes it first: [0, 0, 0, 1] becomes quat(1, 0,
            // 0, 0), no rotation.
            const quat q(c[3], c[0], c[1], c[2]);
            // Normalising divides by the length, so a length near 0 is refused first. Others need
            // not be of unit length: [0, 0, 0, 2] is stored as [0, 0, 0, 1].
            if (glm::length(q) < 1e-6f) return Fail(pointer, "quaternion of length 0");
            *static_cast<quat*>(field.ptr) = glm::normalize(q);
            return;
        }
        case FieldKind::Color:
            if (!ReadColor(v, *static_cast<Color*>(field.ptr))) return wrong();
            return;
        case FieldKind::Array: {
            if (!v.is_array()) return wrong();
            // Sized before the loop, so each element exists when its pointer is taken. An element
            // that fails to read keeps what the resize left there.
            ops.resize(field.ptr, v.size());
            for (std::size_t i = 0; i < v.size(); ++i) {
                FieldRef element = ops.element(field.ptr, i);
                // A list's range holds for each of its values.
                if (element.range.Unbounded()) element.range = field.range;
                // The index joins the pointer, so a bad third value of "/sizes" is reported at
                // "/sizes/2". Lists within lists hand the range down the same way.
                Read(v[i], element, pointer + "/" + std::to_string(i));
            }
            return;
        }
        case FieldKind::Record: {
            if (!v.is_object()) return wrong();
            // The nested reader keeps its own list of consumed keys, so unknown settings are found
            // at each depth, under the record's own pointer.
            JsonFieldReader inner(v, pointer, _file, _errors, _references, _assets);
            ops.visit(field.ptr, inner);
            inner.Finish();
            return;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            if (v.is_null()) {
                ops.setRef(field.ptr, nullptr);
                return;
            }
            if (!v.is_object() || !v.contains("object") || !v["object"].is_string()) return wrong();
            // An unknown key is reported, but reading goes on and the reference is still queued.
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (it.key() != "object" && it.key() != "index")
                    Fail(pointer + "/" + JsonPointerEscape(it.key()),
                         "unknown key \"" + it.key() + "\" in a reference");
            }
            int index = 0;
            if (v.contains("index")) {
                const json& i = v["index"];
                // Accepts 0 to 2147483647, so the cast to int below keeps the value.
                if (!i.is_number_integer() ||
                    (i.is_number_unsigned() && i.get<std::uint64_t>() > INT32_MAX) ||
                    i.get<std::int64_t>() < 0 || i.get<std::int64_t>() > INT32_MAX)
                    return Fail(pointer + "/index", "expected a non-negative integer");
                index = static_cast<int>(i.get<std::int64_t>());
            }
            std::string path = v["object"].get<std::string>();
            // Stored as the empty path, so "." and "" mean the same to whoever resolves the
            // reference.
            if (path == ".") path.clear();
            // The target is not looked up here, and the field stays as it was. The entry holds a
            // pointer to the field, so the settings must not move before it is resolved; the JSON
            // pointer goes along to give the place in the file.
            _references.push_back({field, std::move(path), index, pointer});
            return;
        }
        case FieldKind::Asset: {
            if (v.is_null()) {
                ops.setAsset(field.ptr, nullptr);
                return;
            }
            if (!v.is_string()) return wrong();
            const std::string path = v.get<std::string>();
            // Without an asset source each path ends in the error below; only null is accepted
            // then.
            std::shared_ptr<void> asset = _assets ? _assets(ops.assetType, path) : nullptr;
            if (!asset) return Fail(pointer, "asset \"" + path + "\" could not be loaded");
            ops.setAsset(field.ptr, std::move(asset));
            return;
        }
        case FieldKind::Template:
            if (v.is_null()) {
                static_cast<TemplateRef*>(field.ptr)->path.clear();
                return;
            }
            if (!v.is_string()) return wrong();
            // Only the path is kept; whether such a template exists is not checked here.
            static_cast<TemplateRef*>(field.ptr)->path = v.get<std::string>();
            return;
    }
}

}  // namespace wb
