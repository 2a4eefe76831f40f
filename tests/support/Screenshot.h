#pragma once

#include "platform/core/Math.h"

#include <filesystem>
#include <memory>
#include <string>

namespace sr::test {

// A frame the real program drew, read back from its PNG. Pixel positions
// have their origin at the bottom-left, as cameras and the interface give them.
class Picture {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // One pixel's colour, 0..1.
    vec3 At(int x, int y) const;
    // The mean colour of the (2 radius + 1)² pixels around a point.
    vec3 Around(vec2 point, int radius = 3) const;

private:
    friend Picture TakeScreenshot(const std::filesystem::path&, const std::filesystem::path&, int, const std::string&,
                                  const std::filesystem::path&, const std::string&);
    int width_ = 0, height_ = 0;
    std::shared_ptr<unsigned char> pixels_;
};

// Runs `program` on `scene` in a virtual X display at 1280 x 720 with the
// given GL flavour ("gl" or "es"), takes frame `frame` as `<dir>/<api>.png`
// and reads it back. `extraArgs` go to the program as they are (a
// --script that opens a popup, a --pref). Throws std::runtime_error, with
// the command and its output, when the run or the PNG fails.
Picture TakeScreenshot(const std::filesystem::path& program, const std::filesystem::path& scene, int frame,
                       const std::string& api, const std::filesystem::path& dir, const std::string& extraArgs = "");

// "(r, g, b)", for failure messages.
std::string Describe(vec3 colour);

}  // namespace sr::test
