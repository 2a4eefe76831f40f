#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"

#include <utility>

namespace sr {

enum class LightKind { Directional };

template <>
struct EnumNames<LightKind> {
    static constexpr std::pair<std::string_view, LightKind> values[] = {{"directional", LightKind::Directional}};
};

// A light source. A directional light (the sun) shines along its object's
// forward axis everywhere at once; the first enabled one lights the scene
// and casts the shadows.
class Light : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Light";
    static void Reflect(TypeBuilder<Light>& t);

    LightKind kind = LightKind::Directional;
    Color color{1, 1, 1, 1};  // sRGB
    float intensity = 1;
    bool shadows = true;      // casts shadows where the quality level has them

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sr
