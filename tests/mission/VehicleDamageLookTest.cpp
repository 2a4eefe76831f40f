/*
 * Runs one damage test over four shipped car templates. The fixture registers the component types,
 * binds Prefs to an in-memory store and lays the ground, and then the test spawns a car and hits
 * it three times through CarHealth. The stages must come in order, because each hit adds to the
 * damage before it and the last one removes the car. From then on the checks follow the wreck, its
 * loose parts and the blast, which outlive the car.
 */
#include "kits/shooter/ShooterTypes.h"
#include "kits/vehicle/VehicleTypes.h"
#include "mission/CarHealth.h"
#include "mission/MissionTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"
#include "support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sr::test {
namespace {

// The city's cars as shipped, parked on open ground and shot to pieces:
// what the player sees at each stage of the damage.
class VehicleDamageLook : public ::testing::TestWithParam<const char*> {
protected:
    VehicleDamageLook() : w(SIRENROW_ASSETS) {
        RegisterPhysicsTypes(w.types);
        RegisterAnimationTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterAudioTypes(w.types);
        RegisterShooterTypes(w.types);
        RegisterVehicleTypes(w.types);
        RegisterMissionTypes(w.types);
        Prefs::Bind(store.get());
        GameObject& ground = w.world().CreateGameObject("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0 and the 0.8 in Spawn is
        // the height above it.
        ground.transform().SetLocalPosition(vec3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>()->SetSize(vec3(200, 1, 200));
    }
    // Prefs holds a bare pointer to the store, so it is unbound here, before the members are
    // destroyed.
    ~VehicleDamageLook() override { Prefs::Bind(nullptr); }

    GameObject& Spawn() {
        std::filesystem::path file = std::filesystem::path(SIRENROW_ASSETS) / "templates" / GetParam();
        TemplateRef source = Template::Parse(file, GetParam());
        // The turn and the offset from the origin give the later pose checks something to catch: a
        // wreck left unrotated would score cos(17.5°), about 0.954, against the 0.999 required.
        const quat heading = glm::angleAxis(glm::radians(35.0f), vec3(0, 1, 0));
        GameObject* root = w.world().Instantiate(*source, vec3(4, 0.8f, -3), heading);
        EXPECT_NE(root, nullptr);
        return *root;
    }

    // The brightest a part of `effect` shows now.
    static float Shown(GameObject& effect) {
        float most = 0;
        // Looks at direct children only; those without a MeshRenderer are skipped, and an effect
        // with none gives 0.
        for (std::size_t i = 0; i < effect.childCount(); ++i)
            if (auto* r = effect.child(i).GetComponent<MeshRenderer>()) most = std::max(most, r->opacity);
        return most;
    }

    std::vector<std::string> Complaints() const {
        std::vector<std::string> out;
        for (const std::string& line : w.log.Lines())
            if (line.starts_with("warning") || line.starts_with("error")) out.push_back(line);
        return out;
    }

    // Declared before the world, so it is ready when the constructor body binds it and is
    // destroyed after the world.
    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld w;
};

TEST_P(VehicleDamageLook, SmokesThenBurnsThenBlowsApart) {
    GameObject& root = Spawn();
    w.StepSeconds(1);
    CarHealth* car = root.GetComponent<CarHealth>();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->Smoke && car->Fire && car->Blast && car->ExplodeCar);
    EXPECT_EQ(car->Root.get(), &root) << "the whole car goes when it blows up";
    GameObject& smoke = *car->Smoke;
    GameObject& fire = *car->Fire;
    GameObject& blast = *car->Blast;
    GameObject& wreck = *car->ExplodeCar;
    EXPECT_FALSE(smoke.activeInHierarchy() || fire.activeInHierarchy() || blast.activeInHierarchy() ||
                 wreck.activeInHierarchy())
        << "an unharmed car shows no damage";

    // The hits run 150, 60 and 90, for totals of 150, 210 and 300: smoke alone, then smoke with
    // fire, then the explosion.
    car->OnHitCollision(150);
    w.StepSeconds(0.6f);
    EXPECT_TRUE(smoke.activeInHierarchy());
    EXPECT_FALSE(fire.activeInHierarchy());
    EXPECT_GT(Shown(smoke), 0.3f) << "the puffs are seen";
    float highest = 0;
    for (std::size_t i = 0; i < smoke.childCount(); ++i)
        highest = std::max(highest, smoke.child(i).transform().localPosition().y);
    EXPECT_GT(highest, 0.5f) << "the puffs rise off the bonnet";

    car->OnHitCollision(60);
    w.StepSeconds(0.3f);
    EXPECT_TRUE(smoke.activeInHierarchy()) << "a burning car still smokes";
    EXPECT_TRUE(fire.activeInHierarchy());
    EXPECT_GT(Shown(fire), 0.5f);

    // Position and rotation are copied now because the car is gone by the time the thrown parts
    // are measured against them.
    const vec3 where = root.transform().position();
    const quat facing = root.transform().rotation();
    Ref<GameObject> carLeft(&root);
    car->OnHitCollision(90);
    EXPECT_TRUE(wreck.activeInHierarchy());
    EXPECT_EQ(wreck.parent(), nullptr) << "the wreck outlives the car";
    EXPECT_LT(glm::length(wreck.transform().position() - where), 0.01f) << "the wreck stands where the car stood";
    // The absolute value is taken because a quaternion and its negative are the same rotation;
    // 0.999 allows about 5 degrees of difference.
    EXPECT_GT(std::abs(glm::dot(wreck.transform().rotation(), facing)), 0.999f) << "and faces its way";
    EXPECT_EQ(blast.parent(), &wreck);
    EXPECT_TRUE(blast.activeInHierarchy());

    std::vector<GameObject*> parts;
    for (std::size_t i = 0; i < wreck.childCount(); ++i)
        if (wreck.child(i).GetComponent<Rigidbody>()) parts.push_back(&wreck.child(i));
    ASSERT_GE(parts.size(), 2u) << "loose parts to throw";
    // Recorded before the next step moves anything, in the same order as the parts, so one index
    // serves both lists.
    std::vector<vec3> start;
    for (GameObject* p : parts) start.push_back(p->transform().position());

    w.Step();
    EXPECT_FALSE(carLeft) << "the car is removed at the end of the frame";
    w.StepSeconds(0.5f);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]->name);
        const vec3 now = parts[i]->transform().position();
        EXPECT_GT(glm::length(now - start[i]), 1.5f) << "thrown clear";
        // Height is left out, so a part that only flew straight up would not pass.
        EXPECT_GT(glm::length(vec2(now.x - where.x, now.z - where.z)),
                  glm::length(vec2(start[i].x - where.x, start[i].z - where.z)) + 0.5f)
            << "away from the wreck";
        // Starting at i + 1 compares each pair once: three parts give 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_GT(glm::distance(now, parts[j]->transform().position()),
                      glm::distance(start[i], start[j]) + 1)
                << "apart from " << parts[j]->name;
    }
    EXPECT_GT(Shown(blast), 0) << "the blast is still fading";
    w.StepSeconds(2.5f);
    EXPECT_EQ(Shown(blast), 0) << "the blast plays once";
    EXPECT_TRUE(wreck.activeInHierarchy());
    // The log is read from the fixture's start, so a warning while loading the template fails the
    // test too.
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cars, VehicleDamageLook,
                         ::testing::Values("vehicle_small_car_city.json", "vehicle_sedan_city.json",
                                           "vehicle_van_city.json", "vehicle_police_car_city.json"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // Drops the 8 characters of "vehicle_" and everything from "_city"
                             // on: "vehicle_small_car_city.json" becomes "small_car".
                             return name.substr(8, name.find("_city") - 8);
                         });

}  // namespace
}  // namespace sr::test
