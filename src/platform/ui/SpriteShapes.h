#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiGeometry.h"

namespace sr {

class UiMesh;

// How an image's sprite is drawn, already in screen pixels.
struct SpriteStyle {
    Color color;        // fill, with opacity and tint applied
    Color borderColor;  // as set; opacity and tint are applied here
    float cornerRadius = 0;
    float borderWidth = 0;
    float opacity = 1;
    Color tint;
};

// Appends the shapes of `sprite` drawn over `screen`, cut to `clip` and to
// the clockwise `radialFill` fraction.
void AddSprite(UiMesh& mesh, Sprite sprite, const Rect& screen, const SpriteStyle& style, float radialFill,
               const Rect& clip);

}  // namespace sr
