#pragma once

#include "platform/core/Component.h"
#include "platform/physics/CollisionListener.h"

namespace sr {

// Loose cash in the street: the player walking over it pockets 500 to 999
// and it is gone.
class CashPickUp : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "CashPickUp";
    static void Reflect(TypeBuilder<CashPickUp>& t);

    static constexpr int kLeast = 500;
    static constexpr int kMostExclusive = 1000;

    void OnTriggerEnter(Collider& other) override;

private:
    bool taken_ = false;  // its object goes at the frame's end; nothing pays twice before
};

}  // namespace sr
