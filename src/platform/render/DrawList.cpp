/*
 * Sorts a scene's mesh renderers into instanced batches for one view, leaving out what is
 * transparent, outside the frustum or too small to matter. A gathering runs in three steps: Begin
 * empties the batches, Add files each surviving object under its key, and Finish drops unused
 * batches and puts the rest in drawing order. The index from key to batch position outlives a
 * gathering, so the next one refills the same batches. The shadow variant runs these steps on
 * several lists side by side.
 */
#include "platform/render/DrawList.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RendererPoses.h"

#include <algorithm>

namespace sr {

namespace {

// Opacity is clamped before it multiplies, so a value of 3 counts as 1 and a negative one hides
// the object.
float Alpha(const MeshRenderer& r) { return r.color.a * std::clamp(r.opacity, 0.0f, 1.0f); }

// The margin lets an alpha a rounding error below 1 still count as opaque.
bool Blended(float alpha) { return alpha < 0.999f; }

bool CastsShadow(const MeshRenderer& r, float alpha) {
    return !Blended(alpha) && r.castShadows && r.material != Material::Emissive;
}

// Squared: the box's diagonal, and the distance from the eye to its nearest
// point, so a long wall beside the eye counts as near.
struct Extent {
    float diagonal2;
    float distance2;
};

Extent Measure(const Bounds& world, vec3 eye) {
    const vec3 size = world.size();
    // On each axis at most one difference is positive, and both are negative between the faces,
    // where the gap is 0. For a box from x = 2 to 5 and an eye at 0 it is max(2, -5, 0) = 2.
    const vec3 gap = glm::max(glm::max(world.min - eye, eye - world.max), vec3(0));
    return {glm::dot(size, size), glm::dot(gap, gap)};
}

// Both sides are squared to avoid roots: with a share of 0.01 at 200 m, a diagonal below 2 m
// passes. A share of 0, or an eye inside the box, gives 0 on the right and so never passes.
bool Under(const Extent& e, float share) { return e.diagonal2 < share * share * e.distance2; }

// The view depth of the box's nearest point.
float NearestDepth(const Bounds& world, vec3 eye, vec3 forward) {
    // The absolute values pick the corner nearest along the view whatever the signs of `forward`,
    // which must have unit length for a depth in metres. A centre 10 m straight ahead with
    // half-depth 2 gives 8.
    return glm::dot(world.center() - eye, forward) - glm::dot(world.extents(), glm::abs(forward));
}

}  // namespace

void DrawList::Gather(const RenderScene& scene, const FrustumPlanes& planes, Pass pass, vec3 eye, Detail detail,
                      const RendererPoses* poses) {
    Begin();
    const std::vector<MeshRenderer*>& renderers = scene.meshRenderers();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        MeshRenderer* r = renderers[i];
        const float alpha = Alpha(*r);
        // Fully transparent objects, like non-casters in the shadow pass, count as neither visible
        // nor culled.
        if (alpha <= 0) continue;
        if (pass == Pass::ShadowCasters && !CastsShadow(*r, alpha)) continue;
        const MeshData& mesh = r->meshData();
        // Poses are looked up by position in the scene's renderer list, so they must have been
        // filled from that list in its present order.
        const glm::mat4 model = poses ? poses->model(i) : r->transform().localToWorldMatrix();
        const Bounds world = poses ? poses->bounds(i) : Frustum::TransformBounds(mesh.bounds, model);
        if (!Frustum::TestPlanesAABB(planes, world)) {
            ++culled_;
            continue;
        }
        const Extent extent = Measure(world, eye);
        if (extent.diagonal2 < detail.smallest * detail.smallest || Under(extent, detail.smallestShare)) {
            ++culled_;
            continue;
        }
        const bool coarse = mesh.coarse && Under(extent, detail.coarseShare);
        const bool blended = Blended(alpha);
        const bool pastShadows = !blended && pass == Pass::Main && NearestDepth(world, eye, detail.forward) > detail.shadowDepth;
        Add(*r, coarse ? *mesh.coarse : mesh, blended, model, world, alpha, pastShadows);
    }
    Finish(pass, eye);
}

void DrawList::GatherShadowCasters(const RenderScene& scene, std::span<const FrustumPlanes> planes,
                                   std::span<DrawList> lists) {
    // Lists without matching planes are left untouched.
    const std::size_t views = std::min(planes.size(), lists.size());
    for (std::size_t i = 0; i < views; ++i) lists[i].Begin();
    for (MeshRenderer* r : scene.meshRenderers()) {
        const float alpha = Alpha(*r);
        if (alpha <= 0 || !CastsShadow(*r, alpha)) continue;
        const MeshData& mesh = r->meshData();
        glm::mat4 model = r->transform().localToWorldMatrix();
        Bounds world = Frustum::TransformBounds(mesh.bounds, model);
        // Unlike Gather, this tests no sizes and uses the full mesh in every view.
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
                   const Bounds& world, float alpha, bool pastShadows) {
    ++visible_;
    bounds_.Encapsulate(world);
    // The mesh's address is part of the key, so the coarse and full forms of one mesh land in
    // separate batches.
    Key key{blended, &mesh, r.material, pastShadows};
    // The size before the push is the position the new batch will take, so the push must follow
    // directly.
    auto [it, added] = index_.try_emplace(key, batches_.size());
    if (added) batches_.push_back(DrawBatch{&mesh, r.material, blended, pastShadows, {}});
    batches_[it->second].instances.push_back({model, vec4(r.color.r, r.color.g, r.color.b, alpha)});
}

void DrawList::Finish(Pass pass, vec3 eye) {
    std::erase_if(batches_, [](const DrawBatch& b) { return b.instances.empty(); });
    // Opaque first; the map's order puts blended keys last already, but the
    // vector is in first-seen order, so sort by the same key.
    std::stable_sort(batches_.begin(), batches_.end(),
                     [](const DrawBatch& a, const DrawBatch& b) { return a.blended < b.blended; });
    // Erasing and sorting moved the batches, so the old positions are wrong; without a rebuild the
    // next gathering would add objects to batches of another mesh or material.
    index_.clear();
    for (std::size_t i = 0; i < batches_.size(); ++i)
        index_[{batches_[i].blended, batches_[i].mesh, batches_[i].material, batches_[i].pastShadows}] = i;
    // Returning here is why the shadow gathering can pass a dummy eye.
    if (pass == Pass::ShadowCasters) return;
    // Blended objects far to near so nearer ones blend over; opaque ones
    // near to far so that hidden pixels fail the depth test before shading.
    for (DrawBatch& b : batches_) {
        auto distance = [&](const DrawInstance& d) {
            // Column 3 of the matrix is the object's origin, so the order goes by origins, not by
            // box centres. Squared distances sort the same as real ones.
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
