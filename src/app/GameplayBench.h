#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sr {

class GameObject;
class World;

// `--bench gameplay`, headless: the shipped city as a player gets it
// (GamePlay, as the police), its traffic raised to 20 cars and 20
// pedestrians, and a wave of 10 mission enemies brought in round the player,
// who cannot die. The player stands among the wave for the first two thirds
// of the measured frames and drives the nearest car away for the last.
// 600 warm-up frames, then `frames` measured (3,600 by default), each of
// 1/60 s. Prints one JSON line at the end like `--bench city`'s, with the
// worst warm-up frame after the first as "opening_max_ms".
class GameplayBench {
public:
    static constexpr std::string_view kName = "gameplay";
    static constexpr std::int64_t kDefaultFrames = 3600;
    static constexpr std::int64_t kWarmUpFrames = 600;
    static constexpr int kVehicles = 20;
    static constexpr int kPedestrians = 20;
    static constexpr int kWave = 10;

    explicit GameplayBench(World& world) : world_(world) {}

    // The exit status.
    int Run(std::optional<std::int64_t> frames);

private:
    GameObject* Player() const;
    void BringInWave(GameObject& player);
    bool GetInNearestCar(GameObject& player);

    World& world_;
};

}  // namespace sr
