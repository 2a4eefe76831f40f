#pragma once

#include "platform/physics/Collider.h"

namespace sr {

// A sphere of `radius` metres around `center`; the largest axis of the
// object's scale scales the radius.
class SphereCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "SphereCollider";
    static void Reflect(TypeBuilder<SphereCollider>& t);

    float radius = 0.5f;
    vec3 center{0};

    std::unique_ptr<btCollisionShape> BuildShape(vec3 scale) const override;
    vec3 ShapeOffset(vec3 scale) const override { return center * scale; }
    Stamp ShapeStamp() const override { return {radius, center.x, center.y, center.z}; }
};

}  // namespace sr
