#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sr {

class Renderer;
class Window;
class World;

// `--bench cityload`: opens a city scene (GamePlay, or the --scene given) as
// the police, then at each quality level flies the camera down the z = 0
// road at street level for `frames` frames with the display's pacing off,
// and prints how long the scene took to open, frames per second, draw
// calls, triangles and objects drawn per frame.
class CityLoadBench {
public:
    static constexpr std::string_view kName = "cityload";
    static constexpr std::int64_t kDefaultFrames = 300;

    CityLoadBench(World& world, Window& window, Renderer& renderer) : world_(world), window_(window), renderer_(renderer) {}

    // The exit status.
    int Run(const std::string& scene, std::optional<std::int64_t> frames);

private:
    World& world_;
    Window& window_;
    Renderer& renderer_;
};

}  // namespace sr
