#pragma once

#include <span>
#include <string_view>

namespace sr {

// What one quality level asks of the renderer.
struct QualityPreset {
    std::string_view name;
    float renderScale;     // the 3D view is drawn at this fraction of the window's pixels, then scaled up
    int shadowMapSize;     // texels per side of each layer of the sun's shadow map; 0: no shadows
    float shadowDistance;  // metres of view depth that get shadows
    int shadowCascades;    // slices of the view out to that distance, each with its own layer
    int shadowTaps;        // filtered reads per shadow lookup: 1 blends 2 x 2 texels, 4 smooths edges over 3 x 3
    float drawDistance;    // metres: nothing further is drawn, whatever the camera's far plane; fog closes in before it
    float smallestSeen;    // objects whose size over their distance is below this are not drawn
    float coarseSeen;      // and below this, round ones are drawn with fewer triangles
    bool effects;          // the final colour grade and vignette
};

// The graphics quality level, 0 (low) to 2 (high), for the whole game. The
// renderer reads it every frame, so a change shows from the next frame on.
//
// | level | name   | render scale | shadows                        | draw distance | effects |
// |-------|--------|--------------|--------------------------------|---------------|---------|
// | 0     | Low    | 0.75         | none                           | 130 m         | off     |
// | 1     | Medium | 1            | 2 x 1024, 45 m, 3 x 3 filtered | 220 m         | off     |
// | 2     | High   | 1            | 3 x 1024, 70 m, 3 x 3 filtered | 320 m         | on      |
class QualitySettings {
public:
    static constexpr int kDefaultLevel = 1;

    static int GetQualityLevel();
    // A level outside 0..2 is ignored with a warning.
    static void SetQualityLevel(int level);
    static const QualityPreset& current();
    static std::span<const QualityPreset> presets();
};

}  // namespace sr
