/*
 * Checks that the static Prefs calls pass through to whichever Store is bound, and what they do
 * with none bound. Each test owns an in-memory store and hands Prefs a plain pointer to it, then
 * compares what Prefs answers with what the store itself holds.
 */
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sr {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleQuiet(true); }
    void TearDown() override {
        // The store is a local of the test and is gone by now, so the next test must not find it
        // still bound.
        Prefs::Bind(nullptr);
        Log::SetConsoleQuiet(false);
    }

    static long Errors(const LogCapture& log) {
        const auto lines = log.Lines();
        // With a start position of 0, rfind matches only at the beginning of the line.
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("error: ", 0) == 0; });
    }
};

TEST_F(PrefsTest, ForwardsToTheBoundStore) {
    auto store = Store::OpenInMemory();
    Prefs::Bind(store.get());
    EXPECT_EQ(Prefs::Bound(), store.get());

    Prefs::SetInt("PlayerCash", 750);
    Prefs::SetFloat("MusicVolume", 0.25f);
    Prefs::SetString("PlayerName", "Ada");
    EXPECT_EQ(store->GetInt("PlayerCash"), 750);
    EXPECT_EQ(Prefs::GetInt("PlayerCash", 500), 750);
    EXPECT_EQ(Prefs::GetFloat("MusicVolume", 1.0f), 0.25f);
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Ada");
    EXPECT_EQ(Prefs::GetInt("Missing", 500), 500);

    Prefs::DeleteKey("PlayerCash");
    EXPECT_FALSE(Prefs::HasKey("PlayerCash"));
    EXPECT_TRUE(Prefs::HasKey("PlayerName"));
    Prefs::DeleteAll();
    EXPECT_FALSE(store->HasKey("PlayerName"));
}

TEST_F(PrefsTest, UnboundReadsGiveDefaultsAndWritesComplainOnce) {
    auto store = Store::OpenInMemory();
    store->SetInt("PlayerCash", 750);
    // Bound once and released, so the 500 below shows that reads no longer reach the 750 in this
    // store.
    Prefs::Bind(store.get());
    Prefs::Bind(nullptr);
    EXPECT_EQ(Prefs::Bound(), nullptr);

    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("PlayerCash", 500), 500);
    EXPECT_EQ(Prefs::GetFloat("MusicVolume", 1.0f), 1.0f);
    EXPECT_EQ(Prefs::GetString("PlayerName", "nobody"), "nobody");
    EXPECT_FALSE(Prefs::HasKey("PlayerCash"));
    EXPECT_EQ(Errors(log), 0);

    Prefs::SetInt("PlayerCash", 1);
    Prefs::SetString("PlayerName", "Ada");
    Prefs::DeleteAll();
    // Three writes without a store give one error, which names the key of the first.
    EXPECT_EQ(Errors(log), 1);
    EXPECT_TRUE(log.Contains("'PlayerCash'"));
    EXPECT_EQ(store->GetInt("PlayerCash"), 750);

    // A later unbound stretch is a new mistake and is reported again.
    Prefs::Bind(store.get());
    Prefs::Bind(nullptr);
    Prefs::SetInt("PlayerCash", 2);
    // The capture still holds the first error, so the second stretch brings the total to 2.
    EXPECT_EQ(Errors(log), 2);
}

}  // namespace
}  // namespace sr
