#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <deque>
#include <string>

namespace sr {

class GameObject;
class Gun;

// What a shot looks and sounds like, for the Gun on the same object: the
// muzzle flash object shown for a moment, a tracer streak from the muzzle to
// where the bullet went, a mark where it hit and the shot's sound through
// an AudioSource on the same object. Marks are left on scenery only.
class WeaponEffects : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "WeaponEffects";
    static void Reflect(TypeBuilder<WeaponEffects>& t);

    Ref<GameObject> muzzleFlash;           // optional, shown for `flashTime` after each shot
    float flashTime = 0.05f;               // seconds
    std::string shotSound = "synth:gunshot";
    float tracerTime = 0.06f;              // seconds a tracer stays; 0: no tracers
    Color tracerColor{1, 0.85f, 0.4f, 1};
    float markTime = 8;                    // seconds an impact mark stays; 0: no marks
    Color markColor{0.08f, 0.08f, 0.08f, 1};
    int maxMarks = 24;                     // oldest marks go first beyond this

    int liveMarks() const { return int(marks_.size()); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnShot(vec3 muzzle, vec3 end, vec3 normal, bool mark);
    GameObject& Streak(const char* name, vec3 from, vec3 to, float thickness, Color color, float life);

    Ref<Gun> gun_;
    int listener_ = 0;
    double flashUntil_ = 0;
    std::deque<Ref<GameObject>> marks_;
};

}  // namespace sr
