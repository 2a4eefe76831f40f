#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sr {

class CharacterController;
class CharacterHealth;
class GameObject;

// Walks a character on its CharacterController: the player's controls and
// the fighter AI both drive it through the same few calls (SetMove, SetAim,
// Jump). It turns the character toward where it walks, or toward the aim
// while aiming, and animates a rig of parts procedurally: a walk cycle, an
// aim pose, a flinch when hit and a fall when it dies.
class CharacterMotor : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "CharacterMotor";
    static void Reflect(TypeBuilder<CharacterMotor>& t);

    float walkSpeed = 2.5f;    // metres per second
    float runSpeed = 5.5f;     // metres per second
    float aimSpeed = 2;        // metres per second while aiming
    float turnSpeed = 540;     // degrees per second
    float jumpSpeed = 4.5f;    // metres per second upwards at take-off
    // Off: something else moves the body (a navmesh agent); the motor only
    // turns it toward SetMove's direction and animates from how fast it went.
    bool drivesPosition = true;
    // The rig, each optional: `body` is the model root tipped over on death;
    // legs and arms swing about their own pivots (hip, shoulder).
    Ref<GameObject> body;
    Ref<GameObject> torso;
    Ref<GameObject> leftLeg;
    Ref<GameObject> rightLeg;
    Ref<GameObject> leftArm;
    Ref<GameObject> rightArm;

    // Where to walk: a world direction on the ground, its length (up to 1)
    // the share of full speed. Holds until changed.
    void SetMove(vec3 direction, bool run = false);
    // Aiming slows the walk and turns the character to face `direction`.
    void SetAim(bool aiming, vec3 direction = vec3(0, 0, 1));
    // Takes off when standing on the ground.
    void Jump();

    bool aiming() const { return aiming_; }
    bool isGrounded() const { return grounded_; }
    // Ground speed of the last frame, metres per second.
    float speed() const { return speed_; }
    bool dead() const { return dead_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Turn(vec3 toward, float dt);
    void Follow(float dt);
    void Animate(float dt);

    CharacterController* controller_ = nullptr;
    Ref<CharacterHealth> health_;
    int deathListener_ = 0;
    int hitListener_ = 0;
    vec3 move_{0};
    bool run_ = false;
    bool aiming_ = false;
    vec3 aimDirection_{0, 0, 1};
    bool jumpRequested_ = false;
    bool grounded_ = false;
    bool dead_ = false;
    float verticalSpeed_ = 0;
    float speed_ = 0;
    float stridePhase_ = 0;
    vec3 lastPosition_{0};
    bool hasLastPosition_ = false;
    float flinch_ = 0;  // seconds of flinch left
    float fall_ = 0;    // 0..1 of the death fall
};

}  // namespace sr
