#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string_view>

namespace sr {

class Image;

// An animated dialog with link buttons: on enable the backdrop fades in and
// the dialog grows to full height with an out-back ease; ClosePanel shrinks
// and fades it and then hides the popup's object. The links never close it.
class DefultPopup : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "DefultPopup";
    static void Reflect(TypeBuilder<DefultPopup>& t);

    Ref<Image> backFade;
    Ref<GameObject> popupPanel;

    void ClosePanel();
    void OnMoreGames();      // only with the advert facade
    void OnPrivacyPolicy();  // only with the advert facade
    void RateUs();

    void OnEnable() override;

private:
    Routine Open();
    void StopAnimations();
};

}  // namespace sr
