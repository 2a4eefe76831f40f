#pragma once

#include "platform/nav/NavInputGeometry.h"

namespace sr {

class GameObject;
class World;

// Gathers the bake input of the loaded scenes: every active object under an
// enabled NavigationStatic contributes, in world space,
// - BoxCollider: its box (size, center);
// - SphereCollider, CapsuleCollider: the box around the shape (radius,
//   height, direction, center), which is what walkers must go round;
// - MeshCollider: its inline vertices and indices, else its named mesh;
// - MeshRenderer, only on an object with none of these, and only where the
//   marker's `renderers` is on: its mesh.
// Each triangle takes its marker's area, or is an obstacle only. Trigger colliders are left out: nothing stands on them. The shapes are
// read through the registered fields, so navigation needs neither the
// physics nor the renderer linked, only their types registered.
class NavSceneGeometry {
public:
    static NavInputGeometry Collect(const World& world);
    // What one object (not its children) adds.
    static void AddObject(const GameObject& object, NavInputGeometry& out, bool renderers = true);
};

}  // namespace sr
