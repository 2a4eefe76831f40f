/*
 * Keeps one world's navmesh and crowd, built lazily: setters and scene changes only make the mesh
 * stale, and the next navMesh() call rebuilds it. A rebuild takes the agents out, drops the old
 * crowd and mesh, gathers triangles, then loads tiles from a cache or bakes them and sets up a new
 * crowd. Agents are put into that crowd by navMesh() afterwards, not by the rebuild itself. The
 * frame step enters by the same path, so it can trigger a bake before it moves anyone.
 */
#include "platform/nav/NavMeshSystem.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavSceneGeometry.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace sr {
namespace {

// How every agent picks its velocity round the others (DetourCrowd's
// adaptive sampling): 7 directions on 2 rings, refined 5 times, about 70
// candidates an agent a step, looking 2.5 s ahead; it prefers the velocity
// it wants and the one it has, and passing others on the same side.
dtObstacleAvoidanceParams Avoidance() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 5;
    return p;
}

// A function-local static exists from its first use, so it can be set even while other files'
// globals are still being initialised.
std::filesystem::path& DefaultCacheDirectory() {
    static std::filesystem::path directory;
    return directory;
}

std::filesystem::path& ShippedCacheDirectory() {
    static std::filesystem::path directory;
    return directory;
}

}  // namespace

// The default directory is copied here, so changing it later affects only systems made afterwards.
// The shipped directory is looked up at each load instead.
NavMeshSystem::NavMeshSystem(World& world) : world_(world), cacheDirectory_(DefaultCacheDirectory()) {
    areaCosts_.fill(1);
}

// Agents detach while the crowd still exists. The crowd is freed in the body, before the members
// and thus the mesh it points to are destroyed.
NavMeshSystem::~NavMeshSystem() {
    for (NavMeshAgent* agent : agents_) agent->Detach();
    dtFreeCrowd(crowd_);
}

void NavMeshSystem::SetDefaultCacheDirectory(std::filesystem::path directory) {
    DefaultCacheDirectory() = std::move(directory);
}

void NavMeshSystem::SetShippedCacheDirectory(std::filesystem::path directory) {
    ShippedCacheDirectory() = std::move(directory);
}

void NavMeshSystem::SetCacheDirectory(std::filesystem::path directory) { cacheDirectory_ = std::move(directory); }

void NavMeshSystem::SetAreaCost(int area, float cost) {
    if (area < 0 || area > NavArea::kMaxArea) {
        Log::Warn("navmesh: no area {} (areas are 0..{}); its cost is not set", area, NavArea::kMaxArea);
        return;
    }
    // NaN and infinity become 1, 0.25 is raised to 1, and 3 stays 3.
    areaCosts_[static_cast<std::size_t>(area)] = std::isfinite(cost) ? std::max(cost, 1.0f) : 1.0f;
    // Costs weigh paths but are no part of the bake, so a live crowd takes them at once and the
    // mesh stays.
    if (crowd_) ApplyAreaCosts(*crowd_->getEditableFilter(0));
}

float NavMeshSystem::GetAreaCost(int area) const {
    return area < 0 || area > NavArea::kMaxArea ? 1.0f : areaCosts_[static_cast<std::size_t>(area)];
}

bool NavMeshSystem::UniformAreaCosts() const {
    return std::all_of(areaCosts_.begin(), areaCosts_.end(), [](float c) { return c == 1; });
}

void NavMeshSystem::ApplyAreaCosts(dtQueryFilter& filter) const {
    for (int area = 0; area < NavArea::kAreaCount; ++area) filter.setAreaCost(area, areaCosts_[static_cast<std::size_t>(area)]);
}

// Only marks the mesh stale, so several changes in a row cost one bake at the next query.
void NavMeshSystem::SetSettings(const NavMeshSettings& settings) {
    settings_ = settings;
    dirty_ = true;
}

void NavMeshSystem::UseGeometry(NavInputGeometry geometry) {
    givenGeometry_ = std::move(geometry);
    dirty_ = true;
}

void NavMeshSystem::UseSceneGeometry() {
    givenGeometry_.reset();
    dirty_ = true;
}

void NavMeshSystem::Invalidate() { dirty_ = true; }

std::vector<int> NavMeshSystem::LoadedScenes() const {
    std::vector<int> handles;
    for (const auto& scene : world_.scenes()) handles.push_back(scene->handle);
    return handles;
}

bool NavMeshSystem::Stale() const {
    if (dirty_) return true;
    if (givenGeometry_) return false;
    // Asked on every query: compared in place rather than by building a list.
    const auto& scenes = world_.scenes();
    if (scenes.size() != bakedScenes_.size()) return true;
    // The sizes are equal by now, so i fits both lists. Order counts: handles 1, 2 turning into 2,
    // 1 make the mesh stale.
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i]->handle != bakedScenes_[i]) return true;
    return false;
}

NavMeshData* NavMeshSystem::navMesh() {
    if (Stale()) Rebuild();
    // Runs after a rebuild or a Register. The flag is cleared before the loop, so a query made
    // from inside Attach would not start it again. The loop covers the whole list, so Attach must
    // cope with agents that are already in the crowd.
    if (unattached_ && crowd_) {
        unattached_ = false;
        for (NavMeshAgent* agent : agents_) agent->Attach(*this);
    }
    return navMesh_.get();
}

