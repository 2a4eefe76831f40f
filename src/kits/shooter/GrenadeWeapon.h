#pragma once

#include "kits/shooter/Weapon.h"

#include <cstdint>
#include <functional>
#include <utility>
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
    // Further burst listeners, for effects that sit beside the weapon; the
    // id is for RemoveBurstListener. Listeners must outlive the weapon or be removed.
    int AddBurstListener(std::function<void(GrenadeWeapon&, vec3)> listener);
    void RemoveBurstListener(int id);

    bool aiming() const { return aiming_; }
    int inFlight() const { return int(flying_.size()); }
    // Starts showing the arc; nothing when none are left.
    void BeginAim();
    // Stops aiming without throwing.
    void CancelAim();
    // Where the throw would start and go from, kept up to date while aiming
    // so the arc can be shown.
    void SetAim(vec3 origin, vec3 direction);
    vec3 aimOrigin() const { return aimOrigin_; }
    vec3 aimDirection() const { return aimDirection_; }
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
    vec3 aimOrigin_{0};
    vec3 aimDirection_{0, 0, 1};
    std::vector<Flight> flying_;
    std::vector<std::pair<int, std::function<void(GrenadeWeapon&, vec3)>>> burstListeners_;
    int nextListener_ = 1;
};

}  // namespace sr
