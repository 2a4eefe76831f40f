#pragma once

namespace sr {

class World;

// An engine module's per-world part, run at fixed points of the frame loop
// (input before the frame, physics in the fixed step, tweens after Update,
// drawing after LateUpdate). A world owns its systems and makes each on
// first use (World::GetSystem), so a scene that has no rigid body never pays
// for a physics world. Systems outlive every object of their world: the
// objects' OnDestroy may still reach them.
class System {
public:
    virtual ~System() = default;
    // Lower runs first at each point of the frame; ties keep creation order.
    virtual int order() const { return 0; }
    virtual void BeginFrame(World&) {}
    virtual void FixedStep(World&) {}  // after every FixedUpdate of the step
    virtual void AfterUpdate(World&) {}
    virtual void AfterLateUpdate(World&) {}
    virtual void EndFrame(World&) {}
};

}  // namespace sr
