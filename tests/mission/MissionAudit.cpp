/*
 * Audits a side's missions by reading the loaded objects, without playing anything. CheckCampaign
 * vets the director's list and hands each non-empty entry to CheckMission, which resets the
 * per-mission state and runs the checks in a fixed order. CheckStart leaves the snapped start
 * position that CheckTriggers measures paths from. CheckOpening and CheckChain both begin from one
 * Live snapshot of what is switched on, and CheckChain grows its own copy of it. Findings about a
 * mission are gathered through Report, and its list becomes part of the campaign's.
 */
#include "mission/MissionAudit.h"

#include "mission/BankRobberCashPick.h"
#include "mission/CarHealth.h"
#include "mission/CharacterKind.h"
#include "mission/Conversation.h"
#include "mission/IndicatorTrigger.h"
#include "mission/Level_9.h"
#include "mission/OnTriggerLevelFailed.h"
#include "mission/OnVehicleLevelFailed.h"
#include "mission/VehicleArrivalTrigger.h"
#include "mission/WeaponPickup.h"
#include "mission/enemyManager.h"
#include "mission/level_4.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace sr::test {
namespace {

// The components a player sets off by going into their volume: on foot, or
// at the wheel (VehicleArrivalTrigger), where the car goes where the
// navmesh's roads go.
constexpr const char* kPlayerTriggers[] = {"Conversation", "IndicatorTrigger", "BankRobberCashPick", "CashPickUp",
                                           "Level_5",      "OpenDoor",         "WeaponPickup",       "VehicleArrivalTrigger"};
// An area mask with one bit per area index, so a start point is sampled against the walkable area
// alone. The other navmesh queries here pass AllAreas.
constexpr int kSidewalks = 1 << NavArea::kWalkable;

// The object and everything under it.
void ForEachIn(GameObject& root, const std::function<void(GameObject&)>& visit) {
    // Parents come before their children and siblings keep their order. Inactive objects are
    // visited too, so callers that care about activity must ask Live.
    visit(root);
    for (std::size_t i = 0; i < root.childCount(); ++i) ForEachIn(root.child(i), visit);
}

// Strictly below: an object is not under itself. A wave that lists the mission's own root is
// therefore reported, and CheckChain never adds the root to the live set.
bool IsUnder(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = object.parent(); o; o = o->parent())
        if (o == &root) return true;
    return false;
}

std::string Where(vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

// Where a volume meets the ground: the bottom centre of its collider.
vec3 FloorOf(const GameObject& object) {
    // The offset is taken in the collider's local space and then transformed, so the object's
    // rotation and scale carry over. A box centred at y 1 with height 2 gives local y 0. With
    // several colliders a box goes before a sphere and a sphere before a capsule; with none of
    // them the object's own position stands in.
    const Transform& t = object.transform();
    if (auto* box = object.GetComponent<BoxCollider>())
        return t.TransformPoint(box->center() - vec3(0, box->size().y / 2, 0));
    if (auto* sphere = object.GetComponent<SphereCollider>())
        return t.TransformPoint(sphere->center() - vec3(0, sphere->radius(), 0));
    if (auto* capsule = object.GetComponent<CapsuleCollider>())
        return t.TransformPoint(capsule->center() - vec3(0, capsule->height() / 2, 0));
    return t.position();
}

// Whether `point` lies inside the object's trigger box.
bool InBox(const GameObject& object, vec3 point) {
    const auto* box = object.GetComponent<BoxCollider>();
    if (!box) return false;
    // The point is brought into the box's own space, so a turned or scaled box needs no special
    // case. The faces count as inside: with a size of 4 along x, a local offset of exactly 2 is
    // still in. An object without a BoxCollider holds nothing.
    const vec3 local = object.transform().InverseTransformPoint(point) - box->center();
    return glm::all(glm::lessThanEqual(glm::abs(local), box->size() / 2.0f));
}

bool IsEnemy(const GameObject& object) {
    const auto* kind = object.GetComponent<CharacterKind>();
    const auto* car = object.GetComponent<CarHealth>();
    return (kind && kind->isEnemy) || (car && car->isCount);
}

// One object of a mission that moves it on: what it switches on when it is
// done, and whether being done completes the mission (and for how much).
struct Step {
    // Gives the object whose liveness decides whether the step can happen; type is only the label
    // used in messages.
    Component* component;
    std::string type;
    std::vector<GameObject*> switchesOn;
    bool completes = false;
    int reward = 0;
};

// An object carrying several of these components yields one step for each, all sharing that
// object's liveness. Empty references are dropped here, so the target lists hold no nulls.
std::vector<Step> StepsOf(GameObject& object) {
    std::vector<Step> steps;
    auto targets = [](const std::vector<Ref<GameObject>>& refs) {
        std::vector<GameObject*> out;
        for (const Ref<GameObject>& r : refs)
            if (r) out.push_back(r.get());
        return out;
    };
    if (auto* c = object.GetComponent<Conversation>())
        steps.push_back({c, "Conversation", targets(c->toEnable), c->isLevelComplete, c->levelCash});
    if (auto* t = object.GetComponent<IndicatorTrigger>())
        steps.push_back({t, "IndicatorTrigger", targets(t->objectToEnable)});
    if (auto* p = object.GetComponent<WeaponPickup>()) steps.push_back({p, "WeaponPickup", targets(p->objectToEnable)});
    if (auto* a = object.GetComponent<VehicleArrivalTrigger>())
        steps.push_back({a, "VehicleArrivalTrigger", targets(a->objectToEnable)});
    if (auto* b = object.GetComponent<BankRobberCashPick>())
        steps.push_back(
            {b, "BankRobberCashPick", b->NextPoint ? std::vector{b->NextPoint.get()} : std::vector<GameObject*>{}});
    // A wave can both complete the mission and switch something on: with isNwxtWave false and
    // isHelicopter true, the step completes and still lists nextWave. With isNwxtWave true it only
    // passes the mission on.
    if (auto* e = object.GetComponent<enemyManager>()) {
        std::vector<GameObject*> next;
        if ((e->isNwxtWave || e->isHelicopter) && e->nextWave) next.push_back(e->nextWave.get());
        steps.push_back({e, "enemyManager", next, !e->isNwxtWave, e->LevelCash});
    }
    return steps;
}

}  // namespace

