/*
 * Shows one of a list of named popups with a given heading and text, and closes it by its button
 * or after a delay. Awake publishes the component as the shared instance and keeps its object
 * across scene loads, so ShowNotice can be called from any scene once Awake has run. Timed closing
 * and the OK button both end in BtnOkClick, which only hides the panel, leaving it ready for
 * another show.
 */
#include "frontend/GenericPopup.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sr {

void Popup::Reflect(TypeBuilder<Popup>& t) {
    t.field("popupName", &Popup::popupName)
        .field("panel", &Popup::panel)
        .field("heading", &Popup::heading)
        .field("description", &Popup::description)
        .field("audio", &Popup::audio)
        .field("btn_ok", &Popup::btn_ok)
        .field("additionalObjs", &Popup::additionalObjs);
}

void GenericPopup::Reflect(TypeBuilder<GenericPopup>& t) {
    t.field("startAudioSource", &GenericPopup::startAudioSource)
        .field("popups", &GenericPopup::popups)
        .method("BtnOkClick", &GenericPopup::BtnOkClick)
        .method("OnPoppersDestroy", &GenericPopup::OnPoppersDestroy);
}

void GenericPopup::Awake() {
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    for (Popup& popup : popups) {
        if (popup.panel) popup.panel->SetActive(false);
        if (popup.btn_ok) {
            Ref<GenericPopup> self(this);
            Ref<GameObject> panel = popup.panel;
            // Captures the panel itself rather than the list entry, so the listener does not
            // depend on where the entry is stored; self is tested in case the component is gone by
            // the click.
            popup.btn_ok->AddListener([self, panel] {
                if (self) self->BtnOkClick(panel.get());
            });
        }
    }
}

bool GenericPopup::ShowPopup(std::string name, std::string heading, std::string description, bool DisablePopup) {
    Popup* popup = nullptr;
    // The first entry with the name wins. An unknown name is logged and returns false before
    // anything on screen changes.
    for (Popup& candidate : popups)
        if (candidate.popupName == name) {
            popup = &candidate;
            break;
        }
    if (!popup) {
        Log::Error("popup {} not available.", name);
        return false;
    }
    if (DisablePopup) StartCoroutine(CloseLater(popup->panel));
    if (popup->heading) popup->heading->text = std::move(heading);
    if (popup->description) popup->description->text = std::move(description);
    if (popup->panel) popup->panel->SetActive(true);
    // Only the first additional object is used, and it is destroyed after its delay rather than
    // hidden, so it decorates one showing; later ones find the reference empty and skip it.
    if (!popup->additionalObjs.empty() && popup->additionalObjs.front()) {
        popup->additionalObjs.front()->SetActive(true);
        StartCoroutine(DestroyLater(popup->additionalObjs.front()));
    }
    if (Prefs::GetInt("Sound") == 1 && startAudioSource) startAudioSource->PlayOneShot(popup->audio.name);
    return true;
}

void GenericPopup::ShowNotice(std::string heading, std::string description) {
    // Does nothing until an instance exists; a notice always closes itself, as the last argument
    // is true.
    if (instance) instance->ShowPopup(std::string(kNoticeName), std::move(heading), std::move(description), true);
}

Routine GenericPopup::CloseLater(Ref<GameObject> panel) {
    co_await WaitForSeconds(kSelfCloseSeconds);
    BtnOkClick(panel.get());
}

Routine GenericPopup::DestroyLater(Ref<GameObject> decoration) {
    co_await WaitForSeconds(kDecorationSeconds);
    OnPoppersDestroy(decoration.get());
}

void GenericPopup::BtnOkClick(GameObject* ObjectToDisable) {
    if (ObjectToDisable) ObjectToDisable->SetActive(false);
}

void GenericPopup::OnPoppersDestroy(GameObject* poppers) {
    if (poppers) world().Destroy(poppers);
}

}  // namespace sr
