/*
 * Runs the populated city and checks its walkers, traffic, cash drops and health bar. The fixture
 * loads the scene and takes one frame, after which the tests step the world and read the results
 * from the scene tree, the traffic manager's counters and the stored preferences. Walkers and cars
 * come and go between frames, so lists of them are gathered afresh, and objects followed over time
 * are held through references that test false once the object is gone. Hits are delivered by
 * calling the handlers directly, so no aiming or shooting is involved.
 */
#include "mission/CityFixture.h"
#include "kits/analytics/AnalyticsService.h"
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/FighterAI.h"
#include "kits/shooter/HitRecord.h"
#include "kits/vehicle/TrafficManager.h"
#include "kits/vehicle/TrafficVehicle.h"
#include "kits/vehicle/WayNode.h"
#include "mission/CashPickUp.h"
#include "mission/CharacterKind.h"
#include "mission/GunStore.h"
#include "mission/PlayerVehicle.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "population/AICharacterControl.h"
#include "support/RecordingAnalytics.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sr::test {
namespace {

// Whether a point lies on the asphalt, seen from above.
bool OnRoad(vec3 p) { return CityFixture::Roads().OnRoad(vec2(p.x, p.z)); }

// The shipping city with a crook on foot at the first mission: people
// appear round the camera and traffic at the way nodes out of its sight.
class CityPopulationTest : public CityFixture {
protected:
    CityPopulationTest() { Play("Crook", 0); }
    // Returns a snapshot of raw pointers to the direct children. Use it before the next step,
    // since stepping may remove some of them, and ask again afterwards.
    std::vector<GameObject*> Children(std::string_view path) {
        std::vector<GameObject*> found;
        GameObject& parent = w.Find(path);
        for (std::size_t i = 0; i < parent.childCount(); ++i) found.push_back(&parent.child(i));
        return found;
    }
    // Spawned traffic shares its parent with the parked cars, so the name prefix is what tells
    // them apart.
    std::vector<GameObject*> Traffic() {
        std::vector<GameObject*> cars;
        for (GameObject* car : Children("/Vehicles"))
            if (car->name.starts_with("AIVehicle")) cars.push_back(car);
        return cars;
    }
};

TEST_F(CityPopulationTest, PeopleWalkRoundThePlayerAndTrafficDrivesTheRoads) {
    TrafficManager* manager = TrafficManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->player.get(), &w.Find("/CameraRig"));
    // A first run's graphics level (medium) sets the caps.
    constexpr int kCrowd = 15;
    EXPECT_EQ(manager->maxPedestrians, kCrowd);
    EXPECT_EQ(manager->maxVehicles, 15);

    // Every way node has a trigger the spawner's sphere query finds, links
    // both ways and lies over the asphalt.
    int nodes = 0;
    for (GameObject* node : Children("/Traffic")) {
        WayNode* way = node->GetComponent<WayNode>();
        ASSERT_NE(way, nullptr) << node->Path();
        ++nodes;
        EXPECT_TRUE(OnRoad(node->transform().position())) << node->Path();
        // A node without a next one ends its chain and skips the link checks. For the others, the
        // next node must point back to this one and lie less than 21 away.
        if (way->next) {
            EXPECT_EQ(way->next->GetComponent<WayNode>()->previous.get(), node) << node->Path();
            EXPECT_LT(glm::distance(way->next->transform().position(), node->transform().position()), 21) << node->Path();
        }
    }
    EXPECT_GE(nodes, 40);

