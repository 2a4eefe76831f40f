#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace sr {

class GameObject;
class GrenadeWeapon;

// What grenades look and sound like, for the GrenadeWeapon on the same
// object: while aiming, a chain of small glowing markers along the throw's
// arc (pooled, hidden when the aim ends); at each burst a glowing ball that
// grows and fades over `burstTime`, and the burst's sound through an
// AudioSource on the same object.
class GrenadeEffects : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "GrenadeEffects";
    static void Reflect(TypeBuilder<GrenadeEffects>& t);

    Color arcColor{1, 0.95f, 0.2f, 1};
    float markerSize = 0.08f;              // metres across
    Color burstColor{1, 0.5f, 0.1f, 1};
    float burstTime = 0.4f;                // seconds the burst ball stays
    float burstSize = 3;                   // metres across at its largest
    std::string burstSound = "synth:explosion";

    // The markers now shown, in order along the arc.
    std::vector<GameObject*> shownMarkers() const;
    int liveBursts() const { return int(bursts_.size()); }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Burst {
        Ref<GameObject> object;
        double start;
    };
    void ShowArc(const std::vector<vec3>& arc);
    void HideArc();
    void OnBurst(vec3 at);

    Ref<GrenadeWeapon> weapon_;
    int listener_ = 0;
    std::vector<Ref<GameObject>> markers_;
    int shown_ = 0;
    std::vector<Burst> bursts_;
};

}  // namespace sr
