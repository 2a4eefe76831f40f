#pragma once

#include "platform/geometry/Frustum.h"
#include "platform/geometry/MeshData.h"
#include "platform/render/MeshRenderer.h"

#include <glm/mat4x4.hpp>

#include <map>
#include <span>
#include <tuple>
#include <vector>

namespace sr {

class RenderScene;
class WorldPoses;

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
    struct Detail {
        float smallest = 0;
        float smallestShare = 0;
        float coarseShare = 0;
    };

    // Gathers the enabled renderers whose world bounds meet `planes` and are
    // not too small. The main pass puts opaque batches first and blended ones
    // last, their objects sorted far to near from `eye`; the shadow pass
    // keeps only opaque shadow casters. World matrices come from `poses`
    // when given, so several views of a frame share them.
    void Gather(const RenderScene& scene, const FrustumPlanes& planes, Pass pass, vec3 eye, Detail detail,
                WorldPoses* poses = nullptr);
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
             float alpha);
    void Finish(Pass pass, vec3 eye);

    using Key = std::tuple<bool, const MeshData*, Material>;
    std::vector<DrawBatch> batches_;
    std::map<Key, std::size_t> index_;
    int visible_ = 0;
    int culled_ = 0;
    Bounds bounds_;
};

}  // namespace sr
