#pragma once

#include "platform/core/Component.h"

#include <glm/mat4x4.hpp>

#include <string_view>

namespace sr {

// Marks an object and everything under it as static ground or obstacle for
// the navmesh bake: their colliders' shapes (or, on an object without a
// solid collider, its MeshRenderer's mesh) are baked, in world space, when
// navigation is first needed. Switching the marker off leaves them out of
// later bakes. A marker with `walkable` off makes what is under it an
// obstacle only: walkers go round it but never stand on it (roofs, ledges).
// `area` is the navmesh area its walkable surfaces get (0..15), which query
// masks and area costs tell apart (roads from sidewalks). With `renderers`
// off only colliders are baked: the drawn-only parts of things that carry
// a collider of their own (a tree's crown, a roof) stay out of the bake.
// A marker on a moving body (a Rigidbody that is not kinematic: a parked
// car) bakes it where it stood when the marker came on, so the navmesh, and
// its cache key, do not follow the body as it settles or is pushed.
// The nearest marker above an object decides.
class NavigationStatic final : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "NavigationStatic";
    static void Reflect(TypeBuilder<NavigationStatic>& t);

    bool walkable = true;
    bool renderers = true;

    int area() const { return area_; }
    // Throws FieldError outside 0..NavArea::kMaxArea.
    void SetArea(int area);
    // Its object's world matrix when it was last enabled.
    const glm::mat4& enabledPose() const { return enabledPose_; }

    void OnEnable() override;

private:
    int area_ = 0;
    glm::mat4 enabledPose_{1.0f};
};

}  // namespace sr
