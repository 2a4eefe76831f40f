#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace sr {

class Text;

// "Leave the game?": yes quits, no hides the popup. With random texts on,
// each showing picks one of `descritions` for `descriptionText`.
class popupExit : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "popupExit";
    static void Reflect(TypeBuilder<popupExit>& t);

    std::vector<std::string> descritions;
    bool showRandomDescriptions = false;
    Ref<Text> descriptionText;

    void btnYes();
    void btnNo();

    void OnEnable() override;
};

}  // namespace sr
