/*
 * Walks NavMeshAgents over freshly baked test floors and checks where they go, how fast, and what
 * happens when they are stopped, moved, removed or in each other's way. A test bakes a mesh,
 * places walkers, sets destinations and steps the world; a destination is accepted or refused at
 * once, while its path appears with a later step. The crowd simulation moves the agents and their
 * transforms follow it, unless that is switched off or a transform is moved from outside. Tests
 * that loop over cases destroy their objects and step once more, so a round starts without
 * leftovers.
 */
#include "NavTestWorld.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshObstacle.h"

#include <DetourCrowd.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace sr::test {
namespace {

// Distance seen from above, where the agents walk.
float Across(vec3 a, vec3 b) { return glm::distance(vec2(a.x, a.z), vec2(b.x, b.z)); }

class NavAgentTest : public NavWorldTest {
protected:
    // Steps until the agent has a path and is within its stopping distance,
    // or `seconds` run out.
    bool Arrive(NavMeshAgent& agent, float seconds) {
        // Counts game time in frames, not real time, and steps before it checks, so a destination
        // set just before gets a frame in which to find its path.
        for (float t = 0; t < seconds; t += TestWorld::kFrame) {
            tw.Step();
            if (Arrived(agent)) return true;
        }
        return false;
    }
    // A pending or absent path is ruled out first, so the remaining distance is judged only when
    // there is a path. The tolerance takes over when the stopping distance is smaller, since an
    // agent with a stopping distance of 0 would hardly ever be at exactly 0.
    static bool Arrived(const NavMeshAgent& agent) {
        return !agent.pathPending() && agent.hasPath() &&
               agent.remainingDistance() <= std::max(agent.stoppingDistance, NavMeshAgent::kArrivalTolerance);
    }
};

TEST_F(NavAgentTest, ReachesItsDestinationAndStopsShortByTheStoppingDistance) {
    for (float stopping : {0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(stopping);
        Bake(Floor());
        NavMeshAgent& agent = Walker(vec3(-6, 0, -6));
        agent.stoppingDistance = stopping;
        const vec3 goal(6, 0, 5);
        ASSERT_TRUE(agent.SetDestination(goal));
        // SetDestination only accepts the request; the path is found during the next step. Code
        // that reads hasPath right after it still sees false.
        EXPECT_TRUE(agent.pathPending());
        EXPECT_FALSE(agent.hasPath());
        tw.Step();
        EXPECT_FALSE(agent.pathPending());
        EXPECT_TRUE(agent.hasPath());
        // The floor is open, so the path is the straight line: 12 m by 11 m, about 16.3 m. The
        // slack covers what the first frame already walked.
        EXPECT_NEAR(agent.remainingDistance(), glm::distance(vec3(-6, 0, -6), goal), 0.5f);

        // Walking: the transform follows the crowd and faces the way it goes.
        tw.StepSeconds(1);
        const vec3 travel = glm::normalize(goal - vec3(-6, 0, -6));
        EXPECT_GT(glm::length(agent.velocity()), 2.5f);
        EXPECT_LE(glm::length(agent.velocity()), agent.speed + 1e-3f);
        // A dot product above 0.95 between unit vectors means less than about 18 degrees off the
        // straight line.
        EXPECT_GT(glm::dot(glm::normalize(agent.desiredVelocity()), travel), 0.95f);
        EXPECT_GT(glm::dot(agent.transform().forward(), travel), 0.95f);
        EXPECT_NEAR(glm::distance(agent.transform().position(), agent.nextPosition()), 0, 1e-4f);

        ASSERT_TRUE(Arrive(agent, 10));
        tw.StepSeconds(1);  // come to rest
        EXPECT_LE(agent.remainingDistance(), std::max(stopping, NavMeshAgent::kArrivalTolerance) + 0.05f);
        // The agent rests the stopping distance away from the goal, not on it: with 2.0 it stands
        // about 2 m short.
        EXPECT_NEAR(Across(agent.transform().position(), goal), stopping, 0.1f);
        EXPECT_NEAR(agent.transform().position().y, 0, 0.03f);
        EXPECT_LT(glm::length(agent.velocity()), 0.05f);
        tw.world().Destroy(&agent.gameObject());
        tw.Step();
    }
}

TEST_F(NavAgentTest, WalksRoundTheWall) {
    Bake(FloorWithWall());
    NavMeshAgent& agent = Walker(vec3(-3, 0, 4));
    agent.speed = 6;
    agent.acceleration = 20;
    ASSERT_TRUE(agent.SetDestination(vec3(3, 0, 4)));
    tw.Step();
    // The points are 6 m apart in a straight line. Going round the end of the wall beyond z -8
    // takes 12 m down and 12 m back, so a length over 20 shows that the path goes round.
    EXPECT_GT(agent.remainingDistance(), 20);
    float lowestZ = 4;
    // Gives up after 1200 frames, which is 20 seconds.
    for (int i = 0; i < 60 * 20 && !(agent.hasPath() && agent.remainingDistance() < 0.1f); ++i) {
        tw.Step();
        lowestZ = std::min(lowestZ, agent.transform().position().z);
        // The agent is either clear of the wall's strip, x from -0.5 to 0.5, or past its end. This
        // is checked each frame because the final position alone would not reveal a shortcut.
        ASSERT_TRUE(agent.transform().position().x < -0.5f || agent.transform().position().x > 0.5f ||
                    agent.transform().position().z < -8)
            << "walked through the wall at z " << agent.transform().position().z;
    }
    EXPECT_LT(lowestZ, -8);
    EXPECT_NEAR(agent.transform().position().x, 3, 0.2f);
}

TEST_F(NavAgentTest, InvalidDestinationIsRefusedAndTheOldOneKept) {
    Bake(Floor());
    NavMeshAgent& agent = Walker(vec3(0, 0, 0));
    EXPECT_FALSE(agent.SetDestination(vec3(40, 0, 0)));   // off the mesh, far beyond the search box
    EXPECT_FALSE(agent.SetDestination(vec3(0, 30, 0)));   // high above it
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    tw.StepSeconds(1);
    EXPECT_NEAR(Across(agent.transform().position(), vec3(0)), 0, 1e-3f);

    ASSERT_TRUE(agent.SetDestination(vec3(-5, 0, 0)));
    tw.StepSeconds(0.5f);
    // Refused in the middle of a walk: the agent must keep both its earlier destination and the
    // path to it.
    EXPECT_FALSE(agent.SetDestination(vec3(-40, 0, 0)));
    EXPECT_NEAR(glm::distance(agent.destination(), vec3(-5, 0, 0)), 0, 0.3f);
    tw.StepSeconds(3);
    EXPECT_NEAR(Across(agent.transform().position(), vec3(-5, 0, 0)), 0, 0.1f);
}

TEST_F(NavAgentTest, AgentOffTheMeshStaysPutUntilWarped) {
    Bake(Floor());
    NavMeshAgent& agent = Walker(vec3(50, 0, 50));
    // The agent is placed on the mesh during a step, and only then is it known, and logged, that
    // no mesh is near.
    tw.Step();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(tw.log.Contains("not near the navmesh"));
    EXPECT_FALSE(agent.SetDestination(vec3(0)));
    // A failed warp leaves the agent off the mesh. The next one starts 0.5 m above the floor and
    // is set down on it, at once and without a step.
    EXPECT_FALSE(agent.Warp(vec3(60, 0, 0)));
    ASSERT_TRUE(agent.Warp(vec3(1, 0.5f, 1)));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().y, 0, 0.03f);
    EXPECT_TRUE(agent.SetDestination(vec3(4, 0, 1)));
    tw.StepSeconds(3);
    EXPECT_NEAR(agent.transform().position().x, 4, 0.2f);
}

TEST_F(NavAgentTest, RemovedMidPathLeavesTheCrowdCleanly) {
    Bake(Floor());
    NavMeshAgent& first = Walker(vec3(-8, 0, 0), "First");
    NavMeshAgent& second = Walker(vec3(-8, 0, 3), "Second");
    NavMeshAgent& third = Walker(vec3(-8, 0, -3), "Third");
    // Each walks 16 m along x, from -8 to 8, in a lane 3 m from its neighbour's.
    for (NavMeshAgent* a : {&first, &second, &third}) ASSERT_TRUE(a->SetDestination(a->transform().position() + vec3(16, 0, 0)));
    tw.StepSeconds(1);
    EXPECT_EQ(nav().agentCount(), 3u);

    GameObject& firstObject = first.gameObject();
    // Two ways of removing an agent: the first leaves its object standing in the world, the third
    // takes the object along. Both must stop being simulated, and the second must walk on
    // undisturbed.
    tw.world().Destroy(&first);               // the component only
    tw.world().Destroy(&third.gameObject());  // the whole object
    tw.Step();
    const vec3 stoppedAt = firstObject.transform().position();
    EXPECT_EQ(nav().agentCount(), 1u);
    EXPECT_EQ(nav().currentCrowd()->getActiveAgents(nullptr, 0), 0);
    tw.StepSeconds(6);
    EXPECT_NEAR(glm::distance(firstObject.transform().position(), stoppedAt), 0, 1e-4f);
    EXPECT_NEAR(second.transform().position().x, 8, 0.1f);

    // Switching an agent off drops its path; on again, it stands where it is.
    second.SetEnabled(false);
    // Switching off takes effect at once, with no step in between.
    EXPECT_EQ(nav().agentCount(), 0u);
    second.SetEnabled(true);
    tw.Step();
    EXPECT_TRUE(second.isOnNavMesh());
    EXPECT_FALSE(second.hasPath());
}

TEST_F(NavAgentTest, StoppedOrDetachedFromItsTransform) {
    Bake(Floor());
    NavMeshAgent& held = Walker(vec3(-5, 0, -4), "Held");
    NavMeshAgent& ghost = Walker(vec3(-5, 0, 4), "Ghost");
    // The crowd still walks this agent and nextPosition shows how far it is, but the transform
    // stays for the game to move.
    ghost.updatePosition = false;
    ghost.updateRotation = false;
    // Stopping doesn't prevent pathfinding: the agent takes a destination and holds its path while
    // standing.
    held.isStopped = true;
    ASSERT_TRUE(held.SetDestination(vec3(5, 0, -4)));
    ASSERT_TRUE(ghost.SetDestination(vec3(5, 0, 4)));
    tw.StepSeconds(2);
    EXPECT_NEAR(held.transform().position().x, -5, 0.05f);
    EXPECT_TRUE(held.hasPath());
    EXPECT_NEAR(ghost.transform().position().x, -5, 1e-4f);
    EXPECT_GT(ghost.nextPosition().x, 0);
    EXPECT_NEAR(ghost.transform().eulerAngles().y, 0, 1e-3f);

    // Walking resumes on the path it kept, without a new SetDestination.
    held.isStopped = false;
    tw.StepSeconds(4);
    EXPECT_NEAR(held.transform().position().x, 5, 0.2f);
}

TEST_F(NavAgentTest, MovingTheTransformMovesTheAgent) {
    Bake(Floor());
    NavMeshAgent& agent = Walker(vec3(-5, 0, 0));
    ASSERT_TRUE(agent.SetDestination(vec3(5, 0, 0)));
    tw.StepSeconds(0.5f);
    // A position written from outside moves the agent within the crowd instead of being
    // overwritten by it. The destination survives, so the agent walks on from the new place.
    agent.transform().SetPosition(vec3(5, 0, 6));
    tw.Step();
    EXPECT_NEAR(agent.nextPosition().z, 6, 0.1f);
    tw.StepSeconds(4);
    EXPECT_NEAR(Across(agent.transform().position(), vec3(5, 0, 0)), 0, 0.1f);
}

TEST_F(NavAgentTest, GameTimeDrivesTheCrowdAndARebakeKeepsAgentsGoing) {
    Bake(Floor());
    NavMeshAgent& agent = Walker(vec3(-6, 0, 0));
    ASSERT_TRUE(agent.SetDestination(vec3(6, 0, 0)));
    tw.StepSeconds(1);
    const vec3 at = agent.transform().position();
    // Frames still run at a time scale of 0 but no game time passes, so the position must be
    // exactly equal, not just near.
    tw.world().time().timeScale = 0;
    tw.StepSeconds(1);
    EXPECT_EQ(agent.transform().position(), at);
    tw.world().time().timeScale = 1;

    nav().Invalidate();
    tw.Step();
    // The first bake and the one after Invalidate. Rebuilding happens within that one step, and
    // the agent has its path again by the end of it.
    EXPECT_EQ(nav().recastBakes(), 2);
    EXPECT_TRUE(agent.hasPath());
    tw.StepSeconds(4);
    EXPECT_NEAR(Across(agent.transform().position(), vec3(6, 0, 0)), 0, 0.1f);
}

TEST_F(NavAgentTest, AWalkAcrossManyTilesArrivesAtSpeedWithItsPathCountedToTheEnd) {
    // A 400 m strip, a polygon or more to each of its 20-odd tiles, as a
    // walk across the city crosses.
    NavInputGeometry strip;
    // The box is 1 m thick and centred at -0.5, so its upper side, where the agent walks, lies at
    // y 0.
    AddBox(strip, vec3(0, -0.5f, 0), vec3(420, 1, 6));
    Bake(std::move(strip));
    NavMeshAgent& agent = Walker(vec3(-200, 0, 0));
    agent.speed = 10;
    agent.acceleration = 20;
    const vec3 goal(200, 0, 0);
    ASSERT_TRUE(agent.SetDestination(goal));
    float shortest = std::numeric_limits<float>::infinity();  // how far the path left falls short of the straight line
    bool stalled = false;
    // 400 m at 10 m/s take about 40 seconds, which leaves room within the 60 without hiding a long
    // halt.
    for (float t = 0; t < 60 && !Arrived(agent); t += TestWorld::kFrame) {
        tw.Step();
        if (!agent.hasPath()) {
            // Having no path yet is accepted during the first 2 seconds; later it counts as a halt
            // on the way.
            stalled = stalled || t > 2;
            continue;
        }
        // Falls far below zero if the remaining distance covers only a first stretch of the path
        // instead of all of it to the goal.
        shortest = std::min(shortest, agent.remainingDistance() - Across(agent.nextPosition(), goal));
        // The start and the end are left out. Reaching 10 m/s at 20 m/s² takes 0.5 seconds, and
        // braking from it takes 100 / 40 = 2.5 m, within the last 5 m.
        stalled = stalled || (t > 2 && Across(agent.nextPosition(), goal) > 5 && glm::length(agent.velocity()) < 9);
    }
    ASSERT_TRUE(Arrived(agent));
    EXPECT_NEAR(Across(agent.transform().position(), goal), 0, 0.2f);
    EXPECT_GT(shortest, -0.05f) << "the path left is never shorter than the straight line to the end";
    EXPECT_FALSE(stalled) << "it walks the whole way at speed, with no wait for the rest of its path";

    // Sent back part of the way, it turns round and stops there.
    ASSERT_TRUE(agent.SetDestination(vec3(-150, 0, 0)));
    ASSERT_TRUE(Arrive(agent, 60));
    tw.StepSeconds(2);
    EXPECT_NEAR(Across(agent.transform().position(), vec3(-150, 0, 0)), 0, 0.2f);
}

TEST_F(NavAgentTest, TurnsNoFasterThanItsAngularSpeed) {
    Bake(Floor());
    NavMeshAgent& agent = Walker(vec3(0, 0, -5));
    agent.angularSpeed = 90;
    // Facing +z, sent toward -x: a quarter turn to the left takes a second.
    ASSERT_TRUE(agent.SetDestination(vec3(-8, 0, -5)));
    tw.StepSeconds(0.5f);
    // Brings the angle into -180 to 180, so a turn to the left read as 315 becomes -45.
    const float yaw = std::remainder(agent.transform().eulerAngles().y, 360.0f);
    // Half a second at 90 degrees per second allows 45 at most. The lower limit shows that the
    // agent does turn while it walks.
    EXPECT_LT(yaw, -30);
    EXPECT_GT(yaw, -46);
    tw.StepSeconds(1);
    EXPECT_NEAR(std::remainder(agent.transform().eulerAngles().y, 360.0f), -90, 3);
}

// Walkers as the city's: 0.35 m across the shoulders, walking at 1.5 m/s.
NavMeshAgent& Pedestrian(NavWorldTest& t, NavMeshAgent& agent) {
    (void)t;
    agent.radius = 0.35f;
    agent.height = 1.8f;
    agent.speed = 1.5f;
    agent.acceleration = 6;
    agent.stoppingDistance = 0.5f;
    // Returned so that a call can wrap Walker and use the result directly.
    return agent;
}

TEST_F(NavAgentTest, AgentsWhosePathsCrossKeepApartAndStillArrive) {
    struct Case {
        const char* name;
        int walkers;      // on a ring of 5 m, each heading for the point across it
        float turn;       // degrees the ring is turned by
    };
    for (const Case c : {Case{"head on", 2, 0}, Case{"across", 2, 90}, Case{"a crowd", 8, 10}}) {
        SCOPED_TRACE(c.name);
        Bake(Floor());
        std::vector<NavMeshAgent*> agents;
        std::vector<vec3> goals;
        for (int i = 0; i < c.walkers; ++i) {
            // Two walkers "across" start a quarter of the ring apart.
            const float step = c.walkers == 2 && c.turn == 90 ? 90.0f : 360.0f / c.walkers;
            const float a = glm::radians(c.turn + step * i);
            const vec3 at = 5.0f * vec3(std::cos(a), 0, std::sin(a));
            agents.push_back(&Pedestrian(*this, Walker(at, "Walker " + std::to_string(i))));
            // The opposite point of the ring, so all the paths run through the centre and the
            // walkers meet there.
            goals.push_back(-at);
        }
        // Puts the walkers into the crowd before destinations are set, so they all set out in the
        // same frame.
        tw.Step();
        for (std::size_t i = 0; i < agents.size(); ++i) ASSERT_TRUE(agents[i]->SetDestination(goals[i]));
        float closest = 100;
        // 15 seconds for 10 m, which take just under 7 at 1.5 m/s; the rest is for giving way.
        for (int frame = 0; frame < 60 * 15; ++frame) {
            tw.Step();
            // Compares each pair once per frame, since the closest moment may last only a few
            // frames.
            for (std::size_t i = 0; i < agents.size(); ++i)
                for (std::size_t j = i + 1; j < agents.size(); ++j)
                    closest = std::min(closest, Across(agents[i]->transform().position(), agents[j]->transform().position()));
        }
        EXPECT_GT(closest, 0.65f) << "never closer than about their two radii (0.7 m)";
        for (std::size_t i = 0; i < agents.size(); ++i) {
            // The stopping distance of 0.5 m plus a little slack.
            EXPECT_LT(Across(agents[i]->transform().position(), goals[i]), 0.6f) << agents[i]->gameObject().name;
            tw.world().Destroy(&agents[i]->gameObject());
        }
        tw.Step();
    }
}

TEST_F(NavAgentTest, AgentsGoRoundAnObstacleOnTheirWayStandingOrMoving) {
    struct Case {
        const char* name;
        vec3 from, velocity;  // the obstacle's start and how it moves
    };
    // The standing obstacle is 0.2 m beside the agent's line and, with a radius of 0.5, still
    // blocks it. The moving one is timed to meet the agent: after 4 seconds it has gone 3 m to the
    // origin, just as the agent has walked its 6 m there.
    for (const Case c : {Case{"standing", vec3(0, 0, 0.2f), vec3(0)}, Case{"walking across", vec3(0, 0, -3), vec3(0, 0, 0.75f)}}) {
        SCOPED_TRACE(c.name);
        Bake(Floor());
        GameObject& thing = tw.world().CreateGameObject("Obstacle");
        thing.transform().SetPosition(c.from);
        auto* obstacle = thing.AddComponent<NavMeshObstacle>();
        obstacle->radius = 0.5f;
        NavMeshAgent& agent = Pedestrian(*this, Walker(vec3(-6, 0, 0)));
        tw.Step();
        ASSERT_TRUE(agent.SetDestination(vec3(6, 0, 0)));
        float closest = 100;
        for (int frame = 0; frame < 60 * 12; ++frame) {
            // The obstacle is moved by hand before the step, so the agents react to its place in
            // the same frame.
            thing.transform().SetPosition(thing.transform().position() + c.velocity * TestWorld::kFrame);
            tw.Step();
            closest = std::min(closest, Across(agent.transform().position(), obstacle->place()));
        }
        // The radii add up to 0.5 + 0.35 = 0.85 m; 0.1 m of overlap is tolerated.
        EXPECT_GT(closest, 0.75f) << "kept about both radii (0.85 m) from it";
        EXPECT_LT(Across(agent.transform().position(), vec3(6, 0, 0)), 0.6f) << "and arrived";
        // After 12 seconds at 0.75 m/s the moving one must be 9 m further along z, at 6. Any push
        // from the agent would show as a difference.
        EXPECT_NEAR(Across(obstacle->place(), c.from + c.velocity * 12.0f), 0, 0.05f) << "agents never push it";
        tw.world().Destroy(&thing);
        tw.world().Destroy(&agent.gameObject());
        tw.Step();
    }
}

}  // namespace
}  // namespace sr::test
