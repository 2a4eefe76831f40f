#pragma once

#include "platform/core/System.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavInputGeometry.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavObstacleSteering.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class dtCrowd;
class dtQueryFilter;

namespace sr {

class NavMeshAgent;
class NavMeshObstacle;
class World;

// The navigation of one world: the navmesh, baked from the world's
// navigation-static objects (or from triangles handed in) when something
// first needs it, read from the disk cache when the same input was baked
// before; and the crowd that moves every NavMeshAgent, stepped once per
// frame after Update with the frame's game time; after each step the agents
// turn aside for the NavMeshObstacles where they then stand.
//
// The scene's navmesh is baked again when the set of loaded scenes changes,
// never per frame; call Invalidate after moving static geometry in code.
class NavMeshSystem final : public System {
public:
    static constexpr int kMaxAgents = 512;
    static constexpr float kMaxAgentRadius = 2;

    explicit NavMeshSystem(World& world);
    ~NavMeshSystem() override;

    // Where every new system keeps baked navmeshes (the app sets
    // <data-dir>/navmesh); without one, bakes stay in memory.
    static void SetDefaultCacheDirectory(std::filesystem::path directory);
    // Where the build left the navmeshes of the shipped scenes, baked ahead:
    // read (never written) when the cache has no bake of the same input.
    static void SetShippedCacheDirectory(std::filesystem::path directory);
    void SetCacheDirectory(std::filesystem::path directory);
    const std::filesystem::path& cacheDirectory() const { return cacheDirectory_; }

    // What a metre of each area costs a path, relative to area 0's 1: paths
    // (agents' and CalculatePath's) prefer cheap areas and cross dear ones
    // only where that is much shorter. Costs below 1 are raised to 1 (the
    // search needs costs of at least the distance).
    void SetAreaCost(int area, float cost);
    float GetAreaCost(int area) const;
    // True while every area costs 1.
    bool UniformAreaCosts() const;
    // A query filter of the areas in `areaMask`, with these costs.
    void ApplyAreaCosts(dtQueryFilter& filter) const;

    void SetSettings(const NavMeshSettings& settings);
    const NavMeshSettings& settings() const { return settings_; }
    // Bakes from these world-space triangles instead of the scene.
    void UseGeometry(NavInputGeometry geometry);
    void UseSceneGeometry();
    void Invalidate();

    // The navmesh, brought up to date first; nullptr when nothing is walkable
    // or the bake failed (said in the log).
    NavMeshData* navMesh();
    // The crowd over the current navmesh; nullptr when there is none.
    dtCrowd* crowd();

    // What is live now, without bringing anything up to date (agents use
    // these inside a crowd step).
    NavMeshData* currentNavMesh() const { return navMesh_.get(); }
    dtCrowd* currentCrowd() const { return crowd_; }

    // How often this system ran Recast and how often it took a bake from disk.
    int recastBakes() const { return recastBakes_; }
    int cacheLoads() const { return cacheLoads_; }

    // Agents join the crowd at the next query or crowd step, never in the
    // middle of a scene load: the bake must see every object of the scene.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    std::size_t agentCount() const { return agents_.size(); }
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);
    std::size_t obstacleCount() const { return obstacles_.size(); }

    int order() const override { return 100; }
    void AfterUpdate(World& world) override;
    // One crowd step of `dt` seconds for every agent; the frame loop calls it.
    void StepAgents(float dt);

private:
    bool Stale() const;
    std::vector<int> LoadedScenes() const;
    void Rebuild();
    std::unique_ptr<NavMeshData> Load(const NavInputGeometry& geometry);

    World& world_;
    NavMeshSettings settings_;
    std::filesystem::path cacheDirectory_;
    std::optional<NavInputGeometry> givenGeometry_;
    bool dirty_ = true;
    std::vector<int> bakedScenes_;
    std::unique_ptr<NavMeshData> navMesh_;
    dtCrowd* crowd_ = nullptr;
    std::array<float, NavArea::kAreaCount> areaCosts_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<NavObstacleSteering::Circle> circles_;  // the obstacles at this step
    bool unattached_ = false;  // some agents or obstacles wait to be put on the navmesh
    int recastBakes_ = 0;
    int cacheLoads_ = 0;
};

}  // namespace sr
