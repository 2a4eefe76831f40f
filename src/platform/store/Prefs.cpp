/*
 * Forwards static calls to whichever Store is currently bound, held in one atomic pointer. Reads
 * and HasKey load it directly and fall back quietly, while writes and deletes go through ForWrite,
 * which reports a missing store.
 */
#include "platform/store/Prefs.h"

#include "platform/core/Log.h"

#include <atomic>

namespace sr {

namespace {

std::atomic<Store*> bound{nullptr};
// One error per unbound stretch: a component saving every frame would
// otherwise bury the log.
std::atomic<bool> reportedUnbound{false};

// The bound store for a write, or null after reporting (once) that there is none.
Store* ForWrite(const std::string& key) {
    Store* store = bound.load();
    // The exchange returns the old flag, so of several threads writing at once just one logs. With
    // a store bound the flag is left alone.
    if (!store && !reportedUnbound.exchange(true))
        Log::Error("prefs: no store is bound; '{}' and any later writes are not saved", key);
    return store;
}

}  // namespace

void Prefs::Bind(Store* store) {
    bound.store(store);
    // Rearms the report, so unbinding again later earns a fresh error.
    reportedUnbound.store(false);
}

Store* Prefs::Bound() {
    return bound.load();
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    // Loaded once, so the test and the call use the same pointer even if Bind runs in between. The
    // store must therefore outlive calls already under way.
    Store* store = bound.load();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    Store* store = bound.load();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    Store* store = bound.load();
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    if (Store* store = ForWrite(key)) store->SetInt(key, value);
}

void Prefs::SetFloat(const std::string& key, float value) {
    if (Store* store = ForWrite(key)) store->SetFloat(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    if (Store* store = ForWrite(key)) store->SetString(key, value);
}

bool Prefs::SetTogether(const std::vector<std::pair<std::string, Store::Value>>& values) {
    // The key serves only the log message here, so an empty list needs a placeholder.
    Store* store = ForWrite(values.empty() ? std::string("(nothing)") : values.front().first);
    return store && store->SetTogether(values);
}

bool Prefs::HasKey(const std::string& key) {
    Store* store = bound.load();
    return store && store->HasKey(key);
}

void Prefs::DeleteKey(const std::string& key) {
    if (Store* store = ForWrite(key)) store->DeleteKey(key);
}

void Prefs::DeleteAll() {
    if (Store* store = ForWrite("(all keys)")) store->DeleteAll();
}

}  // namespace sr
