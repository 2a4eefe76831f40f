/*
 * A player's touch rolls one amount, adds it to the player's cash, passes the same figure to the
 * controller and destroys the pickup.
 */
#include "mission/CashPickUp.h"

#include "mission/PlayerVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "progress/PlayerCash.h"

namespace sr {

void CashPickUp::Reflect(TypeBuilder<CashPickUp>&) {}

void CashPickUp::OnTriggerEnter(Collider& other) {
    if (taken_ || !other.gameObject().CompareTag("Player")) return;
    taken_ = true;
    const int amount = Random::Range(kLeast, kMostExclusive);
    PlayerCash::Add(amount);
    // The cash is already added, so without a controller the pickup still pays.
    if (PlayerVehicle* controller = PlayerVehicle::Instance()) controller->CashPick(amount);
    world().Destroy(&gameObject());
}

}  // namespace sr
