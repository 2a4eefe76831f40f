#pragma once

#include "platform/core/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <glm/mat4x4.hpp>

namespace sr {

// Conversions between the engine's glm values and Bullet's. Both use the
// same axes, so these are plain copies.
inline btVector3 ToBt(vec3 v) { return btVector3(v.x, v.y, v.z); }
inline vec3 ToVec3(const btVector3& v) { return vec3(float(v.x()), float(v.y()), float(v.z())); }
inline btQuaternion ToBt(quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline quat ToQuat(const btQuaternion& q) { return quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }
inline btTransform ToBt(vec3 position, quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

// The rigid part of a world matrix (its scale taken out of the columns).
struct Pose {
    vec3 position{0};
    quat rotation{1, 0, 0, 0};
    vec3 scale{1};
};
Pose PoseOf(const glm::mat4& m);

}  // namespace sr
