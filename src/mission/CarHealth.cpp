/*
 * Takes damage off a vehicle and moves it through smoke, fire and destruction. Hits arrive through
 * OnHit or OnHitCollision, which lower health and let check apply the thresholds; at zero, check
 * hands over to BlowUp, which runs once because destroyed_ stays set.
 */
#include "mission/CarHealth.h"

#include "mission/PlayerVehicle.h"
#include "mission/enemyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace sr {

void CarHealth::Reflect(TypeBuilder<CarHealth>& t) {
    t.field("health", &CarHealth::health)
        .field("Smoke", &CarHealth::Smoke)
        .field("Fire", &CarHealth::Fire)
        .field("Blast", &CarHealth::Blast)
        .field("Root", &CarHealth::Root)
        .field("ExplodeCar", &CarHealth::ExplodeCar)
        .field("isLevelFailed", &CarHealth::isLevelFailed)
        .field("isCount", &CarHealth::isCount)
        .field("msg", &CarHealth::msg)
        .method("OnHitCollision", &CarHealth::OnHitCollision)
        .method("check", &CarHealth::check);
}

void CarHealth::OnHit(const HitRecord& hit) { OnHitCollision(hit.damage); }

void CarHealth::OnHitCollision(float Damage) {
    health -= Damage;
    check();
}

void CarHealth::check() {
    // A wreck is final: hits that arrive before the vehicle is removed at the
    // end of the frame must not fail the mission or count the wave again.
    if (destroyed_ || health >= kSmokeBelow) return;
    // The stages fall through, so one heavy hit can pass them all. From 300, a hit of 120 leaves
    // 180 and smoke, 90 more leaves 90 and adds fire, and another 90 reaches 0 and blows up.
    if (Smoke) Smoke->SetActive(true);
    if (health >= kFireBelow) return;
    if (Fire) Fire->SetActive(true);
    if (health > 0) return;
    BlowUp();
}

void CarHealth::BlowUp() {
    // Set before anything else, so a call back into check from the steps below returns at once.
    destroyed_ = true;
    if (Blast) Blast->SetActive(true);
    if (Fire) Fire->SetActive(false);
    if (Smoke) Smoke->SetActive(false);
    if (GameObject* wreck = ExplodeCar.get()) {
        // The blast joins the wreck and the wreck leaves its parent before Root is destroyed;
        // still under Root, they would be removed along with it.
        if (Blast) Blast->SetParent(wreck, true);
        wreck->SetParent(nullptr, true);
        wreck->SetActive(true);
    }
    PlayerVehicle* controller = PlayerVehicle::Instance();
    if (PlayerVehicle::isDrivingVehicle && controller) controller->ActiveFailPanel(msg);
    if (isLevelFailed && controller) controller->ActiveFailPanel(msg);
    if (isCount)
        if (enemyManager* wave = enemyManager::Instance()) wave->CheckEnemyCount();
    if (Root) world().Destroy(Root.get());
}

}  // namespace sr
