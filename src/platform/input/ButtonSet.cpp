/*
 * Stores for each lower-cased name whether it is held and the frame of its last change, and
 * answers Down and Up by comparing that stamp with the caller's frame.
 */
#include "platform/input/ButtonSet.h"

#include <cctype>

namespace sr {

std::string ButtonSet::Normalise(std::string_view name) {
    std::string out(name);
    // tolower is undefined for negative values, which a signed char gives for bytes above 127.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const ButtonSet::State* ButtonSet::Find(std::string_view name) const {
    auto it = states_.find(Normalise(name));
    return it == states_.end() ? nullptr : &it->second;
}

bool ButtonSet::Held(std::string_view name) const {
    const State* s = Find(name);
    return s && s->held;
}

bool ButtonSet::Down(std::string_view name, std::int64_t frame) const {
    const State* s = Find(name);
    return s && s->held && s->changed == frame;
}

bool ButtonSet::Up(std::string_view name, std::int64_t frame) const {
    const State* s = Find(name);
    return s && !s->held && s->changed == frame;
}

bool ButtonSet::ChangedIn(std::string_view name, std::int64_t frame) const {
    const State* s = Find(name);
    return s && s->changed == frame;
}

void ButtonSet::Set(std::string_view name, bool held, std::int64_t frame) {
    State& s = states_[Normalise(name)];
    // A repeated press keeps the old stamp, so Down does not become true again while the button
    // stays held.
    if (s.held == held) return;
    s.held = held;
    s.changed = frame;
}

void ButtonSet::ReleaseAll(std::int64_t frame) {
    for (auto& [name, s] : states_)
        if (s.held) {
            // Already released buttons keep their stamp, so Up is true only for those let go now.
            s.held = false;
            s.changed = frame;
        }
}

// Names come out lower-cased and in no fixed order.
std::vector<std::string> ButtonSet::HeldNames() const {
    std::vector<std::string> names;
    for (const auto& [name, s] : states_)
        if (s.held) names.push_back(name);
    return names;
}

}  // namespace sr
