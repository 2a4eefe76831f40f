#pragma once

#include "platform/store/Store.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sr {

// Every change of the player's cash goes through here, so the balance can
// neither wrap past the 32-bit limit nor drop below nothing, whoever pays or
// charges. A new player, with nothing stored yet, holds the starting 500.
class PlayerCash {
public:
    static constexpr const char* kKey = "PlayerCash";
    static constexpr int kStarting = 500;

    static int Get();
    static int Clamp(std::int64_t amount);
    // Adds `amount` (negative to charge) to the stored cash; returns the new balance.
    static int Add(std::int64_t amount);
    static void Set(std::int64_t amount);
    // Stores the balance and `others` in one commit: all of them or, on a
    // failed write, none. False when nothing changed.
    static bool SetWith(std::int64_t amount, const std::vector<std::pair<std::string, Store::Value>>& others);
};

}  // namespace sr
