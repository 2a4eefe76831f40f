#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string_view>

namespace sr {

// Something the world's agents walk round that is no part of the navmesh: a
// character that walks by other means, a body lying on the ground. It is an
// upright cylinder of `radius` and `height` standing where its object has
// `center` (a point in the object's own frame, so an obstacle on a body that
// tips over moves with the body as it falls). Nothing is cut out of the
// navmesh: paths still run through it, and agents turn aside on their way
// (see NavObstacleSteering). It moves with its object; agents meet it where
// it is at each crowd step.
class NavMeshObstacle final : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "NavMeshObstacle";
    static void Reflect(TypeBuilder<NavMeshObstacle>& t);

    float radius = 0.5f;  // metres
    float height = 2;     // metres, upward from where it stands
    vec3 center{0};       // in the object's frame

    // Where it stands: `center` in world space.
    vec3 place() const;
    // The height of its object's origin, where its cylinder starts.
    float bottom() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sr
