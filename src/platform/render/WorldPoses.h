#pragma once

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <unordered_map>

namespace sr {

class Transform;

// The world matrices of one frame's transforms, each worked out once: a
// city's thousands of renderers hang under a few hundred block and building
// objects, and every view gathered in a frame (the camera's, each shadow
// cascade's) asks for the same ones. Forget() at the start of a frame, as
// anything may have moved since; entries are kept and overwritten rather
// than freed, so a frame allocates nothing once the city has been seen.
class WorldPoses {
public:
    void Forget();
    const glm::mat4& Of(const Transform& t);

private:
    struct Pose {
        glm::mat4 world;
        std::uint32_t frame;
    };
    // Past this many, mostly of objects long gone, the table starts afresh.
    static constexpr std::size_t kMaxKept = 1 << 16;
    std::unordered_map<const Transform*, Pose> poses_;
    std::uint32_t frame_ = 1;
};

}  // namespace sr
