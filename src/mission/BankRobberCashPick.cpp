#include "mission/BankRobberCashPick.h"

#include "mission/PlayerVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace sr {

void BankRobberCashPick::Reflect(TypeBuilder<BankRobberCashPick>& t) {
    t.field("NextPoint", &BankRobberCashPick::NextPoint);
}

void BankRobberCashPick::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PlayerVehicle* controller = PlayerVehicle::Instance();
    if (!controller) return;
    controller->CashObj = &gameObject();
    if (controller->PickButton) controller->PickButton->SetActive(true);
}

void BankRobberCashPick::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PlayerVehicle* controller = PlayerVehicle::Instance();
    if (controller && controller->PickButton) controller->PickButton->SetActive(false);
}

void BankRobberCashPick::OnDisable() {
    // Only the bag's own object going off counts; its mission going off, or
    // the scene being unloaded, leaves the bag where it is and reveals nothing.
    if (gameObject().activeSelf()) return;
    if (NextPoint) NextPoint->SetActive(true);
}

}  // namespace sr
