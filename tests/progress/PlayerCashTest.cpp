/*
 * Checks the player's cash against an in-memory store, new for each test, reading results both
 * through PlayerCash and from the saved "PlayerCash" preference.
 */
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "progress/PlayerCash.h"

#include <gtest/gtest.h>

#include <climits>

namespace sr {
namespace {

class PlayerCashTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleQuiet(true);
        Prefs::Bind(store.get());
    }
    void TearDown() override {
        Prefs::Bind(nullptr);
        Log::SetConsoleQuiet(false);
    }
    std::unique_ptr<Store> store = Store::OpenInMemory();
};

// Nothing is stored yet, so Add must start from the default: 500 + 700 = 1200.
TEST_F(PlayerCashTest, ANewPlayerHoldsTheStartingCash) {
    EXPECT_EQ(PlayerCash::Get(), 500);
    EXPECT_EQ(PlayerCash::Add(700), 1200);
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1200);
}

TEST_F(PlayerCashTest, TheBalanceStaysBetweenNothingAndTheLargestInteger) {
    // The change is 64 bits wide, and sums are held within 0 and INT_MAX instead of wrapping. The
    // first case would reach 2147484000, which is 353 too many.
    const struct {
        int stored;
        std::int64_t change;
        int expected;
    } cases[] = {
        {2147483000, 1000, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {300, -500, 0},
        {0, INT_MIN, 0},
        {1000, -1000, 0},
        {1000, 1, 1001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetInt("PlayerCash", c.stored);
        EXPECT_EQ(PlayerCash::Add(c.change), c.expected);
        EXPECT_EQ(Prefs::GetInt("PlayerCash"), c.expected);
    }
    PlayerCash::Set(-5);
    EXPECT_EQ(PlayerCash::Get(), 0);
    PlayerCash::Set(5'000'000'000);
    EXPECT_EQ(PlayerCash::Get(), INT_MAX);
}

TEST_F(PlayerCashTest, CashIsSavedTogetherWithWhatItPaidFor) {
    ASSERT_TRUE(PlayerCash::SetWith(200, {{"BoughtGun2", 1}}));
    EXPECT_EQ(Prefs::GetInt("BoughtGun2"), 1);
    EXPECT_EQ(PlayerCash::Get(), 200);
    // An empty list of purchases is accepted, and a negative balance is saved as 0 here too.
    ASSERT_TRUE(PlayerCash::SetWith(-10, {}));
    EXPECT_EQ(PlayerCash::Get(), 0);
}

}  // namespace
}  // namespace sr
