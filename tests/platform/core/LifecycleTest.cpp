/*
 * Checks the order in which components get their lifecycle calls, and what lookups and references
 * show as objects are switched off, destroyed or moved between scenes. The fixture registers the
 * component types with a TestWorld; a test loads a scene or builds objects by hand, changes them
 * and steps frames. Probe writes its calls to one shared journal, and the tests compare positions
 * in it. Several tests clear the journal first, so that the entries left come from the change
 * under test.
 */
#include "Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sr::test {
namespace {

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() {
        world.Register<Probe>();
        world.Register<Inert>();
        // The journal is a static shared by every test in the process, so entries from an earlier
        // test would otherwise be found here.
        Probe::Journal().clear();
    }
    std::vector<std::string>& journal() { return Probe::Journal(); }
    // Gives the place of the first matching entry, or -1 if there is none, so EXPECT_EQ with -1
    // tests absence and EXPECT_GE with 0 tests presence. Only the first match counts: clear the
    // journal before asking about a later repeat.
    std::ptrdiff_t At(const std::string& entry) {
        auto it = std::find(journal().begin(), journal().end(), entry);
        return it == journal().end() ? -1 : it - journal().begin();
    }
    TestWorld world;
};

TEST_F(LifecycleTest, LoadAwakesEverythingBeforeAnyStartAndStartsBeforeUpdate) {
    world.Load("core/lifecycle.json");
    // The swap itself runs Awake/OnEnable; starts wait for the frame.
    for (const char* e : {"A.Awake", "A.OnEnable", "Child.Awake", "B.Awake", "B.OnEnable", "Off.Awake"})
        EXPECT_GE(At(e), 0) << e;
    EXPECT_EQ(At("A.Start"), -1);
    world.Step();
    std::ptrdiff_t lastAwake = std::max({At("A.OnEnable"), At("Child.OnEnable"), At("B.OnEnable")});
    // The latest OnEnable is held against the earliest Start, so the rule covers all three objects
    // at once. A missing Start would pull the minimum down to -1 and fail the check.
    std::ptrdiff_t firstStart = std::min({At("A.Start"), At("Child.Start"), At("B.Start")});
    EXPECT_LT(lastAwake, firstStart);
    EXPECT_LT(At("A.Start"), At("A.Update"));
    EXPECT_LT(At("B.Start"), At("A.Update"));
    // An inactive object has no lifecycle at all yet; a disabled component is awake but not enabled.
    EXPECT_EQ(At("Sleeper.Awake"), -1);
    EXPECT_EQ(At("Kid.Awake"), -1);
    EXPECT_EQ(At("Off.OnEnable"), -1);
    EXPECT_EQ(At("Off.Start"), -1);
    EXPECT_EQ(At("Off.Update"), -1);
}

TEST_F(LifecycleTest, FirstActivationWakesTheObjectAndItsChildren) {
    world.Load("core/lifecycle.json");
    world.Step();
    journal().clear();
    GameObject& sleeper = world.Find("/Sleeper");
    GameObject& kid = world.Find("/Sleeper/Kid");
    EXPECT_FALSE(kid.activeInHierarchy());
    sleeper.SetActive(true);
    EXPECT_TRUE(kid.activeInHierarchy());
    // The whole journal is compared: the parent is awake and enabled before the child's Awake, and
    // no Start runs inside SetActive.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Sleeper.Awake", "Sleeper.OnEnable", "Kid.Awake", "Kid.OnEnable"}));
    world.Step();
    EXPECT_GE(At("Kid.Start"), 0);

    // Off and on again: no second Awake or Start, but OnDisable/OnEnable pairs.
    journal().clear();
    sleeper.SetActive(false);
    sleeper.SetActive(true);
    world.Step();
    EXPECT_EQ(At("Sleeper.Awake"), -1);
    EXPECT_EQ(At("Sleeper.Start"), -1);
    EXPECT_LT(At("Kid.OnDisable"), At("Kid.OnEnable"));
    EXPECT_GE(At("Kid.Update"), 0);
}