    std::vector<std::pair<Ref<GameObject>, vec3>> parked;  // the scene's own cars, not traffic
    for (GameObject* car : Children("/Vehicles"))
        if (car->name.starts_with("Parked")) parked.emplace_back(car, car->transform().position());
    ASSERT_FALSE(parked.empty());
    // The navmesh must have no walkable point within reach of a parked car's position, which shows
    // that the car's footprint was left out of it.
    for (auto& [car, at] : parked) {
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::SamplePosition(at, hit, 1, 1)) << "walkers would stand in " << car->name;
    }

    // Every car is looked at from the frame it appears in, every walker too.
    std::vector<std::pair<Ref<GameObject>, vec3>> carsSeen;
    // Entries are never removed, so a walker is judged only once, on first sight, even if it later
    // leaves and others take its place.
    std::vector<Ref<GameObject>> peopleSeen;
    auto seen = [&carsSeen](GameObject* car) {
        return std::any_of(carsSeen.begin(), carsSeen.end(), [car](const auto& entry) { return entry.first == car; });
    };
    // Must run after each step. The first position recorded for a car stands for where it spawned,
    // and a skipped frame would let it drive on before the distance limits are applied. Cars are
    // then checked again on each call for road, tilt and height, while walkers are checked only
    // when they first appear.
    auto watch = [&] {
        for (GameObject* car : Traffic()) {
            if (!seen(car)) {
                const float away = glm::distance(car->transform().position(), w.Find("/CameraRig").transform().position());
                EXPECT_GT(away, 45) << car->name << " appeared in the player's face";  // a node 50 m off, less a lane
                EXPECT_LT(away, 95) << car->name;
                carsSeen.emplace_back(car, car->transform().position());
            }
            const vec3 at = car->transform().position();
            EXPECT_TRUE(OnRoad(at)) << car->name << " left the road at " << at.x << ", " << at.z;
            EXPECT_GT(car->transform().up().y, 0.9f) << car->name << " tipped over";
            // Accepts heights between -0.4 and 1.6, which leaves room for suspension travel but
            // catches a car that falls through the road or is thrown into the air.
            EXPECT_LT(std::abs(at.y - 0.6f), 1.0f) << car->name << " is not on the road surface";
        }
        for (GameObject* person : Children("/Pedestrians")) {
            if (std::find(peopleSeen.begin(), peopleSeen.end(), Ref<GameObject>(person)) != peopleSeen.end()) continue;
            peopleSeen.emplace_back(person);
            const vec3 at = person->transform().position();
            EXPECT_FALSE(CityFixture::Roads().OnRoad(vec2(at.x, at.z), -0.3f))
                << person->Path() << " appeared on a road at " << at.x << ", " << at.z;
        }
    };

    // Walkers left behind while the camera settles on the player are cleared
    // and made again round it, so the crowd may take a moment to fill up.
    EXPECT_TRUE(w.StepUntil([&] {
        watch();
        return manager->pedestrianCount == kCrowd;
    }));
    // Keeps running after the cap is reached, so a spawner that overshoots has time to show it
    // before the crowd is counted.
    for (int frame = 0; frame < 60; ++frame) {
        w.Step();
        watch();
    }
    const std::vector<GameObject*> people = Children("/Pedestrians");
    EXPECT_EQ(people.size(), static_cast<std::size_t>(kCrowd)) << "up to the cap, no further";
    EXPECT_EQ(manager->pedestrianCount, kCrowd);
    // Counts walkers by object name, so its size is the number of different kinds in the crowd.
    std::map<std::string, int> looks;
    std::vector<std::pair<Ref<GameObject>, vec3>> startedAt;
    const vec3 rig = w.Find("/CameraRig").transform().position();
    for (GameObject* person : people) {
        ++looks[person->name];
        ASSERT_NE(person->GetComponent<AICharacterControl>(), nullptr) << person->Path();
        const vec3 at = person->transform().position();
        EXPECT_LT(glm::distance(at, rig), 45) << person->Path();
        EXPECT_LT(at.y, 0.5f) << person->Path() << " is not on a street or a sidewalk";
        // A small probe at 1 above the feet finds solid colliders that overlap the walker's
        // middle. Its own collider is expected there, and triggers are ignored because standing in
        // one is harmless.
        for (Collider* inside : Physics::OverlapSphere(at + vec3(0, 1, 0), 0.05f, Physics::kAllLayers, QueryTriggers::Ignore))
            EXPECT_EQ(&inside->gameObject(), person) << person->Path() << " stands inside " << inside->gameObject().Path();
        // The start is noted only now, after the crowd has filled, so the distance walked below
        // covers just the seven seconds that follow.
        startedAt.emplace_back(person, person->transform().position());
    }
    EXPECT_GE(looks.size(), 3u) << "a mixed crowd";

    const int frames = static_cast<int>(7 / TestWorld::kFrame);
    for (int frame = 0; frame < frames; ++frame) {
        w.Step();
        watch();
    }

    int walked = 0;
    // A walker removed in the meantime counts as not having walked. The check needs 8 of the 15 to
    // have moved more than 3 in a straight line from their start.
    for (auto& [person, from] : startedAt)
        if (person && glm::distance(person->transform().position(), from) > 3) ++walked;
    EXPECT_GE(walked, 8) << "most of the crowd walks";
    EXPECT_LE(manager->pedestrianCount, kCrowd);

    ASSERT_GE(carsSeen.size(), 2u) << "traffic appears";
    int driven = 0;
    // Covers cars seen since the first call to watch, measured from where each appeared. Those
    // already removed are skipped, so at least two must still exist and be more than 10 from their
    // start.
    for (auto& [car, from] : carsSeen) {
        if (!car) continue;
        ASSERT_NE(car->GetComponent<TrafficVehicle>(), nullptr);
        if (glm::distance(car->transform().position(), from) > 10) ++driven;
    }
    EXPECT_GE(driven, 2) << "cars drive off along the road";
    // The manager's counter must match the traffic in the scene, so a car removed without being
    // counted off would show here. Parked cars belong to neither number.
    EXPECT_EQ(manager->vehicleCount, static_cast<int>(Traffic().size()));
    // Compares against the positions taken before traffic ran, so a parked car pushed by a passing
    // one is noticed.
    for (auto& [car, at] : parked) {
        ASSERT_TRUE(car);
        EXPECT_LT(glm::distance(car->transform().position(), at), 0.3f) << car->name << " was shoved out of its spot";
    }
}

