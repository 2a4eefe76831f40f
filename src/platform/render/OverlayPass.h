#pragma once

namespace sr {

// Something drawn on top of the 3D view each frame, after it and in the order
// the passes were added: the interface, the developer overlay. The renderer
// calls it with the GL context current, depth testing off and the viewport
// set to the whole window.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual void DrawOverlay(int widthPixels, int heightPixels) = 0;
};

}  // namespace sr
