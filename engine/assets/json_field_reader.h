#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/content_error.h"
#include "engine/core/fields.h"

namespace wb {

// A reference setting waiting for the template's tree to be complete.
struct PendingReference {
    FieldRef field;
    std::string path;  // object path from the template root; "" is the root
    int index = 0;     // the n-th component of the field's type on that object
    std::string pointer;
};

// Reads settings from a JSON object into fields, collecting problems instead
// of stopping at the first. Keys no field consumed are reported as unknown.
class JsonFieldReader final : public FieldVisitor {
public:
    using AssetSource = std::function<std::shared_ptr<void>(std::type_index, const std::string& path)>;

    JsonFieldReader(const nlohmann::json& object, std::string pointer, std::string file, ContentErrors& errors,
                    std::vector<PendingReference>& references, const AssetSource& assets);

    void Visit(std::string_view name, FieldRef field) override;
    // Reports every key that no field took.
    void Finish();

    // Reads one value into one field; public for arrays and records.
    void Read(const nlohmann::json& value, FieldRef field, const std::string& pointer);

private:
    void Fail(const std::string& pointer, const std::string& message);

    const nlohmann::json& _object;
    std::string _pointer;
    std::string _file;
    ContentErrors& _errors;
    std::vector<PendingReference>& _references;
    const AssetSource& _assets;
    std::vector<std::string> _consumed;
};

std::string JsonPointerEscape(std::string_view key);

}  // namespace wb
