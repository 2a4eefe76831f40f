#pragma once

#include "platform/core/Math.h"

#include <string_view>

namespace sr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen (or the mouse's left button, which the game reads
// as finger 0 where there is no touch screen).
struct Touch {
    int fingerId = 0;
    vec2 position{0, 0};       // pixels, origin at the window's bottom-left
    vec2 deltaPosition{0, 0};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The game's view of keys, mouse, touches and gamepad for the current frame.
// State changes once per frame, before any component runs, and "Down"/"Up"
// hold for exactly the frame in which the change happened. Headless runs and
// tests feed it through InputSystem's injection calls instead of SDL events.
// Outside a running world every query reads as nothing pressed.
class Input {
public:
    // Keys by SDL's key names ("W", "Space", "Left Shift", "Escape", "F3").
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);

    // "Horizontal", "Vertical" (keys and the gamepad's left stick, -1..1),
    // "Mouse X", "Mouse Y" (mouse or right-stick movement this frame).
    static float GetAxis(std::string_view axis);

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static vec2 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);

    // Gamepad buttons by SDL's names ("a", "b", "x", "y", "start", "back",
    // "leftshoulder", "rightshoulder", "dpup", ...), any connected pad.
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);
};

}  // namespace sr
