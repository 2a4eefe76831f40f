#pragma once

namespace sr {

class World;

// An engine module that runs at fixed points of the frame loop (physics in
// the fixed step, input before the frame, drawing after LateUpdate).
class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame(World&) {}
    virtual void FixedStep(World&) {}  // after every FixedUpdate of the step
    virtual void AfterLateUpdate(World&) {}
    virtual void EndFrame(World&) {}
};

}  // namespace sr
