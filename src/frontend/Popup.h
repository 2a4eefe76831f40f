#pragma once

#include "platform/audio/AudioClipName.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace sr {

class Button;
class Text;

// One named popup of the popup service (GenericPopup).
struct Popup {
    static constexpr std::string_view kTypeName = "Popup";
    static void Reflect(TypeBuilder<Popup>& t);

    std::string popupName = "null";  // the name callers use
    Ref<GameObject> panel;
    Ref<Text> heading;
    Ref<Text> description;
    AudioClipName audio;              // played once as it opens, when "Sound" is 1
    Ref<Button> btn_ok;               // closes it
    std::vector<Ref<GameObject>> additionalObjs;  // only the first is used: shown, then destroyed after 1 s
};

}  // namespace sr
