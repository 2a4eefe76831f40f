#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/geometry/Frustum.h"
#include "platform/geometry/Ray.h"

#include <glm/mat4x4.hpp>

namespace sr {

class RenderScene;

// A view into the world from its object's position, looking along the
// object's forward axis (+z) with +y up. Everything here works headless: the
// screen size comes from Screen.
//
// Screen points are pixels with the origin at the bottom-left corner, as
// Input gives them.
class Camera : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Camera";
    static void Reflect(TypeBuilder<Camera>& t);

    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000;   // metres
    float aspect = 0;            // width / height; 0: the screen's

    // The enabled camera on an object tagged "MainCamera", else the first
    // enabled camera, in the current world; nullptr when there is none.
    static Camera* main();
    static Camera* FindMain(const RenderScene& scene);

    float ActualAspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // World to the camera's own frame (+z ahead, +x right, +y up); the
    // object's scale is ignored.
    glm::mat4 worldToCameraMatrix() const;
    // The camera's frame to OpenGL's clip space. This is the one place where
    // the engine's left-handed frame meets OpenGL's right-handed one: depth
    // grows along +z here, where OpenGL's eye looks down -z.
    glm::mat4 projectionMatrix() const;
    glm::mat4 clipFromWorld() const { return projectionMatrix() * worldToCameraMatrix(); }

    FrustumPlanes CalculateFrustumPlanes() const;
    static bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
        return Frustum::TestPlanesAABB(planes, bounds);
    }

    // The ray from the near plane through a screen point, in world space.
    Ray ScreenPointToRay(vec2 pixels) const;
    // x, y in pixels; z the distance in metres in front of the camera
    // (negative behind it).
    vec3 WorldToScreenPoint(vec3 world) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sr
