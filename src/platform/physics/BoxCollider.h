#pragma once

#include "platform/physics/Collider.h"

namespace sr {

// A box of `size` metres (before the object's scale) around `center`, both
// in the object's local frame.
class BoxCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "BoxCollider";
    static void Reflect(TypeBuilder<BoxCollider>& t);

    vec3 size() const { return size_; }
    vec3 center() const { return center_; }
    void SetSize(vec3 size);
    void SetCenter(vec3 center);

    std::unique_ptr<btCollisionShape> BuildShape(vec3 scale) const override;
    vec3 ShapeOffset(vec3 scale) const override { return center_ * scale; }
    Stamp ShapeStamp() const override { return {size_.x, size_.y, size_.z, center_.x, center_.y, center_.z}; }

private:
    vec3 size_{1};
    vec3 center_{0};
};

}  // namespace sr
