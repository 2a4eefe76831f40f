/*
 * Fills two arrays in step with the scene's renderer list: each renderer's world matrix, and its
 * mesh's bounds carried through that matrix.
 */
#include "platform/render/RendererPoses.h"

#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sr {

void RendererPoses::Update(const RenderScene& scene) {
    parents_.Forget();
    const std::vector<MeshRenderer*>& renderers = scene.meshRenderers();
    models_.resize(renderers.size());
    bounds_.resize(renderers.size());
    const Transform* lastParent = nullptr;
    glm::mat4 parentWorld(1.0f);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const Transform& t = renderers[i]->transform();
        const Transform* parent = t.parent();
        // A leading run of parentless renderers matches the initial null and keeps the identity;
        // interleaved parents stay correct and only cost more calls to Of.
        if (parent != lastParent) {
            parentWorld = parent ? parents_.Of(*parent) : glm::mat4(1.0f);
            lastParent = parent;
        }
        // Scale applies first, then rotation, then translation.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                                glm::scale(glm::mat4(1.0f), t.localScale());
        models_[i] = parent ? parentWorld * local : local;
        bounds_[i] = Frustum::TransformBounds(renderers[i]->meshData().bounds, models_[i]);
    }
}

}  // namespace sr
