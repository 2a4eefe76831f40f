#pragma once

#include "platform/core/System.h"

#include <vector>

namespace sr {

class Camera;
class Light;
class MeshRenderer;
class RenderSettings;

// What there is to draw: every enabled camera, light, mesh renderer and
// render settings of a world, kept up to date by their OnEnable/OnDisable.
// It holds no GL state, so headless runs have it too (cameras and their
// rays work there) at the cost of a few pointers.
class RenderScene : public System {
public:
    explicit RenderScene(World&) {}

    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    // The settings enabled last, or nullptr for the defaults.
    RenderSettings* settings() const { return settings_.empty() ? nullptr : settings_.back(); }

    // Renderers are many and in no order that matters (the draw list sorts
    // them), so they come and go in constant time: a city's thousands leave
    // with its scene without a search each.
    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    void Add(Camera* c) { cameras_.push_back(c); }
    void Remove(Camera* c) { Erase(cameras_, c); }
    void Add(Light* l) { lights_.push_back(l); }
    void Remove(Light* l) { Erase(lights_, l); }
    void Add(RenderSettings* s) { settings_.push_back(s); }
    void Remove(RenderSettings* s) { Erase(settings_, s); }

private:
    // Order is kept: the first camera enabled stays the first found.
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        for (auto it = list.end(); it != list.begin();)
            if (*--it == item) {
                list.erase(it);
                return;
            }
    }

    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<RenderSettings*> settings_;
};

}  // namespace sr