// Which objects of the mission are on: those active in the file, and those
// the chain has switched on. An object is live when it and every object
// between it and the mission are on.
struct MissionAudit::Live {
    explicit Live(GameObject& mission) : mission(mission) {
        ForEachIn(mission, [&](GameObject& o) {
            // The mission's own root is left out because it is expected to be off in the file;
            // IsLive takes it as on.
            if (o.activeSelf() && &o != &mission) on.insert(&o);
        });
    }
    // Climbs from the object to the mission and fails at the first one that is off. Running out of
    // parents before meeting the mission leaves a null, which also counts as not live.
    bool IsLive(const GameObject& object) const {
        const GameObject* o = &object;
        for (; o && o != &mission; o = o->parent())
            if (!on.contains(o)) return false;
        return o == &mission;
    }
    GameObject& mission;
    std::set<const GameObject*> on;
};

// The registry is kept by reference, so it must outlive the audit.
MissionAudit::MissionAudit(const TypeRegistry& types, std::string side) : types_(types), side_(std::move(side)) {}

std::vector<std::string> MissionAudit::CheckCampaign(GameObject& sideObject,
                                                     const std::vector<Ref<GameObject>>& levels) {
    std::vector<std::string> all;
    const std::string campaign = side_ + " campaign (" + sideObject.Path() + "): ";
    // A short list is reported but does not stop the audit; the missions it does have are still
    // checked.
    if (static_cast<int>(levels.size()) < kMinimumMissions)
        all.push_back(campaign + "its director's Levels lists " + std::to_string(levels.size()) +
                      " missions; it needs at least " + std::to_string(kMinimumMissions));
    std::map<const GameObject*, std::size_t> seen;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string entry = campaign + "Levels[" + std::to_string(i) + "]";
        GameObject* mission = levels[i].get();
        if (!mission) {
            all.push_back(entry + " is empty");
            continue;
        }
        // emplace leaves the first index in place when the mission is already known. If Levels[2],
        // Levels[5] and Levels[7] are the same object, both later entries are reported as repeats
        // of Levels[2]. A repeated mission is still checked again under its own number.
        if (auto [at, fresh] = seen.emplace(mission, i); !fresh)
            all.push_back(entry + " repeats Levels[" + std::to_string(at->second) + "] (" + mission->Path() + ")");
        if (!IsUnder(*mission, sideObject))
            all.push_back(entry + " (" + mission->Path() + ") is not under " + sideObject.Path());
        if (mission->activeSelf())
            all.push_back(entry + " (" + mission->Path() +
                          ") is active in the file; the director switches missions on");
        for (std::string& problem : CheckMission(*mission, static_cast<int>(i))) all.push_back(std::move(problem));
    }
    return all;
}

