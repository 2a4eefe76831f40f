/*
 * The tests cover getting into and out of a parked car: by request flag, by direct call, by key
 * and by touch button, with and without the game's entry and exit hooks. EntryScene builds the
 * car, the person, the button and the camera, and VehicleKit reports which vehicle is driven. The
 * request flag and the control mode are static, so they outlive a world and are reset whenever a
 * scene is built or destroyed. A test therefore sets them after constructing its scene, then steps
 * the world so that the entry component can react.
 */
#include "VehicleRig.h"

#include "kits/touch/TouchControls.h"
#include "kits/vehicle/VehicleCamera.h"
#include "kits/vehicle/VehicleControls.h"
#include "kits/vehicle/VehicleEntry.h"
#include "kits/vehicle/VehicleKit.h"
#include "platform/core/System.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <optional>

namespace sr::test {
namespace {

// A parked car, a character standing in its door volume (or beside it), the
// get-in button, and a vehicle camera on a rig.
struct EntryScene : VehicleRig {
    // Plain pointers into the scene's world, which holds the objects; they are good for as long as
    // this scene lives.
    Vehicle* car = nullptr;
    GameObject* person = nullptr;
    GameObject* button = nullptr;
    VehicleEntry* entry = nullptr;
    VehicleCamera* camera = nullptr;
    VehicleControls* controls = nullptr;

