/*
 * Lists mesh renderers by having each one remember its own index, negative while it is not listed.
 */
#include "platform/render/RenderScene.h"

#include "platform/render/MeshRenderer.h"

namespace sr {

void RenderScene::Add(MeshRenderer* r) {
    if (r->sceneSlot_ >= 0) return;
    r->sceneSlot_ = static_cast<int>(meshRenderers_.size());
    meshRenderers_.push_back(r);
}

void RenderScene::Remove(MeshRenderer* r) {
    const int slot = r->sceneSlot_;
    if (slot < 0) return;
    MeshRenderer* last = meshRenderers_.back();
    meshRenderers_[static_cast<std::size_t>(slot)] = last;
    last->sceneSlot_ = slot;
    meshRenderers_.pop_back();
    // Must come last: when r is the final element, last is r and was just given its slot back.
    r->sceneSlot_ = -1;
}

}  // namespace sr
