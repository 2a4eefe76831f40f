/*
 * Keeps an object's local pose and works out its world pose by walking up the parents on each
 * call. The world setters convert their value into the parent's space and end in the local
 * setters, where changes are detected and stamped. Code that wrote the local fields directly would
 * go unnoticed by ChainChangedSince and by the owner.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sr {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(vec3 position) {
    // The owner is told before the new value is stored, so anything that reads the position during
    // that call still gets the old one.
    if (position != localPosition_) Changed();
    localPosition_ = position;
}

void Transform::SetLocalRotation(quat rotation) {
    if (rotation != localRotation_) Changed();
    localRotation_ = rotation;
}

void Transform::SetLocalScale(vec3 scale) {
    if (scale != localScale_) Changed();
    localScale_ = scale;
}

void Transform::NoteParentChanged() { Changed(); }

void Transform::Changed() {
    changeStamp_ = NextChangeStamp();
    owner_.NoteChanged();
}

bool Transform::ChainChangedSince(std::uint64_t stamp, const Transform* stop) const {
    // The comparison is strict because a pose taken at clock value 7 already includes change 7;
    // only 8 and later count.
    for (const Transform* t = this; t && t != stop; t = t->parent())
        if (t->changeStamp_ > stamp) return true;
    return false;
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Applied from right to left: scale, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

quat Transform::rotation() const {
    const Transform* p = parent();
    // Only rotations are combined; the parents' scales play no part.
    return p ? p->rotation() * localRotation_ : localRotation_;
}

vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }

void Transform::SetPosition(vec3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(quat world) {
    const Transform* p = parent();
    // World is parent times local, hence the parent's inverse on the left. Normalizing stops
    // rounding errors from building up over repeated turns.
    SetLocalRotation(glm::normalize(p ? glm::inverse(p->rotation()) * world : world));
}

void Transform::SetEulerAngles(vec3 worldDegrees) { SetRotation(EulerToQuat(worldDegrees)); }
void Transform::SetLocalEulerAngles(vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

void Transform::LookAt(vec3 target, vec3 worldUp) {
    vec3 direction = target - position();
    if (glm::dot(direction, direction) < 1e-12f) return;  // looking at itself: keep the rotation
    // An up vector almost parallel to the view leaves no sideways axis, so another is chosen
    // below: looking straight up uses +z, looking along z uses +x.
    direction = glm::normalize(direction);
    // quatLookAtLH maps +z to the direction with +x to the right, our frame.
    if (std::abs(glm::dot(direction, glm::normalize(worldUp))) > 0.9999f)
        worldUp = std::abs(direction.z) < 0.9f ? vec3(0, 0, 1) : vec3(1, 0, 0);
    SetRotation(glm::quatLookAtLH(direction, worldUp));
}

vec3 Transform::TransformPoint(vec3 local) const { return vec3(localToWorldMatrix() * vec4(local, 1.0f)); }

vec3 Transform::InverseTransformPoint(vec3 world) const {
    // Needs an invertible matrix, so no scale on the chain may be zero; SetPosition under a parent
    // depends on this too.
    return vec3(glm::inverse(localToWorldMatrix()) * vec4(world, 1.0f));
}

}  // namespace sr
