#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sr {

class FighterAI;
class World;

// `--bench fighters`, headless: two teams of 20 AI fighters, each a leader
// with 19 followers in formation, fighting across a block with crates, for
// `frames` frames of 1/60 s. Prints the fighters' own thinking, walking and
// shooting per frame (the AI alone, timed around its Update) and the whole
// frame.
class FightersBench {
public:
    static constexpr std::string_view kName = "fighters";
    static constexpr std::int64_t kDefaultFrames = 1200;
    static constexpr int kPerTeam = 20;

    explicit FightersBench(World& world) : world_(world) {}

    // The exit status.
    int Run(std::optional<std::int64_t> frames);

private:
    void BuildBlock();
    void BuildTeam(int team, float z, float yaw);

    World& world_;
    std::vector<FighterAI*> fighters_;
};

}  // namespace sr
