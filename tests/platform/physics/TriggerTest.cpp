/*
 * Checks which trigger calls are delivered, to whom and how often, as objects move, are destroyed
 * or switch off. Tests build volumes and balls in a TestWorld, step it, and read the journal that
 * the Recorder components write. Calls come out of stepping, so a test makes its change first,
 * steps, and only then looks at the journal.
 */
#include "Recorder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class TriggerTest : public ::testing::Test {
protected:
    // The journal is static and outlives a single test, so it is emptied here; otherwise entries
    // from an earlier test would spoil the exact counts.
    TriggerTest() {
        RegisterPhysicsTypes(w.types);
        w.Register<Recorder>();
        Recorder::Journal().clear();
    }
    std::vector<std::string>& journal() { return Recorder::Journal(); }

    // A trigger box with no Rigidbody and no tag of its own. It carries a Recorder while Ball adds
    // none, so a ball's side shows up in the journal only where a test gives it one.
    GameObject& Volume(const std::string& name, vec3 at, vec3 size) {
        GameObject& o = w.world().CreateGameObject(name);
        o.transform().SetLocalPosition(at);
        auto* box = o.AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(true);
        o.AddComponent<Recorder>();
        return o;
    }
    // A small sphere; kinematic unless `body` is false (a static collider,
    // which an unmoved static trigger does not see).
    GameObject& Ball(const std::string& name, const std::string& tag, vec3 at, bool body = true) {
        GameObject& o = w.world().CreateGameObject(name);
        o.tag = tag;
        o.transform().SetLocalPosition(at);
        o.AddComponent<SphereCollider>()->SetRadius(0.25f);
        if (body) o.AddComponent<Rigidbody>()->isKinematic = true;
        return o;
    }

    TestWorld w;
};

TEST_F(TriggerTest, PathMoverCarriesATaggedObjectThroughOnceEachWay) {
    w.Load("physics/pathmover.json");
    w.StepSeconds(3);
    // Comparing the whole journal also fixes the order, the gate's side before the walker's, and
    // rules out repeated calls.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Gate.Enter(Walker:Player)", "Walker.Enter(Gate:Untagged)",
                                                   "Gate.Exit(Walker:Player)", "Walker.Exit(Gate:Untagged)"}));
    // Stays came in between, one per fixed step inside: 2.6 m at 5 m/s.
    auto* gate = w.Find("/Gate").GetComponent<Recorder>();
    // 2.6 m at 5 m/s takes 0.52 s, which is 26 steps of 0.02 s, give or take 3 at the edges.
    // Recorder counts stays even when it does not write them down.
    EXPECT_NEAR(gate->stayCount, 0.52f / 0.02f, 3);
}

TEST_F(TriggerTest, StaticAndKinematicMoversBothReachTheTrigger) {
    struct Case {
        const char* name;
        bool body;
    };
    for (Case c : {Case{"static", false}, Case{"kinematic", true}}) {
        SCOPED_TRACE(c.name);
        journal().clear();
        GameObject& volume = Volume("Zone", vec3(0), vec3(2));
        GameObject& mover = Ball("Mover", "Player", vec3(-4, 0, 0), c.body);
        w.Step();
        // 100 hops of 0.08 take the mover from x = -4 to 4, in through one side of the zone and
        // out of the other, so one Enter and one Exit are due.
        for (int i = 0; i < 100; ++i) {
            {
                vec3 v = mover.transform().localPosition();
                v.x += 0.08f;  // in Update-sized hops, caught by the next fixed step
                mover.transform().SetLocalPosition(v);
            }
            w.Step(1, 0.02f);
        }
        EXPECT_EQ(Recorder::Count("Zone.Enter(Mover:Player)"), 1);
        EXPECT_EQ(Recorder::Count("Zone.Exit(Mover:Player)"), 1);
        // Both cases share one world and reuse the same names, so the old pair has to go before
        // the next round. What this step may write is dropped by the clear at the top.
        w.world().Destroy(&volume);
        w.world().Destroy(&mover);
        w.Step();
    }
}

TEST_F(TriggerTest, DestroyedOrDeactivatedInsideEndsThePairAtOnce) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (Case c : {Case{"destroyed", true}, Case{"deactivated", false}}) {
        SCOPED_TRACE(c.name);
        journal().clear();
        GameObject& volume = Volume("Zone", vec3(0), vec3(2));
        GameObject& ball = Ball("Cash", "Pickup", vec3(0));
        ball.AddComponent<Recorder>();
        w.Step(3);
        ASSERT_EQ(Recorder::Count("Zone.Enter(Cash:Pickup)"), 1);
        if (c.destroy) w.world().Destroy(&ball);
        else ball.SetActive(false);
        w.Step(3);
        // Recorder reads the other side's name and tag inside the call, so the collider must still
        // be readable when Exit arrives, even for a destroyed ball.
        EXPECT_EQ(Recorder::Count("Zone.Exit(Cash:Pickup)"), 1);
        // The leaving side is not active any more: it hears nothing.
        EXPECT_EQ(Recorder::Count("Cash.Exit(Zone:Untagged)"), 0);
        // The tracker must let go of the pair as well; a leftover would keep a ball that has left
        // counted as inside.
        EXPECT_EQ(w.world().GetSystem<PhysicsWorld>().contacts().pairCount(), 0u);
        if (!c.destroy) {
            // The journal was not cleared since the first Enter, so coming back inside brings the
            // count to 2.
            ball.SetActive(true);
            w.Step(2);
            EXPECT_EQ(Recorder::Count("Zone.Enter(Cash:Pickup)"), 2);
            w.world().Destroy(&ball);
        }
        w.world().Destroy(&volume);
        w.Step();
    }
}

