#include "platform/physics/CharacterController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/physics/CapsuleSweeper.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace sr {

namespace {
constexpr vec3 kUp{0, 1, 0};
constexpr int kSlideIterations = 4;
}  // namespace

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    t.base<Collider>()
        .field("radius", &CharacterController::radius, NumberRange::AtLeast(0))
        .field("height", &CharacterController::height, NumberRange::AtLeast(0))
        .field("center", &CharacterController::center)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("skinWidth", &CharacterController::skinWidth)
        .state("isGrounded", &CharacterController::grounded_)
        .state("velocity", &CharacterController::velocity_);
}

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(vec3 scale) const {
    return MakeCapsuleShape(radius, height, 1, scale);
}

bool CharacterController::Walkable(vec3 normal) const {
    return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

// Moves along `motion`, turning along what it meets.
vec3 CharacterController::Slide(vec3 position, vec3 motion, CollisionFlags& flags,
                                const CapsuleSweeper& sweeper) const {
    float skin = std::max(skinWidth, 1e-3f);
    vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        float length = glm::length(remaining);
        if (length < 1e-6f) break;
        SweepHit hit = sweeper.Sweep(position, position + remaining);
        if (!hit.hit) {
            position += remaining;
            break;
        }
        float travel = std::max(0.0f, hit.fraction * length - skin);
        position += remaining / length * travel;
        // Everything met on the way across is a wall: slopes and steps are
        // climbed by the step up and the way down, never by sliding up a
        // rounded edge.
        if (!Walkable(hit.normal)) flags |= CollisionFlags::Sides;
        vec3 normal(hit.normal.x, 0, hit.normal.z);
        if (glm::length(normal) < 1e-4f) break;
        normal = glm::normalize(normal);
        vec3 rest = remaining / length * (length - travel);
        remaining = rest - normal * glm::dot(rest, normal);
    }
    return position;
}

// One try at the whole motion: up (the rise and the step), across, down
// (the fall and the step back). `steep` says it came down on a surface too
// steep to stand on.
vec3 CharacterController::Attempt(vec3 position, vec3 motion, float step, float foot, CollisionFlags& flags,
                                  bool& steep, const CapsuleSweeper& sweeper) const {
    float skin = std::max(skinWidth, 1e-3f);
    float rise = std::max(motion.y, 0.0f), fall = std::max(-motion.y, 0.0f);
    float climbed = 0;
    if (float up = rise + step; up > 0) {
        SweepHit hit = sweeper.Sweep(position, position + kUp * up);
        climbed = hit.hit ? std::max(0.0f, hit.fraction * up - skin) : up;
        if (hit.hit && rise > 0 && climbed < rise) flags |= CollisionFlags::Above;
        position += kUp * climbed;
    }
    position = Slide(position, vec3(motion.x, 0, motion.z), flags, sweeper);
    // Down by the step and the fall, looking a skin further for the ground
    // it stands on.
    float down = std::max(0.0f, climbed - rise) + fall;
    steep = false;
    if (down > 0) {
        float reach = down + skin;
        SweepHit hit = sweeper.Sweep(position, position - kUp * reach);
        if (!hit.hit) return position - kUp * down;
        position -= kUp * std::max(0.0f, hit.fraction * reach - skin);
        // The rounded edge of a step it could climb counts as the step's top.
        bool climbable = hit.point.y - foot <= stepOffset + skin;
        if (Walkable(hit.normal) || (climbable && Walkable(sweeper.SurfaceNormal(hit, position))))
            flags |= CollisionFlags::Below;
        else
            steep = true;
    }
    return position;
}

CollisionFlags CharacterController::Move(vec3 motion) {
    PhysicsWorld& physics = world().GetSystem<PhysicsWorld>();
    physics.Flush();
    btCollisionObject* self = collisionObject();
    bool finite = std::isfinite(motion.x) && std::isfinite(motion.y) && std::isfinite(motion.z);
    if (!self || !isActiveAndEnabled() || !finite) {
        // Said once per controller: a motor calls this every frame.
        if (!warned_)
            Log::Warn("CharacterController on '{}': Move({}, {}, {}) ignored: {}", gameObject().Path(), motion.x,
                      motion.y, motion.z, finite ? "it is not in the physics world" : "not a finite motion");
        warned_ = true;
        return CollisionFlags::None;
    }
    Pose pose = PoseOf(transform().localToWorldMatrix());
    vec3 offset = pose.rotation * ShapeOffset(pose.scale);
    vec3 start = pose.position + offset;
    CapsuleSweeper sweeper(physics.dynamics(), static_cast<const btConvexShape&>(*self->getCollisionShape()), *self,
                           gameObject());
    vec3 from = sweeper.Depenetrate(start);
    btVector3 min, max;
    self->getCollisionShape()->getAabb(btTransform(btQuaternion::getIdentity(), ToBt(from)), min, max);
    float foot = float(min.y());

    bool across = glm::length(vec2(motion.x, motion.z)) > 1e-6f;
    CollisionFlags flags = CollisionFlags::None;
    bool steep = false;
    vec3 end = Attempt(from, motion, across ? stepOffset : 0, foot, flags, steep, sweeper);
    if (steep && across && stepOffset > 0) {
        // The step lifted it onto something too steep: walk without stepping.
        flags = CollisionFlags::None;
        end = Attempt(from, motion, 0, foot, flags, steep, sweeper);
    }
    if (steep) {
        // Standing on a slope too steep to stand on: slide down along it.
        SweepHit below = sweeper.Sweep(end, end - kUp * (std::max(skinWidth, 1e-3f) * 2 + std::max(-motion.y, 0.0f)));
        if (below.hit) {
            vec3 fall = -kUp * std::max(-motion.y, 0.0f);
            end = Slide(end, fall - below.normal * glm::dot(fall, below.normal), flags, sweeper);
        }
        flags |= CollisionFlags::Sides;
    }

    transform().SetPosition(end - offset);
    physics.SyncNow(*this);
    float dt = world().time().deltaTime;
    velocity_ = dt > 0 ? (end - start) / dt : vec3(0);
    grounded_ = HasFlag(flags, CollisionFlags::Below);
    flags_ = flags;
    return flags;
}

}  // namespace sr
