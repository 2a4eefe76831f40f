#pragma once

#include "kits/shooter/Weapon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sr {

class Collider;

// A hitscan gun: each shot is a ray, spread at random inside a cone, that
// hits the first collider not belonging to the shooter. It holds a
// magazine, fires at most `fireRate` shots a second and refills after
// `reloadTime` seconds. A gun with a `zoomFieldOfView` is a scoped rifle.
class Gun : public Weapon {
public:
    static constexpr std::string_view kTypeName = "Gun";
    static void Reflect(TypeBuilder<Gun>& t);

    float fireRate = 8;        // shots per second
    float damage = 10;         // per shot
    float range = 100;         // metres
    float spread = 1;          // degrees off the aim line, at most
    int magazine = 30;         // shots per load
    float reloadTime = 1.5f;   // seconds
    float scopeFieldOfView = 0;  // degrees while aiming; 0: no scope
    std::uint32_t hitMask = 0xffffffffu;  // layers the bullets can hit

    // What the last shot did, for effects; `hit` false when it went wide.
    struct Shot {
        vec3 origin{0};  // where the bullet's line starts (the player's: on the crosshair's line)
        vec3 muzzle{0};  // where the gun is, for what the shot looks like
        vec3 end{0};
        vec3 normal{0};
        bool hit = false;
        Ref<GameObject> target;  // the object hit, if any
    };
    // Hears each shot fired (effects, the fighters' hearing); returns an id
    // for RemoveShotListener. Listeners must outlive the gun or be removed.
    int AddShotListener(std::function<void(Gun&, const Shot&)> listener);
    void RemoveShotListener(int id);

    int ammo() const;
    bool reloading() const;

    bool Attack(vec3 origin, vec3 direction) override;
    void Reload() override;
    float zoomFieldOfView() const override { return scopeFieldOfView; }

    void Awake() override;
    void OnDisable() override;

private:
    vec3 Spread(vec3 direction) const;

    // Whether a reload is under way and has not yet finished.
    bool ReloadPending() const;

    std::vector<std::pair<int, std::function<void(Gun&, const Shot&)>>> shotListeners_;
    int nextListener_ = 1;
    int ammo_ = 0;
    bool reloading_ = false;  // a reload was started; it fills the magazine once its time is up
    double nextShotTime_ = 0;
    double reloadDoneTime_ = 0;
};

}  // namespace sr
