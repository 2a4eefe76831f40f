/*
 * Checks how mouse and finger presses travel from InputSystem through its pointer router to
 * PointerListener components. A press sends one ray through a replaceable raycaster, climbs from
 * the object hit to a parent that listens, and is then tied to that object until release. The
 * fixture stands in for a scene with fixed ranges of x, and its probes turn the calls they get
 * into strings. The tests inject input, Step once per frame, and compare those strings in order.
 */
#include "platform/input/InputSystem.h"
#include "platform/input/PointerListener.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sr::test {
namespace {

// A model that can be spun by dragging on it: writes down every pointer call.
class DragProbe : public Behaviour, public PointerListener {
public:
    static constexpr std::string_view kTypeName = "DragProbe";
    static void Reflect(TypeBuilder<DragProbe>&) {}
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    std::vector<std::string> calls;

private:
    // Writes kind, pointer id, x, delta x and press x, so "drag 0 70,20 from 50" is pointer 0 at
    // 70, moved by 20, pressed at 50. The y values are left out, and fractions are cut off by the
    // int casts.
    void Note(const char* what, const PointerEvent& e) {
        calls.push_back(std::string(what) + " " + std::to_string(e.pointerId) + " " +
                        std::to_string(int(e.position.x)) + "," + std::to_string(int(e.delta.x)) + " from " +
                        std::to_string(int(e.pressPosition.x)));
    }
};

// Two models side by side: screen x below 100 hits the left one's collider
// child, 100..200 the right one, anything else hits nothing.
class PointerRouterTest : public ::testing::Test {
protected:
    PointerRouterTest() {
        world.Register<DragProbe>();
        left = &world.world().CreateGameObject("Left");
        leftCollider = &world.world().CreateGameObject("Collider");
        // The left probe sits on the parent while the ray hits this child, so a left press arrives
        // only if the router climbs the hierarchy.
        leftCollider->SetParent(left);
        right = &world.world().CreateGameObject("Right");
        leftProbe = left->AddComponent<DragProbe>();
        rightProbe = right->AddComponent<DragProbe>();
        input().pointers().SetRaycaster([this](vec2 p) -> GameObject* {
            // Keeps each ray asked for, so a test can count them as well as steer what they hit.
            rays.push_back(p);
            if (p.x < 100) return leftCollider;
            if (p.x < 200) return right;
            return nullptr;
        });
    }
    InputSystem& input() { return world.world().GetSystem<InputSystem>(); }
    // One call is one frame. The default button of -1 means movement only, and down is then
    // ignored. Position and button go in before the same Step, so a press happens at the new x and
    // not at the old one.
    void Mouse(float x, int button = -1, bool down = false) {
        input().InjectMousePosition(vec2(x, 10));
        if (button >= 0) input().InjectMouseButton(button, down);
        world.Step();
    }
    TestWorld world;
    GameObject* left = nullptr;
    GameObject* leftCollider = nullptr;
    GameObject* right = nullptr;
    DragProbe* leftProbe = nullptr;
    DragProbe* rightProbe = nullptr;
    std::vector<vec2> rays;
};

TEST_F(PointerRouterTest, PressDragAndReleaseReachTheObjectPressedEvenAfterThePointerLeavesIt) {
    Mouse(50, 0, true);  // on the left model's collider child: the press climbs to the model
    Mouse(50);           // held still: no drag
    Mouse(70);
    // The delta is counted from the last frame, 150 - 70 = 80, while the press position stays at
    // 50 for the whole drag.
    Mouse(150);          // over the other model now, still the left one's drag
    Mouse(150, 0, false);
    EXPECT_EQ(leftProbe->calls,
              (std::vector<std::string>{"down 0 50,0 from 50", "drag 0 70,20 from 50", "drag 0 150,80 from 50",
                                        "up 0 150,0 from 50"}));
    EXPECT_TRUE(rightProbe->calls.empty());
    EXPECT_EQ(rays.size(), 1u);  // one ray per press, none per drag
    EXPECT_EQ(input().pointers().PressedObject(0), nullptr);
}

TEST_F(PointerRouterTest, PressesThatHitNothingBlockedOrSwitchedOffListenersGoNowhere) {
    Mouse(300, 0, true);
    // The pointer comes over the left model with the button already down. Nothing was caught at
    // the press, so entering a model must not start a drag.
    Mouse(60);
    Mouse(60, 0, false);
    input().pointers().SetBlocker([](vec2 p) { return p.x < 100; });  // a button drawn over the left model
    Mouse(50, 0, true);
    Mouse(50, 0, false);
    input().pointers().SetBlocker(nullptr);
    rightProbe->SetEnabled(false);
    // The ray does hit the right model, but its only listener is disabled, so neither the press
    // nor the later release may reach it.
    Mouse(150, 0, true);
    Mouse(160, 0, false);
    EXPECT_TRUE(leftProbe->calls.empty());
    EXPECT_TRUE(rightProbe->calls.empty());
}

TEST_F(PointerRouterTest, EachFingerDragsItsOwnObject) {
    input().InjectTouch(0, vec2(50, 5), TouchPhase::Began);
    input().InjectTouch(1, vec2(150, 5), TouchPhase::Began);
    world.Step();
    // Only finger 1 moves in this frame, so finger 0 gets no drag call.
    input().InjectTouch(1, vec2(140, 5), TouchPhase::Moved);
    world.Step();
    // Finger 0 moves and lifts in one frame: it gets a single up carrying the delta 55 - 50 = 5,
    // with no drag before it. A canceled touch also ends in an up, so a listener is not left
    // waiting.
    input().InjectTouch(0, vec2(55, 5), TouchPhase::Ended);
    input().InjectTouch(1, vec2(140, 5), TouchPhase::Canceled);
    world.Step();
    EXPECT_EQ(leftProbe->calls, (std::vector<std::string>{"down 0 50,0 from 50", "up 0 55,5 from 50"}));
    EXPECT_EQ(rightProbe->calls, (std::vector<std::string>{"down 1 150,0 from 150", "drag 1 140,-10 from 150",
                                                           "up 1 140,0 from 150"}));
}

TEST_F(PointerRouterTest, DestroyingThePressedObjectMidDragEndsThePressQuietly) {
    Mouse(150, 0, true);
    // The press is still open when its object goes. From here on the test looks only at the router
    // and the left probe, because rightProbe belonged to the destroyed object.
    world.world().Destroy(right);
    world.Step();
    Mouse(170);
    Mouse(170, 0, false);
    EXPECT_EQ(input().pointers().PressedObject(0), nullptr);
    // The left model never hears of a press that began elsewhere.
    EXPECT_TRUE(leftProbe->calls.empty());
}

// Built without the fixture, whose constructor would set a raycaster. With none set, a press must
// simply find no object.
TEST(PointerRouterWithoutRaycaster, NoObjectIsEverPressed) {
    TestWorld world;
    world.Register<DragProbe>();
    auto* probe = world.world().CreateGameObject("Model").AddComponent<DragProbe>();
    auto& input = world.world().GetSystem<InputSystem>();
    input.InjectMouseButton(0, true);
    world.Step();
    EXPECT_FALSE(input.pointers().hasRaycaster());
    EXPECT_TRUE(probe->calls.empty());
}

}  // namespace
}  // namespace sr::test
