#pragma once

#include "platform/core/Math.h"

#include <glm/mat4x4.hpp>

#include <cstdint>

namespace sr {

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
// World values are derived on demand by walking up the parents, so moving a
// parent moves its children with no bookkeeping.
//
// Every change of the local values, and every move under another parent,
// takes a new number from one clock shared by all transforms (changeStamp).
// Whoever took a pose at clock value N knows nothing on an object's chain
// changed since while every stamp up the chain is at most N: thousands of
// unmoving colliders are checked that way each physics step without
// comparing their poses.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner), changeStamp_(NextChangeStamp()) {}

    vec3 localPosition() const { return localPosition_; }
    quat localRotation() const { return localRotation_; }
    vec3 localScale() const { return localScale_; }
    // A value equal to the current one writes it but counts as no change.
    void SetLocalPosition(vec3 position);
    void SetLocalRotation(quat rotation);
    void SetLocalScale(vec3 scale);

    // The clock value of this transform's latest change, or of its object's
    // latest move under another parent.
    std::uint64_t changeStamp() const { return changeStamp_; }
    // The clock value of the latest change of any transform.
    static std::uint64_t latestChangeStamp() { return clock_; }
    // Called by the world whenever the object is put under another parent
    // (or none).
    void NoteParentChanged();
    // Whether this transform or any above it, up to (not including) `stop`,
    // changed after clock value `stamp`.
    bool ChainChangedSince(std::uint64_t stamp, const Transform* stop = nullptr) const;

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
    // Objects are built and moved on the main thread only.
    static std::uint64_t NextChangeStamp() { return ++clock_; }
    // A new stamp, told to the object's watcher if it has one.
    void Changed();

    GameObject& owner_;
    vec3 localPosition_{0.0f};
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1.0f};
    std::uint64_t changeStamp_;
    static inline std::uint64_t clock_ = 0;
};

}  // namespace sr
