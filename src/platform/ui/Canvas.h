#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiGeometry.h"

#include <string_view>

namespace sr {

// The root of an interface: every object below it with a RectTransform is
// laid out in the canvas's reference units and drawn over the 3D view.
//
// Scaling: the canvas is `referenceResolution` units big when the screen has
// that many pixels; on other screens one unit is `scaleFactor` pixels, with
// scaleFactor = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight).
// The default match is 1 (height): the game is landscape, so a layout made
// for 1920x1080 keeps its vertical proportions on every screen and wider
// screens get more room at the sides, where the anchors put it.
//
// Canvases draw in `sortingOrder`, ties in the order they were enabled; a
// canvas below another canvas is laid out as part of the outer one.
class Canvas : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Canvas";
    static void Reflect(TypeBuilder<Canvas>& t);

    vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 1;  // 0 width, 1 height, between: a blend in log space
    int sortingOrder = 0;

    // Pixels per reference unit on a screen of `screenPixels`.
    float ScaleFactor(vec2 screenPixels) const;
    // The canvas's own layout on that screen: the whole screen, in units.
    UiLayout RootLayout(vec2 screenPixels) const;
    // The same on the current screen.
    UiLayout RootLayout() const;
    bool IsRootCanvas() const;
    // A screen point (pixels, bottom-left origin) in the canvas's units: the
    // anchoredPosition that puts a child anchored at (0, 0) there, as
    // on-screen markers that follow a 3D target need.
    vec2 ScreenToCanvas(vec2 screenPixels) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    mutable float scaleFactor_ = 1;  // on the last screen laid out, for snapshots
};

}  // namespace sr
