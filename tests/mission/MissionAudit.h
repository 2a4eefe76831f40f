#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace sr {
class Component;
class GameObject;
class TypeRegistry;
}  // namespace sr

namespace sr::test {

// Reads a side's missions as its director will play them, without running
// them, and lists what would stop a player from winning one: no briefing or
// objective line when it starts, a trigger nobody can walk to, a wave that
// cannot end, a chain of objects that never reaches a paying completion.
// Each problem is one sentence that names the side, the mission's number and
// name, the object and what is wrong, so a level designer can fix it from the
// message alone. Needs the scene's navmesh.
class MissionAudit {
public:
    static constexpr int kMinimumMissions = 10;
    static constexpr float kOnSidewalk = 1.0f;     // metres from a start point to the sidewalk's navmesh
    static constexpr float kOnNavMesh = 2.0f;      // metres from a volume's floor to the navmesh
    static constexpr float kPathArrives = 1.0f;    // metres a path may end short of its target
    static constexpr float kScriptedReach = 4.0f;  // metres round a scripted start's spot

    MissionAudit(const TypeRegistry& types, std::string side);

    // Every problem of the side's campaign: its director's list, then each mission.
    std::vector<std::string> CheckCampaign(GameObject& sideObject, const std::vector<Ref<GameObject>>& levels);
    // The problems of one mission, the one at `index` of the director's list.
    std::vector<std::string> CheckMission(GameObject& mission, int index);

private:
    struct Live;

    void CheckStart(GameObject& mission);
    void CheckOpening(const Live& live, GameObject& mission);
    void CheckTriggers(GameObject& mission);
    void CheckWaves(GameObject& mission);
    void CheckChain(const Live& live, GameObject& mission);

    bool Reachable(vec3 from, vec3 to) const;
    bool ReachedByScript(vec3 point) const;
    std::string Name(const GameObject& object) const;
    std::string TextField(const Component& component, const char* field) const;
    void Report(const std::string& problem);

    const TypeRegistry& types_;
    std::string side_;
    std::string prefix_;  // "Police mission 3 "Hot Pursuit" (Levels[2])"
    const GameObject* mission_ = nullptr;
    std::vector<vec3> scriptedSpots_;
    vec3 start_{0};
    bool hasStart_ = false;
    std::vector<std::string> problems_;
};

}  // namespace sr::test
