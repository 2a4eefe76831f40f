/*
 * Places a chase camera behind a vehicle once per frame. LateUpdate turns a stored heading toward
 * the car's, derives the camera position from that heading, and aims at a point above the car's
 * origin. The heading is kept apart from the camera's own transform, so the swing and the approach
 * ease at separate rates. SetTarget and OnEnable clear snapped_, which makes the next frame with a
 * live target jump instead of ease.
 */
#include "kits/vehicle/VehicleCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>

namespace sr {

namespace {

float HeadingOf(vec3 forward) { return std::atan2(forward.x, forward.z); }

// The shortest signed turn from a to b, radians.
float TurnBetween(float a, float b) {
    // From 3.0 to -3.0 the plain difference is -6; here fmod gives about -2.86, the next line
    // lifts it to 3.43, and taking off pi leaves a turn of 0.28 through the back.
    float d = std::fmod(b - a + glm::pi<float>(), glm::two_pi<float>());
    // fmod keeps the sign of its dividend, so negative results are moved into 0 to two pi first.
    if (d < 0) d += glm::two_pi<float>();
    return d - glm::pi<float>();
}

}  // namespace

void VehicleCamera::Reflect(TypeBuilder<VehicleCamera>& t) {
    t.field("target", &VehicleCamera::target)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("lookHeight", &VehicleCamera::lookHeight)
        .field("followSpeed", &VehicleCamera::followSpeed)
        .field("turnSpeed", &VehicleCamera::turnSpeed)
        .field("replaces", &VehicleCamera::replaces);
}

void VehicleCamera::SetTarget(GameObject* vehicle) {
    target = vehicle;
    snapped_ = false;
}

GameObject* VehicleCamera::Target() const { return target.get(); }

void VehicleCamera::OnEnable() {
    snapped_ = false;
    for (const Ref<Behaviour>& other : replaces)
        if (other) other->SetEnabled(false);
}

void VehicleCamera::OnDisable() {
    for (const Ref<Behaviour>& other : replaces)
        if (other) other->SetEnabled(true);
}

// Dereferences target unchecked, so LateUpdate calls it only after its null test.
void VehicleCamera::Snap() {
    heading_ = HeadingOf(target->transform().forward());
    snapped_ = true;
}

void VehicleCamera::LateUpdate() {
    GameObject* car = target.get();
    if (!car) return;
    bool jump = !snapped_;
    if (jump) Snap();
    float dt = Time::deltaTime();
    vec3 carForward = car->transform().forward();
    // A car pointing almost straight up or down has no usable heading, so the last one is kept.
    if (std::abs(carForward.x) + std::abs(carForward.z) > 1e-3f)
        heading_ += TurnBetween(heading_, HeadingOf(carForward)) * std::min(1.0f, turnSpeed * dt);
    vec3 behind(std::sin(heading_), 0, std::cos(heading_));
    vec3 carPosition = car->transform().position();
    // With heading 0 and the default distances, a car at the origin puts the camera at (0, 2.8,
    // -7).
    vec3 wanted = carPosition - behind * distance + vec3(0, height, 0);
    Transform& self = transform();
    vec3 from = self.position();
    float ease = std::min(1.0f, followSpeed * dt);
    self.SetPosition(jump ? wanted : glm::mix(from, wanted, ease));
    self.LookAt(carPosition + vec3(0, lookHeight, 0));
}

}  // namespace sr
