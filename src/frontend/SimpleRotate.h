#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"

#include <string_view>
#include <utility>

namespace sr {

enum class RotationAxis { Xaxis, Yaxis, Zaxis };

template <>
struct EnumNames<RotationAxis> {
    static constexpr std::pair<std::string_view, RotationAxis> values[] = {
        {"Xaxis", RotationAxis::Xaxis}, {"Yaxis", RotationAxis::Yaxis}, {"Zaxis", RotationAxis::Zaxis}};
};

// Spins a decoration about one of its own axes at `speed` degrees per
// second of game time, a physics step at a time.
class SimpleRotate : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "SimpleRotate";
    static void Reflect(TypeBuilder<SimpleRotate>& t);

    RotationAxis selectedAxis = RotationAxis::Xaxis;
    float speed = 1;  // degrees per second
    vec3 axis{0, 0, 0};  // worked out at start, in the object's own space

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace sr
