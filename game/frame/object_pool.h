#pragma once

namespace wb {

// The hooks of a pooled component (on the root of its template).
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    // Each time the object is handed out.
    virtual void ObjectPopuped() = 0;
    // When the object goes back into the pool.
    virtual void ObjectReturned() = 0;
    // While true the object refuses to go back into the pool.
    virtual bool IsObjectUsing() = 0;
};

}  // namespace wb
