/*
 * Tests the coroutines and the delayed calls by name that a behaviour can start, driven by
 * stepping a world with chosen frame times. Sequencer holds small sequences that push words into
 * steps around their waits, so its contents show how far each one got and in what order. The
 * fixture puts one Sequencer on one object. The tests then change the time scale, or switch,
 * disable or destroy, and check that waiting work resumes, stops or is freed.
 */
#include "platform/core/AsyncOperation.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sr::test {
namespace {

// A behaviour whose sequences write what they reached into `steps`.
class Sequencer : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Sequencer";
    // Invoke finds operations by these names, so Ping and Ring must be registered; the sequences
    // are called directly and need no entry.
    static void Reflect(TypeBuilder<Sequencer>& t) {
        t.method("Ping", &Sequencer::Ping).method("Ring", &Sequencer::Ring);
    }

    std::vector<std::string> steps;
    int pings = 0;
    int rings = 0;
    bool gate = false;

    void Ping() { ++pings; }
    void Ring() {
        ++rings;
        Invoke("Ping", 0.1f);
    }

    Routine GameClock() {
        steps.push_back("begin");
        co_await WaitForSeconds(1.0f);
        steps.push_back("game 1s");
    }
    Routine RealClock() {
        co_await WaitForSecondsRealtime(1.0f);
        steps.push_back("real 1s");
    }
    Routine Frames() {
        co_await NextFrame{};
        steps.push_back("frame 1");
        co_await WaitForSeconds(0);
        steps.push_back("frame 2");
        co_await WaitUntil{[this] { return gate; }};
        steps.push_back("gate");
    }
    // The tag is taken by value because a coroutine copies its parameters into its frame; a
    // reference to the temporary made from "a" would dangle after the first wait.
    Routine Forever(std::string tag) {
        for (int i = 0;; ++i) {
            steps.push_back(tag + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine StopsItself() {
        steps.push_back("before");
        // Stops the sequence that is running right now. The body still goes on to the next
        // co_await and suspends there, after which nothing resumes it.
        StopAllCoroutines();
        co_await NextFrame{};
        steps.push_back("after");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    // The shared_ptr held by value keeps the operation alive while the sequence is suspended.
    Routine AwaitLoad(std::shared_ptr<AsyncOperation> op) {
        co_await op;
        steps.push_back("loaded");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        world.Register<Sequencer>();
        object = &world.world().CreateGameObject("Seq");
        seq = object->AddComponent<Sequencer>();
    }
    TestWorld world;
    // Both pointers come from the world, so tests that destroy the object use only the world
    // afterwards.
    GameObject* object;
    Sequencer* seq;
};

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeGoesOn) {
    seq->StartCoroutine(seq->GameClock());
    seq->StartCoroutine(seq->RealClock());
    EXPECT_EQ(seq->steps, std::vector<std::string>{"begin"}) << "runs to its first wait at once";
    world.world().time().timeScale = 0;
    world.StepSeconds(1.5f);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin", "real 1s"}));
    world.world().time().timeScale = 1;
    // Game time stood at 0 through the 1.5 second step, so this brings the one second wait to 0.9
    // and the next step to 1.1.
    world.StepSeconds(0.9f);
    EXPECT_EQ(seq->steps.size(), 2u);
    world.StepSeconds(0.2f);
    EXPECT_EQ(seq->steps.back(), "game 1s");
    EXPECT_EQ(world.world().routines().size(), 0u) << "finished sequences are freed";
}

TEST_F(RoutineTest, NextFrameZeroWaitAndWaitUntil) {
    seq->StartCoroutine(seq->Frames());
    EXPECT_TRUE(seq->steps.empty());
    world.Step();
    EXPECT_EQ(seq->steps, std::vector<std::string>{"frame 1"});
    world.Step();
    EXPECT_EQ(seq->steps.back(), "frame 2") << "a zero wait still waits for the next frame";
    world.Step(5);
    EXPECT_EQ(seq->steps.size(), 2u);
    seq->gate = true;
    world.Step();
    EXPECT_EQ(seq->steps.back(), "gate");
}

TEST_F(RoutineTest, DeactivationAndDestructionStopSequences) {
    seq->StartCoroutine(seq->Forever("a"));
    world.Step(2);
    object->SetActive(false);
    world.Step(3);
    // a0 is written inside StartCoroutine, a1 and a2 by the two steps; the three steps after the
    // switch-off add nothing.
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"a0", "a1", "a2"}));
    EXPECT_EQ(world.world().routines().CountOf(seq->id()), 0u);
    object->SetActive(true);
    world.Step(2);
    EXPECT_EQ(seq->steps.size(), 3u) << "a stopped sequence does not come back with its object";

