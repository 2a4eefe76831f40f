/*
 * Builds small scenes of colliders and rigid bodies, advances them in fixed steps and checks what
 * the simulation hands back. The fixture tests share one pattern: create objects, step the world,
 * then read transforms, velocities or the Recorder that keeps an object's last collision. Steps
 * matter to the order, since changes made through components are mostly read back after the world
 * has been stepped. The two tests at the end use no fixture and set up their own TestWorld, one to
 * compare two whole runs bit for bit, the other to load scenes from JSON files.
 */
#include "Recorder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sr::test {
namespace {

// GoogleTest constructs a new fixture for every test, so no bodies carry over from one test to the
// next.
class BodyTest : public ::testing::Test {
protected:
    BodyTest() {
        // Types are registered before a test adds any component. The journal is reached through
        // the class and not through this world, so it is emptied here to keep entries of an
        // earlier test out.
        RegisterPhysicsTypes(w.types);
        w.Register<Recorder>();
        Recorder::Journal().clear();
    }
    // The box is 1 m thick and centred at y = -0.5, which puts its top at y = 0. Heights in the
    // tests can therefore be read as heights above the ground.
    GameObject& Ground() {
        GameObject& g = w.world().CreateGameObject("Ground");
        g.tag = "Road";
        g.transform().SetLocalPosition(vec3(0, -0.5f, 0));
        g.AddComponent<BoxCollider>()->SetSize(vec3(40, 1, 40));
        g.AddComponent<Recorder>();
        return g;
    }
    // `at` is the centre, so the lowest point is at.y - radius and a ball of the default radius
    // rests with its centre at y = 0.5.
    GameObject& Ball(vec3 at, float radius = 0.5f) {
        GameObject& b = w.world().CreateGameObject("Ball");
        b.transform().SetLocalPosition(at);
        b.AddComponent<SphereCollider>()->SetRadius(radius);
        b.AddComponent<Rigidbody>();
        b.AddComponent<Recorder>();
        return b;
    }
    TestWorld w;
};

TEST_F(BodyTest, FallingBodyHitsTheGroundOnceAtItsFallSpeed) {
    Ground();
    GameObject& ball = Ball(vec3(0, 5.5f, 0));  // bottom 5 m above the ground
    // A 5 m fall takes about 1 s, which leaves the ball some 3 s to settle and fall asleep for the
    // checks at the end.
    w.StepSeconds(4);
    auto* rec = ball.GetComponent<Recorder>();
    // This must be an ASSERT, because the lines below follow pointers held in rec->last.
    ASSERT_EQ(rec->collisions, 1);
    // Free fall from 5 m ends at sqrt(2 * 9.81 * 5), about 9.9 m/s. The tolerance of 0.3 leaves
    // room for a simulation that advances in discrete steps.
    float expected = std::sqrt(2 * 9.81f * 5);
    EXPECT_NEAR(glm::length(rec->last.relativeVelocity), expected, 0.3f);
    EXPECT_GT(rec->last.relativeVelocity.y, 0) << "the ground comes up at the ball";
    EXPECT_NEAR(rec->last.normal.y, 1, 1e-3f);
    EXPECT_EQ(rec->last.gameObject->name, "Ground");
    // The ground has a collider but no Rigidbody, so there is no body to report.
    EXPECT_EQ(rec->last.rigidbody, nullptr);
    auto* ground = w.Find("/Ground").GetComponent<Recorder>();
    ASSERT_EQ(ground->collisions, 1);
    EXPECT_EQ(ground->last.collider->name(), "Ball");
    // The two sides see mirrored normals: the ball gets +1 in y and the ground -1, so a receiver's
    // normal points towards itself.
    EXPECT_NEAR(ground->last.normal.y, -1, 1e-3f);
    // It rests on the ground and the transform followed it there, asleep.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(ball.GetComponent<Rigidbody>()->velocity()), 0, 0.05f);
    EXPECT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(BodyTest, ForceInTheDefaultModeActsOverOneStepAndDependsOnMass) {
    struct Case {
        float mass;
        float expectedSpeed;
    };
    // The speed gained is force * time / mass: 10 * 0.02 / 1 = 0.2 m/s, and with 4 kg 0.05 m/s.
    for (Case c : {Case{1, 0.2f}, Case{4, 0.05f}}) {
        GameObject& o = w.world().CreateGameObject("Puck");
        auto* rb = o.AddComponent<Rigidbody>();
        rb->mass = c.mass;
        rb->useGravity = false;
        w.Step(1, 0.02f);
        rb->AddForce(vec3(10, 0, 0));  // 10 N for 0.02 s
        w.Step(1, 0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << c.mass;
        // Were the force still acting, five more steps would bring the 1 kg puck to 1.2 m/s.
        w.Step(5, 0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << "the force is spent";
        w.world().Destroy(&o);
        w.Step();
    }
}

// Pushes its body along its forward axis whenever its object becomes active.
class Launcher : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Launcher";
    static void Reflect(TypeBuilder<Launcher>&) {}
    // Needs a Rigidbody on the same object by the time it is enabled, because the result of
    // GetComponent is dereferenced directly.
    void OnEnable() override { GetComponent<Rigidbody>()->AddForce(transform().forward() * 100.0f); }
};

TEST_F(BodyTest, AForceGivenBeforeTheBodyExistsIsKeptForIt) {
    w.Register<Launcher>();
    GameObject& part = w.world().CreateGameObject("Door");
    // The object stays inactive while it is put together. Otherwise Launcher could be enabled as
    // soon as it is added, when there is no Rigidbody to push.
    part.SetActive(false);
    part.AddComponent<Launcher>();  // enabled before the Rigidbody below it in the list
    part.AddComponent<BoxCollider>();
    auto* rb = part.AddComponent<Rigidbody>();
    rb->mass = 2;
    rb->useGravity = false;
    part.SetActive(true);
    w.Step(1, 0.02f);
    // Forward is +z for an unrotated object, and 100 N over 0.02 s on 2 kg gives 1 m/s. A lost
    // force would leave the speed at 0.
    EXPECT_NEAR(rb->velocity().z, 100 * 0.02f / 2, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-6f);
}

TEST_F(BodyTest, ChildCollidersMakeOneBodyThatTellsTheRootObject) {
    Ground();
    GameObject& car = w.world().CreateGameObject("Car");
    // The car has no collider of its own. Its wheels sit at its own height with radius 0.4, so it
    // comes to rest with its origin 0.4 m above the ground.
    car.transform().SetLocalPosition(vec3(0, 3, 0));
    car.AddComponent<Rigidbody>()->mass = 1000;
    car.AddComponent<Recorder>();
    for (float x : {-1.0f, 1.0f}) {
        GameObject& wheel = w.world().CreateGameObject("Wheel");
        wheel.SetParent(&car, false);
        wheel.transform().SetLocalPosition(vec3(x, 0, 0));
        wheel.AddComponent<SphereCollider>()->SetRadius(0.4f);
    }
    w.StepSeconds(3);
    // Both wheels stand on the ground and the body stays level.
    EXPECT_NEAR(car.transform().position().y, 0.4f, 0.05f);
    EXPECT_NEAR(car.transform().up().y, 1, 1e-3f);
    EXPECT_EQ(car.GetComponent<Recorder>()->collisions, 1) << "one body: one collision";
    // The ground is told of the object that holds the Rigidbody, not of the wheel that touched it.
    EXPECT_EQ(w.Find("/Ground").GetComponent<Recorder>()->last.gameObject, &car);
}

TEST_F(BodyTest, TeleportedDynamicBodyStartsFromItsNewPlace) {
    GameObject& o = w.world().CreateGameObject("Crate");
    o.AddComponent<BoxCollider>();
    auto* rb = o.AddComponent<Rigidbody>();
    rb->useGravity = false;
    // These steps let the body take part in the simulation at the origin first, so that the later
    // SetPosition is a real teleport and not just a starting place.
    w.Step(2, 0.02f);
    o.transform().SetPosition(vec3(10, 2, 0));
    rb->SetVelocity(vec3(0, 0, 1));
    // 50 steps of 0.02 s make 1 s, so at 1 m/s the body ends at z = 1. An x of 10 shows that it
    // did not carry on from its old place.
    w.Step(50, 0.02f);
    EXPECT_NEAR(o.transform().position().x, 10, 1e-4f);
    EXPECT_NEAR(o.transform().position().z, 1, 1e-3f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesWhatItMeets) {
    Ground();
    GameObject& crate = Ball(vec3(0, 0.5f, 0));
    w.StepSeconds(1);  // settles, and falls asleep
    GameObject& plough = w.world().CreateGameObject("Plough");
    plough.transform().SetLocalPosition(vec3(-3, 0.5f, 0));
    plough.AddComponent<BoxCollider>()->SetSize(vec3(1, 1, 3));
    auto* rb = plough.AddComponent<Rigidbody>();
    rb->isKinematic = true;
    plough.AddComponent<Recorder>();
    // The plough goes 50 * 0.06 = 3 m, from x = -3 to 0. Its front face then stands at x = 0.5, so
    // the ball of radius 0.5 must have been pushed to about x = 1.
    for (int i = 0; i < 50; ++i) {
        {
            vec3 v = plough.transform().localPosition();
            v.x += 0.06f;  // 3 m/s
            plough.transform().SetLocalPosition(v);
        }
        w.Step(1, 0.02f);
    }
    // The code never sets this velocity: it follows from the transform's movement, 0.06 m per 0.02
    // s step.
    EXPECT_NEAR(rb->velocity().x, 3, 0.01f);
    EXPECT_NEAR(plough.transform().position().x, 0, 1e-4f) << "nothing pushes a kinematic body back";
    EXPECT_GT(crate.transform().position().x, 0.9f) << "the ball was pushed ahead";
    EXPECT_EQ(crate.GetComponent<Recorder>()->collisions, 2) << "the ground, then the plough";
    EXPECT_EQ(crate.GetComponent<Recorder>()->last.collider->name(), "Plough");
}

TEST_F(BodyTest, BodiesChangeWithTheirComponents) {
    Ground();
    GameObject& ball = Ball(vec3(0, 10, 0));
    auto* rb = ball.GetComponent<Rigidbody>();
    w.StepSeconds(0.5f);
    // Made kinematic by code mid-fall: it stops where it is.
    rb->isKinematic = true;
    w.Step(2, 0.02f);
    // The height is taken after two steps as a kinematic body, and must then stay exactly equal,
    // with no tolerance.
    float held = ball.transform().position().y;
    w.StepSeconds(0.5f);
    EXPECT_EQ(ball.transform().position().y, held);
    // Half a second of free fall covers about 1.2 m, so the ball is held near y = 8.8.
    EXPECT_GT(held, 7);
    // Without its Rigidbody it is a static collider where it stands.
    w.world().Destroy(rb);
    w.Step();
    EXPECT_EQ(ball.GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(vec3(0, 20, 0), vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, ball.GetComponent<SphereCollider>());
    // Put under a body, a static collider joins it and falls with it.
    GameObject& crate = w.world().CreateGameObject("Crate");
    crate.transform().SetLocalPosition(vec3(5, 10, 0));
    // The crate gets no collider of its own. The ball at its origin is what carries it, so its
    // final height of 0.5 is the ball's radius.
    crate.AddComponent<Rigidbody>();
    ball.SetParent(&crate, false);
    ball.transform().SetLocalPosition(vec3(0));
    w.StepSeconds(3);
    EXPECT_EQ(ball.GetComponent<SphereCollider>()->attachedRigidbody(), crate.GetComponent<Rigidbody>());
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "it rests on its new collider";
}

// The same pile of crates dropped in two fresh worlds lands the same way,
// to the last bit.
TEST(PhysicsDeterminism, SameSceneSameSteps) {
    // The TestWorld is local to the lambda, so the first world is gone before the second run
    // builds its own.
    auto run = [] {
        TestWorld w;
        RegisterPhysicsTypes(w.types);
        GameObject& g = w.world().CreateGameObject("Ground");
        g.transform().SetLocalPosition(vec3(0, -0.5f, 0));
        g.AddComponent<BoxCollider>()->SetSize(vec3(20, 1, 20));
        std::vector<GameObject*> crates;
        for (int i = 0; i < 12; ++i) {
            GameObject& c = w.world().CreateGameObject("Crate");
            // Sideways offsets and growing tilts make the crates, stacked from y = 1 to 13.1,
            // tumble against one another. A neat stack would exercise far fewer contacts.
            c.transform().SetLocalPosition(vec3(0.3f * (i % 3), 1 + 1.1f * i, 0.2f * (i % 2)));
            c.transform().SetLocalEulerAngles(vec3(10.0f * i, 7.0f * i, 0));
            c.AddComponent<BoxCollider>();
            c.AddComponent<Rigidbody>();
            crates.push_back(&c);
        }
        w.StepSeconds(4);
        std::vector<float> pose;
        for (GameObject* c : crates) {
            vec3 p = c->transform().position();
            quat q = c->transform().rotation();
            pose.insert(pose.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return pose;
    };
    std::vector<float> first = run();
    // Vectors of floats compare with ==, so a difference in the last bit of any of the 12 * 7
    // values fails the test.
    EXPECT_EQ(first, run());
}

TEST(PhysicsSceneData, ComponentsLoadFromAFileAndBadValuesAreNamed) {
    TestWorld w;
    RegisterPhysicsTypes(w.types);
    w.Load("physics/bodies.json");
    auto* rb = w.Find("/Crate").GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass, 20);
    EXPECT_TRUE(rb->freezeRotation);
    EXPECT_EQ(rb->angularDrag, 0.05f);
    EXPECT_EQ(rb->velocity(), vec3(0, 0, 2));
    w.StepSeconds(0.5f);
    // At 2 m/s the crate covers about 1 m in half a second, twice what is asked for here.
    EXPECT_GT(w.Find("/Crate").transform().position().z, 0.5f) << "it set off with its velocity";
    // Zeroing the velocity ends the drift along z, so that the crate drops onto the floor below
    // instead of travelling on.
    rb->SetVelocity(vec3(0));
    w.StepSeconds(1.5f);
    EXPECT_NEAR(w.Find("/Crate").transform().position().y, 0.5f, 0.05f) << "it fell onto the mesh floor";
    try {
        w.Load("physics/bad_mesh.json");
        // FAIL returns from the test at once, so it is reached only if Load did not throw.
        FAIL() << "a mesh nobody knows loaded";
    } catch (const std::exception& e) {
        std::string text = e.what();
        EXPECT_NE(text.find("MeshCollider"), std::string::npos) << text;
        EXPECT_NE(text.find("\"mesh\""), std::string::npos) << text;
        EXPECT_NE(text.find("unknown mesh \"teapot\""), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace sr::test
