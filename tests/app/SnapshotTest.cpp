/*
 * Loads the street scene, disturbs it in a few ways, steps it and checks the JSON that
 * WriteSnapshot returns. The changes come before the 20 steps and the snapshot after them, so the
 * expectations read the state left by both.
 */
#include "app/SceneLoader.h"
#include "platform/core/PathMover.h"
#include "platform/core/Snapshot.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// A component no library registered: the snapshot can only say it is there.
class Unlisted : public Component {};

// Returns a pointer into list, so the snapshot must outlive it, or null when no entry has the
// name; callers check for null before going deeper.
const Json* Child(const Json& list, const std::string& name) {
    for (const Json& o : list)
        if (o["name"] == name) return &o;
    return nullptr;
}

TEST(SnapshotTest, WritesPersistentRootsApartAndWhatItCannotDescribe) {
    TestWorld world;
    world.Register<SceneLoader>();
    world.Load("app/street.json");
    world.world().DontDestroyOnLoad(world.Find("/Systems"));
    world.Find("/Systems/Loader").AddComponent<Unlisted>();
    world.Find("/Block/Corner/Lamp").GetComponent<PathMover>()->SetEnabled(false);
    // Set before stepping, so all 20 frames advance game time at half speed: the expected time is
    // 20 * kFrame * 0.5, while the frame count is still 20.
    world.world().time().timeScale = 0.5f;
    world.Step(20);

    Json s = WriteSnapshot(world.world());
    EXPECT_EQ(s["scene"], "Street");
    EXPECT_EQ(s["frame"], 20);
    EXPECT_NEAR(s["time"].get<double>(), 20 * TestWorld::kFrame * 0.5, 1e-6);
    EXPECT_EQ(s["timeScale"], 0.5);

    ASSERT_EQ(s["objects"].size(), 2u);
    EXPECT_EQ(s["objects"][0]["name"], "Director");
    EXPECT_EQ(s["objects"][1]["name"], "Block");
    ASSERT_EQ(s["persistent"].size(), 1u);
    const Json& loader = s["persistent"][0]["children"][0];
    EXPECT_EQ(loader["id"], "loader");
    ASSERT_EQ(loader["components"].size(), 2u);
    EXPECT_EQ(loader["components"][0]["type"], "SceneLoader");
    // Added after the load, so it follows SceneLoader in the list. Its enabled flag is written
    // even though its type and fields are unknown.
    EXPECT_EQ(loader["components"][1], (Json{{"type", "?"}, {"enabled", true}, {"fields", Json::object()}}));
    EXPECT_EQ(s["objects"][0]["components"][0]["fields"]["calls"][2]["target"], "/Systems/Loader:SceneLoader")
        << "a reference into the persistent scene is still a path from its root";

    const Json* corner = Child(s["objects"][1]["children"], "Corner");
    ASSERT_NE(corner, nullptr);
    const Json* lamp = Child((*corner)["children"], "Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ((*lamp)["components"][0]["enabled"], false);
    EXPECT_EQ((*lamp)["components"][0]["fields"]["enabled"], false);
    EXPECT_EQ((*lamp)["activeSelf"], false) << "the 0.1 s call ran on game time";
}

}  // namespace
}  // namespace sr::test
