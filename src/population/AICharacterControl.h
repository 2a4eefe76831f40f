#pragma once

#include "kits/shooter/HitReceiver.h"
#include "platform/audio/AudioClipName.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/physics/CollisionListener.h"

#include <limits>
#include <optional>
#include <vector>

namespace sr {

class AudioSource;
class CharacterMotor;
class GameObject;
class NavMeshAgent;

// A pedestrian: wanders the navmesh between random points (its agent moves
// it, its motor turns and animates it), flinches when shot and then runs,
// slowing to a walk 8 s after the last hit; dies with a death sound and a
// cash drop when its health runs out, or without either when a fast car
// runs it over. Shot close to the player it may turn into an armed gunman.
// Gunfire within `gunfireRange` that did not hit it sends it running away
// from the shot, as fast and for as long as after a hit, without the flinch.
class AICharacterControl : public Behaviour, public HitReceiver, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "AICharacterControl";
    static void Reflect(TypeBuilder<AICharacterControl>& t);

    static constexpr float kGunmanRange = 17;      // metres from the player within which a gunman may appear
    static constexpr int kGunmanOdds = 4;          // one chance in this many
    static constexpr float kFlinchSeconds = 0.5f;
    static constexpr float kFleeSpeed = 3;         // m/s after a flinch
    static constexpr float kSlowSpeed = 1;         // m/s once it stops running
    static constexpr float kRunOverSpeed = 10;     // m/s a car must beat to run it over
    static constexpr float kBodyStays = 10;        // seconds before a dead pedestrian goes
    static constexpr float kIdleVelocity = 0.1f;   // m/s under which it picks a new target
    static constexpr float kRefugeDistance = 20;   // metres away from a shot it runs to
    static constexpr float kRefugeSnap = 3;        // metres from a wanted refuge to the navmesh

    Ref<NavMeshAgent> agent;        // found on the object or below it when first active
    Ref<CharacterMotor> character;  // found on the object when first active
    Ref<GameObject> playerRoot;     // the body parts the ragdoll switches act on
    std::vector<AudioClipName> deathSoundClips;
    vec3 minBoundsPoint{0};
    vec3 maxBoundsPoint{0};
    float boundsSize = -std::numeric_limits<float>::infinity();  // the navmesh box's diagonal; negative: not measured
    float health = 100;
    Ref<AudioSource> hitSound;
    std::vector<TemplateRef> Shooter;  // gunmen that may take its place
    TemplateRef CashToSpawn;           // dropped when shot dead
    float stopRuningAfterTime = 8;
    float gunfireRange = 18;  // metres: gunfire this near sends it running; 0: never
    bool ShouldRun = false;   // from a survived hit or heard gunfire until StopRuning
    bool isCreated = false;  // the gunman draw has been made

    // Picks a new target when it stands idle.
    virtual void MuckAbout();
    // A random navmesh point (walkable area) near a random point of the
    // navmesh's bounding box; nothing when the search found none.
    std::optional<vec3> GetRandomTargetPoint();
    void StopRuning();
    void ResetGetHit();
    void DisableRagdoll(bool active);
    void DiableRigedBody(bool isKinametick);

    void OnHit(const HitRecord& hit) override;
    void OnCollisionEnter(const Collision& collision) override;
    void Awake() override;
    void Update() override;

private:
    void MeasureNavMesh();
    // Runs from the nearest shot within gunfireRange, if any.
    void HearGunfire(NavMeshAgent& a);
    // A walkable navmesh point about kRefugeDistance away from `noise`,
    // straight away from it or turned off to the side where that is no
    // navmesh; nothing when every try ends nearer the noise.
    std::optional<vec3> RefugeFrom(vec3 noise) const;
    void TurnGunman();
    // What both deaths share: no more reactions, a limp body, a death sound,
    // and the body removed a while later.
    void Die();
    void SetAnimatorBool(const char* name, bool value);

    bool dead_ = false;
};

}  // namespace sr
