#pragma once

#include "platform/core/Math.h"
#include "platform/ui/UiGeometry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace sr {

class UiMesh;
class UiSystem;
class World;

// The developer overlay, switched with F3: frame time, what drawing cost
// (the 3D view's draw calls and triangles, the interface's added), how many
// objects the loaded scenes hold and how many components are live. It
// draws over everything else, its top-left corner `topLeft` units (1/1080 of
// the screen's height) in from the screen's; a scene whose HUD fills that
// corner moves it with a DevOverlayPlace.
class DevOverlay {
public:
    explicit DevOverlay(World& world) : world_(world) {}

    static constexpr vec2 kDefaultTopLeft{16, 16};

    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    vec2 topLeft() const { return topLeft_; }
    void SetTopLeft(vec2 units) { topLeft_ = units; }

    // The overlay's lines now, given what the interface cost last frame.
    std::vector<std::string> Lines(int interfaceDrawCalls, std::size_t interfaceTriangles);
    // Where the panel of `lineCount` lines lies on a screen of `screen` pixels.
    Rect PanelRect(vec2 screen, std::size_t lineCount) const;
    // Appends the overlay's panel and text when it is visible.
    void AddTo(UiMesh& mesh, UiSystem& ui, int interfaceDrawCalls, std::size_t interfaceTriangles);

private:
    World& world_;
    bool visible_ = false;
    vec2 topLeft_ = kDefaultTopLeft;
    float smoothedFrame_ = 0;  // seconds
};

}  // namespace sr
