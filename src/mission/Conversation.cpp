/*
 * Plays a conversation line by line when the player enters the trigger, typing the text out in a
 * coroutine. Awake fetches the shared text widgets and the player's input from the mission
 * controller, so the controller must exist by then for the text to show. indexId selects the
 * current line: Countinue advances it and restarts PrintString, which calls End once the lines run
 * out. End closes the panel, switches the listed objects and may complete the level.
 */
#include "mission/Conversation.h"

#include "kits/shooter/PlayerInput.h"
#include "mission/PlayerVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace sr {

namespace {

// Bytes of the UTF-8 sequence starting with `lead`; a stray continuation
// byte counts as one so broken text still advances.
std::size_t SequenceLength(unsigned char lead) {
    // Tested from the highest range down, so each test needs only a lower bound: 0xC3 fails the
    // first two and gives 2.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void Notifier::Reflect(TypeBuilder<Notifier>& t) {
    t.field("actor", &Notifier::actor).field("dialogText", &Notifier::dialogText);
}

void Conversation::Reflect(TypeBuilder<Conversation>& t) {
    t.field("notifier", &Conversation::notifier)
        .field("toEnable", &Conversation::toEnable)
        .field("toDisable", &Conversation::toDisable)
        .field("textTimer", &Conversation::textTimer)
        .field("isLevelComplete", &Conversation::isLevelComplete)
        .field("levelCash", &Conversation::levelCash)
        .field("isSniperLevel", &Conversation::isSniperLevel)
        .state("conversationHeading", &Conversation::conversationHeading)
        .state("conversationDesciption", &Conversation::conversationDesciption)
        .state("Motor", &Conversation::Motor)
        .state("indexId", &Conversation::indexId)
        .method("Countinue", &Conversation::Countinue);
}

void Conversation::Awake() {
    indexId = 0;
    PlayerVehicle* controller = PlayerVehicle::Instance();
    if (!controller) return;
    if (controller->Player) Motor = controller->Player->GetComponent<PlayerInput>();
    controller->ConversatioInstance(this);
    conversationHeading = controller->ConversationHeadingText;
    conversationDesciption = controller->ConversationDescriptionText;
}

void Conversation::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PlayerVehicle* controller = PlayerVehicle::Instance();
    if (!controller) return;
    // A missing Motor counts as not holding the sniper weapon. The refusal leaves indexId alone,
    // so the player can switch weapons and enter again.
    if (isSniperLevel && (!Motor || Motor->currentWeapon() != kSniperWeapon)) {
        if (controller->SniperLevelPopUp) controller->SniperLevelPopUp->SetActive(true);
        return;
    }
    if (controller->conversationPanel) controller->conversationPanel->SetActive(true);
    StartCoroutine(PrintString());
}

void Conversation::Countinue() {
    ++indexId;
    // A line still being typed is stopped first; otherwise two coroutines would append to the same
    // text.
    StopAllCoroutines();
    StartCoroutine(PrintString());
}

Routine Conversation::PrintString() {
    // An empty notifier list ends the conversation on the first entry, before any wait.
    if (indexId >= static_cast<int>(notifier.size())) {
        End();
        co_return;
    }
    co_await WaitForSeconds(kLinePause);
    const Notifier& line = notifier[static_cast<std::size_t>(indexId)];
    if (conversationHeading) conversationHeading->text = line.actor;
    if (conversationDesciption) conversationDesciption->text.clear();
    // One character at a time: a whole UTF-8 sequence per step, so the text
    // never shows half a character; one outside the 16-bit range takes two
    // steps' time, as two 16-bit units would.
    const std::string text = line.dialogText;
    for (std::size_t at = 0; at < text.size();) {
        // Broken text can promise more bytes than remain: a last byte of 0xE2 asks for 3 but is
        // cut to 1, so the position never runs past the end.
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        if (conversationDesciption) conversationDesciption->text += text.substr(at, length);
        at += length;
        co_await WaitForSeconds(length == 4 ? 2 * textTimer : textTimer);
    }
}

void Conversation::End() {
    PlayerVehicle* controller = PlayerVehicle::Instance();
    if (controller && controller->conversationPanel) controller->conversationPanel->SetActive(false);
    StopAllCoroutines();
    // This object goes off before the lists are applied, so an entry in toEnable can still switch
    // it back on.
    gameObject().SetActive(false);
    for (const Ref<GameObject>& object : toEnable)
        if (object) object->SetActive(true);
    // Runs after toEnable, so an object in both lists ends up off.
    for (const Ref<GameObject>& object : toDisable)
        if (object) object->SetActive(false);
    // Comes last, so the level is reported complete with the scene's objects already switched.
    if (isLevelComplete && controller) controller->ActiveCompletePanel(levelCash);
}

}  // namespace sr
