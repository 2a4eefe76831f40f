#pragma once

#include "platform/physics/Collider.h"

namespace sr {

// A sphere of `radius` metres around `center`; the largest axis of the
// object's scale scales the radius.
class SphereCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "SphereCollider";
    static void Reflect(TypeBuilder<SphereCollider>& t);

    float radius() const { return radius_; }
    vec3 center() const { return center_; }
    void SetRadius(float radius);
    void SetCenter(vec3 center);

    std::unique_ptr<btCollisionShape> BuildShape(vec3 scale) const override;
    vec3 ShapeOffset(vec3 scale) const override { return center_ * scale; }
    Stamp ShapeStamp() const override { return {radius_, center_.x, center_.y, center_.z}; }

private:
    float radius_ = 0.5f;
    vec3 center_{0};
};

}  // namespace sr
