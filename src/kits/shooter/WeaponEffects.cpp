/*
 * Turns shots reported by the Gun into a muzzle flash, a sound, a tracer and an impact mark. Start
 * subscribes to the gun, and its callback decides whether the hit may be marked before passing the
 * shot to OnShot, which builds tracer and mark through Streak. The world destroys streaks after
 * their lifetime, while Update switches the flash off and drops dead entries from the front of the
 * marks queue.
 */
#include "kits/shooter/WeaponEffects.h"

#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/Gun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace sr {

void WeaponEffects::Reflect(TypeBuilder<WeaponEffects>& t) {
    t.field("muzzleFlash", &WeaponEffects::muzzleFlash)
        .field("flashTime", &WeaponEffects::flashTime)
        .field("shotSound", &WeaponEffects::shotSound)
        .field("tracerTime", &WeaponEffects::tracerTime)
        .field("tracerColor", &WeaponEffects::tracerColor)
        .field("markTime", &WeaponEffects::markTime)
        .field("markColor", &WeaponEffects::markColor)
        .field("maxMarks", &WeaponEffects::maxMarks);
}

void WeaponEffects::Start() {
    if (GameObject* flash = muzzleFlash.get()) flash->SetActive(false);
    Gun* gun = GetComponent<Gun>();
    if (!gun) return;
    gun_ = gun;
    // The callback captures this, so it must not outlive the component: OnDestroy removes it with
    // the id kept here.
    listener_ = gun->AddShotListener(
        [this](Gun&, const Gun::Shot& s) {
            // Marks stay on scenery; on a character they would float off as it moves.
            const bool scenery = s.hit && s.target && !s.target->GetComponentInParent<CharacterHealth>();
            OnShot(s.muzzle, s.end, s.normal, scenery);
        });
}

void WeaponEffects::OnDestroy() {
    if (Gun* gun = gun_.get()) gun->RemoveShotListener(listener_);
}

void WeaponEffects::Update() {
    if (GameObject* flash = muzzleFlash.get(); flash && flash->activeSelf() && world().time().time >= flashUntil_)
        flash->SetActive(false);
    while (!marks_.empty() && !marks_.front()) marks_.pop_front();
}

GameObject& WeaponEffects::Streak(const char* name, vec3 from, vec3 to, float thickness, Color color, float life) {
    GameObject& o = world().CreateGameObject(name);
    o.SetActive(false);
    const vec3 along = to - from;
    o.transform().SetLocalPosition((from + to) * 0.5f);
    o.transform().SetLocalScale(vec3(thickness, thickness, std::max(glm::length(along), 0.01f)));
    // The up vector must not run parallel to the streak. One along (0, -3, 0.2) is about 3.007
    // long, and 3 exceeds 99% of that, so x serves as up. A streak of almost no length has no
    // direction and keeps its rotation.
    if (glm::length(along) > 1e-4f) o.transform().LookAt(to, std::abs(along.y) > 0.99f * glm::length(along) ? vec3(1, 0, 0) : vec3(0, 1, 0));
    auto* r = o.AddComponent<MeshRenderer>();
    r->SetMesh("box");
    r->color = color;
    r->castShadows = false;
    o.SetActive(true);
    world().Destroy(&o, life);
    return o;
}

void WeaponEffects::OnShot(vec3 muzzle, vec3 end, vec3 normal, bool mark) {
    const double now = world().time().time;
    if (GameObject* flash = muzzleFlash.get()) {
        flash->SetActive(true);
        flashUntil_ = now + flashTime;
    }
    if (auto* source = GetComponent<AudioSource>(); source && !shotSound.empty()) source->PlayOneShot(shotSound);
    if (tracerTime > 0) Streak("Tracer", muzzle, end, 0.025f, tracerColor, tracerTime);
    if (mark && markTime > 0) {
        // A thin square flat on the surface, just off it.
        marks_.emplace_back(&Streak("Impact", end + normal * 0.005f, end + normal * 0.025f, 0.14f, markColor, markTime));
        // Oldest first, since new marks join at the back. A negative maxMarks sets no limit; 0
        // removes even the mark just made.
        while (maxMarks >= 0 && int(marks_.size()) > maxMarks) {
            if (GameObject* old = marks_.front().get()) world().Destroy(old);
            marks_.pop_front();
        }
    }
}

}  // namespace sr
