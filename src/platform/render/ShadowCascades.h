#pragma once

#include "platform/core/Math.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <span>

namespace sr {

class Camera;

// One slice of the camera's view and the sun's orthographic view that
// covers it, for one layer of the shadow map.
struct ShadowCascade {
    float start = 0;             // view depth where the slice starts, metres along the camera's forward axis
    float end = 0;               // view depth where it ends
    // View depth from which it gives way, linearly up to its end: to the next
    // slice across their overlap, or, the last, to no shadow across the fade,
    // so no seam shows where slices meet or where shadows end.
    float handOver = 0;
    vec3 sphereCentre{0};        // world centre of the slice's bounding sphere, before snapping
    float radius = 0;            // of that sphere, metres
    vec3 sunCentre{0};           // the view's centre in the sun's frame (SunTurn), snapped to whole texels
    float halfSize = 0;          // half the side of the sun's view, metres: the radius and a border for the filter
    float texel = 0;             // metres per shadow-map texel
    glm::mat4 clipFromWorld{1};  // the sun's view, snapped to whole texels
    float depthNear = 0;         // depths of the view's near and far planes in the sun's frame (SunTurn), metres
    float depthFar = 0;
};

// Fits the sun's shadow views to the camera. The view out to the shadow
// distance is cut in slices, thinner near the eye, so that a shadow texel
// covers a similar number of pixels near and far; each slice gets the
// orthographic view around its bounding sphere.
//
// Shadows hold still while the camera moves and turns: the sphere's size
// depends only on the slice's depths and the camera's lens, never on where
// it looks, and its centre moves in whole texels of the sun's view, so each
// texel keeps covering the same patch of ground.
class ShadowCascades {
public:
    static constexpr int kMaxCascades = 4;
    // Metres toward the sun beyond a slice's sphere where casters still
    // count: a tower outside the slice throws its shadow into it.
    static constexpr float kCasterReach = 200;
    // Texels kept around the sphere so the widest filter never reads past the
    // map's edge.
    static constexpr int kBorderTexels = 4;

    using Splits = std::array<float, kMaxCascades + 1>;
    // The view depths bounding `count` slices from `near` to `far`:
    // `count + 1` values, the rest zero. `blend` 0 gives even slices, 1
    // slices growing by a constant factor (logarithmic); between, a mix.
    static Splits SplitDepths(float near, float far, int count, float blend);

    // World to the sun's frame: +z along the light (away from the sun),
    // the same for every cascade.
    static glm::mat4 SunTurn(vec3 toSun);

    // The sun's view of the camera's view between depths `start` and `end`,
    // for a map of `mapSize` texels per side.
    static ShadowCascade Fit(const Camera& camera, vec3 toSun, float start, float end, int mapSize);

    struct Settings {
        int count = 2;             // slices, 1 to kMaxCascades
        int mapSize = 1024;        // texels per side of each slice's layer
        float distance = 60;       // view depth where shadows end, metres
        float splitBlend = 0.75f;  // 0 even slices, 1 logarithmic: mostly logarithmic keeps the near one fine
        float overlap = 0.1f;      // share of each slice that the next one covers too, to blend across
        float fade = 0.2f;         // share of the distance over which shadows fade out before it ends
    };
    // Every cascade out to the settings' distance; returns how many were
    // written (the count, capped to kMaxCascades and `out`'s size).
    static int FitAll(const Camera& camera, vec3 toSun, const Settings& settings, std::span<ShadowCascade> out);
};

}  // namespace sr
