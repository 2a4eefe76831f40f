#include "kits/shooter/FighterAI.h"

#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/FighterRegistry.h"
#include "kits/shooter/Formation.h"
#include "kits/shooter/HitTargets.h"
#include "kits/shooter/Inventory.h"
#include "kits/shooter/ShooterHooks.h"
#include "kits/shooter/ShooterNoise.h"
#include "kits/shooter/Weapon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sr {

namespace {

constexpr float kCornerReached = 0.4f;
// Height above an object's position that sight lines and shots are directed at.
constexpr float kChest = 1.2f;

// A sight line stands blocked by another fighter without a ray when it runs
// through a capsule this much slimmer and shorter than the fighter's own, so
// a body a frame behind the physics world still blocks it for certain.
constexpr float kBodyShrink = 0.15f;
// Beyond this distance short of the seen chest, nothing of the seen body can
// lie in front of a blocker.
constexpr float kBodyReach = 2.5f;
// Room left around the box a body must touch to block a sight line, so that
// rounding never turns away a body the exact test would count.
constexpr float kBoxSlack = 0.05f;
// A sight line through a static box this far inside each face crosses the
// shape itself for certain, the collision margin's rounded edges included.
constexpr float kWallDepth = 0.1f;
// How near a box's world box must come to its size to count as upright.
constexpr float kFit = 1e-3f;

vec3 Flat(vec3 v) { return vec3(v.x, 0, v.z); }

// Squared distance between segments [p0,p1] and [q0,q1], with the parameter
// along the first segment of its closest point.
float SegmentDistance2(vec3 p0, vec3 p1, vec3 q0, vec3 q1, float& s) {
    const vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    const float c = glm::dot(d1, r), b = glm::dot(d1, d2);
    const float denom = a * e - b * b;
    // Parallel or zero-length segments have no single answer here, so s starts at 0 and the steps
    // below find the matching point.
    s = a > 1e-9f && denom > 1e-9f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    float t = e > 1e-9f ? (b * s + f) / e : 0.0f;
    // The nearest point lies past an end of the second segment, so t is held at that end and s
    // worked out again for it.
    if (t < 0 || t > 1) {
        t = std::clamp(t, 0.0f, 1.0f);
        s = a > 1e-9f ? std::clamp((t * b - c) / a, 0.0f, 1.0f) : 0.0f;
    }
    const vec3 gap = p0 + d1 * s - (q0 + d2 * t);
    return glm::dot(gap, gap);
}

// The stretch [enter, leave] of the line from `origin` along the unit
// `direction`, within [0, length], that lies inside `box`; false when none.
bool StretchInBox(vec3 origin, vec3 direction, float length, const Bounds& box, float& enter, float& leave) {
    enter = 0;
    leave = length;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-9f) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) return false;
            continue;
        }
        float near = (box.min[axis] - origin[axis]) / direction[axis];
        float far = (box.max[axis] - origin[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    return true;
}

// Whether the physics world holds `wall` upright, so that the shape fills
// its world box `box` (a turned box's world box is bigger than the box).
bool FillsBounds(const BoxCollider& wall, const Bounds& box) {
    vec3 scale = glm::abs(wall.transform().localScale());
    for (const Transform* t = wall.transform().parent(); t; t = t->parent()) scale *= glm::abs(t->localScale());
    return glm::all(glm::lessThan(glm::abs(box.size() - glm::abs(wall.size()) * scale), vec3(kFit)));
}

// An object without health counts as alive while it is active.
bool Alive(const GameObject& o) {
    const auto* h = o.GetComponent<CharacterHealth>();
    return o.activeInHierarchy() && (!h || !h->dead());
}

}  // namespace

