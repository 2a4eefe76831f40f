#include "population/AICharacterControl.h"

#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/ShooterNoise.h"
#include "kits/vehicle/DestroyWhenFar.h"
#include "kits/vehicle/TrafficManager.h"
#include "mission/PlayerVehicle.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include <functional>

namespace sr {

namespace {

constexpr int kWalkableAreas = 1;
constexpr float kSearchShare = 0.01f;  // of the navmesh's diagonal: how far a target may be snapped

void ForEachBelow(GameObject& root, const std::function<void(GameObject&)>& visit) {
    visit(root);
    for (std::size_t i = 0; i < root.childCount(); ++i) ForEachBelow(root.child(i), visit);
}

}  // namespace

void AICharacterControl::Reflect(TypeBuilder<AICharacterControl>& t) {
    t.state("agent", &AICharacterControl::agent)
        .state("character", &AICharacterControl::character)
        .field("playerRoot", &AICharacterControl::playerRoot)
        .field("deathSoundClips", &AICharacterControl::deathSoundClips)
        .state("minBoundsPoint", &AICharacterControl::minBoundsPoint)
        .state("maxBoundsPoint", &AICharacterControl::maxBoundsPoint)
        .state("boundsSize", &AICharacterControl::boundsSize)
        .field("health", &AICharacterControl::health)
        .field("hitSound", &AICharacterControl::hitSound)
        .field("Shooter", &AICharacterControl::Shooter)
        .field("CashToSpawn", &AICharacterControl::CashToSpawn)
        .field("stopRuningAfterTime", &AICharacterControl::stopRuningAfterTime)
        .field("gunfireRange", &AICharacterControl::gunfireRange)
        .state("ShouldRun", &AICharacterControl::ShouldRun)
        .state("isCreated", &AICharacterControl::isCreated)
        .method("MuckAbout", &AICharacterControl::MuckAbout)
        .method("StopRuning", &AICharacterControl::StopRuning)
        .method("ResetGetHit", &AICharacterControl::ResetGetHit)
        .method("DisableRagdoll", &AICharacterControl::DisableRagdoll)
        .method("DiableRigedBody", &AICharacterControl::DiableRigedBody);
}

void AICharacterControl::Awake() {
    agent = GetComponent<NavMeshAgent>();
    if (!agent) agent = gameObject().GetComponentInChildren<NavMeshAgent>();
    character = GetComponent<CharacterMotor>();
    if (NavMeshAgent* a = agent.get()) {
        a->updateRotation = false;
        a->updatePosition = true;
    }
    // The agent carries the body; the motor only turns and animates it.
    if (CharacterMotor* motor = character.get()) motor->drivesPosition = false;
}

void AICharacterControl::Update() {
    NavMeshAgent* a = agent.get();
    if (!a || !a->isActiveAndEnabled()) return;
    // Already running (a hit, earlier gunfire), it keeps its way; the shot
    // that hit it was taken by OnHit.
    if (!ShouldRun) HearGunfire(*a);
    if (a->pathPending()) return;
    // Walking while a path is left to go; without a path (a new pedestrian,
    // or a target that could not be reached) it stands idle and picks one.
    if (a->hasPath() && a->remainingDistance() > a->stoppingDistance) {
        if (character) character->SetMove(a->desiredVelocity() * 0.5f);
        return;
    }
    if (character) character->SetMove(vec3(0));
    MuckAbout();
}

void AICharacterControl::MuckAbout() {
    NavMeshAgent* a = agent.get();
    if (!a || glm::length(a->desiredVelocity()) >= kIdleVelocity) return;
    // A failed search leaves it standing; it tries again when next idle.
    if (std::optional<vec3> target = GetRandomTargetPoint()) a->SetDestination(*target);
}

void AICharacterControl::HearGunfire(NavMeshAgent& a) {
    if (!(gunfireRange > 0)) return;
    const vec3 here = transform().position();
    const ShooterNoise::Noise* nearest = nullptr;
    float nearestDistance = gunfireRange;
    for (const ShooterNoise::Noise& noise : world().GetSystem<ShooterNoise>().recent())
        if (const float d = glm::distance(noise.position, here); d <= nearestDistance) {
            nearest = &noise;
            nearestDistance = d;
        }
    if (!nearest) return;
    // As after a hit, less the flinch: the same speed for the same time,
    // then the slow walk, so a later hit finds it in the states it knows.
    ShouldRun = true;
    a.speed = kFleeSpeed;
    CancelInvoke("StopRuning");
    Invoke("StopRuning", stopRuningAfterTime);
    // Without a refuge it runs on along the way it was going.
    if (std::optional<vec3> refuge = RefugeFrom(nearest->position)) a.SetDestination(*refuge);
}

std::optional<vec3> AICharacterControl::RefugeFrom(vec3 noise) const {
    const vec3 here = transform().position();
    vec3 away(here.x - noise.x, 0, here.z - noise.z);
    if (glm::length(away) < 1e-3f) away = vec3(transform().forward().x, 0, transform().forward().z);
    if (glm::length(away) < 1e-3f) away = vec3(0, 0, 1);
    away = glm::normalize(away);
    const float now = glm::distance(here, noise);
    for (const float distance : {kRefugeDistance, kRefugeDistance * 0.5f})
        for (const float turn : {0.0f, 35.0f, -35.0f, 70.0f, -70.0f, 105.0f, -105.0f}) {
            const vec3 wanted = here + EulerToQuat(vec3(0, turn, 0)) * away * distance;
            NavMeshHit hit;
            if (NavMesh::SamplePosition(wanted, hit, kRefugeSnap, kWalkableAreas) &&
                glm::distance(hit.position, noise) > now)
                return hit.position;
        }
    return std::nullopt;
}

void AICharacterControl::MeasureNavMesh() {
    // The navmesh keeps its box; copying the whole mesh per pedestrian to
    // find it would stall each spawn in a big city.
    const Bounds box = NavMesh::CornerBounds();
    minBoundsPoint = box.empty() ? vec3(std::numeric_limits<float>::infinity()) : box.min;
    maxBoundsPoint = box.empty() ? vec3(-std::numeric_limits<float>::infinity()) : box.max;
    boundsSize = glm::distance(minBoundsPoint, maxBoundsPoint);
}

std::optional<vec3> AICharacterControl::GetRandomTargetPoint() {
    if (boundsSize < 0) MeasureNavMesh();
    // An empty navmesh leaves the box inside out: nowhere to go.
    if (!std::isfinite(boundsSize)) return std::nullopt;
    const vec3 drawn(Random::Range(minBoundsPoint.x, maxBoundsPoint.x), Random::Range(minBoundsPoint.y, maxBoundsPoint.y),
                     Random::Range(minBoundsPoint.z, maxBoundsPoint.z));
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(drawn, hit, boundsSize * kSearchShare, kWalkableAreas)) return std::nullopt;
    return hit.position;
}

