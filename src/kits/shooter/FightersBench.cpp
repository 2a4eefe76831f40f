/*
 * Measures what a crowd of fighters costs by staging a battle in the given world. Run lays out the
 * block, adds both teams and lets one ordinary frame pass, then calls each fighter's Update by
 * hand so the AI can be timed apart from the rest. BuildTeam fills fighters_, which Run uses for
 * those calls, the death count and the averages. Results go out as a readable summary, a log entry
 * and one line of JSON.
 */
#include "kits/shooter/FightersBench.h"

#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/FighterAI.h"
#include "kits/shooter/Formation.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/Inventory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationStatic.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace sr {

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

// Crates stand 6 m apart from x = -21 to x = 21, at z = -4 for even i and z = 4 for odd, so they
// lie between teams that start at z = -25 and z = 25.
void FightersBench::BuildBlock() {
    GameObject& level = world_.CreateGameObject("Block");
    level.AddComponent<NavigationStatic>();
    GameObject& ground = world_.CreateGameObject("Ground");
    ground.SetParent(&level);
    ground.transform().SetLocalPosition(vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>()->SetSize(vec3(90, 1, 90));
    for (int i = 0; i < 8; ++i) {
        GameObject& crate = world_.CreateGameObject("Crate" + std::to_string(i));
        crate.SetParent(&level);
        crate.transform().SetLocalPosition(vec3(-21 + i * 6.0f, 1, (i % 2 ? 4.0f : -4.0f)));
        crate.AddComponent<BoxCollider>()->SetSize(vec3(2, 2, 2));
    }
}

// Rows of ten stand 2 m apart, from x = -9 to x = 9, and a second row goes farther from the
// middle: z = -25 puts it at z = -27. The first fighter built leads the others.
void FightersBench::BuildTeam(int team, float z, float yaw) {
    Formation* leader = nullptr;
    for (int i = 0; i < kPerTeam; ++i) {
        GameObject& f = world_.CreateGameObject("Team" + std::to_string(team) + "_" + std::to_string(i));
        // Kept inactive until its components, weapon, team and leader are set, so the fighter
        // never runs half built.
        f.SetActive(false);
        f.transform().SetLocalPosition(vec3(-9 + (i % 10) * 2.0f, 0, z + (i / 10) * (z > 0 ? 2.0f : -2.0f)));
        f.transform().SetLocalEulerAngles(vec3(0, yaw, 0));
        auto* cc = f.AddComponent<CharacterController>();
        cc->radius = 0.35f;
        cc->height = 1.8f;
        cc->center = vec3(0, 0.9f, 0);
        f.AddComponent<CharacterHealth>()->maxHealth = 400;
        f.AddComponent<CharacterMotor>();
        auto* formation = f.AddComponent<Formation>();
        if (leader) formation->SetLeader(leader);
        else leader = formation;
        GameObject& gun = world_.CreateGameObject("Gun");
        gun.SetParent(&f);
        gun.transform().SetLocalPosition(vec3(0.3f, 1.3f, 0.4f));
        auto* g = gun.AddComponent<Gun>();
        g->damage = 2;
        g->fireRate = 3;
        f.AddComponent<Inventory>()->weapons = {g};
        auto* ai = f.AddComponent<FighterAI>();
        ai->team = team;
        // The farthest pair, at opposite ends of the back rows, starts about 57 m apart, so
        // distance alone hides nobody; shooting needs 30 m, so the teams must close in first.
        ai->sightRange = 60;
        ai->attackRange = 30;
        fighters_.push_back(ai);
        f.SetActive(true);
    }
}

int FightersBench::Run(std::optional<std::int64_t> frames) {
    const std::int64_t count = frames.value_or(kDefaultFrames);
    BuildBlock();
    BuildTeam(1, -25, 0);
    BuildTeam(2, 25, 180);
    // The first frame starts everything (the fighters join their registry
    // and bake the block's navmesh); from then on the bench runs the
    // fighters' Update itself, timed, with their own switched off.
    world_.Frame(kFrame);
    for (FighterAI* ai : fighters_) ai->SetEnabled(false);

    Clock::duration ai{}, total{};
    for (std::int64_t i = 0; i < count; ++i) {
        const auto start = Clock::now();
        for (FighterAI* ai : fighters_) ai->Update();
        const auto thought = Clock::now();
        world_.Frame(kFrame);
        ai += thought - start;
        // Counted from the same start as the AI span, so the whole-frame figure includes the AI
        // figure.
        total += Clock::now() - start;
    }
    int dead = 0;
    for (FighterAI* f : fighters_) dead += f->mode() == FighterMode::Dead;
    const double perFrame = std::chrono::duration<double, std::milli>(ai).count() / double(count);
    const double framePer = std::chrono::duration<double, std::milli>(total).count() / double(count);
    // The per-fighter figure divides by everyone built, dead ones included: 0.4 ms over 40
    // fighters prints as 10 us.
    std::printf("fighters: %d fighters, %lld frames: AI %.4f ms per frame (%.2f us per fighter), whole frame %.4f ms; "
                "%d died\n",
                int(fighters_.size()), static_cast<long long>(count), perFrame, perFrame * 1000 / fighters_.size(),
                framePer, dead);
    Log::Info("fighters bench: AI {:.4f} ms per frame, frame {:.4f} ms, {} died", perFrame, framePer, dead);
    const nlohmann::json line = {{"bench", kName},
                                 {"frames", count},
                                 {"ai_ms", perFrame},
                                 {"frame_ms", framePer},
                                 {"live", {{"fighters", fighters_.size()}, {"died", dead}}}};
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace sr
