#include "kits/hud/HudMarker.h"

#include "kits/hud/HudMarkerRegistry.h"
#include "kits/hud/HudMarkerWidget.h"
#include "kits/hud/HudNavigation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace sr {

void HudMarker::Reflect(TypeBuilder<HudMarker>& t) {
    t.field("marker", &HudMarker::marker)
        .field("arrow", &HudMarker::arrow)
        .field("distanceText", &HudMarker::distanceText)
        .field("offset", &HudMarker::offset)
        .state("clamped", &HudMarker::clamped_)
        .state("screenPoint", &HudMarker::screen_)
        .state("distance", &HudMarker::distance_)
        .state("ownMarker", &HudMarker::ownMarker_);
}

void HudMarker::Show(bool shown) {
    if (marker && marker->gameObject().activeSelf() != shown) marker->gameObject().SetActive(shown);
}

GameObject* HudMarker::ownMarker() const { return ownMarker_.get(); }

void HudMarker::OnEnable() { world().GetSystem<HudMarkerRegistry>().Add(this); }

void HudMarker::OnDisable() {
    world().GetSystem<HudMarkerRegistry>().Remove(this);
    Show(false);
}

void HudMarker::OnDestroy() {
    if (GameObject* own = ownMarker_.get()) world().Destroy(own);
}

void HudMarker::MakeOwnMarker(const HudNavigation* nav) {
    triedOwnMarker_ = true;
    const std::string who = "HudMarker on '" + gameObject().Path() + "'";
    if (!nav || !nav->markerTemplate) {
        Log::Warn("{}: no marker, and no HudNavigation.markerTemplate to make one from", who);
        return;
    }
    GameObject* parent = nav->markerParent.get();
    if (!parent && nav->canvas) parent = &nav->canvas->gameObject();
    if (!parent) {
        Log::Warn("{}: HudNavigation has neither a markerParent nor a canvas to put its marker under", who);
        return;
    }
    const std::string& file = nav->markerTemplate->displayPath();
    GameObject* made = world().Instantiate(*nav->markerTemplate, parent);
    if (!made) return;  // the template's error is logged
    auto* rect = made->GetComponent<RectTransform>();
    if (!rect) {
        Log::Error("{}: the marker template '{}' has no RectTransform on its root object '{}'", who, file, made->name);
        world().Destroy(made);
        return;
    }
    ownMarker_ = made;
    marker = rect;
    if (const auto* widget = made->GetComponent<HudMarkerWidget>()) {
        if (!arrow) arrow = widget->arrow;
        if (!distanceText) distanceText = widget->distanceText;
    }
}

// A target behind the camera is shown on the side edge of the way the player
// turns to face it, at a height that follows how far above or below the view
// it is, so targets behind stand apart instead of piling up in one place
// (one dead behind goes to the right). The line reaches past the side edge,
// so clamping always ends on it.
vec2 HudMarker::TowardsTargetBehind(const Camera& camera, vec3 target, vec2 freeSize) {
    const Transform& view = camera.transform();
    vec3 offset = target - view.position();
    float across = glm::dot(offset, view.right());
    float up = glm::dot(offset, view.up());
    float level = std::max(glm::length(offset - up * view.up()), 1e-3f);
    float side = across < 0 ? -1.0f : 1.0f;
    return {side * freeSize.x, std::clamp(up / level, -1.0f, 1.0f) * freeSize.y * 0.5f};
}

void HudMarker::LateUpdate() {
    HudNavigation* nav = HudNavigation::Instance();
    if (!marker && !triedOwnMarker_) MakeOwnMarker(nav);
    Camera* camera = nav ? nav->ActiveCamera() : Camera::main();
    if (!camera || !marker) {
        Show(false);
        return;
    }
    Show(true);
    Canvas* canvas = nav && nav->canvas ? nav->canvas.get() : marker->gameObject().GetComponentInParent<Canvas>();
    vec3 target = transform().position() + offset;
    vec2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // A target on screen gets its marker right over it, wherever that is; one
    // off screen or behind the camera is shown where the line from the
    // centre towards it leaves the free part of the screen: in from the
    // edges by the margin, and clear of the HUD's strips (the insets, in
    // canvas units), so an edge marker never sits on the controls.
    float margin = nav ? nav->edgeMargin : 0;
    float unit = canvas ? canvas->ScaleFactor(size) : 1;
    vec2 screenLo = vec2(margin), screenHi = glm::max(size - vec2(margin), screenLo);
    vec2 lo = glm::max(screenLo, nav ? nav->edgeInsetMin * unit : vec2(0));
    // Insets too big for a small screen leave the middle line.
    vec2 hi = glm::max(glm::min(screenHi, size - (nav ? nav->edgeInsetMax * unit : vec2(0))), lo);
    vec2 centre = glm::clamp(size * 0.5f, lo, hi);

    vec3 p = camera->WorldToScreenPoint(target);
    vec2 fromCentre = vec2(p.x, p.y) - centre;
    bool behind = p.z <= 0;
    if (behind) fromCentre = TowardsTargetBehind(*camera, target, hi - lo);
    vec2 onScreen = centre + fromCentre;
    bool inside = !behind && onScreen.x >= screenLo.x && onScreen.x <= screenHi.x && onScreen.y >= screenLo.y &&
                  onScreen.y <= screenHi.y;
    if (!inside) {
        if (glm::length(fromCentre) < 1e-3f) fromCentre = vec2(0, -1);
        float t = 1e30f;
        for (int axis = 0; axis < 2; ++axis) {
            float d = fromCentre[axis];
            if (std::abs(d) < 1e-6f) continue;
            t = std::min(t, ((d > 0 ? hi[axis] : lo[axis]) - centre[axis]) / d);
        }
        fromCentre *= t;
    }
    clamped_ = !inside;
    screen_ = centre + fromCentre;
    arrowAngle_ = glm::degrees(std::atan2(-fromCentre.x, fromCentre.y));

    marker->anchorMin = marker->anchorMax = vec2(0, 0);
    marker->anchoredPosition = canvas ? canvas->ScreenToCanvas(screen_) : screen_;
    if (GameObject* a = arrow.get()) {
        if (a->activeSelf() != clamped_) a->SetActive(clamped_);
        a->transform().SetLocalRotation(glm::angleAxis(glm::radians(arrowAngle_), vec3(0, 0, 1)));
    }

    GameObject* player = nav ? nav->Player() : nullptr;
    vec3 from = player ? player->transform().position() : camera->transform().position();
    distance_ = glm::distance(from, transform().position());
    if (Text* label = distanceText.get()) label->text = std::to_string(static_cast<int>(std::lround(distance_))) + " m";
}

}  // namespace sr
