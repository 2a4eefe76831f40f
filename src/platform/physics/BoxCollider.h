#pragma once

#include "platform/physics/Collider.h"

namespace sr {

// A box of `size` metres (before the object's scale) around `center`, both
// in the object's local frame.
class BoxCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "BoxCollider";
    static void Reflect(TypeBuilder<BoxCollider>& t);

    vec3 size{1};
    vec3 center{0};

    std::unique_ptr<btCollisionShape> BuildShape(vec3 scale) const override;
    vec3 ShapeOffset(vec3 scale) const override { return center * scale; }
    Stamp ShapeStamp() const override { return {size.x, size.y, size.z, center.x, center.y, center.z}; }
};

}  // namespace sr
