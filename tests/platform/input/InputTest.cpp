/*
 * Drives InputSystem with injected values and hand-made SDL events and checks what the static
 * Input functions report. Input arriving between frames is gathered first; a world step then turns
 * it into the state of one frame, so most tests send, step and read, in that order. Quit requests
 * are the exception and show at once. The fixture gives the screen a fixed size, on which the
 * expected pixel positions depend. The last two tests do without the fixture, to control when
 * SDL's event system runs and to read input with no world of their own.
 */
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sr::test {
namespace {

// Records, in its Update, what Input said about the jump key that frame.
class KeyWatcher : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "KeyWatcher";
    static void Reflect(TypeBuilder<KeyWatcher>&) {}
    // Adds one entry per frame even when no key is involved, so the position in frames tells the
    // frame. Down, held and up are appended in a fixed order, which the expected strings rely on.
    void Update() override {
        std::string s;
        if (Input::GetKeyDown("Space")) s += "down ";
        if (Input::GetKey("Space")) s += "held ";
        if (Input::GetKeyUp("Space")) s += "up ";
        frames.push_back(s);
    }
    std::vector<std::string> frames;
};

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        // The type is registered before a test adds it as a component.
        world.Register<KeyWatcher>();
        // Finger positions are scaled by this size, and the mouse row is flipped by its height.
        input().SetScreenSize(vec2(800, 600));
    }
    InputSystem& input() { return world.world().GetSystem<InputSystem>(); }
    void Send(SDL_Event e) { input().HandleEvent(e); }
    // The event starts zeroed, so its repeat flag is 0 and it counts as a fresh press.
    static SDL_Event Key(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        return e;
    }
    TestWorld world;
};

TEST_F(InputTest, APressShowsAsDownThenHeldThenUpEachForTheirOwnFrames) {
    auto* watcher = world.world().CreateGameObject("Watcher").AddComponent<KeyWatcher>();
    world.Step();
    input().InjectKey("space", true);  // names compare without case
    world.Step(2);
    input().InjectKey("Space", false);
    world.Step(2);
    // Pressed and released between two frames: the release waits a frame so the press is seen.
    input().InjectKey("Space", true);
    input().InjectKey("Space", false);
    world.Step(3);
    // Eight entries for the 1 + 2 + 2 + 3 frames stepped. The quick tap at the end gives "down
    // held " and then "up " on the next frame, with no frame of "held " alone.
    EXPECT_EQ(watcher->frames, (std::vector<std::string>{"", "down held ", "held ", "up ", "", "down held ", "up ", ""}));
}

TEST_F(InputTest, AxesCombineKeysSticksAndInjectedValues) {
    struct Case {
        const char* what;
        std::vector<const char*> keys;
        float leftX, leftY, extraH;
        float horizontal, vertical;
    };
    // Sticks report forward as negative, so a leftY of -1 expects a vertical of 1. A stick at 0.6
    // expects 0.5, which fits a dead zone of 0.2 with the rest stretched to the full range: (0.6 -
    // 0.2) / 0.8.
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0, 0, 0},
        {"D", {"D"}, 0, 0, 0, 1, 0},
        {"left arrow", {"Left"}, 0, 0, 0, -1, 0},
        {"W and S cancel", {"W", "S"}, 0, 0, 0, 0, 0},
        {"up arrow", {"Up"}, 0, 0, 0, 0, 1},
        {"stick inside the dead zone", {}, 0.15f, -0.1f, 0, 0, 0},
        {"stick full left and forward", {}, -1, -1, 0, -1, 1},
        {"stick half right, pulled back", {}, 0.6f, 0.6f, 0, 0.5f, -0.5f},
        {"key and stick clamp at 1", {"D"}, 1, 0, 0, 1, 0},
        {"on-screen stick", {}, 0, 0, -0.25f, -0.25f, 0},
    };
    for (const Case& c : cases) {
        // Keys stay down until released, so the keys of the case before are let go and a frame is
        // stepped before the new ones are pressed.
        for (const char* k : {"W", "A", "S", "D", "Up", "Down", "Left", "Right"}) input().InjectKey(k, false);
        world.Step();
        for (const char* k : c.keys) input().InjectKey(k, true);
        // The stick and axis values are written for each case, zeros included, which overwrites
        // what the case before left in them.
        input().InjectGamepadAxis("leftx", c.leftX);
        input().InjectGamepadAxis("lefty", c.leftY);
        input().InjectAxis("Horizontal", c.extraH);
        world.Step();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 1e-5f) << c.what;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.vertical, 1e-5f) << c.what;
    }
}

