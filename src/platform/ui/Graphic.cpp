/*
 * Combines a graphic's own colour with the tint and opacity kept beside it, so fades and press
 * looks leave the colour set in data untouched.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace sr {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color)
        .property("opacity", &Graphic::opacity, &Graphic::SetOpacity)
        .field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::SetOpacity(float opacity) { opacity_ = std::clamp(opacity, 0.0f, 1.0f); }

Color Graphic::DrawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * opacity_};
}

}  // namespace sr
