#pragma once

#include "kits/shooter/Weapon.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace sr {

// Hand grenades. Aiming shows the throw's arc (ArcPoints); releasing throws
// one along it, and cancelling puts it back unthrown. A thrown grenade flies
// under gravity, stops where it lands and bursts after `fuse` seconds,
// hitting every object with hit receivers within `radius`, harder the
// nearer it is.
class GrenadeWeapon : public Weapon {
public:
    static constexpr std::string_view kTypeName = "GrenadeWeapon";
    static void Reflect(TypeBuilder<GrenadeWeapon>& t);

    float damage = 90;       // at the centre of the burst
    float radius = 4;        // metres
    float throwSpeed = 12;   // metres per second
    float fuse = 2;          // seconds from the throw
    int count = 3;           // grenades carried
    std::uint32_t hitMask = 0xffffffffu;

    // Hears each burst: where, for effects and the fighters' hearing.
    std::function<void(GrenadeWeapon&, vec3)> onBurst;

    bool aiming() const { return aiming_; }
    int inFlight() const { return int(flying_.size()); }
    // Starts showing the arc; nothing when none are left.
    void BeginAim();
    // Stops aiming without throwing.
    void CancelAim();
    // Throws one when aiming (or at once for a character that never aims).
    bool Attack(vec3 origin, vec3 direction) override;
    // The arc a throw from `origin` along `direction` would follow, up to
    // where it meets something or `points` steps of 0.1 s.
    std::vector<vec3> ArcPoints(vec3 origin, vec3 direction, int points = 30) const;

    void Update() override;
    void OnDisable() override;

private:
    struct Flight {
        vec3 position;
        vec3 velocity;
        double burstTime;
        bool landed;
    };
    void Burst(const Flight& f);

    bool aiming_ = false;
    std::vector<Flight> flying_;
};

}  // namespace sr
