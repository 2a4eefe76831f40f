#include "kits/shooter/PlayerInput.h"

#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/GrenadeWeapon.h"
#include "kits/shooter/Inventory.h"
#include "kits/shooter/MeleeWeapon.h"
#include "kits/shooter/ShooterHooks.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "kits/shooter/Weapon.h"
#include "kits/touch/TouchControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace sr {

void PlayerInput::Reflect(TypeBuilder<PlayerInput>& t) {
    t.field("startWeapon", &PlayerInput::startWeapon)
        .field("weapon", &PlayerInput::weapon)
        .method("EquipWeapon", &PlayerInput::EquipWeapon);
}

Inventory* PlayerInput::inventory() const { return GetComponent<Inventory>(); }

int PlayerInput::currentWeapon() const {
    const Inventory* inv = inventory();
    return inv ? inv->current() : 0;
}

Weapon* PlayerInput::held() const {
    const Inventory* inv = inventory();
    return inv ? inv->equipped() : weapon.get();
}

void PlayerInput::Awake() {
    motor_ = GetComponent<CharacterMotor>();
    if (Inventory* inv = inventory(); inv && !weapon) weapon = inv->equipped();
}

void PlayerInput::Start() {
    // A grenade held ready from before (a respawn, a reused character) is
    // put back before the starting weapon comes out.
    if (const Inventory* inv = inventory())
        for (const Ref<Weapon>& w : inv->weapons)
            if (auto* g = dynamic_cast<GrenadeWeapon*>(w.get())) g->CancelAim();
    if (auto* g = dynamic_cast<GrenadeWeapon*>(weapon.get())) g->CancelAim();
    auto& hook = world().GetSystem<ShooterHooks>().startingWeapon;
    EquipWeapon(hook ? hook(*this) : startWeapon);
}

void PlayerInput::EquipWeapon(int number) {
    if (Inventory* inv = inventory()) {
        inv->Equip(number);
        weapon = inv->equipped();
        return;
    }
    if (number >= 1) return;
    if (Weapon* w = weapon.get()) {
        if (&w->gameObject() == &gameObject()) w->SetEnabled(false);
        else w->gameObject().SetActive(false);
    }
    weapon.reset();
}

}  // namespace sr

namespace sr {

ThirdPersonCamera* PlayerInput::FindCamera() const {
    if (ThirdPersonCamera* c = camera_.get(); c && c->isActiveAndEnabled() && c->target == motor_) return c;
    camera_ = nullptr;
    for (ThirdPersonCamera* c : world().FindObjectsOfType<ThirdPersonCamera>())
        if (c->isActiveAndEnabled() && c->target == motor_) {
            camera_ = c;
            return c;
        }
    return nullptr;
}

vec3 PlayerInput::AimDirection(const Weapon& w) const {
    ThirdPersonCamera* camera = FindCamera();
    const vec3 origin = w.transform().position();
    const vec3 facing = transform().forward();
    vec3 direction = facing;
    if (camera) {
        const vec3 toward = camera->AimPoint(500) - origin;
        // Aim at what the crosshair covers, unless that lies behind the
        // character (a wall between the camera and the character's back).
        if (glm::dot(toward, facing) > 0.1f * glm::length(toward)) direction = glm::normalize(toward);
    }
    return direction;
}

void PlayerInput::Attack(Weapon& w, const TouchControls& controls) {
    auto* grenade = dynamic_cast<GrenadeWeapon*>(&w);
    if (!grenade) {
        if (controls.Held(TouchAction::Fire)) w.Attack(w.transform().position(), AimDirection(w));
        return;
    }
    // Press to show the arc, let go to throw; Reload puts the grenade back.
    if (controls.Pressed(TouchAction::Fire)) grenade->BeginAim();
    if (!grenade->aiming()) return;
    grenade->SetAim(w.transform().position(), ThrowDirection(w));
    if (controls.Pressed(TouchAction::Reload)) grenade->CancelAim();
    else if (!controls.Held(TouchAction::Fire)) grenade->Attack(w.transform().position(), ThrowDirection(w));
}

vec3 PlayerInput::ThrowDirection(const Weapon& w) const {
    // A lob: the aim raised by 30 degrees.
    const vec3 aim = AimDirection(w);
    return glm::normalize(aim + vec3(0, 0.58f, 0) * glm::length(vec3(aim.x, 0, aim.z)));
}

void PlayerInput::Update() {
    TouchControls& controls = world().GetSystem<TouchControls>();
    if (const int n = controls.WeaponPressed()) EquipWeapon(n);
    if (controls.Pressed(TouchAction::SwitchWeapon))
        if (const Inventory* inv = inventory(); inv && inv->count() > 0) EquipWeapon(inv->current() % inv->count() + 1);

    Weapon* w = held();
    ThirdPersonCamera* camera = FindCamera();
    if (!w || w->zoomFieldOfView() <= 0) zoomed_ = false;
    else if (controls.Pressed(TouchAction::Zoom)) zoomed_ = !zoomed_;
    if (camera) {
        camera->Look(controls.Look());
        camera->SetZoom(zoomed_, w ? w->zoomFieldOfView() : 0);
    }
    if (motor_ && !motor_->dead()) {
        const vec2 stick = controls.Move();
        const vec3 forward = camera ? camera->flatForward() : transform().forward();
        const vec3 right(forward.z, 0, -forward.x);
        motor_->SetMove(right * stick.x + forward * stick.y, controls.Held(TouchAction::Run));
        const bool aiming = controls.Held(TouchAction::Aim) || controls.Held(TouchAction::Fire) || zoomed_;
        motor_->SetAim(aiming, forward);
        if (controls.Pressed(TouchAction::Jump)) motor_->Jump();
    }
    if (motor_ && motor_->dead()) return;
    if (controls.Pressed(TouchAction::Melee))
        if (auto* fists = GetComponent<MeleeWeapon>()) fists->Attack(transform().position() + vec3(0, 1, 0), transform().forward());
    if (!w) return;
    if (controls.Pressed(TouchAction::Reload)) w->Reload();
    Attack(*w, controls);
}

}  // namespace sr
