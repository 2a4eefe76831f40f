#include "platform/render/DrawList.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderScene.h"

#include <algorithm>

namespace sr {

void DrawList::Gather(const RenderScene& scene, const FrustumPlanes& planes, Pass pass, vec3 eye) {
    // Batches keep their storage from frame to frame; empty ones are dropped at the end.
    for (DrawBatch& b : batches_) b.instances.clear();
    visible_ = culled_ = 0;
    bounds_ = Bounds{};
    for (MeshRenderer* r : scene.meshRenderers()) {
        float alpha = r->color.a * std::clamp(r->opacity, 0.0f, 1.0f);
        if (alpha <= 0) continue;
        bool blended = alpha < 0.999f;
        if (pass == Pass::ShadowCasters && (blended || !r->castShadows || r->material == Material::Emissive)) continue;
        const MeshData& mesh = r->meshData();
        glm::mat4 model = r->transform().localToWorldMatrix();
        Bounds world = Frustum::TransformBounds(mesh.bounds, model);
        if (!Frustum::TestPlanesAABB(planes, world)) {
            ++culled_;
            continue;
        }
        ++visible_;
        bounds_.Encapsulate(world);
        Key key{blended, &mesh, r->material};
        auto [it, added] = index_.try_emplace(key, batches_.size());
        if (added) batches_.push_back(DrawBatch{&mesh, r->material, blended, {}});
        batches_[it->second].instances.push_back({model, vec4(r->color.r, r->color.g, r->color.b, alpha)});
    }
    std::erase_if(batches_, [](const DrawBatch& b) { return b.instances.empty(); });
    // Opaque first; the map's order puts blended keys last already, but the
    // vector is in first-seen order, so sort by the same key.
    std::stable_sort(batches_.begin(), batches_.end(),
                     [](const DrawBatch& a, const DrawBatch& b) { return a.blended < b.blended; });
    index_.clear();
    for (std::size_t i = 0; i < batches_.size(); ++i)
        index_[{batches_[i].blended, batches_[i].mesh, batches_[i].material}] = i;
    if (pass == Pass::ShadowCasters) return;
    // Blended objects far to near so nearer ones blend over; opaque ones
    // near to far so that hidden pixels fail the depth test before shading.
    for (DrawBatch& b : batches_) {
        auto distance = [&](const DrawInstance& d) {
            vec3 v = vec3(d.model[3]) - eye;
            return glm::dot(v, v);
        };
        if (b.blended)
            std::sort(b.instances.begin(), b.instances.end(),
                      [&](const DrawInstance& x, const DrawInstance& y) { return distance(x) > distance(y); });
        else
            std::sort(b.instances.begin(), b.instances.end(),
                      [&](const DrawInstance& x, const DrawInstance& y) { return distance(x) < distance(y); });
    }
}

}  // namespace sr
