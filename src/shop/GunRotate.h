#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/PointerListener.h"

#include <string_view>

namespace sr {

// A gun model on show in the shop: it spins slowly on its own, turns about
// the vertical while the player drags across it, and when let go goes back
// to its place but keeps the turn the drag gave it. With `gunrotation` set
// it eases back to its first orientation whenever nobody holds it.
class GunRotate : public Behaviour, public PointerListener {
public:
    static constexpr std::string_view kTypeName = "GunRotate";
    static void Reflect(TypeBuilder<GunRotate>& t);

    int speed = 15;           // idle spin, degrees per second
    float rotatespeed = 2;    // degrees per unit of "Mouse X"
    bool check = false;       // being dragged
    bool check2 = false;      // idle spin stopped
    bool gunrotation = false;
    vec3 pos{0, 0, 0};
    quat rot{1, 0, 0, 0};

    void rotationStop();
    void rotationStart();

    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    void Start() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace sr
