/*
 * Draws the aim arc and the bursts of a GrenadeWeapon on the same object. The arc is polled:
 * Update asks the weapon each frame whether it is aiming and passes its points to ShowArc, or
 * calls HideArc. Bursts are pushed: Start registers a listener, OnBurst makes the ball, and later
 * Updates grow and fade it. Markers are reused from one aim to the next, while each burst gets an
 * object of its own.
 */
#include "kits/shooter/GrenadeEffects.h"

#include "kits/shooter/GrenadeWeapon.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace sr {

namespace {

// Renderers join their draw batch when enabled, so the object stays off
// until the mesh and material are set.
void Glow(GameObject& o, Color color) {
    // The earlier state is put back at the end, so an object that came in inactive stays so.
    const bool active = o.activeSelf();
    o.SetActive(false);
    auto* r = o.AddComponent<MeshRenderer>();
    r->SetMesh("sphere");
    r->material = Material::Emissive;
    r->color = color;
    r->castShadows = false;
    o.SetActive(active);
}

}  // namespace

void GrenadeEffects::Reflect(TypeBuilder<GrenadeEffects>& t) {
    t.field("arcColor", &GrenadeEffects::arcColor)
        .field("markerSize", &GrenadeEffects::markerSize)
        .field("burstColor", &GrenadeEffects::burstColor)
        .field("burstTime", &GrenadeEffects::burstTime)
        .field("burstSize", &GrenadeEffects::burstSize)
        .field("burstSound", &GrenadeEffects::burstSound);
}

void GrenadeEffects::Start() {
    GrenadeWeapon* weapon = GetComponent<GrenadeWeapon>();
    // With no weapon here weapon_ stays null, and Update then has no arc to show and no bursts to
    // hear of.
    if (!weapon) return;
    weapon_ = weapon;
    listener_ = weapon->AddBurstListener([this](GrenadeWeapon&, vec3 at) { OnBurst(at); });
}

// The listener captures this, so it must be removed before this object goes, unless the weapon
// went first and the Ref is null. Burst balls need no cleanup here, as each was given a timed
// Destroy when made.
void GrenadeEffects::OnDestroy() {
    if (GrenadeWeapon* weapon = weapon_.get()) weapon->RemoveBurstListener(listener_);
    for (Ref<GameObject>& m : markers_)
        if (GameObject* o = m.get()) world().Destroy(o);
    markers_.clear();
}

// Update stops while disabled, so nothing else would put the markers out.
void GrenadeEffects::OnDisable() { HideArc(); }

std::vector<GameObject*> GrenadeEffects::shownMarkers() const {
    std::vector<GameObject*> shown;
    for (int i = 0; i < shown_ && i < int(markers_.size()); ++i)
        if (GameObject* o = markers_[i].get()) shown.push_back(o);
    return shown;
}

void GrenadeEffects::Update() {
    GrenadeWeapon* weapon = weapon_.get();
    if (weapon && weapon->aiming()) ShowArc(weapon->ArcPoints(weapon->aimOrigin(), weapon->aimDirection()));
    else HideArc();

    const double now = world().time().time;
    // The ball's own timed Destroy may come before or after this check, so a vanished object and
    // an expired time both end the entry. The loop below can then use b.object freely.
    std::erase_if(bursts_, [&](const Burst& b) { return !b.object || now - b.start >= burstTime; });
    for (const Burst& b : bursts_) {
        // With the default 0.4 s and 3 m, a ball 0.1 s old has t = 0.25, a scale of 3 * 0.475 =
        // 1.425 and an opacity of 0.75.
        const float t = burstTime > 0 ? std::clamp(float(now - b.start) / burstTime, 0.0f, 1.0f) : 1.0f;
        b.object->transform().SetLocalScale(vec3(burstSize * (0.3f + 0.7f * t)));
        if (auto* r = b.object->GetComponent<MeshRenderer>()) r->opacity = 1 - t;
    }
}

void GrenadeEffects::ShowArc(const std::vector<vec3>& arc) {
    // Markers are kept between frames and only moved; new ones are made
    // only when the arc grows longer than any before.
    std::erase_if(markers_, [](const Ref<GameObject>& m) { return !m; });
    while (markers_.size() < arc.size()) {
        GameObject& o = world().CreateGameObject("GrenadeArcMarker");
        Glow(o, arcColor);
        markers_.emplace_back(&o);
    }
    // Dead references were dropped above, so each marker can be dereferenced. With 31 markers and
    // a 12-point arc, the first 12 are placed and the other 19 switched off.
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        GameObject& o = *markers_[i];
        const bool used = i < arc.size();
        if (used) {
            o.transform().SetLocalPosition(arc[i]);
            o.transform().SetLocalScale(vec3(markerSize));
        }
        if (o.activeSelf() != used) o.SetActive(used);
    }
    shown_ = int(arc.size());
}

void GrenadeEffects::HideArc() {
    for (Ref<GameObject>& m : markers_)
        if (GameObject* o = m.get(); o && o->activeSelf()) o->SetActive(false);
    shown_ = 0;
}

void GrenadeEffects::OnBurst(vec3 at) {
    if (auto* source = GetComponent<AudioSource>(); source && !burstSound.empty()) source->PlayOneShot(burstSound);
    // The sound has already played by now, so a burstTime of zero gives a burst that is heard but
    // not seen.
    if (!(burstTime > 0)) return;
    GameObject& o = world().CreateGameObject("GrenadeBurst");
    o.transform().SetLocalPosition(at);
    // The same size Update gives at t = 0, so the ball doesn't jump on its first update.
    o.transform().SetLocalScale(vec3(burstSize * 0.3f));
    Glow(o, burstColor);
    world().Destroy(&o, burstTime);
    bursts_.push_back({Ref<GameObject>(&o), world().time().time});
}

}  // namespace sr
