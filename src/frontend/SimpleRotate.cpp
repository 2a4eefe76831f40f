/*
 * Turns the chosen enum value into a unit axis at start, then adds a small turn about it in each
 * physics step.
 */
#include "frontend/SimpleRotate.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void SimpleRotate::Reflect(TypeBuilder<SimpleRotate>& t) {
    t.field("selectedAxis", &SimpleRotate::selectedAxis).field("speed", &SimpleRotate::speed).state("axis", &SimpleRotate::axis);
}

void SimpleRotate::Start() {
    switch (selectedAxis) {
        case RotationAxis::Xaxis: axis = vec3(1, 0, 0); break;
        case RotationAxis::Yaxis: axis = vec3(0, 1, 0); break;
        case RotationAxis::Zaxis: axis = vec3(0, 0, 1); break;
    }
}

void SimpleRotate::FixedUpdate() {
    Transform& t = transform();
    const quat turn = glm::angleAxis(glm::radians(speed * Time::fixedDeltaTime()), axis);
    // Multiplying on the right turns about the object's own axis; normalizing stops rounding
    // errors from building up over many steps. At speed 90 and a 0.02 s step, each turn is 1.8
    // degrees.
    t.SetLocalRotation(glm::normalize(t.localRotation() * turn));
}

}  // namespace sr
