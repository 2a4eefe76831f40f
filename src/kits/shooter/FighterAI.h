#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <utility>
#include <vector>

namespace sr {

class BoxCollider;
class CharacterController;
class CharacterHealth;
class CharacterMotor;
class Formation;
class Weapon;

enum class FighterMode { Idle, Follow, Chase, Attack, Cover, Dead };

template <>
struct EnumNames<FighterMode> {
    static constexpr std::pair<std::string_view, FighterMode> values[] = {
        {"Idle", FighterMode::Idle},     {"Follow", FighterMode::Follow}, {"Chase", FighterMode::Chase},
        {"Attack", FighterMode::Attack}, {"Cover", FighterMode::Cover},   {"Dead", FighterMode::Dead}};
};

// A computer-run fighter on a CharacterMotor, with the same health and
// weapons as the player. It looks for enemies (fighters of another `team`,
// and the player for any team but 0) by sight (a cone and a distance, not
// through walls) and by hearing shots, chases them along the navigation
// mesh, stops at `keepDistance` to shoot, runs for cover behind an obstacle
// when badly hurt, and dies. With a Formation that has a leader it keeps to
// its slot and fights from there.
//
// Thinking (perception, choosing a goal) runs every `thinkInterval`, paths
// every `repathInterval`; each frame only walks and shoots, so a crowd of
// fighters stays cheap.
class FighterAI : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "FighterAI";
    static void Reflect(TypeBuilder<FighterAI>& t);

    int team = 1;               // 0 fights beside the player
    float sightRange = 25;      // metres
    float sightAngle = 140;     // degrees, the cone's whole width
    float hearingRange = 30;    // metres, for shots and bursts
    float attackRange = 18;     // shoots within this distance
    float keepDistance = 6;     // stops closing in this near
    float eyeHeight = 1.5f;     // metres above the feet
    float aimError = 2;         // degrees of extra scatter
    float coverBelow = 0.35f;   // seeks cover under this share of health; 0: never
    float coverSearch = 8;      // metres to look for cover
    float coverTime = 3;        // seconds to stay in cover
    float leash = 5;            // a follower fights at most this far from its slot
    float thinkInterval = 0.25f;
    float repathInterval = 0.6f;

    FighterMode mode() const { return mode_; }
    GameObject* target() const { return target_.get(); }
    // Whether `other` is an enemy of this fighter.
    bool IsHostile(const GameObject& other) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Think();
    bool CanSee(const GameObject& other);
    bool WallInTheWay(vec3 eye, vec3 direction, float d) const;
    bool BodyInTheWay(vec3 eye, vec3 chest, float d, const GameObject& other) const;
    bool FindCover(vec3 threat, vec3& cover) const;
    void WalkTo(vec3 destination, float dt);
    void Shoot(GameObject& at);
    Weapon* weapon() const;

    CharacterMotor* motor_ = nullptr;
    Ref<CharacterController> body_;  // the capsule others' sight lines test, found at Start
    Formation* formation_ = nullptr;
    Ref<CharacterHealth> health_;
    int deathListener_ = 0;
    int hitListener_ = 0;
    FighterMode mode_ = FighterMode::Idle;
    Ref<GameObject> target_;
    bool targetSeen_ = false;
    vec3 lastKnown_{0};
    Ref<BoxCollider> occluder_;  // the box that last stopped this fighter's sight line short of an enemy
    vec3 cover_{0};
    double coverUntil_ = 0;
    float thinkTimer_ = 0;
    float repathTimer_ = 0;
    vec3 pathGoal_{0};
    std::vector<vec3> path_;
    std::size_t corner_ = 0;
};

}  // namespace sr