// Messages count missions from 1 but list entries from 0, so index 2 reads as mission 3 and
// Levels[2]. The mission_ pointer must be set before any check runs, since Name reads it, and
// CheckStart must come before CheckTriggers. The result is a copy, so the next call can clear
// problems_ freely.
std::vector<std::string> MissionAudit::CheckMission(GameObject& mission, int index) {
    problems_.clear();
    scriptedSpots_.clear();
    mission_ = &mission;
    prefix_ = side_ + " mission " + std::to_string(index + 1) + " \"" + mission.name + "\" (Levels[" +
              std::to_string(index) + "])";
    Live live(mission);
    CheckStart(mission);
    CheckOpening(live, mission);
    CheckTriggers(mission);
    CheckFailZones(mission);
    CheckWaves(mission);
    CheckChain(live, mission);
    return problems_;
}

void MissionAudit::CheckStart(GameObject& mission) {
    // Cleared first so that a mission without a usable start cannot be measured from the previous
    // mission's start_.
    hasStart_ = false;
    if (mission.childCount() == 0) {
        Report("has no StartPoint: its first child is where the player starts, and it has no children");
        return;
    }
    GameObject& start = mission.child(0);
    // A wrong name is reported but the first child is still used as the start, because its place
    // in the order is what counts.
    if (start.name != "StartPoint") Report("its first child is \"" + start.name + "\", not the StartPoint");
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(start.transform().position(), hit, kOnSidewalk, kSidewalks)) {
        Report("its StartPoint " + Where(start.transform().position()) +
               " is not on a sidewalk (no walkable navmesh within " + std::to_string(static_cast<int>(kOnSidewalk)) +
               " m)");
        return;
    }
    // Keeps the point snapped onto the navmesh, not the object's own position, so later paths
    // begin on the mesh.
    start_ = hit.position;
    hasStart_ = true;
}

// Does two jobs in one walk. Blank lines and texts are reported for every briefing and objective
// in the mission, even those switched on later, while the two flags are set only by ones that are
// live at the start and have content.
void MissionAudit::CheckOpening(const Live& live, GameObject& mission) {
    bool briefing = false, objective = false;
    ForEachIn(mission, [&](GameObject& o) {
        if (auto* c = o.GetComponent<Conversation>()) {
            if (c->notifier.empty()) Report("briefing " + Name(o) + " has no lines");
            for (std::size_t i = 0; i < c->notifier.size(); ++i) {
                if (c->notifier[i].actor.empty())
                    Report("briefing " + Name(o) + " line " + std::to_string(i + 1) + " has no speaker");
                if (c->notifier[i].dialogText.empty())
                    Report("briefing " + Name(o) + " line " + std::to_string(i + 1) + " has no text");
            }
            briefing = briefing || (live.IsLive(o) && !c->notifier.empty());
        }
        // Found by type name and read through its type information. A missing or non-string text
        // field comes back empty and is reported as no text.
        if (Component* c = o.GetComponent("MissionObjective")) {
            const bool text = !TextField(*c, "text").empty();
            if (!text) Report("objective " + Name(o) + " has no text");
            objective = objective || (live.IsLive(o) && text);
        }
    });
    if (!briefing) Report("no briefing opens it: no Conversation with lines is active when it starts");
    if (!objective)
        Report("no objective line when it starts: no MissionObjective with a text is active when it starts");
}

// Needs two walks: a trigger may come earlier in the tree than the level_4 or Level_9 that takes
// the player to it, so every scripted spot has to be collected before the first trigger is judged.
void MissionAudit::CheckTriggers(GameObject& mission) {
    ForEachIn(mission, [&](GameObject& o) {
        if (auto* s = o.GetComponent<level_4>()) {
            if (s->helicopterPosition)
                scriptedSpots_.push_back(s->helicopterPosition->transform().position());
            else
                Report(Name(o) + " (level_4) has no helicopterPosition");
        }
        if (auto* s = o.GetComponent<Level_9>()) {
            if (s->ShootPosition)
                scriptedSpots_.push_back(s->ShootPosition->transform().position());
            else
                Report(Name(o) + " (Level_9) has no ShootPosition");
        }
    });
    ForEachIn(mission, [&](GameObject& o) {
        for (const char* type : kPlayerTriggers) {
            // Each object is judged once, under the first type in the list that it carries, which
            // is why every way through the rest of the loop body ends in a break.
            if (!o.GetComponent(type)) continue;
            const std::string what = "trigger " + Name(o) + " (" + type + ")";
            const auto* collider = o.GetComponent<Collider>();
            if (!collider || !collider->isTrigger()) {
                Report(what + " has no trigger collider on its object, so the player can never set it off");
                break;
            }
            const vec3 floor = FloorOf(o);
            // A trigger that a scripted start leads to is accepted before the navmesh is asked, so
            // it may lie off the mesh or be cut off from the StartPoint.
            if (ReachedByScript(floor)) break;
            NavMeshHit hit;
            // Being off the mesh and being unreachable are separate findings, and only one is
            // given. Without a usable start the path test is skipped, since CheckStart has already
            // reported the cause.
            if (!NavMesh::SamplePosition(floor, hit, kOnNavMesh, NavMesh::AllAreas))
                Report(what + " at " + Where(floor) + " is not on the navmesh (nothing within " +
                       std::to_string(static_cast<int>(kOnNavMesh)) +
                       " m of its floor) and no scripted start takes the player there");
            else if (hasStart_ && !Reachable(start_, hit.position))
                Report(what + " at " + Where(floor) + " cannot be reached from the StartPoint on the navmesh");
            break;
        }
    });
}

