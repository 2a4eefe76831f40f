#pragma once

#include "platform/geometry/Frustum.h"
#include "platform/render/WorldPoses.h"

#include <glm/mat4x4.hpp>

#include <cstddef>
#include <vector>

namespace sr {

class RenderScene;

// Where every renderer of a scene stands this frame: its world matrix and
// the world bounds of its mesh, in the order of RenderScene::meshRenderers(),
// worked out once a frame and shared by every view gathered in it (the
// camera's, each shadow layer's), so those only test and sort. Parents'
// matrices come from WorldPoses; the scene lists a parent's renderers one
// after another (a building's parts, a person's limbs), so a run of
// siblings looks their parent up once.
class RendererPoses {
public:
    // Valid until the scene's renderers or any transform change: call it at
    // the start of each frame's drawing.
    void Update(const RenderScene& scene);

    std::size_t size() const { return models_.size(); }
    const glm::mat4& model(std::size_t i) const { return models_[i]; }
    const Bounds& bounds(std::size_t i) const { return bounds_[i]; }

private:
    WorldPoses parents_;
    std::vector<glm::mat4> models_;
    std::vector<Bounds> bounds_;
};

}  // namespace sr
