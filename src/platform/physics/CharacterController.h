#pragma once

#include "platform/physics/Collider.h"

namespace sr {

// What a CharacterController::Move ran into.
enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(unsigned(a) | unsigned(b)); }
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags f) { return (unsigned(flags) & unsigned(f)) != 0; }

// An upright capsule that walking characters move with Move: it slides along
// walls, climbs steps up to `stepOffset`, walks slopes up to `slopeLimit`
// and stands on floors. It is a collider like the others (queries find it,
// trigger volumes report it, dynamic bodies bounce off it) but forces never
// move it: only Move does.
//
// The capsule keeps `skinWidth` of clearance from what it touches, so on
// flat ground its bottom floats that far above the floor.
class CharacterController : public Collider {
public:
    static constexpr std::string_view kTypeName = "CharacterController";
    static void Reflect(TypeBuilder<CharacterController>& t);

    float radius = 0.5f;
    float height = 2;            // end to end, caps included
    vec3 center{0};
    float slopeLimit = 45;       // degrees: steeper surfaces are walls
    float stepOffset = 0.3f;     // metres: higher ledges are walls
    float skinWidth = 0.08f;     // metres of clearance

    // Moves by `motion` (metres, world space) as far as the world allows.
    CollisionFlags Move(vec3 motion);
    // Whether the last Move ended standing on walkable ground.
    bool isGrounded() const { return grounded_; }
    // How fast the last Move went, metres per second of game time.
    vec3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return flags_; }

    std::unique_ptr<btCollisionShape> BuildShape(vec3 scale) const override;
    vec3 ShapeOffset(vec3 scale) const override { return center * scale; }
    bool CanJoinCompound() const override { return false; }
    bool MovesItself() const override { return true; }
    Stamp ShapeStamp() const override { return {radius, height, center.x, center.y, center.z}; }

private:
    vec3 Slide(vec3 position, vec3 motion, CollisionFlags& flags, const class CapsuleSweeper& sweeper) const;
    vec3 Attempt(vec3 position, vec3 motion, float step, float foot, CollisionFlags& flags, bool& steep,
                 const CapsuleSweeper& sweeper) const;
    bool Walkable(vec3 normal) const;

    bool grounded_ = false;
    vec3 velocity_{0};
    CollisionFlags flags_ = CollisionFlags::None;
    bool warned_ = false;
};

}  // namespace sr
