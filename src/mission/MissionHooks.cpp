#include "mission/MissionHooks.h"

#include "kits/analytics/AnalyticsService.h"
#include "kits/shooter/AttackButtonController.h"
#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/ShooterHooks.h"
#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/VehicleKit.h"
#include "mission/CarHealth.h"
#include "mission/CharacterKind.h"
#include "mission/GangsterManager.h"
#include "mission/MissionWeapons.h"
#include "mission/PlayerVehicle.h"
#include "mission/PoliceManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/store/Prefs.h"
#include "progress/GunOwnership.h"

#include <string>

namespace sr {

namespace {

constexpr int kStartingWeapon = 7;  // the bat every character starts with
constexpr int kLastGun = 5;         // weapons 1..5 are guns
constexpr int kMeleeWeapon = 6;

// The weapon the player starts a visit with: the bat on a side's first
// mission, else the one chosen in the gun shop.
int StartingWeapon() {
    if (!Prefs::HasKey("CurrentGunNumber")) Prefs::SetInt("CurrentGunNumber", kStartingWeapon);
    const std::string mode = Prefs::GetString("Mode");
    const std::string counter(mode == PoliceManager::kSide ? PoliceManager::kCounterKey : GangsterManager::kCounterKey);
    if (Prefs::GetInt(counter) == 0) return kStartingWeapon;
    const int chosen = Prefs::GetInt("CurrentGunNumber");
    // A choice stored before the gun was owned (or by hand) brings out the bat,
    // never a gun nobody paid for.
    return chosen <= 0 || GunOwnership::Owned(chosen) ? chosen : kStartingWeapon;
}

// Owned guns, the bat, and whatever a mission of this visit handed over.
bool Carries(PlayerInput& input, int weapon) {
    return GunOwnership::Owned(weapon) || MissionWeapons::Granted(input.gameObject(), weapon);
}

// Weapons 1 to 5 get all three buttons and the shoot picture, 0 and 6 the melee picture, 7 the
// bat; any other number leaves the controls as they were.
void SetAttackControls(AttackButtonController& controls, int weapon) {
    if (weapon >= 1 && weapon <= kLastGun) {
        controls.SetButtons(true, true, true);
        controls.SetAttackPicture("shoot");
    } else if (weapon == 0 || weapon == kMeleeWeapon) {
        controls.SetButtons(false, false, false);
        controls.SetAttackPicture("melee");
    } else if (weapon == kStartingWeapon) {
        controls.SetButtons(false, false, false);
        controls.SetAttackPicture("bat");
    }
}

// Collisions hurt vehicles only while the player drives one.
void DamageOnCollision(Vehicle& vehicle, const Collision& collision) {
    // Which vehicle was hit is not asked: while the player drives, any vehicle reporting a
    // collision can take damage.
    if (!PlayerVehicle::isDrivingVehicle) return;
    // The vector's length is the impact speed without its direction; a vehicle with no CarHealth
    // is left alone.
    if (CarHealth* damage = vehicle.GetComponent<CarHealth>()) damage->OnHitCollision(glm::length(collision.relativeVelocity));
}

}  // namespace

void MissionHooks::Install(World& world) {
    VehicleKit& vehicles = VehicleKit::Of(world);
    vehicles.entry = [](GameObject& vehicleRoot) {
        if (PlayerVehicle* controller = PlayerVehicle::Instance()) controller->GetInVehicle(&vehicleRoot);
    };
    vehicles.exit = [] {
        if (PlayerVehicle* controller = PlayerVehicle::Instance()) controller->GetOutFromVehicle(false);
    };
    vehicles.collision = DamageOnCollision;
    vehicles.trafficManagerCreated = [&world](TrafficManager&) {
        AnalyticsService::Sdk().NewDesignEvent(world.sceneManager().GetActiveScene().name);
    };

    ShooterHooks& shooter = world.GetSystem<ShooterHooks>();
    shooter.death = CharacterKind::OnDeath;
    shooter.playerBinding = []() -> GameObject* {
        PlayerVehicle* controller = PlayerVehicle::Instance();
        return controller ? controller->Player.get() : nullptr;
    };
    shooter.startingWeapon = [](PlayerInput&) { return StartingWeapon(); };
    shooter.carries = Carries;
    shooter.attackControls = SetAttackControls;
}

// Must clear each slot Install fills: a hook added there needs its line here, or the kits go on
// calling mission code after the controller is gone.
void MissionHooks::Remove(World& world) {
    VehicleKit& vehicles = VehicleKit::Of(world);
    vehicles.entry = nullptr;
    vehicles.exit = nullptr;
    vehicles.collision = nullptr;
    vehicles.trafficManagerCreated = nullptr;
    ShooterHooks& shooter = world.GetSystem<ShooterHooks>();
    shooter.death = nullptr;
    shooter.playerBinding = nullptr;
    shooter.startingWeapon = nullptr;
    shooter.attackControls = nullptr;
}

}  // namespace sr
