/*
 * Carries out aiming, throwing, flight and bursting of grenades. BeginAim, SetAim and CancelAim
 * only change the aim; Attack turns a throw into a Flight entry, which Update moves and, once its
 * fuse has run out, hands to Burst. Advance does the motion for both real flights and the
 * ArcPoints preview, so a change there alters both alike. Burst deals the damage first, then
 * reports the noise, then tells the listeners.
 */
#include "kits/shooter/GrenadeWeapon.h"

#include "kits/shooter/HitReceiver.h"
#include "kits/shooter/HitTargets.h"
#include "kits/shooter/ShooterNoise.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>

namespace sr {

namespace {

constexpr float kArcStep = 0.1f;

// How far a flying grenade gets this step, stopped by what it meets.
bool Advance(vec3& position, vec3& velocity, float dt, std::uint32_t mask, const GameObject* ignore) {
    // Including the half g t squared term makes the path independent of step size: at a gravity of
    // 10, two 0.1 s steps fall 0.05 and 0.15 m, the same 0.2 m as one 0.2 s step. That keeps the
    // coarse preview on the curve of the real flight.
    const vec3 next = position + velocity * dt + 0.5f * Physics::gravity() * dt * dt;
    const vec3 step = next - position;
    const float length = glm::length(step);
    // A step of almost no length has no usable direction, and dividing by it would spoil the ray.
    if (length > 1e-5f)
        for (const RaycastHit& h : Physics::RaycastAll(position, step / length, length, mask, QueryTriggers::Ignore)) {
            // The throw starts at the thrower, whose own colliders would otherwise stop it at
            // once. The first hit left is taken as the landing, which relies on hits coming
            // nearest first.
            if (ignore && HitTargets::IsWithin(h.collider->gameObject(), *ignore)) continue;
            // Rests 5 cm off the surface, along its normal, rather than in it.
            position = h.point + h.normal * 0.05f;
            velocity = vec3(0);
            return true;
        }
    position = next;
    velocity += Physics::gravity() * dt;
    return false;
}

}  // namespace

void GrenadeWeapon::Reflect(TypeBuilder<GrenadeWeapon>& t) {
    t.base<Weapon>()
        .field("damage", &GrenadeWeapon::damage)
        .field("radius", &GrenadeWeapon::radius)
        .field("throwSpeed", &GrenadeWeapon::throwSpeed)
        .field("fuse", &GrenadeWeapon::fuse)
        .field("count", &GrenadeWeapon::count)
        .field("hitMask", &GrenadeWeapon::hitMask)
        .state("aiming", &GrenadeWeapon::aiming_)
        .method("BeginAim", &GrenadeWeapon::BeginAim)
        .method("CancelAim", &GrenadeWeapon::CancelAim);
}

void GrenadeWeapon::BeginAim() { aiming_ = count > 0 && isActiveAndEnabled(); }

void GrenadeWeapon::CancelAim() { aiming_ = false; }

void GrenadeWeapon::SetAim(vec3 origin, vec3 direction) {
    aimOrigin_ = origin;
    // A zero direction can't be normalized, so the last good one is kept.
    if (glm::length(direction) > 0) aimDirection_ = glm::normalize(direction);
}

// Ids count up from 1 and are not reused, so an id of 0 matches no listener.
int GrenadeWeapon::AddBurstListener(std::function<void(GrenadeWeapon&, vec3)> listener) {
    burstListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void GrenadeWeapon::RemoveBurstListener(int id) {
    std::erase_if(burstListeners_, [id](const auto& l) { return l.first == id; });
}

void GrenadeWeapon::OnDisable() {
    // Put away mid-aim: the grenade goes back in the pocket. Ones already
    // thrown still burst, from Update when the weapon is out again; a
    // weapon left disabled drops them, as its object is no longer there.
    aiming_ = false;
}

// A refused throw returns false and leaves the count and the aim as they were. The burst time is
// fixed at the throw, not the landing: thrown at 10 s with a fuse of 2, it bursts at 12 s, even in
// mid-air.
bool GrenadeWeapon::Attack(vec3 origin, vec3 direction) {
    if (!isActiveAndEnabled() || count <= 0 || !(glm::length(direction) > 0)) return false;
    aiming_ = false;
    --count;
    flying_.push_back({origin, glm::normalize(direction) * throwSpeed, world().time().time + fuse, false});
    return true;
}

// The origin is the first point, so the default 30 steps give at most 31 points covering 3 s of
// flight. A zero direction gives the origin alone.
std::vector<vec3> GrenadeWeapon::ArcPoints(vec3 origin, vec3 direction, int points) const {
    std::vector<vec3> arc{origin};
    if (!(glm::length(direction) > 0)) return arc;
    vec3 p = origin;
    vec3 v = glm::normalize(direction) * throwSpeed;
    for (int i = 0; i < points; ++i) {
        const bool landed = Advance(p, v, kArcStep, hitMask, &owner());
        arc.push_back(p);
        if (landed) break;
    }
    return arc;
}

void GrenadeWeapon::Update() {
    if (flying_.empty()) return;
    const float dt = Time::deltaTime();
    const double now = world().time().time;
    std::vector<Flight> bursting;
    for (Flight& f : flying_) {
        if (!f.landed) f.landed = Advance(f.position, f.velocity, dt, hitMask, &owner());
        if (now >= f.burstTime) bursting.push_back(f);
    }
    // Burst runs outside code that may throw again and so grow flying_. The due flights are
    // therefore copied out and erased before any of them bursts.
    std::erase_if(flying_, [now](const Flight& f) { return now >= f.burstTime; });
    for (const Flight& f : bursting) Burst(f);
}

void GrenadeWeapon::Burst(const Flight& f) {
    // The thrower is not spared: a grenade at one's own feet hurts.
    for (GameObject* target : HitTargets::Near(f.position, radius, hitMask, nullptr)) {
        const vec3 to = target->transform().position() - f.position;
        const float d = glm::length(to);
        // Falls off linearly to zero at the radius: with damage 90 and radius 4, a target 1 m away
        // gets a share of 0.75, or 67.5 before DamageFor's changes. Distance is measured to the
        // object's position, which can lie beyond the radius, hence the clamp.
        const float share = std::clamp(1 - d / radius, 0.0f, 1.0f);
        HitReceiver::Send(*target, HitRecord{DamageFor(damage) * share, target->transform().position(),
                                             d > 1e-4f ? to / d : vec3(0, 1, 0), &owner()});
    }
    world().GetSystem<ShooterNoise>().Report(f.position, &owner());
    if (onBurst) onBurst(*this, f.position);
    // Iterating over a copy lets a listener add or remove listeners during the call.
    const auto listeners = burstListeners_;
    for (const auto& [id, listener] : listeners) listener(*this, f.position);
}

}  // namespace sr
