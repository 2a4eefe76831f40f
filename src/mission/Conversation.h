#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/CollisionListener.h"

#include <string>
#include <vector>

namespace sr {

class GameObject;
class PlayerInput;
class Text;

// One line of a briefing: who speaks and what they say.
struct Notifier {
    static constexpr std::string_view kTypeName = "Notifier";
    static void Reflect(TypeBuilder<Notifier>& t);

    std::string actor;
    std::string dialogText;
};

// A briefing on a trigger volume inside a mission: when the player walks in,
// the controller's dialogue panel opens and the lines are typed out one
// character at a time under the speaker's name; the dialogue's continue
// button moves to the next line. After the last line the panel closes, the
// briefing's object goes off, the mission's next objects switch on and off
// and, for a closing briefing, the mission completes with its reward.
class Conversation : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "Conversation";
    static void Reflect(TypeBuilder<Conversation>& t);

    static constexpr float kLinePause = 0.2f;  // seconds before a line starts typing
    static constexpr int kSniperWeapon = 3;    // the player's weapon number of the sniper rifle

    std::vector<Notifier> notifier;          // the lines, in order
    std::vector<Ref<GameObject>> toEnable;   // switched on at the end, in order
    std::vector<Ref<GameObject>> toDisable;  // then switched off, in order
    float textTimer = 0.1f;                  // seconds after each typed character
    bool isLevelComplete = false;            // the end completes the mission
    int levelCash = 0;                       // the reward of a closing briefing
    bool isSniperLevel = false;              // opens only with the sniper rifle in hand

    // Taken from the controller and its player when first active.
    Ref<Text> conversationHeading;
    Ref<Text> conversationDesciption;
    Ref<PlayerInput> Motor;
    int indexId = 0;  // the line shown

    // The continue button's step, through the controller: the next line, or the end.
    void Countinue();

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine PrintString();
    void End();
};

}  // namespace sr