    explicit EntryScene(bool inVolume = true, const char* doorTag = "HandleTrigger") {
        // Both are shared by every scene in the process, so a value left by an earlier test would
        // otherwise decide how this one starts.
        VehicleEntry::driving = false;
        VehicleEntry::controlMode = ControlMode::Touch;
        Ground();
        car = &Car("Car", vec3(0, 0.6f, 0), 1200, VehicleStatus::Empty);
        car->doorVolume->gameObject().tag = doorTag;
        button = &w.world().CreateGameObject("GetIn");
        button->SetActive(false);
        person = &w.world().CreateGameObject("Person");
        // The first position is inside the car's door volume, the second about six units further
        // out, clear of it.
        person->transform().SetLocalPosition(inVolume ? vec3(-1.6f, 1.2f, 0.3f) : vec3(-8, 1.2f, 0));
        person->AddComponent<CharacterController>()->height = 1.8f;
        entry = person->AddComponent<VehicleEntry>();
        entry->getInButton = button;
        GameObject& rig = w.world().CreateGameObject("CameraRig");
        camera = rig.AddComponent<VehicleCamera>();
        // Starts disabled, so finding it enabled later shows that getting in switched it on.
        camera->SetEnabled(false);
        controls = rig.AddComponent<VehicleControls>();
        // Lets the car settle on the ground and the physics notice the person in the volume before
        // a test begins.
        w.StepSeconds(0.3f);
    }
    ~EntryScene() {
        VehicleEntry::driving = false;
        VehicleEntry::controlMode = ControlMode::Touch;
    }
};

// One row of the entry table: the tag, mode and request going in, and what must hold afterwards. A
// flag still set at the end means that nothing consumed the request.
struct EntryCase {
    const char* name;
    const char* volumeTag;
    ControlMode mode;
    bool requested;
    bool entered;
    bool buttonShown;
    bool flagAfter;
};

class VehicleEntryCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(VehicleEntryCases, GetsInOnlyFromADoorVolumeWithTheRequestInTouchMode) {
    const EntryCase& c = GetParam();
    EntryScene s(true, c.volumeTag);
    GameObject* enteredRoot = nullptr;
    int calls = 0;
    // An installed hook takes the place of the plain entry. It captures locals by reference, so
    // they must outlive the stepping below.
    VehicleKit::Of(s.w.world()).entry = [&](GameObject& root) {
        enteredRoot = &root;
        ++calls;
    };
    // Has to follow the scene's construction, which puts the mode back to touch.
    VehicleEntry::controlMode = c.mode;
    s.w.Step(3);
    VehicleEntry::driving = c.requested;
    // Up to the step that gets in: afterwards a hook that leaves the
    // character standing in the volume sees the button shown again.
    for (int i = 0; i < 4 && calls == 0; ++i) s.w.Step();
    EXPECT_EQ(calls, c.entered ? 1 : 0) << c.name;
    if (c.entered) {
        EXPECT_EQ(enteredRoot, &s.car->gameObject());
    }
    EXPECT_EQ(s.button->activeSelf(), c.buttonShown) << c.name;
    EXPECT_EQ(VehicleEntry::driving, c.flagAfter) << c.name;
    EXPECT_TRUE(s.person->activeSelf()) << "with a hook installed the kit leaves the character to the game";
}

// Of the four rows only the first gets in, and it alone uses up a raised request. Keyboard mode
// shows the button but leaves the flag raised, and a volume with another tag does not even show
// the button. The tests are named by index, Case0 to Case3, because the row names contain spaces
// and commas, which are not allowed in test names.
INSTANTIATE_TEST_SUITE_P(
    Doors, VehicleEntryCases,
    ::testing::Values(EntryCase{"touch, requested", "HandleTrigger", ControlMode::Touch, true, true, false, false},
                      EntryCase{"touch, not requested", "HandleTrigger", ControlMode::Touch, false, false, true, false},
                      EntryCase{"keyboard mode", "HandleTrigger", ControlMode::Keyboard, true, false, true, true},
                      EntryCase{"volume of another tag", "Untagged", ControlMode::Touch, true, false, false, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(VehicleEntry, NoRequestAwayFromTheDoorAndAVolumeWithoutAVehicleKeepsTheButton) {
    EntryScene away(false);
    VehicleEntry::driving = true;
    away.w.Step(3);
    EXPECT_FALSE(away.button->activeSelf());
    EXPECT_TRUE(VehicleEntry::driving) << "nothing took the request";

    // Building the second scene also clears the static request left raised by the first, so it is
    // raised again below.
    EntryScene loose;
    GameObject& volume = loose.Box("LooseVolume", vec3(10, 1, 0), vec3(2, 2, 2));
    // The tag is right but the box belongs to no vehicle: enough to show the button, not enough to
    // use up the request.
    volume.tag = "HandleTrigger";
    volume.GetComponent<BoxCollider>()->SetTrigger(true);
    loose.person->transform().SetLocalPosition(vec3(10, 1.2f, 0));
    VehicleEntry::driving = true;
    loose.w.Step(4);
    EXPECT_TRUE(loose.button->activeSelf());
    EXPECT_TRUE(VehicleEntry::driving);
    EXPECT_EQ(VehicleKit::Of(loose.w.world()).driven(), nullptr);
}

TEST(VehicleEntry, PlainEntryAndExitWithoutHooks) {
    EntryScene s;
    s.entry->RequestGetIn();
    s.w.Step(3);
    VehicleKit& kit = VehicleKit::Of(s.w.world());
    ASSERT_EQ(kit.driven(), s.car);
    EXPECT_FALSE(s.person->activeSelf()) << "the driver is hidden";
    EXPECT_EQ(s.car->status, VehicleStatus::Player);
    EXPECT_TRUE(s.camera->enabled());
    EXPECT_EQ(s.camera->Target(), &s.car->gameObject());

    // The axis keeps its value until another is injected, so the car is driven for the full two
    // seconds.
    s.w.world().GetSystem<InputSystem>().InjectAxis("Vertical", 1);
    s.w.StepSeconds(2);
    s.w.world().GetSystem<InputSystem>().InjectAxis("Vertical", 0);
    EXPECT_GT(s.car->transform().position().z, 3) << "the player's controls drive it";

    s.controls->GetOut();
    s.w.Step();
    EXPECT_EQ(kit.driven(), nullptr);
    EXPECT_TRUE(s.person->activeSelf());
    EXPECT_EQ(s.car->status, VehicleStatus::Empty);
    EXPECT_FALSE(s.camera->enabled());
    // Read after the exit, because the car has driven away from where the person got in.
    vec3 door = s.car->doorPoint->transform().position();
    EXPECT_NEAR(glm::distance(s.person->transform().position(), door), 0, 0.5f) << "out at the door point";
}

TEST(VehicleEntry, GetOutControlCallsTheExitHookInsteadOfThePlainExit) {
    EntryScene s;
    int exits = 0;
    VehicleKit& kit = VehicleKit::Of(s.w.world());
    kit.exit = [&] { ++exits; };
    s.entry->RequestGetIn();
    s.w.Step(3);
    ASSERT_EQ(kit.driven(), s.car);
    s.controls->GetOut();
    s.w.Step();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(kit.driven(), s.car) << "the game's hook decides what leaving means";
    EXPECT_FALSE(s.person->activeSelf());

    // The hook did not end the drive, so the car is still driven and the key can be tried from the
    // same state.
    s.w.world().GetSystem<InputSystem>().InjectKey("E", true);
    s.w.Step();
    s.w.world().GetSystem<InputSystem>().InjectKey("E", false);
    s.w.Step();
    EXPECT_EQ(exits, 2) << "the get-out key is the same control";
}

// Presses a touch kit button at the start of the next frame, where the
// interface's pointer pass presses the real widgets.
class Thumb : public System {
public:
    explicit Thumb(World& world) : touch_(world.GetSystem<TouchControls>()) {}
    int order() const override { return -100; }
    void Tap(TouchAction action) { pending_ = action; }
    // A tap lasts one frame: the frame after Tap presses the action, and the one after that
    // releases it. The old action is released before the new one takes its place, and the pending
    // one is copied before it is cleared. A second Tap before the next frame replaces the first.
    void BeginFrame(World&) override {
        if (held_) touch_.Release(*held_);
        held_ = pending_;
        if (pending_) touch_.Press(*pending_);
        pending_.reset();
    }

private:
    TouchControls& touch_;
    std::optional<TouchAction> pending_, held_;
};

// The touch kit's buttons and stick, as the player's thumbs use them.
TEST(VehicleEntry, TheTouchKitsButtonsGetInAndOutAndItsStickDrives) {
    EntryScene s;
    TouchControls& touch = s.w.world().GetSystem<TouchControls>();
    // The system is made by asking the world for it, and from then on the world runs its
    // BeginFrame.
    Thumb& thumb = s.w.world().GetSystem<Thumb>();
    VehicleKit& kit = VehicleKit::Of(s.w.world());
    thumb.Tap(TouchAction::GetIn);
    s.w.Step(4);
    ASSERT_EQ(kit.driven(), s.car) << "the get-in button raised the request flag";
    EXPECT_FALSE(VehicleEntry::driving);

    // The stick keeps its position until it is set again, so it is centred before getting out.
    touch.SetStick(vec2(0, 1));
    s.w.StepSeconds(1.5f);
    EXPECT_GT(s.car->forwardSpeed(), 1.0f) << "the stick's forward drives";
    touch.SetStick(vec2(0));

    thumb.Tap(TouchAction::GetOut);
    s.w.Step(3);
    EXPECT_EQ(kit.driven(), nullptr);
    EXPECT_TRUE(s.person->activeSelf());
}

}  // namespace
}  // namespace sr::test