void FighterAI::Reflect(TypeBuilder<FighterAI>& t) {
    t.field("team", &FighterAI::team)
        .field("sightRange", &FighterAI::sightRange)
        .field("sightAngle", &FighterAI::sightAngle)
        .field("hearingRange", &FighterAI::hearingRange)
        .field("attackRange", &FighterAI::attackRange)
        .field("keepDistance", &FighterAI::keepDistance)
        .field("eyeHeight", &FighterAI::eyeHeight)
        .field("aimError", &FighterAI::aimError)
        .field("coverBelow", &FighterAI::coverBelow)
        .field("coverSearch", &FighterAI::coverSearch)
        .field("coverTime", &FighterAI::coverTime)
        .field("leash", &FighterAI::leash)
        .field("thinkInterval", &FighterAI::thinkInterval)
        .field("repathInterval", &FighterAI::repathInterval)
        .state("mode", &FighterAI::mode_)
        .state("target", &FighterAI::target_);
}

void FighterAI::OnDestroy() {
    world().GetSystem<FighterRegistry>().Remove(this);
    if (CharacterHealth* h = health_.get()) {
        h->RemoveDeathListener(deathListener_);
        h->RemoveHitListener(hitListener_);
    }
}

void FighterAI::Start() {
    // Listed from its start to its end, switched on or not: a fighter whose
    // thinking is off still belongs to its team.
    world().GetSystem<FighterRegistry>().Add(this);
    motor_ = GetComponent<CharacterMotor>();
    if (motor_) body_ = GetComponent<CharacterController>();
    formation_ = GetComponent<Formation>();
    if (auto* inv = GetComponent<Inventory>(); inv && inv->current() == 0 && inv->count() > 0) inv->Equip(1);
    // Spread the thinking of fighters made together over the interval.
    thinkTimer_ = Random::Range(0.0f, thinkInterval);
    if (CharacterHealth* h = GetComponent<CharacterHealth>()) {
        health_ = h;
        deathListener_ = h->AddDeathListener([this](CharacterHealth&) {
            mode_ = FighterMode::Dead;
            // The body goes down where it stood: shots and sight lines at
            // standing height pass over it, as they pass over a dead walker,
            // instead of stopping at the upright capsule it no longer fills.
            if (Collider* body = GetComponent<Collider>()) body->SetTrigger(true);
        });
        hitListener_ = h->AddHitListener([this](CharacterHealth& self, const HitRecord& hit) {
            GameObject* from = hit.attacker.get();
            if (from && IsHostile(*from) && (!target_ || !targetSeen_)) {
                target_ = from;
                lastKnown_ = from->transform().position();
            }
            if (coverBelow > 0 && self.fraction() < coverBelow && mode_ != FighterMode::Cover &&
                FindCover(hit.attacker ? hit.attacker->transform().position() : hit.point - hit.direction * 10.0f, cover_)) {
                mode_ = FighterMode::Cover;
                coverUntil_ = world().time().time + coverTime;
                repathTimer_ = 0;
            }
        });
    }
}

bool FighterAI::IsHostile(const GameObject& other) const {
    if (&other == &gameObject()) return false;
    // Teams decide between fighters; the player test is reached only by objects without a
    // FighterAI, and anything else is no enemy.
    if (const auto* f = other.GetComponent<FighterAI>()) return f->team != team;
    return team != 0 && &other == world().GetSystem<ShooterHooks>().Player();
}

Weapon* FighterAI::weapon() const {
    if (const auto* inv = GetComponent<Inventory>()) return inv->equipped();
    return gameObject().GetComponentInChildren<Weapon>();
}