// activeSelf is the object's own switch, while activeInHierarchy also needs the parents on, so
// switching the parent off and on must leave the child's own switch alone.
TEST_F(LifecycleTest, ChildSwitchedOffStaysOffWhenItsParentComesBack) {
    world.Load("core/lifecycle.json");
    GameObject& a = world.Find("/A");
    GameObject& child = world.Find("/A/Child");
    child.SetActive(false);
    a.SetActive(false);
    a.SetActive(true);
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(child.activeSelf());
}

TEST_F(LifecycleTest, EnablingADisabledComponentStartsIt) {
    world.Load("core/lifecycle.json");
    world.Step();
    auto* off = world.Find("/Off").GetComponent<Probe>();
    off->SetEnabled(true);
    EXPECT_GE(At("Off.OnEnable"), 0);
    world.Step();
    EXPECT_LT(At("Off.Start"), At("Off.Update"));
    journal().clear();
    off->SetEnabled(false);
    world.Step();
    // Other probes go on writing updates in the same frame, so only Off's entries are kept. One
    // OnDisable and nothing more shows that a disabled component gets no Update.
    std::vector<std::string> offCalls;
    for (const auto& e : journal())
        if (e.starts_with("Off.")) offCalls.push_back(e);
    EXPECT_EQ(offCalls, std::vector<std::string>{"Off.OnDisable"});
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameThenRefReadsEmpty) {
    world.Load("core/lifecycle.json");
    world.Step();
    // This plain reference is dead after the Step that destroys the object; from there on the test
    // uses only the Refs and a lookup by path.
    GameObject& a = world.Find("/A");
    Ref<GameObject> ref = &a;
    Ref<Probe> childProbe = world.Find("/A/Child").GetComponent<Probe>();
    journal().clear();
    world.world().Destroy(&a);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(world.world().FindByPath("/A"), nullptr);
    EXPECT_LT(At("A.OnDisable"), At("A.OnDestroy"));
    EXPECT_LT(At("Child.OnDisable"), At("Child.OnDestroy"));
    // The journal was cleared just before Destroy, so place 0 also shows that Destroy itself made
    // no OnDisable call.
    EXPECT_EQ(At("A.Update"), 0) << "the frame ran its Update before the destruction";
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    world.Load("core/lifecycle.json");
    world.Step();
    GameObject& b = world.Find("/B");
    Ref<Probe> probe = b.GetComponent<Probe>();
    world.world().Destroy(probe.get());
    world.Step();
    EXPECT_FALSE(probe);
    EXPECT_EQ(b.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(b.components().size(), 0u);
    EXPECT_NE(world.world().FindByPath("/B"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
    world.Load("core/lifecycle.json");
    Ref<GameObject> b = &world.Find("/B");
    world.world().Destroy(b.get(), 0.5f);
    // Only scaled time counts toward the 0.5 s delay: 0.4 leaves 0.1 to go, 2.0 at scale 0 adds
    // nothing, and 0.15 brings the sum to 0.55.
    world.StepSeconds(0.4f);
    EXPECT_TRUE(b);
    world.world().time().timeScale = 0;
    world.StepSeconds(2.0f);
    EXPECT_TRUE(b) << "game time stood still";
    world.world().time().timeScale = 1;
    world.StepSeconds(0.15f);
    EXPECT_FALSE(b);
}

TEST_F(LifecycleTest, ComponentsWithoutPerFrameCallsStayOutOfTheFrameLists) {
    World& w = world.world();
    GameObject& o = w.CreateGameObject("Many");
    for (int i = 0; i < 50; ++i) o.AddComponent<Inert>();
    auto* probe = o.AddComponent<Probe>();
    // This only keeps Update out of the journal; the probe still overrides Update and so is the
    // one entry in the frame list.
    probe->noteUpdates = false;
    world.Step();
    EXPECT_EQ(w.FrameListSize(), 1u);
    probe->SetEnabled(false);
    world.Step();
    EXPECT_EQ(w.FrameListSize(), 0u);
}

TEST_F(LifecycleTest, FindObjectOfTypeTakesTheFirstActiveInLoadOrder) {
    world.Load("core/lifecycle.json");
    World& w = world.world();
    EXPECT_EQ(w.FindObjectOfType<Probe>()->label, "A");
    world.Find("/A").SetActive(false);
    EXPECT_EQ(w.FindObjectOfType<Probe>()->label, "B");
    // Off counts although its component is disabled: the object's active state decides, not the
    // component's. Child is left out because its parent A is inactive.
    auto all = w.FindObjectsOfType<Probe>();
    EXPECT_EQ(all.size(), 2u) << "B and Off; the sleeper and A are inactive";
    EXPECT_EQ(w.FindObjectOfType<Inert>(), nullptr);
}

// What a walk of the scenes finds now, to hold the kept answer against.
std::vector<std::string> Labels(const std::vector<Probe*>& probes) {
    std::vector<std::string> labels;
    for (const Probe* p : probes) labels.push_back(p->label);
    return labels;
}

std::vector<std::string> WalkedLabels(const World& w) {
    std::vector<Probe*> found;
    w.ForEachObject(
        [&](GameObject& o) {
            for (Probe* p : o.GetComponents<Probe>()) found.push_back(p);
            return true;
        },
        true);
    return Labels(found);
}

TEST_F(LifecycleTest, FindObjectsOfTypeKeepsUpWithCreationDestructionAndSceneChanges) {
    World& w = world.world();
    world.Load("core/lifecycle.json");
    // Each call also asks for the answer just before the next change, so an answer wrongly kept
    // from one step would show up in the next. Order matters too, since the label lists are
    // compared as they come.
    auto expectFresh = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(Labels(w.FindObjectsOfType<Probe>()), WalkedLabels(w));
        const Probe* first = w.FindObjectOfType<Probe>();
        EXPECT_EQ(first ? first->label : "", WalkedLabels(w).empty() ? "" : WalkedLabels(w).front());
    };
    expectFresh("the load");
    world.Step();
    expectFresh("a frame");

    GameObject& made = w.CreateGameObject("Made");
    expectFresh("an object made");
    made.AddComponent<Probe>()->label = "Made";
    expectFresh("a component added");
    made.AddComponent<Probe>()->label = "Made2";
    w.Destroy(made.GetComponents<Probe>().back());
    expectFresh("a component marked for destruction");
    world.Step();
    expectFresh("the component gone");

    world.Find("/Sleeper").SetActive(true);
    expectFresh("an object woken with its child");
    world.Find("/A").SetActive(false);
    expectFresh("an object put to sleep with its child");
    world.Find("/B").SetParent(&world.Find("/A"));
    expectFresh("an object moved under a sleeping one");
    world.Find("/Sleeper/Kid").SetParent(nullptr);
    expectFresh("an object moved to its scene's roots");

    w.Destroy(&world.Find("/Sleeper"));
    expectFresh("an object marked for destruction");
    world.Step();
    expectFresh("the object gone");

    w.DontDestroyOnLoad(made);
    expectFresh("an object moved to the persistent scene");
    world.Load("core/lifecycle.json");
    expectFresh("a scene change");
    std::vector<std::string> labels = Labels(w.FindObjectsOfType<Probe>());
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"A", "B", "Child", "Made", "Off"}))
        << "the new scene's objects and the persistent one, none of the old scene's";
}

TEST_F(LifecycleTest, InstantiatedObjectsAwakeAtOnceAndStartNextFrame) {
    world.Load("core/lifecycle.json");
    world.Step();
    journal().clear();
    GameObject& o = world.world().CreateGameObject("Spawned");
    // Awake and OnEnable run inside AddComponent, before the label is set, so Note uses name() for
    // them. Giving label and object the same name keeps the entries alike.
    o.AddComponent<Probe>()->label = "Spawned";
    EXPECT_EQ(journal(), (std::vector<std::string>{"Spawned.Awake", "Spawned.OnEnable"}));
    world.Step();
    EXPECT_LT(At("Spawned.Start"), At("Spawned.Update"));
}

}  // namespace
}  // namespace sr::test
