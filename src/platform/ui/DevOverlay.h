#pragma once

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
// draws in the top-left corner over everything else.
class DevOverlay {
public:
    explicit DevOverlay(World& world) : world_(world) {}

    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // The overlay's lines now, given what the interface cost last frame.
    std::vector<std::string> Lines(int interfaceDrawCalls, std::size_t interfaceTriangles);
    // Appends the overlay's panel and text when it is visible.
    void AddTo(UiMesh& mesh, UiSystem& ui, int interfaceDrawCalls, std::size_t interfaceTriangles);

private:
    World& world_;
    bool visible_ = false;
    float smoothedFrame_ = 0;  // seconds
};

}  // namespace sr
