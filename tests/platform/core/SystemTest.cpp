/*
 * Checks when World makes its systems, in which order it calls their hooks around component calls,
 * and when it destroys them. Recorder systems and a Probe component write to one shared journal,
 * so a single list shows how their calls interleave.
 */
#include "Probe.h"
#include "platform/core/System.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// Notes each hook into the probes' journal, so its place among the
// components' calls shows.
template <int Order>
class Recorder : public System {
public:
    // Each Order value gives a separate type, so Recorder<1> and Recorder<5> are two systems of
    // the same world.
    explicit Recorder(World&) { Probe::Journal().push_back(Name() + ".made"); }
    ~Recorder() override { Probe::Journal().push_back(Name() + ".gone"); }
    int order() const override { return Order; }
    void BeginFrame(World&) override { Probe::Journal().push_back(Name() + ".BeginFrame"); }
    void FixedStep(World&) override { Probe::Journal().push_back(Name() + ".FixedStep"); }
    void AfterUpdate(World&) override { Probe::Journal().push_back(Name() + ".AfterUpdate"); }
    void AfterLateUpdate(World&) override { Probe::Journal().push_back(Name() + ".AfterLateUpdate"); }

private:
    static std::string Name() { return "sys" + std::to_string(Order); }
};

TEST(SystemTest, MadeOnceOnFirstUseAndRunInOrderAroundTheComponents) {
    Probe::Journal().clear();
    {
        // The inner scope destroys the world before the teardown entries are compared.
        TestWorld w;
        w.Register<Probe>();
        EXPECT_EQ(w.world().FindSystem<Recorder<5>>(), nullptr);
        Recorder<5>& late = w.world().GetSystem<Recorder<5>>();
        EXPECT_EQ(&w.world().GetSystem<Recorder<5>>(), &late);
        // Made after sys5 yet expected to run before it, which shows that order() decides and not
        // the time of creation.
        w.world().GetSystem<Recorder<1>>();
        w.world().CreateGameObject("P").AddComponent<Probe>();
        Probe::Journal().clear();
        // One frame of 0.02 s is expected to hold exactly one fixed step.
        w.Step(1, 0.02f);
        const std::vector<std::string> frame = {
            "sys1.BeginFrame", "sys5.BeginFrame", "P.Start",         "sys1.FixedStep",       "sys5.FixedStep",
            "P.Update",        "sys1.AfterUpdate", "sys5.AfterUpdate", "sys1.AfterLateUpdate", "sys5.AfterLateUpdate"};
        EXPECT_EQ(Probe::Journal(), frame);
        Probe::Journal().clear();
    }
    // The objects' last calls may still use the systems, which go after them,
    // last made first.
    const std::vector<std::string> teardown = {"P.OnDisable", "P.OnDestroy", "sys1.gone", "sys5.gone"};
    EXPECT_EQ(Probe::Journal(), teardown);
}

}  // namespace
}  // namespace sr::test