    seq->StartCoroutine(seq->Forever("x"));
    world.world().Destroy(object);
    world.Step(2);
    EXPECT_EQ(world.world().routines().size(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsSequencesRunning) {
    seq->StartCoroutine(seq->Forever("a"));
    seq->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(seq->steps.size(), 3u);
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatOne) {
    Coroutine a = seq->StartCoroutine(seq->Forever("a"));
    seq->StartCoroutine(seq->Forever("b"));
    world.Step();
    seq->StopCoroutine(a);
    world.Step();
    // Both start at once, step one writes a1 and b1, and with a stopped step two writes only b2.
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"a0", "b0", "a1", "b1", "b2"}));
    seq->StopAllCoroutines();
    world.Step();
    EXPECT_EQ(seq->steps.size(), 5u);
}

TEST_F(RoutineTest, ASequenceMayStopItselfAndAFailingOneIsLogged) {
    seq->StartCoroutine(seq->StopsItself());
    seq->StartCoroutine(seq->Throws());
    world.Step(3);
    // The exception from the other sequence is logged and does not leave Step, so the test gets
    // this far.
    EXPECT_EQ(seq->steps, std::vector<std::string>{"before"});
    EXPECT_TRUE(world.log.Contains("boom"));
    EXPECT_EQ(world.world().routines().size(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    object->SetActive(false);
    EXPECT_FALSE(seq->StartCoroutine(seq->Forever("a")));
    EXPECT_TRUE(world.log.Contains("inactive"));
}

TEST_F(RoutineTest, AwaitingAnAsyncOperation) {
    auto op = std::make_shared<AsyncOperation>();
    seq->StartCoroutine(seq->AwaitLoad(op));
    world.Step(3);
    EXPECT_TRUE(seq->steps.empty());
    op->Finish();
    world.Step();
    EXPECT_EQ(seq->steps, std::vector<std::string>{"loaded"});
}

TEST_F(RoutineTest, InvokeCallsByNameInGameTime) {
    seq->Invoke("Ping", 0.5f);
    EXPECT_TRUE(seq->IsInvoking("Ping"));
    EXPECT_FALSE(seq->IsInvoking("Ring"));
    world.StepSeconds(0.45f);
    EXPECT_EQ(seq->pings, 0);
    world.world().time().timeScale = 0;
    world.StepSeconds(1.0f);
    EXPECT_EQ(seq->pings, 0);
    world.world().time().timeScale = 1;
    world.StepSeconds(0.1f);
    EXPECT_EQ(seq->pings, 1);
    EXPECT_FALSE(seq->IsInvoking("Ping"));
}

TEST_F(RoutineTest, CancelInvokeAndCallsScheduledFromACall) {
    seq->Invoke("Ping", 0.2f);
    seq->Invoke("Ring", 0.2f);
    seq->CancelInvoke("Ping");
    // Ring is due at 0.2 and runs in this step; the Ping it schedules is 0.1 seconds further on,
    // so it is a different call from the one cancelled above.
    world.StepSeconds(0.25f);
    EXPECT_EQ(seq->rings, 1);
    EXPECT_EQ(seq->pings, 0);
    EXPECT_TRUE(seq->IsInvoking("Ping")) << "Ring scheduled a new Ping";
    seq->CancelInvoke();
    world.StepSeconds(0.5f);
    EXPECT_EQ(seq->pings, 0);
}

TEST_F(RoutineTest, InvokeRepeatingAndDropOnDestroy) {
    seq->InvokeRepeating("Ping", 0.1f, 0.2f);
    world.StepSeconds(0.55f);
    EXPECT_EQ(seq->pings, 3);  // 0.1, 0.3, 0.5
    // Copied before Destroy, because seq can no longer be asked for its id once the step has
    // removed it.
    ObjectId owner = seq->id();
    world.world().Destroy(object);
    world.Step();
    EXPECT_FALSE(world.world().invokes().IsPending(owner, {}));
    world.StepSeconds(1.0f);
}

TEST_F(RoutineTest, InvokeOfAnUnknownOperationIsLogged) {
    seq->Invoke("Nope", 0.1f);
    // No step is needed first: the name is looked up when Invoke is called, and an unknown one
    // leaves nothing pending.
    EXPECT_FALSE(seq->IsInvoking("Nope"));
    EXPECT_TRUE(world.log.Contains("Nope"));
}

}  // namespace
}  // namespace sr::test
