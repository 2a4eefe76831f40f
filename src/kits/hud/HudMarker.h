#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>

namespace sr {

class Camera;
class GameObject;
class HudNavigation;
class RectTransform;
class Text;

// An on-screen marker for the object it sits on (a mission objective, an
// enemy, a pickup). Each frame it places `marker`, a canvas element
// anchored at the canvas's bottom-left corner, over the target; a target
// off screen is shown at the screen edge in its direction, one behind the
// camera on the side edge the player would turn to, with `arrow` shown and turned to point there (its rotation:
// 0 with the target straight up the screen). `distanceText` reads the
// distance from the HUD navigation's player reference, "42 m".
//
// Without a `marker` it makes its own on its first frame from the
// navigation's `markerTemplate`, under `markerParent`, taking the arrow and
// the distance text the template's HudMarkerWidget names (unless set here),
// and removes it when it is destroyed. Enabled markers are the radar's
// targets (HudMarkerRegistry).
class HudMarker : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "HudMarker";
    static void Reflect(TypeBuilder<HudMarker>& t);

    Ref<RectTransform> marker;
    Ref<GameObject> arrow;
    Ref<Text> distanceText;
    vec3 offset{0, 2, 0};  // metres over the target's origin where the marker points

    bool clamped() const { return clamped_; }
    vec2 screenPoint() const { return screen_; }
    float arrowAngle() const { return arrowAngle_; }  // degrees, 0 up, positive counter-clockwise
    float distance() const { return distance_; }

    // The marker made from the template, if this one made its own.
    GameObject* ownMarker() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Show(bool shown);
    void MakeOwnMarker(const HudNavigation* nav);
    // From the free area's centre towards the side edge for a target behind
    // `camera`; `freeSize` is the free area's size in pixels.
    static vec2 TowardsTargetBehind(const Camera& camera, vec3 target, vec2 freeSize);

    bool clamped_ = false;
    vec2 screen_{0, 0};
    float arrowAngle_ = 0;
    float distance_ = 0;
    Ref<GameObject> ownMarker_;
    bool triedOwnMarker_ = false;  // made one, or said why not: once
};

}  // namespace sr
