/*
 * Sends walkers across the open square at something in their way (another walker, the player, a
 * body or a parked car) and checks that they go round it. A test opens the square with the people
 * it needs, places and directs them with Send, then steps frame by frame, keeping the worst
 * clearance seen and whether the goal was reached. Both results matter: a walker that never set
 * off would also keep clear. Distances are taken on the ground plane, so differences in height do
 * not count.
 */
#include "SquareFixture.h"
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/HitReceiver.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "population/AICharacterControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace sr::test {
namespace {

// The result's y holds the world's z, which is why a flat point goes back into the world as
// vec3(p.x, 0, p.y).
vec2 Flat(vec3 v) { return {v.x, v.z}; }

// Projects p onto the line and clamps to the ends. For a (0, 0), b (2, 0) and p (3, 1), t is 6/4,
// clamped to 1, so the distance is taken to b: about 1.41. A segment of no length uses t = 0,
// which avoids dividing by zero.
float DistanceToSegment(vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    const float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0;
    return glm::distance(p, a + ab * t);
}

// Walkers of the shipped templates among each other and the bodies of the
// shot, on the open square.
class CrowdTest : public SquareFixture {
protected:
    // Sends a walker from `from` toward `to`, the gunman draw already made.
    NavMeshAgent& Send(const std::string& name, vec3 from, vec3 to) {
        // The object must already be switched on through Open. The warp comes before the
        // destination, so the route starts from the new place. The checks are EXPECT because
        // gtest's ASSERT cannot be used in a function that returns a value.
        GameObject& walker = w.Find("/" + name);
        walker.GetComponent<AICharacterControl>()->isCreated = true;
        auto* agent = walker.GetComponent<NavMeshAgent>();
        EXPECT_TRUE(agent->Warp(from));
        EXPECT_TRUE(agent->SetDestination(to));
        return *agent;
    }
};

TEST_F(CrowdTest, TwoWalkersSentThroughEachOthersPathsKeepApart) {
    struct Case {
        const char* name;
        vec3 walkerFrom, walkerTo, passerFrom, passerTo;
    };
    // Head on, the two lines lie only 0.1 m apart. Across, both routes are 10 m long and cross at
    // (0, 0, 12), 5 m from either start, so walkers of equal pace would meet there.
    const Case cases[] = {
        {"head on", {-6, 0, 12}, {6, 0, 12}, {6, 0, 12.1f}, {-6, 0, 12.1f}},
        {"across", {-5, 0, 12}, {5, 0, 12}, {0, 0, 7}, {0, 0, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open({"Walker", "Passer-by"});
        NavMeshAgent& walker = Send("Walker", c.walkerFrom, c.walkerTo);
        NavMeshAgent& passer = Send("Passer-by", c.passerFrom, c.passerTo);
        float closest = 100;
        bool walkerArrived = false, passerArrived = false;
        for (int frame = 0; frame < 60 * 12; ++frame) {
            w.Step();
            closest = std::min(closest, glm::distance(Flat(walker.transform().position()), Flat(passer.transform().position())));
            // Latched with |=, so a walker that reaches its goal and then moves on still counts as
            // arrived.
            walkerArrived |= glm::distance(Flat(walker.transform().position()), Flat(c.walkerTo)) < 1;
            passerArrived |= glm::distance(Flat(passer.transform().position()), Flat(c.passerTo)) < 1;
        }
        EXPECT_GT(closest, walker.radius + passer.radius - 0.05f) << "never closer than about their two radii";
        EXPECT_TRUE(walkerArrived && passerArrived) << "and both get where they were going";
    }
}

TEST_F(CrowdTest, AWalkerSentThroughWhereThePlayerStandsStepsRoundThePlayer) {
    Open({"Passer-by"});
    const vec3 hero = w.Find("/Hero").transform().position();
    // The straight line passes 0.1 m from the player's centre, so the walker has to leave it to
    // get by.
    NavMeshAgent& passer = Send("Passer-by", hero + vec3(-5, 0, 0.1f), hero + vec3(5, 0, 0.1f));
    float closest = 100;
    bool arrived = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        w.Step();
        closest = std::min(closest, glm::distance(Flat(passer.transform().position()), Flat(hero)));
        arrived |= glm::distance(Flat(passer.transform().position()), Flat(hero + vec3(5, 0, 0))) < 1;
    }
    EXPECT_GT(closest, 0.35f + passer.radius) << "never inside the player's capsule";
    EXPECT_TRUE(arrived) << "and got past";
}

TEST_F(CrowdTest, AWalkerWhosePathCrossesABodyGoesRoundIt) {
    struct Case {
        const char* name;
        bool walker;  // a shot walker, else a police unit killed
    };
    for (const Case c : {Case{"a shot walker", true}, Case{"a police unit", false}}) {
        SCOPED_TRACE(c.name);
        Open({c.walker ? "Walker" : "Police", "Passer-by"});
        GameObject& dead = w.Find(c.walker ? "/Walker" : "/Police");
        if (c.walker) HitReceiver::Send(dead, HitRecord{150, dead.transform().position(), vec3(0, 0, 1), {}});
        else dead.GetComponent<CharacterHealth>()->Kill();
        w.StepSeconds(1.5f);  // it falls
        GameObject& body = *dead.FindChild("Body");
        // Two points 1.6 m apart along the body's own height. Upright they would fall on the same
        // ground spot; lying flat they are about 1.6 m apart, so more than 1.4 m shows that it is
        // down.
        const vec2 feet = Flat(body.transform().TransformPoint(vec3(0, 0.2f, 0)));
        const vec2 head = Flat(body.transform().TransformPoint(vec3(0, 1.8f, 0)));
        ASSERT_GT(glm::distance(feet, head), 1.4f) << "the body lies on the ground";
        auto* obstacle = body.GetComponent<NavMeshObstacle>();
        ASSERT_NE(obstacle, nullptr);
        EXPECT_TRUE(obstacle->isActiveAndEnabled());

        // Straight across the middle of the body, 5 m either side of it,
        // well before the body is cleared away.
        const vec2 middle = (feet + head) * 0.5f;
        const vec2 along = glm::normalize(head - feet);
        // The body's direction turned a quarter: along (1, 0) gives across (0, 1).
        const vec2 across(-along.y, along.x);
        const vec2 from = middle - across * 5.0f, to = middle + across * 5.0f;
        NavMeshAgent& passer = Send("Passer-by", vec3(from.x, 0, from.y), vec3(to.x, 0, to.y));
        float closest = 100;
        bool arrived = false;
        // Checked in each frame, because a body cleared away early would let the walker pass
        // unhindered and prove nothing.
        Ref<GameObject> lying = &body;
        for (int frame = 0; frame < 60 * 8; ++frame) {
            w.Step();
            ASSERT_TRUE(lying);
            const vec2 at = Flat(passer.transform().position());
            closest = std::min(closest, DistanceToSegment(at, feet, head));
            arrived |= glm::distance(at, to) < 1;
        }
        EXPECT_GT(closest, passer.radius) << "it never set foot on the body";
        EXPECT_TRUE(arrived) << "and got past it";
        EXPECT_LT(glm::distance(Flat(body.transform().TransformPoint(vec3(0, 0.2f, 0))), feet), 0.05f) << "the body is not shoved";
    }
}

// A mission's parked car (the squad car at the station, the prisoner van)
// is no part of the navmesh: walkers would take it for open ground and,
// being solid themselves, shove it down the road. Each carries a keep-clear
// obstacle round its body that they step round instead.
TEST_F(CrowdTest, AWalkerWhosePathCrossesAParkedMissionCarGoesRoundItAndLeavesItWhereItStands) {
    for (const char* vehicle : {"Squad Car", "Prisoner Van", "Marked Car", "Loot Van"}) {
        SCOPED_TRACE(vehicle);
        Open({vehicle, "Passer-by"});
        w.StepSeconds(1);  // it settles on its wheels
        GameObject& car = w.Find(std::string("/") + vehicle);
        const vec3 parked = car.transform().position();
        const vec3 size = car.FindChild("Body")->GetComponent<BoxCollider>()->size();
        NavMeshAgent& passer = Send("Passer-by", parked + vec3(0.3f, 0, -7), parked + vec3(0.3f, 0, 7));
        bool arrived = false;
        float inside = 0;  // how deep the walker got into the car's footprint, metres
        for (int frame = 0; frame < 60 * 15; ++frame) {
            w.Step();
            // Taken in the car's own frame, so the footprint test holds whichever way the car is
            // facing.
            const vec3 local = car.transform().InverseTransformPoint(passer.transform().position());
            // Overlap on each axis, with the box taken as centred on the car's origin. For a 2 by
            // 5 m box, a radius of 0.3 and a walker at local (1.1, 0), the depths are 0.2 and 2.8,
            // and the smaller one counts. A walker clear on either axis gives a negative value,
            // which leaves `inside` at 0.
            const vec2 depth = vec2(size.x, size.z) / 2.0f + passer.radius - glm::abs(vec2(local.x, local.z));
            inside = std::max(inside, std::min(depth.x, depth.y));
            arrived |= glm::distance(Flat(passer.transform().position()), Flat(parked + vec3(0.3f, 0, 7))) < 1;
        }
        EXPECT_LE(inside, 0.05f) << "it never walked into the car";
        EXPECT_TRUE(arrived) << "and got past it";
        EXPECT_LT(glm::distance(Flat(car.transform().position()), Flat(parked)), 0.05f) << "the car is not shoved";
    }
}

}  // namespace
}  // namespace sr::test
