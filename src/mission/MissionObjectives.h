#pragma once

#include "platform/core/System.h"

#include <algorithm>
#include <vector>

namespace sr {

class MissionObjective;
class World;

// The enabled mission objectives of a world in the order they came on; the
// last one is the objective the HUD shows.
class MissionObjectives : public System {
public:
    explicit MissionObjectives(World&) {}
    void Add(MissionObjective* objective) {
        Remove(objective);
        enabled_.push_back(objective);
    }
    void Remove(MissionObjective* objective) { std::erase(enabled_, objective); }
    MissionObjective* Current() const { return enabled_.empty() ? nullptr : enabled_.back(); }

private:
    std::vector<MissionObjective*> enabled_;
};

}  // namespace sr
