#pragma once

#include <string>

namespace sr {

class GameObject;
class World;

// A strip across the top of the screen telling the player that this
// session's progress will not be kept, and why; it stays for the first
// seconds of play and survives the scene changes of that time.
class StoreNotice {
public:
    static constexpr float kSeconds = 12;
    static constexpr int kSortingOrder = 2000;

    // `problem` completes "The saved game ...", as Store::problem() gives it.
    static GameObject& Show(World& world, const std::string& problem);
    static std::string Message(const std::string& problem);
};

}  // namespace sr