void MissionAudit::CheckFailZones(GameObject& mission) {
    // A fail volume hears the player on foot (OnTriggerLevelFailed with the
    // tag "Player") or at the wheel (OnVehicleLevelFailed); one that holds the
    // start or a trigger of the same kind fails the mission on the way.
    std::vector<std::pair<GameObject*, bool>> zones;  // the volume, and whether it hears vehicles
    // An object with both fail components enters the list twice, once for each kind of visitor.
    ForEachIn(mission, [&](GameObject& o) {
        if (auto* f = o.GetComponent<OnTriggerLevelFailed>(); f && f->Tag == "Player") zones.push_back({&o, false});
        if (o.GetComponent<OnVehicleLevelFailed>()) zones.push_back({&o, true});
    });
    for (auto [zone, hearsVehicles] : zones) {
        const std::string what =
            "fail volume " + Name(*zone) + (hearsVehicles ? " (OnVehicleLevelFailed)" : " (OnTriggerLevelFailed)");
        // Only volumes that hear the player on foot are held against the StartPoint, and the
        // object's own position is tested here, not the snapped one.
        if (!hearsVehicles && mission.childCount() > 0 && InBox(*zone, mission.child(0).transform().position()))
            Report(what + " holds the StartPoint, so the mission fails where it starts");
        ForEachIn(mission, [&](GameObject& o) {
            const bool byVehicle = o.GetComponent<VehicleArrivalTrigger>() != nullptr;
            for (const char* type : kPlayerTriggers) {
                if (!o.GetComponent(type)) continue;
                // Kinds must match: a vehicle volume is compared only with arrival triggers, an
                // on-foot volume only with the others. A vehicle volume round a WeaponPickup is
                // therefore no problem.
                if (byVehicle == hearsVehicles && InBox(*zone, FloorOf(o)))
                    Report(what + " holds trigger " + Name(o) + ", so going there fails the mission");
                break;
            }
        });
    }
}

void MissionAudit::CheckWaves(GameObject& mission) {
    // Spans all waves, while seen below starts afresh for each wave. The search for unlisted
    // enemies needs the full set, so it has to wait for a second walk.
    std::set<const GameObject*> listed;
    ForEachIn(mission, [&](GameObject& o) {
        auto* wave = o.GetComponent<enemyManager>();
        if (!wave) return;
        const std::string what = "wave " + Name(o);
        if (wave->PoliceEnemy.empty()) Report(what + " lists no enemies (PoliceEnemy is empty), so it can never end");
        std::set<const GameObject*> seen;
        for (std::size_t i = 0; i < wave->PoliceEnemy.size(); ++i) {
            const GameObject* enemy = wave->PoliceEnemy[i].get();
            // An enemy already being destroyed is treated like an empty slot.
            if (!enemy || enemy->destroying()) {
                Report(what + ": PoliceEnemy[" + std::to_string(i) + "] is empty");
                continue;
            }
            if (!seen.insert(enemy).second)
                Report(what + " lists " + Name(*enemy) + " twice, so its count never reaches 0");
            // Recorded before the kind check, so an enemy that a wave names is never also reported
            // as unlisted.
            listed.insert(enemy);
            if (!IsUnder(*enemy, mission))
                Report(what + " lists " + enemy->Path() + ", which is not part of the mission");
            else if (!IsEnemy(*enemy))
                Report(what + " lists " + Name(*enemy) +
                       ", which is neither a character with CharacterKind isEnemy nor a vehicle with CarHealth "
                       "isCount, so its end is never counted");
        }
        if ((wave->isNwxtWave || wave->isHelicopter) && !wave->nextWave)
            Report(what + " goes on to another object (isNwxtWave or isHelicopter) but its nextWave is empty");
    });
    ForEachIn(mission, [&](GameObject& o) {
        if (IsEnemy(o) && !listed.contains(&o))
            Report(Name(o) +
                   " is a mission enemy that no wave lists: its end would count down whichever wave is current");
    });
}

