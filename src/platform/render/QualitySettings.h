#pragma once

#include <span>
#include <string_view>

namespace sr {

// What one quality level asks of the renderer.
struct QualityPreset {
    std::string_view name;
    float renderScale;     // the 3D view is drawn at this fraction of the window's pixels, then scaled up
    int shadowMapSize;     // texels per side of the sun's shadow map; 0: no shadows
    float shadowDistance;  // metres in front of the camera that get shadows
    bool softShadows;      // 3 x 3 filtered shadow edges instead of one tap
    bool effects;          // the final colour grade and vignette
};

// The graphics quality level, 0 (low) to 2 (high), for the whole game. The
// renderer reads it every frame, so a change shows from the next frame on.
//
// | level | name   | render scale | shadows           | effects |
// |-------|--------|--------------|-------------------|---------|
// | 0     | Low    | 0.75         | none              | off     |
// | 1     | Medium | 1            | 1024, 45 m, hard  | off     |
// | 2     | High   | 1            | 1024, 60 m, soft  | on      |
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
