/*
 * Gives taps and scripted presses one path: OnPointerClick forwards to Click, which checks
 * usability once and then works from local copies alone.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.base<Selectable>().field("onClick", &Button::onClick).method("Click", &Button::Click);
}

void Button::Click() {
    if (!IsUsable()) {
        Log::Info("button \"{}\" ignores the click: {}", gameObject().Path(),
                  !interactable() ? "not interactable" : !enabled() ? "disabled" : "its object is inactive");
        return;
    }
    // Copies: a call may destroy this button or change its lists.
    std::vector<Call> calls = onClick;
    auto listeners = listeners_;
    // Fetched before the first call, since members cannot be read once a call has destroyed the
    // button. A call that merely disables it does not stop the rest.
    World& w = world();
    for (const Call& call : calls) call.Invoke(w);
    for (const auto& listener : listeners) listener();
}

void Button::AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

void Button::OnPointerClick(const UiPointerEvent&) { Click(); }

}  // namespace sr
