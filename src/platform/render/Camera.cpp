/*
 * Turns a camera's pose and lens fields into view and projection matrices, and uses them to go
 * between world space and screen pixels. Both matrices are built afresh on each call, so a moved
 * object, a changed field or a resized screen takes effect at once. Frustum planes, picking rays
 * and screen points all rest on these two. Enabling a camera adds it to its world's RenderScene,
 * and the search for the main camera looks through that scene's list.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/RenderScene.h"
#include "platform/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sr {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView, NumberRange::Inside(0, 180))
        .field("nearClipPlane", &Camera::nearClipPlane, NumberRange::Above(0))
        .field("farClipPlane", &Camera::farClipPlane, NumberRange::Above(0))
        .field("aspect", &Camera::aspect);
}

Camera* Camera::main() {
    World* world = World::Current();
    RenderScene* scene = world ? world->FindSystem<RenderScene>() : nullptr;
    return scene ? FindMain(*scene) : nullptr;
}

Camera* Camera::FindMain(const RenderScene& scene) {
    // The tag beats the order: the first camera in the list is the answer only when none of them
    // carries the tag.
    for (Camera* c : scene.cameras())
        if (c->CompareTag("MainCamera")) return c;
    return scene.cameras().empty() ? nullptr : scene.cameras().front();
}

float Camera::ActualAspect() const {
    return aspect > 0 ? aspect : static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

glm::mat4 Camera::worldToCameraMatrix() const {
    // Only translation and rotation go into the pose, so the inverse keeps distances in metres.
    glm::mat4 pose = glm::translate(glm::mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), ActualAspect(), nearClipPlane, farClipPlane);
}

FrustumPlanes Camera::CalculateFrustumPlanes() const { return Frustum::PlanesFromMatrix(clipFromWorld()); }

Ray Camera::ScreenPointToRay(vec2 pixels) const {
    // Maps pixels to -1..1: on an 800 by 600 screen (400, 150) becomes (0, -0.5).
    vec2 ndc = pixels / vec2(pixelWidth(), pixelHeight()) * 2.0f - 1.0f;
    glm::mat4 worldFromClip = glm::inverse(clipFromWorld());
    // Depth -1 is the near plane and 1 the far plane, matching the NO (negative one to one)
    // projection above.
    vec4 nearPoint = worldFromClip * vec4(ndc, -1, 1);
    vec4 farPoint = worldFromClip * vec4(ndc, 1, 1);
    vec3 a = vec3(nearPoint) / nearPoint.w, b = vec3(farPoint) / farPoint.w;
    return Ray{a, glm::normalize(b - a)};
}

vec3 Camera::WorldToScreenPoint(vec3 world) const {
    vec4 view = worldToCameraMatrix() * vec4(world, 1);
    vec4 clip = projectionMatrix() * view;
    // Behind the camera w is negative; dividing by |w| keeps x and y on the
    // side they are on, as callers placing markers at the edge expect.
    float w = std::abs(clip.w) > 1e-6f ? std::abs(clip.w) : 1e-6f;
    vec2 ndc = vec2(clip) / w;
    return vec3((ndc * 0.5f + 0.5f) * vec2(pixelWidth(), pixelHeight()), view.z);
}

void Camera::OnEnable() { world().GetSystem<RenderScene>().Add(this); }
void Camera::OnDisable() { world().GetSystem<RenderScene>().Remove(this); }

}  // namespace sr
