#include "kits/shooter/ThirdPersonCamera.h"

#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/LookLock.h"
#include "kits/shooter/ShooterHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

bool IsWithin(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// The first hit along the ray that is not part of `ignore`, or `reach`.
float ClearReach(vec3 from, vec3 direction, float reach, std::uint32_t mask, const GameObject* ignore, vec3* point) {
    for (const RaycastHit& h : Physics::RaycastAll(from, direction, reach, mask, QueryTriggers::Ignore)) {
        if (ignore && IsWithin(h.collider->gameObject(), *ignore)) continue;
        if (point) *point = h.point;
        return h.distance;
    }
    if (point) *point = from + direction * reach;
    return reach;
}

}  // namespace

void ThirdPersonCamera::Reflect(TypeBuilder<ThirdPersonCamera>& t) {
    t.field("target", &ThirdPersonCamera::target)
        .field("distance", &ThirdPersonCamera::distance)
        .field("height", &ThirdPersonCamera::height)
        .field("shoulder", &ThirdPersonCamera::shoulder)
        .field("minPitch", &ThirdPersonCamera::minPitch)
        .field("maxPitch", &ThirdPersonCamera::maxPitch)
        .field("lookSpeed", &ThirdPersonCamera::lookSpeed)
        .field("collisionRadius", &ThirdPersonCamera::collisionRadius)
        .field("collisionMask", &ThirdPersonCamera::collisionMask)
        .field("zoomSpeed", &ThirdPersonCamera::zoomSpeed)
        .state("yaw", &ThirdPersonCamera::yaw_)
        .state("pitch", &ThirdPersonCamera::pitch_)
        .state("zoomed", &ThirdPersonCamera::zoomed_);
}

Camera* ThirdPersonCamera::camera() const { return GetComponent<Camera>(); }

void ThirdPersonCamera::Start() {
    if (!target)
        if (GameObject* player = world().GetSystem<ShooterHooks>().Player())
            target = player->GetComponent<CharacterMotor>();
    if (CharacterMotor* m = target.get()) yaw_ = glm::degrees(std::atan2(m->transform().forward().x, m->transform().forward().z));
    if (Camera* c = camera()) baseFieldOfView_ = c->fieldOfView;
}

void ThirdPersonCamera::Look(vec2 delta) {
    if (auto* lock = GetComponent<LookLock>(); lock && lock->holds()) return;
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    const float scale = zoomed_ && baseFieldOfView_ > 0 ? zoomFieldOfView_ / baseFieldOfView_ : 1.0f;
    yaw_ = std::remainder(yaw_ + delta.x * lookSpeed * scale, 360.0f);
    pitch_ = std::clamp(pitch_ - delta.y * lookSpeed * scale, minPitch, maxPitch);
}

void ThirdPersonCamera::SetZoom(bool zoomed, float fieldOfView) {
    zoomed_ = zoomed;
    if (fieldOfView > 0) zoomFieldOfView_ = fieldOfView;
}

vec3 ThirdPersonCamera::flatForward() const { return EulerToQuat(vec3(0, yaw_, 0)) * vec3(0, 0, 1); }

vec3 ThirdPersonCamera::AimPoint(float range) const {
    vec3 point;
    const GameObject* ignore = target ? &target->gameObject() : nullptr;
    ClearReach(transform().position(), transform().forward(), range, collisionMask, ignore, &point);
    return point;
}

void ThirdPersonCamera::LateUpdate() {
    CharacterMotor* motor = target.get();
    if (!motor) return;
    const quat view = EulerToQuat(vec3(pitch_, yaw_, 0));
    const vec3 pivot = motor->transform().position() + vec3(0, height, 0);
    const vec3 offset = view * vec3(shoulder, 0, -distance);
    const float length = glm::length(offset);
    vec3 place = pivot;
    if (length > 1e-4f) {
        const vec3 dir = offset / length;
        const float reach = ClearReach(pivot, dir, length + collisionRadius, collisionMask, &motor->gameObject(), nullptr);
        place = pivot + dir * std::max(0.0f, std::min(length, reach - collisionRadius));
    }
    transform().SetPosition(place);
    transform().SetRotation(view);

    if (Camera* c = camera(); c && baseFieldOfView_ > 0) {
        const float wanted = zoomed_ ? zoomFieldOfView_ : baseFieldOfView_;
        const float k = 1 - std::exp(-zoomSpeed * Time::deltaTime());
        c->fieldOfView += (wanted - c->fieldOfView) * k;
    }
}

}  // namespace sr