bool FighterAI::CanSee(const GameObject& other) {
    const vec3 eye = transform().position() + vec3(0, eyeHeight, 0);
    const vec3 chest = other.transform().position() + vec3(0, kChest, 0);
    const vec3 to = chest - eye;
    const float d = glm::length(to);
    if (d > sightRange || d < 1e-3f) return d < 1e-3f;
    const vec3 flat = Flat(to);
    if (glm::length(flat) > 1e-3f &&
        glm::dot(glm::normalize(flat), Flat(transform().forward())) < std::cos(glm::radians(sightAngle * 0.5f)))
        return false;
    if (BodyInTheWay(eye, chest, d, other)) return false;
    const vec3 direction = to / d;
    if (WallInTheWay(eye, direction, d)) return false;
    RaycastHit h;
    if (!HitTargets::FirstHit(eye, direction, d, Physics::kAllLayers, &gameObject(), h)) return true;
    if (HitTargets::IsWithin(h.collider->gameObject(), other)) return true;
    if (auto* wall = dynamic_cast<BoxCollider*>(h.collider); wall && !HitTargets::IsWithin(wall->gameObject(), gameObject()))
        occluder_ = wall;
    return false;
}

bool FighterAI::WallInTheWay(vec3 eye, vec3 direction, float d) const {
    // The wall that hid the last enemy mostly hides the next one too. A line
    // that runs from outside deep into a static box before the seen body can
    // begin meets that box, or something nearer, first: blocked, as the ray
    // would find, without walking the physics world.
    const BoxCollider* wall = occluder_.get();
    const float reach = d - kBodyReach;
    if (!wall || reach <= 0 || wall->isTrigger() || !wall->isActiveAndEnabled() || wall->attachedRigidbody()) return false;
    const Bounds box = wall->bounds();
    if (box.empty() || !FillsBounds(*wall, box)) return false;
    float enter = 0, leave = 0;
    if (!StretchInBox(eye, direction, reach, box, enter, leave) || enter <= kBoxSlack) return false;
    const Bounds core{box.min + vec3(kWallDepth), box.max - vec3(kWallDepth)};
    return !core.empty() && StretchInBox(eye, direction, reach, core, enter, leave);
}

bool FighterAI::BodyInTheWay(vec3 eye, vec3 chest, float d, const GameObject& other) const {
    // Ranks of fighters hide most enemies from one another; telling that from
    // their capsules saves a ray through the physics world for each.
    const float before = (d - kBodyReach) / d;
    if (before <= 0) return false;
    // A body can only stand in the way within its reach of the stretch of the
    // line it is tested against; the box around that stretch turns the crowd
    // of a big fight away before anything costlier is asked of each body.
    const vec3 stretchEnd = eye + (chest - eye) * before;
    const vec3 low = glm::min(eye, stretchEnd) - vec3(kBoxSlack);
    const vec3 high = glm::max(eye, stretchEnd) + vec3(kBoxSlack);
    for (const FighterAI* f : world().GetSystem<FighterRegistry>().fighters()) {
        const CharacterController* cc = f->body_.get();
        const GameObject& body = f->gameObject();
        if (!cc || body.transform().parent()) continue;
        const float r = cc->radius - kBodyShrink;
        const float half = cc->height * 0.5f - cc->radius;
        if (r <= 0 || half < 0) continue;
        const vec3 mid = body.transform().localPosition() + cc->center;
        const vec3 reach(r, r + half, r);
        if (glm::any(glm::lessThan(mid + reach, low)) || glm::any(glm::greaterThan(mid - reach, high))) continue;
        if (HitTargets::IsWithin(body, gameObject()) || HitTargets::IsWithin(body, other)) continue;
        if (cc->isTrigger() || !cc->isActiveAndEnabled() || body.transform().localScale() != vec3(1)) continue;
        float s = 0;
        if (SegmentDistance2(eye, chest, mid - vec3(0, half, 0), mid + vec3(0, half, 0), s) < r * r && s < before)
            return true;
    }
    return false;
}

