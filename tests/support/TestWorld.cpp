/*
 * Wraps a World for tests and drives it by hand: nothing moves until a test steps frames by count,
 * by game time or until a condition holds. Each instance has a fixed random seed and its own
 * bundle cache folder, removed with it.
 */
#include "support/TestWorld.h"

#include "platform/content/AssetBundleSystem.h"
#include "platform/core/CoreTypes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <unistd.h>

namespace sr::test {

namespace {

std::filesystem::path NewBundleCacheFolder() {
    // The process id separates test programs running in parallel, and the counter separates worlds
    // within one process.
    static std::atomic<int> worlds{0};
    return std::filesystem::temp_directory_path() /
           ("sirenrow-test-bundles-" + std::to_string(::getpid()) + "-" + std::to_string(worlds.fetch_add(1)));
}

}  // namespace

TestWorld::TestWorld(std::filesystem::path assets) : bundleCache_(NewBundleCacheFolder()) {
    Log::SetConsoleQuiet(true);
    Random::InitState(1234);
    RegisterCoreTypes(types);
    world_ = std::make_unique<World>(types, std::move(assets));
    world_->GetSystem<AssetBundleSystem>().UseCache(
        DownloadCache(bundleCache_, AddressRules({SIRENROW_GAME_DIR}), DownloadSettings{}));
}

TestWorld::~TestWorld() {
    // The world goes first, so its systems are finished with the cache folder before it is
    // deleted.
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(bundleCache_, ec);
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->Frame(dt);
}

void TestWorld::StepSeconds(float seconds, float dt) {
    // The small slack stops rounding from adding a frame: three steps of 0.1 may sum to just under
    // 0.3. dt must be positive or the loop never ends.
    double end = world_->time().unscaledTime + seconds - 1e-6;
    while (world_->time().unscaledTime < end) world_->Frame(dt);
}

bool TestWorld::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // Tested before the first frame, so a condition that already holds costs none. The limit is
    // real time, and the short sleep gives background work a chance to finish.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        world_->Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void TestWorld::Load(const std::string& fixture) {
    scenes().LoadSceneNow((std::filesystem::path(SIRENROW_FIXTURES) / fixture).string());
}

std::vector<GameObject*> TestWorld::FindAllNamed(std::string_view name) const {
    std::vector<GameObject*> found;
    world_->ForEachObject(
        [&](GameObject& o) {
            if (o.name == name) found.push_back(&o);
            return true;
        },
        true);
    return found;
}

GameObject& TestWorld::Find(std::string_view path) {
    GameObject* found = world_->FindByPath(path);
    // Throwing names the bad path in the test's failure.
    if (!found) throw std::runtime_error("no object at " + std::string(path));
    return *found;
}

}  // namespace sr::test
