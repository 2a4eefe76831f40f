#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/CollisionListener.h"

namespace sr {

class GameObject;

// A bag of the bank's cash: standing at it offers the pick button, which
// takes this bag (the controller's PickItem switches it off); taking it
// reveals the next bag of the chain.
class BankRobberCashPick : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "BankRobberCashPick";
    static void Reflect(TypeBuilder<BankRobberCashPick>& t);

    Ref<GameObject> NextPoint;  // optional: shown once this bag is taken

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;
};

}  // namespace sr