std::string Numbered(int i) {
    std::string name = "B";
    name += std::to_string(i);
    return name;
}

// Destroys or switches off what enters, from inside the call.
class Shredder : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "Shredder";
    static void Reflect(TypeBuilder<Shredder>&) {}
    bool deactivate = false;
    void OnTriggerEnter(Collider& other) override {
        // Runs in the middle of delivery, while calls about other balls may still be due in the
        // same step.
        if (deactivate) other.gameObject().SetActive(false);
        else world().Destroy(&other.gameObject());
    }
};

TEST_F(TriggerTest, ListenersMayDestroyOrDeactivateDuringTheCalls) {
    w.Register<Shredder>();
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivate" : "destroy");
        journal().clear();
        GameObject& volume = Volume("Zone", vec3(0), vec3(4));
        volume.AddComponent<Shredder>()->deactivate = deactivate;
        // Held as Ref because the Shredder may destroy the balls during the step, while the
        // cleanup below still goes through the whole list.
        std::vector<Ref<GameObject>> balls;
        for (int i = 0; i < 5; ++i) {
            // Centres run from -1 to 1 in steps of 0.5, so all five are in the zone from the first
            // step and enter together.
            balls.emplace_back(&Ball(Numbered(i), "Player", vec3(-1 + 0.5f * i, 0, 0)));
            balls.back()->AddComponent<Recorder>();
        }
        w.Step(3);
        // Every ball entered once; the ones switched off mid-delivery left again.
        for (int i = 0; i < 5; ++i) {
            std::string b = Numbered(i);
            EXPECT_EQ(Recorder::Count(Said("Zone", "Enter", b, "Player")), 1) << b;
            // Exit is pinned down only for balls that were switched off; for destroyed ones the
            // test leaves it open.
            if (deactivate) {
                EXPECT_EQ(Recorder::Count(Said("Zone", "Exit", b, "Player")), 1) << b;
            }
        }
        w.world().Destroy(&volume);
        for (const Ref<GameObject>& b : balls) w.world().Destroy(b.get());
        w.Step();
    }
}

TEST_F(TriggerTest, DisabledListenersAndTriggerPairsStayQuiet) {
    GameObject& a = Volume("A", vec3(0), vec3(2));
    GameObject& b = Volume("B", vec3(0.5f, 0, 0), vec3(2));  // two triggers: no report
    GameObject& ball = Ball("Ball", "Player", vec3(5, 0, 0));
    // Only A's listener is off, not its collider. B still listens, so a report between the two
    // overlapping triggers would show up as an extra entry from B.
    a.GetComponent<Recorder>()->SetEnabled(false);
    w.Step();
    ball.transform().SetLocalPosition(vec3(0));
    w.Step(2);
    EXPECT_EQ(journal(), std::vector<std::string>{"B.Enter(Ball:Player)"});
    (void)b;
}

TEST_F(TriggerTest, ATriggerOnAChildTellsTheObjectCarryingTheBody) {
    GameObject& car = w.world().CreateGameObject("Car");
    car.AddComponent<Rigidbody>()->isKinematic = true;
    car.AddComponent<Recorder>();
    GameObject& handle = w.world().CreateGameObject("Handle");
    handle.SetParent(&car, false);
    handle.transform().SetLocalPosition(vec3(2, 0, 0));
    auto* volume = handle.AddComponent<BoxCollider>();
    volume->SetTrigger(true);
    // The handle has no body of its own, so its collider belongs to the one on its parent; that
    // link is what brings the call to the car.
    EXPECT_EQ(volume->attachedRigidbody(), car.GetComponent<Rigidbody>());
    GameObject& hero = Ball("Hero", "Player", vec3(2, 0, 5));
    w.Step();
    hero.transform().SetLocalPosition(vec3(2, 0, 0));
    w.Step(2);
    // The car hears it although the volume is on its child; the volume and
    // the car's own body never report each other.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Car.Enter(Hero:Player)"}));
    // Only the parent is moved. The handle ends up at (2, 0, 10) while the hero stays at (2, 0,
    // 0), so the Exit shows that the child's volume followed.
    car.transform().SetLocalPosition(vec3(0, 0, 10));  // drives off: the handle goes with it
    w.Step(2);
    EXPECT_EQ(Recorder::Count("Car.Exit(Hero:Player)"), 1);
}

}  // namespace
}  // namespace sr::test
