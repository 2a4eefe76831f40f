#include "platform/render/ShadowCascades.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace sr {

ShadowCascades::Splits ShadowCascades::SplitDepths(float near, float far, int count, float blend) {
    Splits splits{};
    count = std::clamp(count, 1, kMaxCascades);
    near = std::max(near, 1e-3f);
    far = std::max(far, near);
    for (int i = 0; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float even = near + (far - near) * t;
        const float growing = near * std::pow(far / near, t);
        splits[i] = glm::mix(even, growing, blend);
    }
    // Exact ends, whatever the rounding of pow.
    splits[0] = near;
    splits[count] = far;
    return splits;
}

glm::mat4 ShadowCascades::SunTurn(vec3 toSun) {
    const vec3 up = std::abs(toSun.y) > 0.99f ? vec3(0, 0, 1) : vec3(0, 1, 0);
    return glm::lookAtLH(vec3(0), -toSun, up);
}

ShadowCascade ShadowCascades::Fit(const Camera& camera, vec3 toSun, float start, float end, int mapSize) {
    ShadowCascade c;
    c.start = start;
    c.end = end;
    // The slice's corners lie `k` times their depth off the view axis. The
    // smallest sphere through the near and far corners has its centre on the
    // axis at depth (start + end)(1 + k²)/2; past the far plane, the far
    // corners alone decide it.
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float aspect = camera.ActualAspect();
    const float k2 = tanHalf * tanHalf * (1 + aspect * aspect);
    float depth = (start + end) * (1 + k2) * 0.5f;
    if (depth >= end) {
        depth = end;
        c.radius = end * std::sqrt(k2);
    } else {
        c.radius = std::sqrt(end * end * k2 + (end - depth) * (end - depth));
    }
    c.sphereCentre = camera.transform().position() + camera.transform().forward() * depth;

    const float texels = static_cast<float>(mapSize);
    c.halfSize = c.radius * texels / (texels - 2 * kBorderTexels);
    c.texel = 2 * c.halfSize / texels;

    // In the sun's frame the centre moves in whole texels, so the ground
    // under each texel stays the same from frame to frame.
    const glm::mat4 turn = SunTurn(toSun);
    vec3 centre = vec3(turn * vec4(c.sphereCentre, 1));
    centre = glm::floor(centre / c.texel + 0.5f) * c.texel;
    c.sunCentre = centre;
    c.depthNear = centre.z - c.halfSize - kCasterReach;
    c.depthFar = centre.z + c.halfSize;
    c.clipFromWorld = glm::orthoLH_NO(centre.x - c.halfSize, centre.x + c.halfSize, centre.y - c.halfSize,
                                      centre.y + c.halfSize, c.depthNear, c.depthFar) *
                      turn;
    return c;
}

int ShadowCascades::FitAll(const Camera& camera, vec3 toSun, const Settings& settings, std::span<ShadowCascade> out) {
    const int count = std::min(std::clamp(settings.count, 1, kMaxCascades), static_cast<int>(out.size()));
    const Splits splits = SplitDepths(camera.nearClipPlane, settings.distance, count, settings.splitBlend);
    for (int i = 0; i < count; ++i) {
        // Each slice takes in the end of the one before it, where the two blend.
        const float start = i == 0 ? splits[0] : splits[i] - settings.overlap * (splits[i] - splits[i - 1]);
        out[i] = Fit(camera, toSun, start, splits[i + 1], settings.mapSize);
        if (i > 0) out[i - 1].handOver = start;
    }
    // The fade stays inside the last slice, after any overlap with the one before.
    ShadowCascade& last = out[count - 1];
    const float fadeFrom = settings.distance * (1 - std::clamp(settings.fade, 0.0f, 1.0f));
    const float lastOwn = count > 1 ? out[count - 2].end : last.start;
    last.handOver = std::clamp(fadeFrom, lastOwn, last.end);
    return count;
}

}  // namespace sr
