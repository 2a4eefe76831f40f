#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace sr::test {

// What the fixture's buttons and toggles are bound to: notes every call.
class UiRecorder : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "UiRecorder";
    static void Reflect(TypeBuilder<UiRecorder>& t) {
        t.method("SelectMode", &UiRecorder::SelectMode).method("SetSound", &UiRecorder::SetSound);
    }
    void SelectMode(std::string mode) { modes.push_back(std::move(mode)); }
    void SetSound(bool on) { sounds.push_back(on); }

    std::vector<std::string> modes;
    std::vector<bool> sounds;
};

}  // namespace sr::test
