#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sr {

class GameObject;

// One loaded scene: its name, where it came from and its root objects, which
// it owns (each object owns its children).
class SceneData {
public:
    std::string name;
    std::string path;     // the file it was loaded from; empty for made-up scenes
    int buildIndex = -1;  // position in the build list, -1 when not in it
    int handle = 0;
    bool persistent = false;  // the scene of DontDestroyOnLoad objects

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class World;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// A caller's view of a loaded scene.
struct Scene {
    std::string name;
    std::string path;
    int buildIndex = -1;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

}  // namespace sr
