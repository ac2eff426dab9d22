#pragma once

#include <cstdint>
#include <map>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace wb {

// The level-wide hand-over of scene objects from one job to a later one,
// keyed by small ids chosen in the level templates. Held weakly: an object
// destroyed since it was stored reads as none. The level map empties it when
// a level starts.
class JobParameter {
public:
    JobParameter() = delete;

    // Stores obj under id, replacing what was there.
    static void AddParameter(std::int32_t id, GameObject* obj) { _parameters[id] = Ref<GameObject>(obj); }
    // The object stored under id, or nullptr.
    static GameObject* GetParameter(std::int32_t id) {
        const auto it = _parameters.find(id);
        return it == _parameters.end() ? nullptr : it->second.get();
    }
    // The T on the object stored under id, or nullptr.
    template <class T>
    static T* GetParameter(std::int32_t id) {
        GameObject* stored = GetParameter(id);
        return stored ? stored->GetComponent<T>() : nullptr;
    }
    static void RemoveParameter(std::int32_t id) { _parameters.erase(id); }
    static void Cleanup() { _parameters.clear(); }

private:
    static inline std::map<std::int32_t, Ref<GameObject>> _parameters;
};

// Names an object in a template either directly or, with an id above 0, as
// the object a job handed over under that id (which need not exist when the
// level is designed).
struct ObjectSelector {
    std::int32_t _jobParameterID = 0;
    Ref<GameObject> _object;

    void Fields(FieldVisitor& v) {
        v("_jobParameterID", _jobParameterID);
        v("_object", _object);
    }

    // nullptr when nothing is stored under the id, or no object is set.
    GameObject* CurrentObject() const {
        return _jobParameterID > 0 ? JobParameter::GetParameter(_jobParameterID) : _object.get();
    }
};

}  // namespace wb
