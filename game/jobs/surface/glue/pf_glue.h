#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

// One blob of glue, a pooled object: once laid it flattens and spreads over
// _meltingTime (to twice its width and a twentieth of its height about its
// own origin), as melting glue does. A template without its collider or
// mesh is left as it is.
class PfGlue final : public Component {
    WB_COMPONENT(PfGlue)

    void Fields(FieldVisitor& v) override {
        v("_meshFilter", _meshFilter);
        v("_collider", _collider);
        v("_meltingTime", _meltingTime);
    }

    // Back to the round shape, the collider on (every hand-out from the pool).
    void Initialize();
    void StartMelting() { _flagDoUpdate = _valid; }

    const vec3& OriginalLocalScale() const { return _originalLocalScale; }
    bool EnableCollider() const;
    void SetEnableCollider(bool enabled);
    bool IsMelting() const { return _flagDoUpdate; }
    // 0 round, 1 flat.
    float MeltProgress() const;
    float MeltingTime() const { return _meltingTime; }
    const std::vector<vec3>& DisplacedVertices() const { return _displaceVertics; }
    const std::vector<vec3>& TargetVertices() const { return _targetVertices; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ref<MeshFilter> _meshFilter;
    Ref<Collider> _collider;
    Mesh* _mesh = nullptr;  // the filter's own mesh
    std::vector<vec3> _originalVertices;
    std::vector<vec3> _targetVertices;
    std::vector<vec3> _displaceVertics;
    float _meltingTime = 1;
    float _elapsed = 0;
    bool _flagDoUpdate = false;
    bool _valid = false;
    vec3 _originalLocalScale{1.0f};
};

}  // namespace wb