dtCrowd* NavMeshSystem::crowd() {
    // Called for its effect: it may replace crowd_, so the pointer is read only afterwards.
    navMesh();
    return crowd_;
}

// Tries the writable cache, then the shipped one, and bakes last. A cache entry whose tiles cannot
// be made into a mesh counts as a miss. Returns nullptr when the bake fails.
std::unique_ptr<NavMeshData> NavMeshSystem::Load(const NavInputGeometry& geometry) {
    std::optional<NavMeshCache> cache;
    // Hashing a city's geometry is a millisecond: done once for both caches.
    const NavMeshCache::Key key = NavMeshCache::KeyOf(geometry, settings_);
    if (!cacheDirectory_.empty()) {
        cache.emplace(cacheDirectory_);
        if (std::optional<NavMeshTiles> tiles = cache->Load(key)) {
            if (auto data = NavMeshData::Create(*tiles)) {
                ++cacheLoads_;
                return data;
            }
            Log::Warn("navmesh cache {} holds unusable tiles: ignored, baking again", cache->PathOf(key).string());
        }
    }
    if (const std::filesystem::path& shipped = ShippedCacheDirectory(); !shipped.empty()) {
        const NavMeshCache baked(shipped);
        if (std::optional<NavMeshTiles> tiles = baked.Load(key))
            if (auto data = NavMeshData::Create(*tiles)) {
                ++cacheLoads_;
                return data;
            }
    }
    const auto start = std::chrono::steady_clock::now();
    std::optional<NavMeshTiles> tiles = NavMeshBuilder::Bake(geometry, settings_);
    // Counts failed bakes too, as it comes before the test of the result.
    ++recastBakes_;
    if (!tiles) return nullptr;
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::Info("navmesh baked: {} triangles, {} tiles, {:.0f} ms", geometry.triangleCount(), tiles->tiles.size(), ms);
    // Only a fresh bake is written; tiles found in the shipped directory are not copied here.
    if (cache) cache->Save(key, *tiles);
    return NavMeshData::Create(*tiles);
}

void NavMeshSystem::Rebuild() {
    // The flag and the scene list are settled before any early return, so an empty or failed bake
    // is not tried again on every query, only after the next change.
    dirty_ = false;
    bakedScenes_ = LoadedScenes();
    // Order matters: agents let go of the crowd before it is freed, and the crowd goes before the
    // mesh it was initialised with.
    for (NavMeshAgent* agent : agents_) agent->Detach(true);
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    navMesh_.reset();

    NavInputGeometry collected;
    if (!givenGeometry_) collected = NavSceneGeometry::Collect(world_);
    // A reference avoids copying handed-in triangles; `collected` is declared outside so that it
    // outlives the reference.
    const NavInputGeometry& geometry = givenGeometry_ ? *givenGeometry_ : collected;
    if (geometry.empty()) return;
    navMesh_ = Load(geometry);
    // A mesh without polygons is dropped, so callers need only test for nullptr.
    if (!navMesh_ || navMesh_->polygonCount() == 0) {
        if (navMesh_) Log::Warn("navmesh: none of the {} static triangles is walkable", geometry.triangleCount());
        navMesh_.reset();
        return;
    }
    crowd_ = dtAllocCrowd();
    // If this fails the mesh is kept: navMesh() still answers, while crowd() returns nullptr and
    // agents do not step.
    if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, &navMesh_->mesh())) {
        Log::Error("navmesh: the agent crowd could not be made");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // Agents walk every area, at its cost.
    ApplyAreaCosts(*crowd_->getEditableFilter(0));
    const dtObstacleAvoidanceParams avoidance = Avoidance();
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    // Left for navMesh() to act on once this returns, when both mesh and crowd are in place.
    unattached_ = true;
}

void NavMeshSystem::Register(NavMeshAgent& agent) {
    // Registering twice keeps one entry, so an agent is not stepped twice a frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    unattached_ = true;
}

void NavMeshSystem::Unregister(NavMeshAgent& agent) {
    agent.Detach();
    std::erase(agents_, &agent);
}

void NavMeshSystem::Register(NavMeshObstacle& obstacle) {
    if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) == obstacles_.end()) obstacles_.push_back(&obstacle);
}

void NavMeshSystem::Unregister(NavMeshObstacle& obstacle) { std::erase(obstacles_, &obstacle); }

void NavMeshSystem::AfterUpdate(World& world) { StepAgents(world.time().deltaTime); }

void NavMeshSystem::StepAgents(float dt) {
    // crowd() is tested last because it may bake: a world without agents, or one paused at dt 0,
    // does not bake from here.
    if (agents_.empty() || dt <= 0 || !crowd()) return;
    for (NavMeshAgent* agent : agents_) agent->BeforeCrowdStep(*crowd_);
    crowd_->update(dt, nullptr);
    // Obstacles are gathered once, after the crowd has moved, and the same list serves each agent
    // in the loop below.
    circles_.clear();
    for (const NavMeshObstacle* o : obstacles_)
        circles_.push_back({o->place(), o->bottom(), o->radius, o->height});
    for (NavMeshAgent* agent : agents_) agent->AfterCrowdStep(*crowd_, dt, circles_);
}

}  // namespace sr
