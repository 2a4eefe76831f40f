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
#include <vector>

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

float Yaw(vec3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

// A lens this far short of a surface it was pulled in front of: the sweep
// reports touching, and touching is not clear.
constexpr float kSkin = 0.02f;

// Share of the distance below which the lens gives up a thin obstacle's
// clearance rather than come any closer.
constexpr float kComfortable = 0.6f;

// Lens distances along the way that a thin obstacle spoils.
struct Band {
    float from;
    float to;
};

// Sorted, with overlapping bands joined.
std::vector<Band> Merged(std::vector<Band> bands) {
    std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.from < b.from; });
    std::vector<Band> merged;
    for (const Band& b : bands) {
        if (!merged.empty() && b.from <= merged.back().to) merged.back().to = std::max(merged.back().to, b.to);
        else merged.push_back(b);
    }
    return merged;
}

// `wanted` moved out of the band it falls in: past it when that is no
// farther than `room`, else in front of it.
float OutOf(const std::vector<Band>& bands, float wanted, float room) {
    for (const Band& b : bands)
        if (wanted >= b.from && wanted < b.to) return b.to <= room ? b.to : b.from;
    return wanted;
}

}  // namespace

// What lies along one direction from the pivot: the lens must stay short
// of `solid` and out of every `inside` band (where its sphere would overlap
// a thin obstacle), and would rather stay out of the `near` bands too (from
// touching a thin obstacle to thinClearance past it), unless keeping that
// clearance would bring it closer than `comfortable` to the pivot.
struct ThirdPersonCamera::Way {
    float solid = 0;
    float comfortable = 0;
    std::vector<Band> inside;
    std::vector<Band> near;

    float Resolve(float wanted, float room) const {
        wanted = std::min(wanted, solid);
        const float clear = OutOf(near, wanted, room);
        if (clear >= comfortable) return std::max(0.0f, clear);
        return std::max({0.0f, clear, OutOf(inside, wanted, room)});
    }
    // The farthest the lens may stand.
    float Clear() const { return Resolve(solid, solid); }
};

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
        .field("returnSpeed", &ThirdPersonCamera::returnSpeed)
        .field("thinObstacleSize", &ThirdPersonCamera::thinObstacleSize)
        .field("thinClearance", &ThirdPersonCamera::thinClearance)
        .state("yaw", &ThirdPersonCamera::yaw_)
        .state("pitch", &ThirdPersonCamera::pitch_)
        .state("zoomed", &ThirdPersonCamera::zoomed_)
        .state("currentDistance", &ThirdPersonCamera::current_);
}

Camera* ThirdPersonCamera::camera() const { return GetComponent<Camera>(); }

void ThirdPersonCamera::Start() {
    if (!target)
        if (GameObject* player = world().GetSystem<ShooterHooks>().Player())
            target = player->GetComponent<CharacterMotor>();
    if (Camera* c = camera()) baseFieldOfView_ = c->fieldOfView;
}

void ThirdPersonCamera::OnEnable() { snap_ = true; }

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

ThirdPersonCamera::Way ThirdPersonCamera::Survey(vec3 pivot, vec3 direction, float length) const {
    const GameObject* self = target ? &target->gameObject() : nullptr;
    Way way;
    way.solid = length;
    way.comfortable = kComfortable * length;
    std::vector<Band> inside, near;
    for (const RaycastHit& h :
         Physics::SphereCastAll(pivot, collisionRadius, direction, length, collisionMask, QueryTriggers::Ignore)) {
        if (self && IsWithin(h.collider->gameObject(), *self)) continue;
        const vec3 size = h.collider->bounds().size();
        if (size.x > thinObstacleSize || size.z > thinObstacleSize) {
            way.solid = std::max(0.0f, h.distance - kSkin);
            break;
        }
        // Where the lens sphere stops touching it, at the latest.
        const float past = h.distance + std::max(size.x, size.z) + 2 * collisionRadius;
        inside.push_back({h.distance - kSkin, past});
        near.push_back({h.distance - kSkin, past + thinClearance});
    }
    way.inside = Merged(std::move(inside));
    way.near = Merged(std::move(near));
    return way;
}

float ThirdPersonCamera::ClearDistanceAt(vec3 pivot, float yaw, float* length) const {
    const vec3 offset = EulerToQuat(vec3(pitch_, yaw, 0)) * vec3(shoulder, 0, -distance);
    const float reach = glm::length(offset);
    if (length) *length = reach;
    return reach > 1e-4f ? Survey(pivot, offset / reach, reach).Clear() : 0;
}

void ThirdPersonCamera::FaceBehind(const CharacterMotor& motor, vec3 pivot) {
    yaw_ = Yaw(motor.transform().forward());
    float length = 0;
    float best = ClearDistanceAt(pivot, yaw_, &length);
    if (best >= kStartClearance * length) return;
    const float behind = yaw_;
    for (int step = 1; step <= 23 && best < length - 1e-3f; ++step) {
        const float turn = 15.0f * float((step + 1) / 2) * (step % 2 ? 1.0f : -1.0f);
        const float reach = ClearDistanceAt(pivot, behind + turn);
        if (reach > best + 1e-3f) {
            best = reach;
            yaw_ = std::remainder(behind + turn, 360.0f);
        }
    }
}

void ThirdPersonCamera::LateUpdate() {
    CharacterMotor* motor = target.get();
    if (!motor) return;
    const vec3 feet = motor->transform().position();
    if (motor->id() != followed_ || glm::distance(feet, followedAt_) > kSnapJump) snap_ = true;
    followed_ = motor->id();
    followedAt_ = feet;
    const vec3 pivot = feet + vec3(0, height, 0);
    if (snap_) FaceBehind(*motor, pivot);

    const quat view = EulerToQuat(vec3(pitch_, yaw_, 0));
    const vec3 offset = view * vec3(shoulder, 0, -distance);
    const float length = glm::length(offset);
    vec3 place = pivot;
    if (length > 1e-4f) {
        const vec3 dir = offset / length;
        const Way way = Survey(pivot, dir, length);
        const float clear = way.Clear();
        // In at once, out gently; on the way out a thin obstacle is hopped
        // over rather than passed through.
        float wanted = clear;
        if (!snap_ && clear > current_)
            wanted = current_ + (clear - current_) * (1 - std::exp(-returnSpeed * Time::deltaTime()));
        current_ = way.Resolve(wanted, clear);
        place = pivot + dir * current_;
    } else {
        current_ = 0;
    }
    snap_ = false;
    transform().SetPosition(place);
    transform().SetRotation(view);

    if (Camera* c = camera(); c && baseFieldOfView_ > 0) {
        const float wanted = zoomed_ ? zoomFieldOfView_ : baseFieldOfView_;
        const float k = 1 - std::exp(-zoomSpeed * Time::deltaTime());
        c->fieldOfView += (wanted - c->fieldOfView) * k;
    }
}

}  // namespace sr
