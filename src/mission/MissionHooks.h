#pragma once

namespace sr {

class World;

// Where the kits' hook points meet the mission rules: installed by the
// gameplay controller when it is created and removed when it goes, so the
// kits run as plain kits in every other scene.
class MissionHooks {
public:
    static void Install(World& world);
    static void Remove(World& world);
};

}  // namespace sr
