#pragma once

#include "platform/core/Component.h"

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

private:
    int area_ = 0;
};

}  // namespace sr
