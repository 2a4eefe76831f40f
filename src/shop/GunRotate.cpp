/*
 * Turns a model by drag or by idle spin, with two flags deciding which applies: check is set while
 * dragging, check2 while the spin is stopped through rotationStop. Start records the resting
 * position and rotation that the other methods go back to.
 */
#include "shop/GunRotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

namespace sr {

void GunRotate::Reflect(TypeBuilder<GunRotate>& t) {
    t.field("speed", &GunRotate::speed)
        .field("rotatespeed", &GunRotate::rotatespeed)
        .field("gunrotation", &GunRotate::gunrotation)
        .state("check", &GunRotate::check)
        .state("check2", &GunRotate::check2)
        .state("pos", &GunRotate::pos)
        .state("rot", &GunRotate::rot)
        .method("rotationStop", &GunRotate::rotationStop)
        .method("rotationStart", &GunRotate::rotationStart);
}

void GunRotate::Start() {
    pos = transform().localPosition();
    rot = transform().localRotation();
    check = false;
}

void GunRotate::OnDrag(const PointerEvent&) {
    check = true;
    const float degrees = -Input::GetAxis("Mouse X") * rotatespeed;
    Transform& t = transform();
    // Multiplying on the left turns about the world's vertical axis, however the model is tilted;
    // Update multiplies on the right to spin about the model's own z axis.
    t.SetRotation(glm::angleAxis(glm::radians(degrees), vec3(0, 1, 0)) * t.rotation());
}

void GunRotate::OnPointerUp(const PointerEvent&) {
    check = false;
    transform().SetLocalPosition(pos);
}

void GunRotate::rotationStop() {
    check2 = true;
    // The spin later resumes from this recorded rotation, not from where it stopped.
    transform().SetLocalRotation(rot);
}

void GunRotate::rotationStart() { check2 = false; }

void GunRotate::OnDisable() { transform().SetLocalRotation(rot); }

void GunRotate::Update() {
    Transform& t = transform();
    const float dt = Time::deltaTime();
    // Scaled by the frame time: at speed 15 a frame of 0.02 s adds 0.3 degrees.
    if (!check && !check2)
        t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(speed * dt), vec3(0, 0, 1)));
    // Covers a share of the remaining angle each frame, 4% at 0.02 s, so the return slows down as
    // it gets close.
    if (gunrotation && !check) t.SetLocalRotation(glm::slerp(t.localRotation(), rot, 2 * dt));
}

}  // namespace sr
