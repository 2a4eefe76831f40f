#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace sr::test {

// A headless engine for tests: fixed 1/60 s frames, a seeded generator, the
// core types registered, scene files found under tests/fixtures, every log
// line captured, and, as in the game, a download cache of its own (removed
// at the end) that fetches the bundles the build ships beside the program.
class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestWorld(std::filesystem::path assets = SIRENROW_FIXTURES);
    ~TestWorld();

    TypeRegistry types;
    LogCapture log;
    World& world() { return *world_; }
    SceneManager& scenes() { return world_->sceneManager(); }

    // Registers a test's own component or record type.
    template <class T>
    void Register() {
        types.Register<T>();
    }

    void Step(int frames = 1, float dt = kFrame);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(float seconds, float dt = kFrame);
    // Steps frames until `done` holds, pausing a little real time between
    // them so that worker threads (async scene loads) get to run even on a
    // busy machine; false if it still does not hold after `limit`.
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Replaces the loaded scenes with a fixture file (a path under fixtures/).
    void Load(const std::string& fixture);

    GameObject& Find(std::string_view path);
    // The active objects called `name`, anywhere in the loaded scenes.
    std::vector<GameObject*> FindAllNamed(std::string_view name) const;
    int CountNamed(std::string_view name) const { return static_cast<int>(FindAllNamed(name).size()); }

    const std::filesystem::path& bundleCache() const { return bundleCache_; }

private:
    std::filesystem::path bundleCache_;
    std::unique_ptr<World> world_;
};

}  // namespace sr::test
