#pragma once

#include <memory>

#include "engine/core/ref.h"

namespace wb {

// Base of everything a Ref<T> can point at. Not copyable: identity matters.
class Object {
public:
    Object() : _token(std::make_shared<LifeToken>()) {}
    virtual ~Object() { _token->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::shared_ptr<const LifeToken> lifeToken() const { return _token; }

private:
    std::shared_ptr<LifeToken> _token;
};

}  // namespace wb
