/*
 * Converts between a transform's local values and world space by recursing up the parent chain.
 * Getters combine the parent's world value with the local one; world setters apply the parent's
 * inverse and store just the local result. Setting a world position needs an invertible parent
 * matrix, so no ancestor may have a zero scale.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sr {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation: with scale 2 and position 5, a point
    // at 1 lands at 7, not 12.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation); }

void Transform::SetPosition(vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(quat world) {
    const Transform* p = parent();
    // Undoes the parent's rotation so that parent times local gives world again; normalising keeps
    // rounding errors from building up over repeated calls.
    localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::SetEulerAngles(vec3 worldDegrees) { SetRotation(EulerToQuat(worldDegrees)); }
void Transform::SetLocalEulerAngles(vec3 degrees) { localRotation = EulerToQuat(degrees); }

void Transform::LookAt(vec3 target, vec3 worldUp) {
    vec3 direction = target - position();
    // This is a squared length, so the limit is a distance of 1e-6.
    if (glm::dot(direction, direction) < 1e-12f) return;  // looking at itself: keep the rotation
    // A direction within about 0.8 degrees of the worldUp line leaves no usable right axis, so
    // another up is chosen: looking straight up with the default uses +z.
    direction = glm::normalize(direction);
    // quatLookAtLH maps +z to the direction with +x to the right, our frame.
    if (std::abs(glm::dot(direction, glm::normalize(worldUp))) > 0.9999f)
        worldUp = std::abs(direction.z) < 0.9f ? vec3(0, 0, 1) : vec3(1, 0, 0);
    SetRotation(glm::quatLookAtLH(direction, worldUp));
}

vec3 Transform::TransformPoint(vec3 local) const { return vec3(localToWorldMatrix() * vec4(local, 1.0f)); }

vec3 Transform::InverseTransformPoint(vec3 world) const {
    return vec3(glm::inverse(localToWorldMatrix()) * vec4(world, 1.0f));
}

}  // namespace sr