TEST_F(CityPopulationTest, AShotWalkerFlinchesOrFallsAndDropsCashThePlayerCanPickUp) {
    // Two walkers are needed because one is wounded and the other killed, and they are taken as
    // the first two children.
    ASSERT_TRUE(w.StepUntil([] { return TrafficManager::Instance()->pedestrianCount >= 2; }));
    GameObject* hurt = Children("/Pedestrians").at(0);
    GameObject* shot = Children("/Pedestrians").at(1);
    GameObject& player = *PlayerVehicle::Instance()->Player;
    // Its gunman draw already made, the survivor stays a walker.
    hurt->GetComponent<AICharacterControl>()->isCreated = true;
    // These outlive the raw pointers: once a body is removed, only the reference can be asked
    // whether the object still exists.
    Ref<GameObject> hurtRef = hurt, shotRef = shot;
    Animator* hurtLook = hurt->GetComponent<Animator>();
    Animator* shotLook = shot->GetComponent<Animator>();
    ASSERT_NE(hurtLook, nullptr);
    ASSERT_NE(shotLook, nullptr);
    EXPECT_TRUE(hurtLook->IsInState("Alive"));

    // The two hits differ in damage: 30 leaves a walker alive and flinching, while 150 kills at
    // once.
    hurt->GetComponent<AICharacterControl>()->OnHit(HitRecord{30, hurt->transform().position(), vec3(0, 0, 1), {}});
    // Saved before the fatal hit, because the cash and body checks below are made relative to
    // where the walker stood.
    const vec3 fellAt = shot->transform().position();
    shot->GetComponent<AICharacterControl>()->OnHit(HitRecord{150, fellAt, vec3(0, 0, 1), {}});
    w.Step(3);
    EXPECT_TRUE(hurtLook->IsInState("GetHit"));
    EXPECT_TRUE(shotLook->IsInState("Death"));
    EXPECT_EQ(shot->GetComponent<AICharacterControl>(), nullptr) << "the dead no longer wander";
    w.StepSeconds(1.5f);
    EXPECT_TRUE(hurtLook->IsInState("Alive")) << "back on its feet after the flinch";
    ASSERT_TRUE(shotRef);
    // An up vector with a y below 0.2 means the body is tilted more than about 78 degrees from
    // upright.
    EXPECT_LT(shot->FindChild("Body")->transform().up().y, 0.2f) << "the body lies on the ground";

    GameObject* cash = nullptr;
    // Returning true passes over an object and false ends the search at the first match. Both the
    // name and the component must fit.
    w.world().ForEachObject([&](GameObject& o) {
        if (o.name != "Cash" || !o.GetComponent<CashPickUp>()) return true;
        cash = &o;
        return false;
    }, true);
    ASSERT_NE(cash, nullptr) << "a shot walker drops cash";
    // The cash object itself stays near its spawn point, 1 to the side and 2 above the walker's
    // position, while its Bundle child does the falling. That is why the two are checked at
    // different heights.
    EXPECT_NEAR(glm::distance(cash->transform().position(), fellAt + vec3(1, 2, 0)), 0, 0.5f);
    EXPECT_LT(cash->FindChild("Bundle")->transform().position().y, fellAt.y + 0.6f) << "the bundle has dropped to the ground";

    const int before = Prefs::GetInt("PlayerCash", 0);
    // Takes off the 2 that the cash was raised by, which puts the player at the walker's ground
    // level under the cash object. The steps that follow let physics notice the contact.
    player.transform().SetPosition(cash->transform().position() - vec3(0, 2, 0));
    w.Step(3);
    // Compared with the balance read just before, so money already stored does not matter. More
    // than 500 is accepted.
    EXPECT_GE(Prefs::GetInt("PlayerCash", 0), before + 500) << "walking onto the cash pays it";

    w.StepSeconds(9);
    EXPECT_FALSE(shotRef) << "the body goes after a while";
    EXPECT_TRUE(hurtRef);
}

