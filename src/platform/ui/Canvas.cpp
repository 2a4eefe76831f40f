/*
 * Converts between screen pixels and canvas units: ScaleFactor gives the ratio, and the root
 * layout and ScreenToCanvas both divide by it. Enabling and disabling add the canvas to the
 * UiSystem and remove it, and that system also supplies the current screen size.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace sr {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder)
        .state("scaleFactor", &Canvas::scaleFactor_);
}

float Canvas::ScaleFactor(vec2 screen) const {
    // A zero or negative size has no usable logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // On 2560x1080 with a 1920x1080 reference, match 0 gives 1.333, match 1 gives 1 and match 0.5
    // gives about 1.155.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

UiLayout Canvas::RootLayout(vec2 screen) const {
    float s = ScaleFactor(screen);
    scaleFactor_ = s;
    return {{{0, 0}, screen / s}, {{s, s}, {0, 0}}, {}};
}

UiLayout Canvas::RootLayout() const { return RootLayout(world().GetSystem<UiSystem>().screenSize()); }

vec2 Canvas::ScreenToCanvas(vec2 screenPixels) const {
    return screenPixels / ScaleFactor(world().GetSystem<UiSystem>().screenSize());
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() { world().GetSystem<UiSystem>().AddCanvas(*this); }
void Canvas::OnDisable() { world().GetSystem<UiSystem>().RemoveCanvas(*this); }

}  // namespace sr
