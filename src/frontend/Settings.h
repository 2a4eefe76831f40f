#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

#include <array>
#include <string_view>
#include <vector>

namespace sr {

class Camera;

// The graphics level and the sound switch, both kept in the store and put
// in force again whenever a settings screen starts. A level is more than
// the renderer's preset: it also sets how far the camera draws and how many
// pedestrians and traffic vehicles the city may hold at once.
//
// | level | far clip | pedestrians | vehicles | quality preset |
// |-------|----------|-------------|----------|----------------|
// | 0     | 70       | 8           | 5        | 0              |
// | 1     | 100      | 15          | 15       | 1              |
// | 2     | 130      | 20          | 20       | 2              |
//
// The sound switch drives the master volume, so it silences music and
// effects alike.
class Settings : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Settings";
    static void Reflect(TypeBuilder<Settings>& t);

    struct Level {
        float farClipPlane;
        int maxPedestrians;
        int maxVehicles;
    };
    static constexpr std::array<Level, 3> kLevels{{{70, 8, 5}, {100, 15, 15}, {130, 20, 20}}};
    static constexpr int kDefaultLevel = 1;
    // Where the chosen level is stored; the app also reads it before the
    // window opens, so the renderer builds that level's shaders first.
    static constexpr const char* kQualityKey = "QualityLevel";

    std::vector<Ref<Image>> Quality;  // low, medium, high; each one's first child marks it selected
    Ref<Image> sound;                 // its first child marks sound on
    Picture selected;
    Picture unSelected;
    Ref<Camera> camera;               // may be unset (a menu without a 3D view to tune)

    void SetQuality(int QualityLevel);
    void ChangeBGSoundMode();
    void IntializeSound();
    void UnselectAll();

    void Start() override;

private:
    void ShowSound(bool on);
};

}  // namespace sr