void FighterAI::Think() {
    const vec3 me = transform().position();
    // Sight: the nearest living enemy in view. Distances first, then the
    // line-of-sight rays nearest first, stopping at the first clear one.
    std::vector<std::pair<float, GameObject*>> near;
    auto consider = [&](GameObject& o) {
        if (!Alive(o) || !IsHostile(o)) return;
        const float d = glm::distance(o.transform().position(), me);
        if (d <= sightRange + kChest) near.emplace_back(d, &o);
    };
    // A body carries one fighter's mind: its own and its team's are no enemies.
    for (FighterAI* f : world().GetSystem<FighterRegistry>().fighters())
        if (f != this && f->team != team) consider(f->gameObject());
    if (team != 0)
        if (GameObject* player = world().GetSystem<ShooterHooks>().Player()) consider(*player);
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    GameObject* seen = nullptr;
    for (const auto& [d, o] : near)
        if (CanSee(*o)) {
            seen = o;
            break;
        }
    targetSeen_ = seen != nullptr;
    if (seen) {
        target_ = seen;
        lastKnown_ = seen->transform().position();
    } else if (!target_ || !Alive(*target_)) {
        target_.reset();
        // Hearing: the nearest enemy shot within range gives a place to go.
        for (const ShooterNoise::Noise& n : world().GetSystem<ShooterNoise>().recent())
            if (GameObject* src = n.source.get(); src && IsHostile(*src) && glm::distance(n.position, me) < hearingRange) {
                target_ = src;
                lastKnown_ = n.position;
                break;
            }
    }
}

void FighterAI::WalkTo(vec3 destination, float dt) {
    repathTimer_ -= dt;
    // A goal that moved more than 1.5 metres from the planned one cannot wait for the timer;
    // smaller shifts can.
    if (repathTimer_ <= 0 || glm::distance(destination, pathGoal_) > 1.5f) {
        repathTimer_ = repathInterval;
        pathGoal_ = destination;
        path_ = NavMesh::CalculatePath(transform().position(), destination, NavMesh::AllAreas);
        // Corner 0 is the start of the path, where the fighter already stands. An empty path leads
        // to standing still below.
        corner_ = path_.empty() ? 0 : 1;
    }
    const vec3 me = transform().position();
    while (corner_ < path_.size() && glm::length(Flat(path_[corner_] - me)) < kCornerReached) ++corner_;
    if (corner_ >= path_.size()) {
        motor_->SetMove(vec3(0));
        return;
    }
    const vec3 to = Flat(path_[corner_] - me);
    // Straight-line distance to the goal: beyond 8 metres the fighter runs, and within the last
    // metre it slows, to half speed at 0.5, so it does not overshoot.
    const float left = glm::length(Flat(destination - me));
    motor_->SetMove(glm::normalize(to) * std::min(1.0f, left), left > 8);
}

void FighterAI::Shoot(GameObject& at) {
    Weapon* w = weapon();
    if (!w) return;
    const vec3 origin = w->transform().position();
    vec3 aim = at.transform().position() + vec3(0, kChest, 0) - origin;
    if (glm::length(aim) < 1e-3f) return;
    aim = glm::normalize(aim);
    // Adds a random offset of at most tan(aimError) to a unit vector: 2 degrees gives up to 0.035,
    // a deviation of about 2 degrees.
    if (aimError > 0) aim = glm::normalize(aim + Random::insideUnitSphere() * std::tan(glm::radians(aimError)));
    w->Attack(origin, aim);
}

