/*
 * Reads and writes the cash balance in the preference store, passing each amount it writes through
 * Clamp.
 */
#include "progress/PlayerCash.h"

#include "platform/store/Prefs.h"

#include <algorithm>
#include <limits>

namespace sr {

int PlayerCash::Get() { return Prefs::GetInt(kKey, kStarting); }

int PlayerCash::Clamp(std::int64_t amount) {
    return static_cast<int>(std::clamp<std::int64_t>(amount, 0, std::numeric_limits<int>::max()));
}

int PlayerCash::Add(std::int64_t amount) {
    // Summed in 64 bits, so an int-sized amount cannot wrap before Clamp sees it: 500 with -700
    // gives -200, which is stored as 0.
    const int balance = Clamp(static_cast<std::int64_t>(Get()) + amount);
    Prefs::SetInt(kKey, balance);
    return balance;
}

void PlayerCash::Set(std::int64_t amount) { Prefs::SetInt(kKey, Clamp(amount)); }

bool PlayerCash::SetWith(std::int64_t amount, const std::vector<std::pair<std::string, Store::Value>>& others) {
    std::vector<std::pair<std::string, Store::Value>> values = others;
    values.emplace_back(kKey, Clamp(amount));
    return Prefs::SetTogether(values);
}

}  // namespace sr
