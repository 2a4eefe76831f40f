#pragma once

#include "platform/core/Math.h"

#include <glm/mat4x4.hpp>

namespace sr {

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
// World values are derived on demand by walking up the parents; nothing is
// cached, so moving a parent moves its children with no bookkeeping.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    vec3 localPosition{0.0f};
    quat localRotation{1, 0, 0, 0};
    vec3 localScale{1.0f};

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    glm::mat4 localToWorldMatrix() const;
    vec3 position() const;
    quat rotation() const;
    vec3 eulerAngles() const;
    vec3 localEulerAngles() const;
    void SetPosition(vec3 world);
    void SetRotation(quat world);
    void SetEulerAngles(vec3 worldDegrees);
    void SetLocalEulerAngles(vec3 degrees);

    vec3 forward() const { return rotation() * vec3(0, 0, 1); }
    vec3 right() const { return rotation() * vec3(1, 0, 0); }
    vec3 up() const { return rotation() * vec3(0, 1, 0); }

    // Turns the forward axis toward `target`, keeping `worldUp` up.
    void LookAt(vec3 target, vec3 worldUp = vec3(0, 1, 0));
    void Translate(vec3 worldOffset) { SetPosition(position() + worldOffset); }

    vec3 TransformPoint(vec3 local) const;
    vec3 InverseTransformPoint(vec3 world) const;
    vec3 TransformDirection(vec3 local) const { return rotation() * local; }

private:
    GameObject& owner_;
};

}  // namespace sr
