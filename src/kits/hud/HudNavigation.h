#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace sr {

class Camera;
class Canvas;
class GameObject;

// The HUD navigation kit's system component, one per scene (on the camera
// rig): the player reference distances are measured from (the character on
// foot, the vehicle while driving; changeable at run time), the camera the
// markers project through, the canvas they are drawn on, and the template
// and place of the markers that HudMarkers without one make for themselves.
class HudNavigation : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "HudNavigation";
    static void Reflect(TypeBuilder<HudNavigation>& t);

    Ref<GameObject> player;  // empty: distances from the camera
    Ref<Camera> camera;      // empty: the main camera
    Ref<Canvas> canvas;      // empty: the first canvas found above each marker
    float edgeMargin = 48;   // pixels kept between a clamped marker and the screen edge
    // Canvas units at the left and bottom (min) and the right and top (max)
    // that markers of targets off screen keep clear of, such as the HUD's
    // controls, its radar and an advert banner. A target on screen always
    // has its marker over it.
    vec2 edgeInsetMin{0, 0};
    vec2 edgeInsetMax{0, 0};
    // A canvas element with a HudMarkerWidget on its root, instantiated for
    // each HudMarker that has no `marker` of its own.
    TemplateRef markerTemplate;
    Ref<GameObject> markerParent;  // where those go; empty: under the canvas

    void SetPlayer(GameObject* reference);
    GameObject* Player() const;
    Camera* ActiveCamera() const;

    // The current world's navigation component, or nullptr.
    static HudNavigation* Instance();
};

}  // namespace sr