TEST_F(CityPopulationTest, EveryWalkerCanTurnIntoAnArmedCivilianWhoDropsCashInTurn) {
    std::set<std::string> names;
    // Creates each template directly instead of waiting for the spawner, whose choices might leave
    // some of them out.
    for (const TemplateRef& walker : TrafficManager::Instance()->pedestrianTemplates) {
        ASSERT_TRUE(walker);
        // Round the player, where walkers live.
        const vec3 at = PlayerVehicle::Instance()->Player->transform().position() + vec3(2 * static_cast<float>(names.size()) - 4, 0, 3);
        // Walkers are spaced by the number of names gathered so far: with 0, 1 and 2 names the x
        // offset from the player is -4, -2 and 0, so they do not start inside each other.
        GameObject* person = w.world().Instantiate(*walker, at, quat(1, 0, 0, 0));
        ASSERT_NE(person, nullptr);
        // Adds the walker's name to failures reported in the rest of this pass, since the same
        // checks run for each template.
        SCOPED_TRACE(person->name);
        names.insert(person->name);
        auto* control = person->GetComponent<AICharacterControl>();
        ASSERT_NE(control, nullptr);
        EXPECT_NE(person->GetComponent<Animator>(), nullptr);
        EXPECT_TRUE(control->hitSound) << "its own voice for hits";
        EXPECT_TRUE(control->CashToSpawn);
        ASSERT_EQ(control->Shooter.size(), 1u);
        // The armed version stands 4 further along z, clear of the walker it belongs to.
        GameObject* gunman = w.world().Instantiate(*control->Shooter[0], at + vec3(0, 0, 4), quat(1, 0, 0, 0));
        ASSERT_NE(gunman, nullptr);
        EXPECT_NE(gunman->GetComponent<FighterAI>(), nullptr);
        auto* kind = gunman->GetComponent<CharacterKind>();
        ASSERT_NE(kind, nullptr);
        EXPECT_TRUE(kind->isPadestrain) << "killing it counts as a civilian";
        EXPECT_TRUE(kind->CashToSpawn);
    }
    // A set drops duplicates, so the sizes match only when no two templates share a name.
    EXPECT_EQ(names.size(), TrafficManager::Instance()->pedestrianTemplates.size()) << "each walker looks different";
    // Gives the new animators two frames to run before the log is searched. The log was last
    // cleared just before the city loaded, so a message about an animator from the scene itself
    // also fails here.
    w.Step(2);
    for (const std::string& line : w.log.Lines())
        EXPECT_EQ(line.find("Animator"), std::string::npos) << line;
}

TEST_F(CityPopulationTest, TheHudHealthBarIsFullAndDropsWhenThePlayerIsHit) {
    Image* bar = w.Find("/Canvas/HUD/Health/Fill").GetComponent<Image>();
    ASSERT_NE(bar, nullptr);
    w.Step();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    CharacterHealth* health = PlayerVehicle::Instance()->Player->GetComponent<CharacterHealth>();
    ASSERT_NE(health, nullptr);
    health->OnHit(HitRecord{30, vec3(0), vec3(0, 0, 1), {}});
    w.Step();
    // Expected from the maximum instead of a fixed number: with a maximum of 100, a hit of 30
    // leaves the bar at 0.7.
    EXPECT_NEAR(bar->fillAmount(), 1 - 30 / health->maxHealth, 1e-4f);
    health->OnHit(HitRecord{60, vec3(0), vec3(0, 0, 1), {}});
    w.Step();
    // The hits add up to 90, so a tenth is left when the maximum is 100. Unlike the check above,
    // this one depends on that maximum and must change with it.
    EXPECT_NEAR(bar->fillAmount(), 0.1f, 1e-4f);
    EXPECT_GT(bar->color.r, 0.7f) << "red when nearly dead";
    EXPECT_LT(bar->color.g, 0.3f);
}

}  // namespace
}  // namespace sr::test
