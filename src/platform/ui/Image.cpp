/*
 * Turns an image's settings into one AddSprite call. The layout gives the pixel rectangle, the
 * fill amount becomes either a smaller clip rectangle or a radial fraction, and lengths in
 * reference units are scaled to pixels. The full rectangle is passed whatever the fill, so a
 * partial fill cuts the shape and does not squeeze it.
 */
#include "platform/ui/Image.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace sr {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("cornerRadius", &Image::cornerRadius)
        .field("borderWidth", &Image::borderWidth)
        .field("borderColor", &Image::borderColor)
        .field("fillMethod", &Image::fillMethod)
        .property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

void Picture::Reflect(TypeBuilder<Picture>& t) {
    t.field("sprite", &Picture::sprite).field("color", &Picture::color);
}

void Image::SetPicture(const Picture& picture) {
    sprite = picture.sprite;
    color = picture.color;
}

// A NaN or infinite amount counts as 0, for example 0/0 from a progress range of no length.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0; }

void Image::AddTo(UiMesh& mesh, const UiLayout& layout) const {
    Rect screen = layout.ScreenRect();
    vec2 size = screen.size();
    if (size.x <= 0 || size.y <= 0) return;
    Rect clip = screen;
    float radial = 1;
    switch (fillMethod) {
        case FillMethod::None: break;
        // A bar 200 pixels wide that starts at x = 100 with a fillAmount of 0.25 is cut at x =
        // 150.
        case FillMethod::Horizontal: clip.max.x = screen.min.x + size.x * fillAmount_; break;
        case FillMethod::Vertical: clip.max.y = screen.min.y + size.y * fillAmount_; break;
        case FillMethod::Radial: radial = fillAmount_; break;
    }
    if (radial <= 0 || clip.max.x <= clip.min.x || clip.max.y <= clip.min.y) return;
    // Units to pixels: the horizontal scale, so a panel squashed by a height
    // tween keeps its corners (they are clamped to the box in the shader).
    float unit = std::abs(layout.toScreen.scale.x);
    SpriteStyle style{DrawColor(), borderColor, cornerRadius * unit, borderWidth * unit, opacity(), tint()};
    AddSprite(mesh, sprite, screen, style, radial, clip);
}

}  // namespace sr
