#include "platform/render/DrawList.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderScene.h"

#include <algorithm>

namespace sr {

namespace {

float Alpha(const MeshRenderer& r) { return r.color.a * std::clamp(r.opacity, 0.0f, 1.0f); }

bool Blended(float alpha) { return alpha < 0.999f; }

bool CastsShadow(const MeshRenderer& r, float alpha) {
    return !Blended(alpha) && r.castShadows && r.material != Material::Emissive;
}

bool TooSmall(const Bounds& world, vec3 eye, DrawList::Smallest smallest) {
    const vec3 size = world.size();
    const float diagonal2 = glm::dot(size, size);
    if (diagonal2 < smallest.size * smallest.size) return true;
    if (smallest.share <= 0) return false;
    // From the eye to the nearest point of the box, so a long wall beside the
    // eye counts as near.
    const vec3 gap = glm::max(glm::max(world.min - eye, eye - world.max), vec3(0));
    return diagonal2 < smallest.share * smallest.share * glm::dot(gap, gap);
}

}  // namespace

void DrawList::Gather(const RenderScene& scene, const FrustumPlanes& planes, Pass pass, vec3 eye, Smallest smallest) {
    Begin();
    for (MeshRenderer* r : scene.meshRenderers()) {
        const float alpha = Alpha(*r);
        if (alpha <= 0) continue;
        if (pass == Pass::ShadowCasters && !CastsShadow(*r, alpha)) continue;
        const MeshData& mesh = r->meshData();
        glm::mat4 model = r->transform().localToWorldMatrix();
        Bounds world = Frustum::TransformBounds(mesh.bounds, model);
        if (!Frustum::TestPlanesAABB(planes, world) || TooSmall(world, eye, smallest)) {
            ++culled_;
            continue;
        }
        Add(*r, mesh, Blended(alpha), model, world, alpha);
    }
    Finish(pass, eye);
}

void DrawList::GatherShadowCasters(const RenderScene& scene, std::span<const FrustumPlanes> planes,
                                   std::span<DrawList> lists) {
    const std::size_t views = std::min(planes.size(), lists.size());
    for (std::size_t i = 0; i < views; ++i) lists[i].Begin();
    for (MeshRenderer* r : scene.meshRenderers()) {
        const float alpha = Alpha(*r);
        if (alpha <= 0 || !CastsShadow(*r, alpha)) continue;
        const MeshData& mesh = r->meshData();
        glm::mat4 model = r->transform().localToWorldMatrix();
        Bounds world = Frustum::TransformBounds(mesh.bounds, model);
        for (std::size_t i = 0; i < views; ++i) {
            if (Frustum::TestPlanesAABB(planes[i], world))
                lists[i].Add(*r, mesh, false, model, world, alpha);
            else
                ++lists[i].culled_;
        }
    }
    for (std::size_t i = 0; i < views; ++i) lists[i].Finish(Pass::ShadowCasters, vec3(0));
}

void DrawList::Begin() {
    // Batches keep their storage from frame to frame; empty ones are dropped at the end.
    for (DrawBatch& b : batches_) b.instances.clear();
    visible_ = culled_ = 0;
    bounds_ = Bounds{};
}

void DrawList::Add(const MeshRenderer& r, const MeshData& mesh, bool blended, const glm::mat4& model,
                   const Bounds& world, float alpha) {
    ++visible_;
    bounds_.Encapsulate(world);
    Key key{blended, &mesh, r.material};
    auto [it, added] = index_.try_emplace(key, batches_.size());
    if (added) batches_.push_back(DrawBatch{&mesh, r.material, blended, {}});
    batches_[it->second].instances.push_back({model, vec4(r.color.r, r.color.g, r.color.b, alpha)});
}

void DrawList::Finish(Pass pass, vec3 eye) {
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
