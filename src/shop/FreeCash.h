#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace sr {

class GameObject;
class Text;

// The menu's offer of cash for watching a rewarded video: it asks first, and
// on yes asks the advert service for the video; the cash itself is paid by
// that service once the video has been watched to the end. Each opening
// asks again.
class FreeCash : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "FreeCash";
    static void Reflect(TypeBuilder<FreeCash>& t);

    int reward = 0;
    Ref<GameObject> popupViewAddsConfirmation;
    Ref<GameObject> popupGetReward;
    Ref<GameObject> popupRewardNotAvailble;
    Ref<Text> cash;

    void btnViewAdd();
    void btnClosePopup();

    void OnEnable() override;
};

}  // namespace sr
