#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sr {

// Held/pressed/released state of named buttons (keys, mouse buttons, gamepad
// buttons). Names compare without regard to case, so "w" and "W" are the
// same key. "Down" and "Up" hold for the one frame stamped at the change.
class ButtonSet {
public:
    bool Held(std::string_view name) const;
    bool Down(std::string_view name, std::int64_t frame) const;
    bool Up(std::string_view name, std::int64_t frame) const;
    // True when `name` already changed in `frame`: a second change must wait
    // for the next frame, or the first would never be seen.
    bool ChangedIn(std::string_view name, std::int64_t frame) const;
    void Set(std::string_view name, bool held, std::int64_t frame);
    // Releases everything held (focus lost, gamepad unplugged).
    void ReleaseAll(std::int64_t frame);
    std::vector<std::string> HeldNames() const;

    static std::string Normalise(std::string_view name);

private:
    struct State {
        bool held = false;
        std::int64_t changed = -1;
    };
    const State* Find(std::string_view name) const;
    std::unordered_map<std::string, State> states_;
};

}  // namespace sr
