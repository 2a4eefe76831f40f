/*
 * Runs the exit question: an optional random text each time it is enabled, then quit or hide.
 */
#include "frontend/popupExit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Application.h"
#include "platform/ui/Text.h"

namespace sr {

void popupExit::Reflect(TypeBuilder<popupExit>& t) {
    t.field("descritions", &popupExit::descritions)
        .field("showRandomDescriptions", &popupExit::showRandomDescriptions)
        .field("descriptionText", &popupExit::descriptionText)
        .method("btnYes", &popupExit::btnYes)
        .method("btnNo", &popupExit::btnNo);
}

// Picking here rather than in Start gives a new draw whenever btnNo has hidden the popup and it is
// shown again.
void popupExit::OnEnable() {
    // An empty list would have nothing to pick; the designed text stays.
    if (!showRandomDescriptions || descritions.empty() || !descriptionText) return;
    // The upper bound passed is the list's size, so the index is valid because Range leaves that
    // bound out: three texts give 0, 1 or 2.
    descriptionText->text = descritions[static_cast<std::size_t>(Random::Range(0, static_cast<int>(descritions.size())))];
}

void popupExit::btnYes() { Application::Quit(); }

void popupExit::btnNo() { gameObject().SetActive(false); }

}  // namespace sr
