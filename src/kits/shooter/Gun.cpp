/*
 * Fires a hitscan gun by the game clock. Attack first settles a finished reload, then refuses
 * while one is pending or the next shot is not yet due. Otherwise it spends a round, bends the aim
 * inside the spread cone, casts the ray, sends damage to what it met, reports the noise and tells
 * the listeners. A reload is just a flag and an end time: ammo() and reloading() compare it with
 * the clock, and Attack later fills the magazine.
 */
#include "kits/shooter/Gun.h"

#include "kits/shooter/HitReceiver.h"
#include "kits/shooter/HitTargets.h"
#include "kits/shooter/ShooterNoise.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace sr {


void Gun::Reflect(TypeBuilder<Gun>& t) {
    t.base<Weapon>()
        .field("fireRate", &Gun::fireRate)
        .field("damage", &Gun::damage)
        .field("range", &Gun::range)
        .field("spread", &Gun::spread)
        .field("magazine", &Gun::magazine)
        .field("reloadTime", &Gun::reloadTime)
        .field("scopeFieldOfView", &Gun::scopeFieldOfView)
        .field("hitMask", &Gun::hitMask)
        .state("ammo", &Gun::ammo_)
        .state("reloading", &Gun::reloading_)
        .method("Reload", &Gun::Reload);
}

void Gun::Awake() {
    // With a magazine of 0, ammo() would already equal it, so Reload would return at once and the
    // gun could never fire.
    if (magazine < 1) {
        Log::Warn("Gun on '{}': magazine {} holds no shot; using 1", name(), magazine);
        magazine = 1;
    }
    // Written as a negation so that NaN is caught too; Attack divides by this rate.
    if (!(fireRate > 0)) {
        Log::Warn("Gun on '{}': fireRate {} is not positive; using 1 shot a second", name(), fireRate);
        fireRate = 1;
    }
    ammo_ = magazine;
}

bool Gun::ReloadPending() const { return reloading_ && world().time().time < reloadDoneTime_; }

// Once the reload's time is up this answers a full magazine, though ammo_ keeps the old number
// until the next Attack.
int Gun::ammo() const { return reloading_ && !ReloadPending() ? magazine : ammo_; }

bool Gun::reloading() const { return ReloadPending(); }

void Gun::Reload() {
    if (reloading_ || ammo() == magazine) return;
    reloading_ = true;
    reloadDoneTime_ = world().time().time + std::max(0.0f, reloadTime);
}

void Gun::OnDisable() {
    // Putting the gun away mid-reload loses the reload, not the bullets.
    if (ReloadPending()) reloading_ = false;
}

vec3 Gun::Spread(vec3 direction) const {
    if (!(spread > 0)) return direction;
    // A random point in the unit disc, scaled to the cone's radius one metre out.
    vec2 d = Random::insideUnitCircle() * std::tan(glm::radians(std::min(spread, 45.0f)));
    // The cross product with world up shrinks to nothing as the aim nears vertical, so the x axis
    // stands in there.
    vec3 side = std::abs(direction.y) < 0.99f ? glm::normalize(glm::cross(vec3(0, 1, 0), direction)) : vec3(1, 0, 0);
    vec3 up = glm::cross(direction, side);
    return glm::normalize(direction + side * d.x + up * d.y);
}

bool Gun::Attack(vec3 origin, vec3 direction) {
    if (!isActiveAndEnabled()) return false;
    if (reloading_ && !ReloadPending()) {
        ammo_ = magazine;
        reloading_ = false;
    }
    const double now = world().time().time;
    if (reloading_ || now < nextShotTime_) return false;
    // An empty gun gets here when OnDisable dropped its reload: this call starts it again and
    // fires nothing.
    if (ammo_ <= 0) {
        Reload();
        return false;
    }
    if (!(glm::dot(direction, direction) > 0)) return false;
    --ammo_;
    // At 8 shots a second the next one is due 0.125 s from now.
    nextShotTime_ = now + 1.0 / fireRate;

    const vec3 aim = Spread(glm::normalize(direction));
    GameObject& shooter = owner();
    const vec3 muzzle = transform().position();
    Shot shot{origin, muzzle, origin + aim * range, -aim, false, {}};
    if (RaycastHit h; HitTargets::ShotHit(origin, aim, range, hitMask, &shooter, h)) {
        shot = {origin, muzzle, h.point, h.normal, true, &h.collider->gameObject()};
        HitReceiver::Send(h.collider->gameObject(), HitRecord{DamageFor(damage), h.point, aim, &shooter});
    }
    world().GetSystem<ShooterNoise>().Report(origin, &shooter);
    // Walks a copy, so a listener may add or remove listeners while it is being called.
    for (auto listeners = shotListeners_; auto& [id, listener] : listeners) listener(*this, shot);
    if (ammo_ == 0) Reload();
    return true;
}

}  // namespace sr

namespace sr {

int Gun::AddShotListener(std::function<void(Gun&, const Shot&)> listener) {
    shotListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Gun::RemoveShotListener(int id) {
    std::erase_if(shotListeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace sr