// Plays the chain forward on a copy of the opening state, taking it that each live step gets
// finished, until a pass changes nothing. If a wave stands before the briefing that enables it,
// the first pass does the briefing, the second the wave, and the third finds nothing and ends.
// Every further pass needs a newly done step and done is never reset, so the loop must end even
// when steps enable each other in a circle.
void MissionAudit::CheckChain(const Live& start, GameObject& mission) {
    Live live = start;
    std::vector<Step> steps;
    ForEachIn(mission, [&](GameObject& o) {
        for (Step& s : StepsOf(o)) steps.push_back(std::move(s));
    });
    std::vector<bool> done(steps.size(), false);
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (done[i] || !live.IsLive(steps[i].component->gameObject())) continue;
            done[i] = changed = true;
            // Only the target itself is added. Its children keep their own on or off state, and it
            // stays out of play while any object between it and the mission is off.
            for (GameObject* target : steps[i].switchesOn)
                if (IsUnder(*target, mission)) live.on.insert(target);
        }
    }
    bool completes = false;
    std::string reached;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string what = Name(steps[i].component->gameObject()) + " (" + steps[i].type + ")";
        if (!done[i]) {
            Report(what +
                   " is never switched on: nothing in the chain from its start enables it or an object above it");
            continue;
        }
        reached += (reached.empty() ? "" : ", ") + what;
        if (!steps[i].completes) continue;
        completes = true;
        // Each completing step that is reached must pay, so a mission with two endings can be
        // reported twice.
        if (steps[i].reward <= 0)
            Report(what + " completes it with no reward (" + std::to_string(steps[i].reward) + ")");
    }
    if (!completes)
        Report(
            "the chain from its start reaches no completion (a briefing with isLevelComplete, or a last wave); it "
            "reaches " +
            (reached.empty() ? std::string("nothing") : reached));
}

// A path that stops short still counts if its last point is within kPathArrives of the target:
// ending 0.8 m away passes, 1.5 m does not. An empty path means there is no way through.
bool MissionAudit::Reachable(vec3 from, vec3 to) const {
    std::vector<vec3> path = NavMesh::CalculatePath(from, to, NavMesh::AllAreas);
    return !path.empty() && glm::distance(path.back(), to) <= kPathArrives;
}

// A spot covers a point in either of two ways: by lying within kScriptedReach of it in a straight
// line, navmesh or not, or by a path between the two once both are snapped to the mesh. With no
// scripted spots the answer is false.
bool MissionAudit::ReachedByScript(vec3 point) const {
    for (vec3 spot : scriptedSpots_) {
        if (glm::distance(spot, point) <= kScriptedReach) return true;
        NavMeshHit from, to;
        if (NavMesh::SamplePosition(spot, from, kOnNavMesh, NavMesh::AllAreas) &&
            NavMesh::SamplePosition(point, to, kOnNavMesh, NavMesh::AllAreas) && Reachable(from.position, to.position))
            return true;
    }
    return false;
}

// Shortens paths inside the current mission: with the mission at /City/M1, the object
// /City/M1/Wave/Guard becomes "Wave/Guard" in quotes. The slash in root keeps a sibling such as
// /City/M10 from matching. The mission itself and objects outside it keep their full path,
// unquoted.
std::string MissionAudit::Name(const GameObject& object) const {
    const std::string path = object.Path();
    const std::string root = mission_->Path() + "/";
    if (!path.starts_with(root)) return path;
    std::string quoted(1, '"');
    quoted.append(path, root.size()).push_back('"');
    return quoted;
}

std::string MissionAudit::TextField(const Component& component, const char* field) const {
    const TypeInfo* type = component.type();
    const FieldInfo* info = type ? type->FindField(field) : nullptr;
    if (!info) return "";
    // The cast only satisfies self, which is handed a non-const component; the field is written
    // out as JSON and then read. The string check must come first, because get would throw on a
    // value of another type.
    Json value = info->write(type->self(const_cast<Component*>(&component)), types_);
    return value.is_string() ? value.get<std::string>() : "";
}

// Relies on the prefix CheckMission builds. Problems of the list itself are added directly by
// CheckCampaign under its own heading.
void MissionAudit::Report(const std::string& problem) {
    problems_.push_back(prefix_ + ": " + problem);
}

}  // namespace sr::test
