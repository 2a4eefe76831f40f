#pragma once

#include "platform/geometry/Frustum.h"
#include "platform/geometry/MeshData.h"
#include "platform/render/MeshRenderer.h"

#include <glm/mat4x4.hpp>

#include <limits>
#include <map>
#include <span>
#include <tuple>
#include <vector>

namespace sr {

class RenderScene;
class RendererPoses;

// One object to draw: where, and in which colour (sRGB, alpha = colour's
// alpha times opacity).
struct DrawInstance {
    glm::mat4 model;
    vec4 color;
};

// Every visible object that shares a mesh and a material: one instanced
// draw call.
struct DrawBatch {
    const MeshData* mesh = nullptr;
    Material material = Material::Standard;
    bool blended = false;
    // Every object of it lies wholly past the view depth where the sun's
    // shadows end, so it is lit the same without a shadow lookup.
    bool pastShadows = false;
    std::vector<DrawInstance> instances;
};

// The objects of a scene that a view sees, grouped into batches. No GL here:
// what gets culled and how it groups can be checked headless.
class DrawList {
public:
    enum class Pass { Main, ShadowCasters };

    // How much detail distance takes away, by the diagonal of an object's
    // bounding box: under `smallest` metres, or under `smallestShare` of its
    // distance from the eye (a lamp post far down the street covers a pixel
    // or two), it is not drawn; under `coarseShare` of its distance it is
    // drawn with its mesh's coarse form, where the mesh has one.
    // An opaque object whose nearest point lies further than `shadowDepth`
    // along `forward` (view depth) from the eye goes into a batch of its own
    // marked `pastShadows`.
    struct Detail {
        float smallest = 0;
        float smallestShare = 0;
        float coarseShare = 0;
        float shadowDepth = std::numeric_limits<float>::infinity();
        vec3 forward{0, 0, 1};
    };

    // Gathers the enabled renderers whose world bounds meet `planes` and are
    // not too small. The main pass puts opaque batches first and blended ones
    // last, their objects sorted far to near from `eye`; the shadow pass
    // keeps only opaque shadow casters. World matrices and bounds come from
    // `poses` when given (updated for this scene this frame), so several
    // views of a frame share them.
    void Gather(const RenderScene& scene, const FrustumPlanes& planes, Pass pass, vec3 eye, Detail detail,
                const RendererPoses* poses = nullptr);
    void Gather(const RenderScene& scene, const FrustumPlanes& planes, Pass pass, vec3 eye) {
        Gather(scene, planes, pass, eye, Detail{});
    }
    // The shadow casters of each of several views at once (the sun's view of
    // each shadow cascade): `lists[i]` gets those that meet `planes[i]`. Each
    // renderer's world bounds are worked out once for all the views.
    static void GatherShadowCasters(const RenderScene& scene, std::span<const FrustumPlanes> planes,
                                    std::span<DrawList> lists);

    const std::vector<DrawBatch>& batches() const { return batches_; }
    int visible() const { return visible_; }
    int culled() const { return culled_; }
    // The world bounds of everything gathered.
    const Bounds& bounds() const { return bounds_; }

private:
    void Begin();
    void Add(const MeshRenderer& r, const MeshData& mesh, bool blended, const glm::mat4& model, const Bounds& world,
             float alpha, bool pastShadows = false);
    void Finish(Pass pass, vec3 eye);

    using Key = std::tuple<bool, const MeshData*, Material, bool>;
    std::vector<DrawBatch> batches_;
    std::map<Key, std::size_t> index_;
    int visible_ = 0;
    int culled_ = 0;
    Bounds bounds_;
};

}  // namespace sr