void AICharacterControl::OnHit(const HitRecord& hit) {
    if (dead_) return;
    health -= hit.damage;
    if (health <= 0) {
        Die();
        if (CashToSpawn)
            world().Instantiate(*CashToSpawn, transform().position() + vec3(1, 2, 0), quat(1, 0, 0, 0));
        if (PlayerVehicle* controller = PlayerVehicle::Instance()) controller->KilledPadestrain();
        SetAnimatorBool("Death", true);
        return;
    }
    PlayerVehicle* controller = PlayerVehicle::Instance();
    GameObject* player = controller ? controller->Player.get() : nullptr;
    if (!isCreated && player &&
        glm::distance(player->transform().position(), transform().position()) < kGunmanRange) {
        isCreated = true;
        if (Random::Range(0, kGunmanOdds) == 0) TurnGunman();
    }
    ShouldRun = true;
    if (agent) agent->speed = 0;
    CancelInvoke("StopRuning");
    Invoke("StopRuning", stopRuningAfterTime);
    if (hitSound) hitSound->Play();
    SetAnimatorBool("GetHit", true);
    Invoke("ResetGetHit", kFlinchSeconds);
}

void AICharacterControl::TurnGunman() {
    if (!Shooter.empty()) {
        if (const TemplateRef& gunman = Random::Element(Shooter))
            world().Instantiate(*gunman, transform().position(), quat(1, 0, 0, 0));
    }
    if (TrafficManager* manager = TrafficManager::Instance()) --manager->pedestrianCount;
    // Counted off here: its removal must not count it off again.
    if (DestroyWhenFar* far = GetComponent<DestroyWhenFar>()) far->counted = false;
    world().Destroy(&gameObject());
}

void AICharacterControl::OnCollisionEnter(const Collision& collision) {
    if (dead_ || !collision.collider || !collision.collider->gameObject().CompareTag("Vehicle")) return;
    // The car's speed as it struck, not after the impact has slowed it.
    if (!collision.rigidbody || glm::length(collision.relativeVelocity) <= kRunOverSpeed) return;
    if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(false);
    Die();
}

void AICharacterControl::Die() {
    dead_ = true;
    world().Destroy(this);
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->isKinematic = true;
    if (Collider* collider = GetComponent<Collider>()) collider->SetTrigger(true);
    if (NavMeshAgent* a = agent.get()) {
        // Out of the crowd now, not at the end of the frame: this frame's
        // crowd step would push it off the body's obstacle.
        a->SetEnabled(false);
        world().Destroy(a);
    }
    // Walkers step round the body until it is cleared away.
    ForEachBelow(gameObject(), [](GameObject& part) {
        for (NavMeshObstacle* obstacle : part.GetComponents<NavMeshObstacle>()) obstacle->SetEnabled(true);
    });
    if (character) character->SetEnabled(false);
    if (AudioSource* voice = GetComponent<AudioSource>(); voice && !deathSoundClips.empty()) {
        voice->clip = Random::Element(deathSoundClips);
        voice->Play();
    }
    world().Destroy(&gameObject(), kBodyStays);
}

void AICharacterControl::SetAnimatorBool(const char* name, bool value) {
    if (Animator* animator = GetComponent<Animator>()) animator->SetBool(name, value);
}

void AICharacterControl::StopRuning() {
    if (agent) agent->speed = kSlowSpeed;
    ShouldRun = false;
}

void AICharacterControl::ResetGetHit() {
    if (agent) agent->speed = kFleeSpeed;
    SetAnimatorBool("GetHit", false);
}

void AICharacterControl::DisableRagdoll(bool active) {
    if (!playerRoot) return;
    ForEachBelow(*playerRoot, [active](GameObject& part) {
        for (Rigidbody* body : part.GetComponents<Rigidbody>()) body->isKinematic = !active;
        for (Collider* collider : part.GetComponents<Collider>()) collider->SetEnabled(active);
    });
}

void AICharacterControl::DiableRigedBody(bool) {
    ForEachBelow(gameObject(), [](GameObject& part) {
        for (Rigidbody* body : part.GetComponents<Rigidbody>()) body->isKinematic = false;
    });
}

}  // namespace sr
