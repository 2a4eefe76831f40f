#include "UiWorld.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerListener.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>


namespace sr::test {
namespace {

class EventSystemTest : public ::testing::Test {
protected:
    EventSystem& events() { return *w.Find("/EventSystem").GetComponent<EventSystem>(); }
    InputSystem& input() { return w.world().GetSystem<InputSystem>(); }
    // A finger put down, moved by `travel` in two steps, and lifted there.
    void Swipe(vec2 from, vec2 travel, int finger = 1) {
        input().InjectTouch(finger, from, TouchPhase::Began);
        w.Step();
        input().InjectTouch(finger, from + travel * 0.5f, TouchPhase::Moved);
        w.Step();
        input().InjectTouch(finger, from + travel, TouchPhase::Moved);
        w.Step();
        input().InjectTouch(finger, from + travel, TouchPhase::Ended);
        w.Step();
    }
    UiWorld w;
};

TEST_F(EventSystemTest, RaycastFindsTheTopMostTargetInDrawingOrder) {
    struct Case {
        vec2 point;
        const char* expected;
    } cases[] = {
        {{700, 540}, "Police"},
        {{850, 540}, "Crook"},     // both buttons: the later one is drawn on top
        {{1200, 540}, "Sound"},    // the check mark takes no presses
        {{620, 490}, "Police"},    // on the label, which is no raycast target
        {{1300, 700}, "Panel"},
        {{100, 100}, "Backdrop"},
        {{910, 540}, "Crook"},     // Police's right edge belongs to the next one
    };
    for (const Case& c : cases) {
        GameObject* hit = events().RaycastTarget(c.point);
        ASSERT_NE(hit, nullptr) << c.expected;
        EXPECT_EQ(hit->name, c.expected) << c.point.x << "," << c.point.y;
    }
    w.Find("/Canvas/Backdrop").GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(events().RaycastTarget({100, 100}), nullptr);
    // A collapsed panel (height scale 0) and an inactive one take nothing.
    {
        vec3 v = w.Find("/Canvas/Panel").transform().localScale();
        v.y = 0;
        w.Find("/Canvas/Panel").transform().SetLocalScale(v);
    }
    EXPECT_EQ(events().RaycastTarget({700, 540}), nullptr);
    {
        vec3 v = w.Find("/Canvas/Panel").transform().localScale();
        v.y = 1;
        w.Find("/Canvas/Panel").transform().SetLocalScale(v);
    }
    w.Find("/Canvas/Panel").SetActive(false);
    EXPECT_EQ(events().RaycastTarget({700, 540}), nullptr);
}

TEST_F(EventSystemTest, DragThresholdIsAPlainPixelCountWhateverTheDensity) {
    EXPECT_EQ(events().pixelDragThreshold(), EventSystem::kDefaultPixelDrag);
    w.ui().SetScreen({1920, 1080}, 480);
    EXPECT_EQ(events().pixelDragThreshold(), EventSystem::kDefaultPixelDrag) << "the density does not change it";
    events().SetPixelDragThreshold(-4);
    EXPECT_EQ(events().pixelDragThreshold(), 0);
}

TEST_F(EventSystemTest, ShortPressesClickAndLongerOnesDrag) {
    // Travel on the diagonal (3-4-5 triangles), so the distance decides, not one axis.
    struct Case {
        int threshold;
        vec2 travel;
        bool clicks;
    } cases[] = {{10, {0, 0}, true},     {10, {5.4f, 7.2f}, true},  {10, {5.9f, 7.9f}, true},
                 {10, {6, 8}, false},    {10, {24, 32}, false},     {20, {11.4f, 15.2f}, true},
                 {20, {12, 16}, false},  {30, {17.4f, 23.2f}, true}, {30, {18, 24}, false},
                 {0, {0.6f, 0.8f}, false}};
    for (const Case& c : cases) {
        events().SetPixelDragThreshold(c.threshold);
        w.recorder().modes.clear();
        Swipe({700, 500}, c.travel);
        EXPECT_EQ(w.recorder().modes.size(), c.clicks ? 1u : 0u)
            << c.threshold << " px, travel " << glm::length(c.travel);
    }
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedButton) {
    // Pressed on Police, released on Sound (far enough to be a drag at any rate).
    events().SetPixelDragThreshold(10000);
    Swipe({700, 540}, {500, 0});
    EXPECT_TRUE(w.recorder().modes.empty());
    // Pressed on the backdrop, released on Police.
    Swipe({100, 540}, {600, 0});
    EXPECT_TRUE(w.recorder().modes.empty());
    Swipe({700, 540}, {5, 0});
    EXPECT_EQ(w.recorder().modes, std::vector<std::string>{"Police"});
}

TEST_F(EventSystemTest, PressedLookHoldsUntilReleaseOrDrag) {
    Image& look = *w.Find("/Canvas/Panel/Police").GetComponent<Image>();
    Button& police = *w.Find("/Canvas/Panel/Police").GetComponent<Button>();
    input().InjectTouch(3, {700, 540}, TouchPhase::Began);
    w.Step();
    EXPECT_TRUE(police.pressed());
    EXPECT_EQ(look.tint(), police.pressedColor);
    EXPECT_EQ(events().PressedObject(3), &w.Find("/Canvas/Panel/Police"));
    EXPECT_TRUE(events().IsPointerOverGameObject(3));
    input().InjectTouch(3, {760, 540}, TouchPhase::Moved);
    w.Step();
    EXPECT_TRUE(events().IsDragging(3));
    EXPECT_EQ(look.tint(), police.normalColor);
    input().InjectTouch(3, {760, 540}, TouchPhase::Ended);
    w.Step();
    EXPECT_FALSE(events().IsPointerOverGameObject(3));
    EXPECT_TRUE(w.recorder().modes.empty());
}

TEST_F(EventSystemTest, FingersArePressesOfTheirOwnAndACancelledOneNeverClicks) {
    // Through the event system's own entry points, as the input feed calls them.
    EventSystem& e = events();
    e.PointerDown(1, {700, 540});   // Police
    e.PointerDown(2, {1000, 540});  // Crook
    e.PointerMove(2, {1003, 541});
    e.PointerUp(1, {701, 540});
    EXPECT_EQ(w.recorder().modes, std::vector<std::string>{"Police"});
    e.PointerCancel(2);
    EXPECT_EQ(w.recorder().modes, std::vector<std::string>{"Police"});
    EXPECT_EQ(e.PressedObject(2), nullptr);
    // A release of a finger that never went down is ignored.
    e.PointerUp(7, {1000, 540});
    EXPECT_EQ(w.recorder().modes, std::vector<std::string>{"Police"});
}

TEST_F(EventSystemTest, TheMouseClicksAsFingerZero) {
    input().InjectMousePosition({1200, 540});
    input().InjectMouseButton(0, true);
    w.Step();
    input().InjectMouseButton(0, false);
    w.Step();
    EXPECT_EQ(w.recorder().sounds, std::vector<bool>{false});
}

// The 3D object behind the interface: counts the presses that reach it.
class Model : public Behaviour, public PointerListener {
public:
    static constexpr std::string_view kTypeName = "Model";
    static void Reflect(TypeBuilder<Model>&) {}
    void OnPointerDown(const PointerEvent&) override { ++presses; }
    int presses = 0;
};

TEST_F(EventSystemTest, PressesOnTheInterfaceNeverReachTheSceneBehindIt) {
    w.Register<Model>();
    GameObject& model = w.world().CreateGameObject("Model");
    Model* probe = model.AddComponent<Model>();
    input().pointers().SetRaycaster([&](vec2) { return &model; });
    w.Find("/Canvas/Backdrop").SetActive(false);
    Swipe({700, 540}, {0, 0});
    EXPECT_EQ(probe->presses, 0);
    EXPECT_EQ(w.recorder().modes, std::vector<std::string>{"Police"});
    Swipe({100, 100}, {0, 0});
    EXPECT_EQ(probe->presses, 1);
}

}  // namespace
}  // namespace sr::test
