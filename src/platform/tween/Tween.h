#pragma once

#include "platform/tween/TweenHandle.h"

namespace sr {

class GameObject;
class Graphic;
class Object;

// The interface's animations:
//   Tween::Fade(backFade, 1, 0.5f);
//   Tween::ScaleY(panel, 1, 0.2f).SetEase(Ease::OutBack);
//   Tween::MoveLocalY(topBar, 300, 0.25f).SetEase(Ease::InOutCubic).OnComplete([] { ... });
// Each starts now from the current value, runs on game time and is linear
// unless given an ease. A null target logs a warning and returns an empty
// handle.
class Tween {
public:
    // The graphic's opacity (an Image's or a Text's) to `to`.
    static TweenHandle Fade(Graphic* graphic, float to, float seconds);
    // The object's local height scale (Transform.localScale().y) to `to`.
    static TweenHandle ScaleY(GameObject* object, float to, float seconds);
    // Moves the object `by` units up (down when negative) from where it is:
    // an interface object's anchoredPosition.y, any other object's
    // Transform.localPosition().y.
    static TweenHandle MoveLocalY(GameObject* object, float by, float seconds);

    // Stops every tween of `target` where it is, without callbacks (a panel
    // that replays its entrance stops the last one first). Returns how many.
    static int Kill(Object* target);
};

}  // namespace sr
