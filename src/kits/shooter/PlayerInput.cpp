/*
 * Turns one frame of controls into walking, looking and attacking. Awake looks up the motor and
 * Start equips the first weapon; from then on Update settles the weapon in hand, then the zoom and
 * camera, then the motor, and attacks last, so each step works with what the earlier ones set.
 * With an inventory, that decides what is held, and `weapon` is just kept in step by EquipWeapon;
 * without one, `weapon` itself is the answer.
 */
#include "kits/shooter/PlayerInput.h"

#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/GrenadeWeapon.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/HitTargets.h"
#include "kits/shooter/Inventory.h"
#include "kits/shooter/MeleeWeapon.h"
#include "kits/shooter/ShooterHooks.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "kits/shooter/Weapon.h"
#include "kits/touch/TouchControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

#include <algorithm>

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
    // Covers a grenade held by a character without an inventory, which the loop above does not
    // reach.
    if (auto* g = dynamic_cast<GrenadeWeapon*>(weapon.get())) g->CancelAim();
    auto& hook = world().GetSystem<ShooterHooks>().startingWeapon;
    EquipWeapon(hook ? hook(*this) : startWeapon);
}

bool PlayerInput::Carries(int number) {
    auto& hook = world().GetSystem<ShooterHooks>().carries;
    return !hook || hook(*this, number);
}

void PlayerInput::SwitchWeapon() {
    const Inventory* inv = inventory();
    if (!inv || inv->count() == 0) return;
    for (int step = 1; step <= inv->count(); ++step) {
        // Weapon numbers start at 1, hence the shift around the remainder: with 3 weapons and
        // number 2 in hand the steps try 3, 1, then 2 itself. From empty hands, 0, the first try
        // is 1.
        const int next = (inv->current() + step - 1) % inv->count() + 1;
        if (Carries(next)) {
            EquipWeapon(next);
            return;
        }
    }
}

void PlayerInput::EquipWeapon(int number) {
    if (Inventory* inv = inventory()) {
        inv->Equip(number);
        weapon = inv->equipped();
        return;
    }
    if (number >= 1) return;
    if (Weapon* w = weapon.get()) {
        // A weapon on the character's own object is only disabled, as deactivating that object
        // would switch off the whole character.
        if (&w->gameObject() == &gameObject()) w->SetEnabled(false);
        else w->gameObject().SetActive(false);
    }
    weapon.reset();
}

}  // namespace sr

