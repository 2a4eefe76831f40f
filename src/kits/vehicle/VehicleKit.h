#pragma once

#include "platform/core/Ref.h"
#include "platform/core/System.h"

#include <functional>

namespace sr {

class GameObject;
class TrafficManager;
class Vehicle;
class World;
struct Collision;

// The vehicle kit's per-world state: the points where a game acts inside the
// kit (one slot each), the scene's traffic manager, and who is driving what.
// Every slot may stay empty; the kit then does the plain thing itself.
class VehicleKit : public System {
public:
    explicit VehicleKit(World& world) : world_(world) {}

    static VehicleKit& Of(World& world);
    // The current world's kit state; nullptr outside a running world.
    static VehicleKit* Current();

    // Called instead of the plain entry when a character asks to drive the
    // vehicle whose root carries `vehicle`.
    std::function<void(GameObject& vehicleRoot)> entry;
    // Called instead of the plain exit when the get-out control is used.
    std::function<void()> exit;
    // Every collision of a vehicle, with the other side's relative velocity.
    std::function<void(Vehicle&, const Collision&)> collision;
    // Runs when a traffic manager is created, before it registers itself.
    std::function<void(TrafficManager&)> trafficManagerCreated;

    // The plain entry: hides `driver`, hands `vehicle` to the player's
    // controls and points the vehicle camera at it.
    void Enter(GameObject& driver, Vehicle& vehicle);
    // The plain exit: engine off, driver back at the door point, camera off.
    void Leave();
    // Asks for an exit: the exit hook when installed, else Leave.
    void RequestExit();

    GameObject* driver() const;
    Vehicle* driven() const;
    // Sets the player's vehicle without the plain entry's other steps (for
    // games that run their own entry).
    void SetDriven(Vehicle* vehicle);

    TrafficManager* trafficManager() const;
    void SetTrafficManager(TrafficManager* manager);

private:
    World& world_;
    Ref<GameObject> driver_;
    Ref<Vehicle> driven_;
    Ref<TrafficManager> manager_;
};

}  // namespace sr
