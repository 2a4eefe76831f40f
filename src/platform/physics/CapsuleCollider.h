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

    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    vec3 center{0};

    std::unique_ptr<btCollisionShape> BuildShape(vec3 scale) const override;
    vec3 ShapeOffset(vec3 scale) const override { return center * scale; }
    Stamp ShapeStamp() const override {
        return {radius, height, float(direction), center.x, center.y, center.z};
    }
};

}  // namespace sr
