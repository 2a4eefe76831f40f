#include "kits/shooter/PlayerInput.h"

#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/Inventory.h"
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
    for (ThirdPersonCamera* c : world().FindObjectsOfType<ThirdPersonCamera>())
        if (c->isActiveAndEnabled() && c->target == motor_) return c;
    return nullptr;
}

void PlayerInput::Attack(Weapon& w) {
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
    w.Attack(origin, direction);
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
    if (!w || (motor_ && motor_->dead())) return;
    if (controls.Pressed(TouchAction::Reload)) w->Reload();
    if (controls.Held(TouchAction::Fire)) Attack(*w);
}

}  // namespace sr
