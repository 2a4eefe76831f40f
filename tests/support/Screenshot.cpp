/*
 * Turns one frame of the real program into a picture that tests can sample. TakeScreenshot runs
 * the program through the shell, waits for it to exit and decodes the PNG it wrote; At and Around
 * then read colours from the decoded bytes.
 */
#include "support/Screenshot.h"

#include <stb_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sr::test {

namespace fs = std::filesystem;

vec3 Picture::At(int x, int y) const {
    // PNG rows run from the top, so y is flipped: in a picture 720 high, y = 0 reads row 719.
    // Nothing is clamped, so x and y must lie inside the picture.
    const unsigned char* p = pixels_.get() + (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 3;
    return vec3(p[0], p[1], p[2]) / 255.0f;
}

vec3 Picture::Around(vec2 point, int radius) const {
    vec3 sum(0);
    // Fractions are dropped to reach a whole pixel. The default radius of 3 averages 7 x 7 = 49
    // pixels, and the point must be at least that far from each edge.
    const int cx = static_cast<int>(point.x), cy = static_cast<int>(point.y);
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) sum += At(x, y);
    const int side = 2 * radius + 1;
    return sum / static_cast<float>(side * side);
}

Picture TakeScreenshot(const fs::path& program, const fs::path& scene, int frame, const std::string& api,
                       const fs::path& dir, const std::string& extraArgs) {
    fs::create_directories(dir);
    const fs::path png = dir / (api + ".png");
    const fs::path log = dir / (api + "-log.txt");
    const std::string command = "env SDL_AUDIODRIVER=dummy SIRENROW_GL=" + api +
                                " xvfb-run -a -s '-screen 0 1280x720x24' " + program.string() + " --scene " +
                                scene.string() + " --frames " + std::to_string(frame) + " --screenshot " +
                                std::to_string(frame) + ":" + png.string() + " --data-dir " + (dir / "data").string() +
                                (extraArgs.empty() ? std::string() : " " + extraArgs) + " > " + log.string() + " 2>&1";
    // xvfb-run -a picks its display number racily: two runs starting at
    // once (parallel tests) can pick the same one and one server fails to
    // start. A real failure of the game fails every attempt alike.
    constexpr int kAttempts = 3;
    for (int attempt = 1; std::system(command.c_str()) != 0; ++attempt) {
        // Goes back to the loop's condition, which runs the command again. The log is overwritten
        // by each run, so the error carries the last attempt's output.
        if (attempt < kAttempts) continue;
        std::ifstream in(log);
        std::stringstream output;
        output << in.rdbuf();
        throw std::runtime_error("the run failed " + std::to_string(kAttempts) + " times: " + command + "\n" +
                                 output.str());
    }
    Picture picture;
    int channels = 0;
    // Asking for 3 channels drops any alpha, matching the three bytes per pixel that At steps by.
    unsigned char* pixels = stbi_load(png.string().c_str(), &picture.width_, &picture.height_, &channels, 3);
    if (!pixels) throw std::runtime_error("cannot read " + png.string());
    // Copies of the picture share these pixels, and the last one frees them.
    picture.pixels_.reset(pixels, stbi_image_free);
    return picture;
}

std::string Describe(vec3 c) {
    std::string text = "(";
    text.append(std::to_string(c.r)).append(", ").append(std::to_string(c.g)).append(", ").append(std::to_string(c.b));
    return text.append(")");
}

}  // namespace sr::test