TEST_F(InputTest, MouseAxesFollowThisFramesMovementAndTheRightStick) {
    input().InjectMousePosition(vec2(100, 100));
    // Makes (100, 100) the position of the last frame; the next frame's movement is measured from
    // it.
    world.Step();
    input().InjectMousePosition(vec2(130, 80));
    world.Step();
    // The movement is (130 - 100, 80 - 100) = (30, -20) pixels. Injected positions already count y
    // upward, so a lower y gives a negative Mouse Y.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30 * InputSystem::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -20 * InputSystem::kMouseAxisPerPixel);
    EXPECT_EQ(Input::mousePosition(), vec2(130, 80));
    // With no new position the movement falls back to 0; it belongs to a single frame.
    world.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    input().InjectGamepadAxis("rightx", 1);
    input().InjectGamepadAxis("righty", -1);  // SDL: up is negative
    world.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsLoggedOnce) {
    world.Step();
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    int lines = 0;
    // Each matching log line adds 1, so the two reads above must have produced a single message.
    for (const auto& l : world.log.Lines()) lines += l.find("no axis named \"Jump\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(InputTest, SdlKeyMouseAndGamepadEventsBecomeNamedState) {
    Send(Key(SDLK_a, true));
    Send(Key(SDLK_LSHIFT, true));
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    // SDL and Input number the buttons differently: the right one is SDL_BUTTON_RIGHT here and 1
    // when read below.
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 10;
    press.button.y = 0;  // SDL's top row
    Send(press);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Send(pad);
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The lowest 16-bit value is one further from zero than the highest, 32767. The axis must
    // still read exactly -1, not slightly beyond it.
    stick.caxis.value = -32768;
    Send(stick);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown("A"));
    EXPECT_TRUE(Input::GetKey("Left Shift"));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Row 0 of 600 counted from the top is row 600 - 1 - 0 = 599 counted from the bottom.
    EXPECT_EQ(Input::mousePosition(), vec2(10, 599));  // origin at the bottom-left
    EXPECT_TRUE(Input::GetButtonDown("a"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
    // A key repeat is not a new press.
    SDL_Event repeat = Key(SDLK_a, true);
    repeat.key.repeat = 1;
    Send(repeat);
    world.Step();
    EXPECT_FALSE(Input::GetKeyDown("A"));
    EXPECT_TRUE(Input::GetKey("A"));
    EXPECT_FALSE(world.world().quitRequested());
}

TEST_F(InputTest, ClosingTheWindowRequestsQuitButEscapeIsAnOrdinaryKey) {
    for (int which = 0; which < 3; ++which) {
        // A world for each event, so that the quit request of one round can't show up in the next.
        TestWorld fresh;
        auto& in = fresh.world().GetSystem<InputSystem>();
        SDL_Event e{};
        if (which == 0) e.type = SDL_QUIT;
        if (which == 1) {
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
        }
        if (which == 2) e = Key(SDLK_ESCAPE, true);
        EXPECT_FALSE(fresh.world().quitRequested());
        in.HandleEvent(e);
        // Escape is the game's back key (pause, the exit popup), never a quit at once.
        EXPECT_EQ(fresh.world().quitRequested(), which != 2) << which;
    }
}

TEST_F(InputTest, FingersGoThroughTheirPhasesInPixels) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 1;
    down.tfinger.fingerId = 987654;
    down.tfinger.x = 0.25f;
    down.tfinger.y = 0.75f;
    Send(down);
    // Copied from the first finger, so y and the touch device are the same; only the finger's id
    // and x differ.
    SDL_Event second = down;
    second.tfinger.fingerId = 5;
    second.tfinger.x = 0.5f;
    Send(second);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    Touch t = Input::GetTouch(0);
    // SDL's ids are arbitrary, here 987654 and 5. Input numbers fingers from 0 in the order they
    // land.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // SDL gives fractions of the screen with y downward: 0.25 * 800 = 200 and (1 - 0.75) * 600 =
    // 150.
    EXPECT_EQ(t.position, vec2(200, 150));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    SDL_Event move = down;
    move.type = SDL_FINGERMOTION;
    move.tfinger.x = 0.3f;
    Send(move);
    world.Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // (0.3 - 0.25) * 800 = 40 pixels; the tolerance covers the rounding of the fractions.
    EXPECT_NEAR(t.deltaPosition.x, 40, 1e-3f);
    // The second finger sent no event this frame, yet it is still listed, as Stationary.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 40 * InputSystem::kMouseAxisPerPixel, 1e-3f);

    SDL_Event up = move;
    up.type = SDL_FINGERUP;
    Send(up);
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // A lifted finger is listed for one frame as Ended and is gone on the next. The other one then
    // moves up to index 0 but keeps its number 1, so index and fingerId are not the same thing.
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    // A finger that lifts and lands again takes the lowest free number.
    Send(down);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, LeftMouseButtonIsFingerZeroWithoutATouchScreen) {
    input().InjectMousePosition(vec2(50, 60));
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    input().InjectMouseButton(0, true);
    // From here the held button goes through the same phases as a finger: Began, Stationary,
    // Moved, then Ended for one frame.
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, vec2(50, 60));
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input().InjectMousePosition(vec2(55, 60));
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, vec2(5, 0));
    input().InjectMouseButton(0, false);
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // SDL's mouse copies of touches are ignored: fingers are counted once.
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    // This id marks mouse events that SDL makes up from touches. Taking them as well would report
    // one finger twice.
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    Send(copy);
    world.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, FocusLossReleasesHeldKeys) {
    input().InjectKey("W", true);
    world.Step();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up event for W is sent. The loss of focus alone has to release it, and the game sees
    // that as an ordinary GetKeyUp.
    Send(focus);
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp("W"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST(InputPump, DrainsSdlsQueueOnlyWhileSdlsEventsRun) {
    TestWorld world;
    auto& input = world.world().GetSystem<InputSystem>();
    input.PumpEvents();  // SDL not started: a headless run, nothing to drain
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    input.PumpEvents();
    // Pumping only gathers the key; it takes this step to make it the state of a frame. The quit
    // further down is visible right after the pump.
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    EXPECT_FALSE(world.world().quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    input.PumpEvents();
    EXPECT_TRUE(world.world().quitRequested());
    SDL_Event leftover;
    // SDL_PollEvent returns 0 on an empty queue, so the pump took everything out.
    EXPECT_EQ(SDL_PollEvent(&leftover), 0);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(InputWithoutWorld, ReadsAsNothingPressed) {
    // No TestWorld is alive in this test, so the static functions have no input system to ask and
    // must answer with neutral values.
    EXPECT_FALSE(Input::GetKey("W"));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace sr::test
