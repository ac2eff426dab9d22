#pragma once

#include <array>
#include <cstdint>

#include "engine/anim/animation_curve.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/frame/my_helper.h"
#include "game/jobs/framework/job_parameter.h"

namespace wb {

// Template names of the camera-relative directions.
constexpr auto EnumEntries(MyHelper::MyDirection) {
    return std::array{EnumEntry{"Left", 0},   EnumEntry{"Right", 1},   EnumEntry{"Top", 2},
                      EnumEntry{"Bottom", 3}, EnumEntry{"Forward", 4}, EnumEntry{"Backward", 5}};
}

enum class MoveInformationMethod : std::int32_t {
    MoveToTargetObject = 0,
    MoveByDirection = 1,
    MoveByWorldSpace = 2,
};

constexpr auto EnumEntries(MoveInformationMethod) {
    return std::array{EnumEntry{"MoveToTargetObject", 0}, EnumEntry{"MoveByDirection", 1},
                      EnumEntry{"MoveByWorldSpace", 2}};
}

// A flat offset curve: no offset anywhere along the move.
inline AnimationCurve NoOffsetCurve() {
    return AnimationCurve::Linear(0, 0, 1, 0);
}

// One scripted move of an object, from where it stands to a point (or from
// the point back to where it stands), with offsets along the way.
struct MoveInformation {
    ObjectSelector moveObject;
    float moveDuration = 0;
    float moveDelay = 0;
    // Offsets in world units added on each axis over t in [0, 1]; keep them
    // at 0 at t = 1 so the move ends on its destination.
    AnimationCurve moveOffsetCurveX = NoOffsetCurve();
    AnimationCurve moveOffsetCurveY = NoOffsetCurve();
    AnimationCurve moveOffsetCurveZ = NoOffsetCurve();
    MoveInformationMethod method = MoveInformationMethod::MoveByDirection;
    Ref<Transform> targetPosition;
    MyHelper::MyDirection moveDirection = MyHelper::MyDirection::Left;
    float moveMagnitude = 0;
    vec3 moveOffsetInWorld{0.0f};
    bool isMovingFrom = false;

    void Fields(FieldVisitor& v) {
        v("moveObject", moveObject);
        v("moveDuration", moveDuration, FieldRange::Duration());
        v("moveDelay", moveDelay, FieldRange::Duration());
        v("moveOffsetCurveX", moveOffsetCurveX);
        v("moveOffsetCurveY", moveOffsetCurveY);
        v("moveOffsetCurveZ", moveOffsetCurveZ);
        v("method", method);
        v("targetPosition", targetPosition);
        v("moveDirection", moveDirection);
        v("moveMagnitude", moveMagnitude);
        v("moveOffsetInWorld", moveOffsetInWorld);
        v("isMovingFrom", isMovingFrom);
    }
};

// An object sent back to where it stood when the level was created.
struct MoveOriginalPositionInformation {
    ObjectSelector moveObject;
    float moveDuration = 0;

    void Fields(FieldVisitor& v) {
        v("moveObject", moveObject);
        v("moveDuration", moveDuration, FieldRange::Duration());
    }
};

// One scripted rotation, to Euler angles or by them from where the object is turned.
struct RotateInformation {
    ObjectSelector rotateObject;
    bool localSpace = false;
    bool useOffset = false;
    vec3 rotateAngle{0.0f};
    float rotateDuration = 0.1f;
    float rotateDelay = 0;

    void Fields(FieldVisitor& v) {
        v("rotateObject", rotateObject);
        v("localSpace", localSpace);
        v("useOffset", useOffset);
        v("rotateAngle", rotateAngle);
        v("rotateDuration", rotateDuration, FieldRange::Duration());
        v("rotateDelay", rotateDelay, FieldRange::Duration());
    }
};

}  // namespace wb
