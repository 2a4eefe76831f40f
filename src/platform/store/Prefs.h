#pragma once

#include "platform/store/Store.h"

#include <string>

namespace sr {

// The store as game code sees it: Prefs::GetInt("PlayerCash", 500). The app
// opens the Store, binds it here and unbinds it (Bind(nullptr)) before
// destroying it; Prefs never owns it. Without a bound store reads give the
// default and the first write logs an error, so a component used outside the
// full game (a tool, a test) still runs.
class Prefs {
public:
    static void Bind(Store* store);
    static Store* Bound();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    // All or nothing, in one commit; false (logged) when nothing was written.
    static bool SetTogether(const std::vector<std::pair<std::string, Store::Value>>& values);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

}  // namespace sr
