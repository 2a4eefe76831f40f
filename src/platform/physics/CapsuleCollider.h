#pragma once

#include "platform/physics/Collider.h"

namespace sr {

// A capsule `height` metres long end to end (caps included) and `radius`
// thick, along the object's local axis `direction` (0 = x, 1 = y, 2 = z),
// around `center`. A height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "CapsuleCollider";
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    vec3 center() const { return center_; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int direction);
    void SetCenter(vec3 center);

    std::unique_ptr<btCollisionShape> BuildShape(vec3 scale) const override;
    vec3 ShapeOffset(vec3 scale) const override { return center_ * scale; }
    Stamp ShapeStamp() const override {
        return {radius_, height_, float(direction_), center_.x, center_.y, center_.z};
    }

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
    vec3 center_{0};
};

}  // namespace sr