void FighterAI::Update() {
    if (!motor_) return;
    // Also catches a motor that learned of the death by its own listener. Returning here ends
    // thinking, walking and shooting together.
    if (mode_ == FighterMode::Dead || motor_->dead()) {
        mode_ = FighterMode::Dead;
        return;
    }
    const float dt = Time::deltaTime();
    thinkTimer_ -= dt;
    if (thinkTimer_ <= 0) {
        // Adding instead of resetting carries the overshoot over: -0.01 becomes 0.24, which keeps
        // the average rate and the spread set in Start.
        thinkTimer_ += thinkInterval;
        Think();
    }
    const vec3 me = transform().position();
    const Formation* lead = formation_ && formation_->isActiveAndEnabled() ? formation_ : nullptr;
    const bool following = lead && lead->leader();
    const vec3 slot = following ? lead->SlotPosition() : me;

    GameObject* enemy = target_.get();
    if (mode_ == FighterMode::Cover) {
        // When the time is up the fighter takes one more step toward cover, and the next frame
        // acts on the new mode.
        if (world().time().time >= coverUntil_) mode_ = enemy ? FighterMode::Chase : FighterMode::Idle;
        WalkTo(cover_, dt);
    } else if (enemy) {
        const float d = glm::distance(Flat(lastKnown_), Flat(me));
        vec3 goal = lastKnown_;
        // The order matters: holding position near a seen enemy comes first, then the leash may
        // override it and call the fighter back to its slot. With the default ranges and no
        // leader, an enemy seen at 12 metres is shot at while the fighter closes in, and at 6 it
        // stops.
        if (targetSeen_ && d <= keepDistance) goal = me;
        if (following && glm::distance(Flat(goal), Flat(slot)) > leash) goal = slot;
        mode_ = targetSeen_ && d <= attackRange ? FighterMode::Attack : FighterMode::Chase;
        if (glm::distance(Flat(goal), Flat(me)) > 0.3f) WalkTo(goal, dt);
        else motor_->SetMove(vec3(0));
    } else if (following) {
        mode_ = FighterMode::Follow;
        if (glm::distance(Flat(slot), Flat(me)) > 0.5f) WalkTo(slot, dt);
        else motor_->SetMove(vec3(0));
    } else {
        mode_ = FighterMode::Idle;
        motor_->SetMove(vec3(0));
    }

    // Uses the enemy's present position, unlike the walking above, which heads for lastKnown_. No
    // shots are fired in cover.
    const bool shooting = enemy && targetSeen_ && mode_ != FighterMode::Cover &&
                          glm::distance(enemy->transform().position(), me) <= attackRange;
    // Without an enemy the zero vector leaves the motor's last aim direction as it was.
    motor_->SetAim(shooting, enemy ? enemy->transform().position() - me : vec3(0));
    if (shooting) Shoot(*enemy);
}

bool FighterAI::FindCover(vec3 threat, vec3& cover) const {
    const vec3 me = transform().position();
    float best = std::numeric_limits<float>::max();
    bool found = false;
    // Tries eight directions on a near ring, then on the full one only if the near ring gave
    // nothing: 3.2 and 8 metres by default. `cover` is written only for a usable spot, so failure
    // leaves the caller's value unchanged.
    for (float r : {coverSearch * 0.4f, coverSearch}) {
        for (int i = 0; i < 8; ++i) {
            const float a = glm::radians(45.0f * i);
            NavMeshHit hit;
            // Snaps the point to walkable ground within 1.5 metres and drops it if there is none.
            if (!NavMesh::SamplePosition(me + vec3(std::sin(a), 0, std::cos(a)) * r, hit, 1.5f, NavMesh::AllAreas))
                continue;
            const vec3 p = hit.position;
            const vec3 from = threat + vec3(0, eyeHeight, 0);
            const vec3 to = p + vec3(0, 1.0f, 0) - from;
            const float d = glm::length(to);
            if (d < 1e-3f) continue;
            bool blocked = false;
            // Looks from the threat at eye height to a point 1 metre above the spot. All hits are
            // needed because characters, this one included, may stand in front of the real
            // obstacle and could walk away, so they do not count as cover.
            for (const RaycastHit& h : Physics::RaycastAll(from, to / d, d, Physics::kAllLayers, QueryTriggers::Ignore)) {
                const GameObject& o = h.collider->gameObject();
                if (HitTargets::IsWithin(o, gameObject()) || o.GetComponent<CharacterHealth>()) continue;
                blocked = true;
                break;
            }
            const float cost = glm::distance(p, me);
            // Among hidden spots the one nearest to the fighter wins, by straight distance and not
            // by path length.
            if (blocked && cost < best) {
                best = cost;
                cover = p;
                found = true;
            }
        }
        if (found) return true;
    }
    return false;
}

}  // namespace sr