namespace sr {

ThirdPersonCamera* PlayerInput::FindCamera() const {
    // The remembered camera is checked on each call, since it may have been destroyed, disabled or
    // given another target since.
    if (ThirdPersonCamera* c = camera_.get(); c && c->isActiveAndEnabled() && c->target == motor_) return c;
    camera_ = nullptr;
    for (ThirdPersonCamera* c : world().FindObjectsOfType<ThirdPersonCamera>())
        if (c->isActiveAndEnabled() && c->target == motor_) {
            camera_ = c;
            return c;
        }
    return nullptr;
}

Ray PlayerInput::CrosshairLine(const Weapon& w) const {
    ThirdPersonCamera* camera = FindCamera();
    if (!camera) return {w.transform().position(), transform().forward()};
    const vec3 eye = camera->transform().position();
    const vec3 ahead = camera->transform().forward();
    const vec3 pivot = transform().position() + vec3(0, camera->height, 0);
    // Slides the start along the view to the point level with the pivot: with the pivot 4 m ahead
    // of the eye, the line starts 4 m in. The max keeps it from starting behind the eye when the
    // pivot lies there.
    return {eye + ahead * std::max(0.0f, glm::dot(pivot - eye, ahead)), ahead};
}

void PlayerInput::Attack(Weapon& w, const TouchControls& controls) {
    auto* grenade = dynamic_cast<GrenadeWeapon*>(&w);
    if (!grenade) {
        // Asks on every frame the button is down; a gun or melee weapon limits its own rate by
        // refusing calls that come too early.
        if (!controls.Held(TouchAction::Fire)) return;
        // A bullet flies along the crosshair's own line, so it meets what the
        // crosshair covers whichever way the character faces and wherever
        // its arm is in the walk; from the gun it would cross what lies
        // between the gun and that line. A blow lands round the weapon.
        const Ray line = CrosshairLine(w);
        if (dynamic_cast<Gun*>(&w)) w.Attack(line.origin, line.direction);
        else w.Attack(w.transform().position(), line.direction);
        return;
    }
    // Press to show the arc, let go to throw; Reload puts the grenade back.
    if (controls.Pressed(TouchAction::Fire)) grenade->BeginAim();
    if (!grenade->aiming()) return;
    grenade->SetAim(w.transform().position(), ThrowDirection(w));
    // Reload is tested first, so pressing it in the frame Fire is let go puts the grenade back and
    // throws nothing.
    if (controls.Pressed(TouchAction::Reload)) grenade->CancelAim();
    else if (!controls.Held(TouchAction::Fire)) grenade->Attack(w.transform().position(), ThrowDirection(w));
}

vec3 PlayerInput::ThrowDirection(const Weapon& w) const {
    // From the hand toward what the crosshair covers; along the crosshair's
    // line when that lies level with the hand or behind it.
    const Ray line = CrosshairLine(w);
    RaycastHit hit;
    // The character's own colliders are left out; when nothing is met, the point 500 m along the
    // line serves as target.
    const vec3 target = HitTargets::FirstHit(line.origin, line.direction, kAimReach, Physics::kAllLayers, &gameObject(), hit)
                            ? hit.point
                            : line.GetPoint(kAimReach);
    vec3 aim = target - w.transform().position();
    // A target 3 cm ahead of the hand falls short of the 5 cm lead, so the view's direction is
    // used. The test also keeps a zero vector out of normalize.
    aim = glm::dot(aim, line.direction) > kMinLead ? glm::normalize(aim) : line.direction;
    // A lob: the aim raised by 30 degrees.
    return glm::normalize(aim + vec3(0, 0.58f, 0) * glm::length(vec3(aim.x, 0, aim.z)));
}

void PlayerInput::Update() {
    TouchControls& controls = world().GetSystem<TouchControls>();
    // Switching comes before held() is read, so the rest of the frame, the attack included, uses
    // the new weapon. A result of 0 means no weapon button was pressed.
    if (const int n = controls.WeaponPressed(); n && Carries(n)) EquipWeapon(n);
    if (controls.Pressed(TouchAction::SwitchWeapon)) SwitchWeapon();

    Weapon* w = held();
    ThirdPersonCamera* camera = FindCamera();
    // Changing to a weapon without a scope, or to empty hands, ends the zoom; otherwise it would
    // return with the next scoped weapon.
    if (!w || w->zoomFieldOfView() <= 0) zoomed_ = false;
    else if (controls.Pressed(TouchAction::Zoom)) zoomed_ = !zoomed_;
    if (camera) {
        camera->Look(controls.Look());
        camera->SetZoom(zoomed_, w ? w->zoomFieldOfView() : 0);
    }
    if (motor_ && !motor_->dead()) {
        const vec2 stick = controls.Move();
        const vec3 forward = camera ? camera->flatForward() : transform().forward();
        // Forward turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0).
        const vec3 right(forward.z, 0, -forward.x);
        motor_->SetMove(right * stick.x + forward * stick.y, controls.Held(TouchAction::Run));
        const bool aiming = controls.Held(TouchAction::Aim) || controls.Held(TouchAction::Fire) || zoomed_;
        motor_->SetAim(aiming, forward);
        if (controls.Pressed(TouchAction::Jump)) motor_->Jump();
    }
    // A dead character can still look around and change weapons, but not strike or fire. A
    // character without a motor goes on to attack.
    if (motor_ && motor_->dead()) return;
    // Works whatever is in hand, striking from 1 m above the character's position along its own
    // facing, not the camera's.
    if (controls.Pressed(TouchAction::Melee))
        if (auto* fists = GetComponent<MeleeWeapon>()) fists->Attack(transform().position() + vec3(0, 1, 0), transform().forward());
    if (!w) return;
    if (controls.Pressed(TouchAction::Reload)) w->Reload();
    Attack(*w, controls);
}

}  // namespace sr
