#include "platform/render/WorldPoses.h"

#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sr {

void WorldPoses::Forget() {
    if (poses_.size() > kMaxKept) poses_.clear();
    ++frame_;
}

const glm::mat4& WorldPoses::Of(const Transform& t) {
    // A transform at this address in an earlier frame, or one destroyed since
    // whose address a new one took, is worked out afresh.
    Pose& pose = poses_[&t];
    if (pose.frame == frame_) return pose.world;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    const Transform* parent = t.parent();
    pose.world = parent ? Of(*parent) * local : local;
    pose.frame = frame_;
    return pose.world;
}

}  // namespace sr
