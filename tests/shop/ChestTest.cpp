/*
 * Drives the menu's timed chest on a clock the tests set by hand, from the stored moment of
 * opening through the countdown to the payout. That moment lives in Prefs under UnlockChestTime as
 * packed text, which a test either writes before ShowChest or reads back afterwards. Wait then
 * moves clock and frames together, because the countdown follows the clock while the labels are
 * refreshed as frames run.
 */
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "shop/ChestByTime.h"
#include "shop/PackedDateTime.h"
#include "shop/ShopFixture.h"

#include <algorithm>
#include <climits>

namespace sr::test {
namespace {

using namespace std::chrono_literals;

// 2027-01-04 08:00:00 UTC.
constexpr std::int64_t kMonday = 639'346'464'000'000'000;
constexpr std::int64_t kSecond = DeviceClock::kTicksPerSecond;

class ChestTest : public ShopFixture {
protected:
    // The clock stands still at kMonday until a test moves it, so stored texts and countdowns can
    // be compared exactly.
    ChestTest() { DeviceClock::SetUtcNow(kMonday); }
    // A second call opens the menu anew and so plays a restart: the stored moment carries over,
    // and Chest() looks the component up afresh.
    void ShowChest() {
        Open("Menu");
        w.Find("/Canvas/Chest").SetActive(true);
        w.Step();
    }
    ChestByTime& Chest() { return *w.Find("/Canvas/Chest").GetComponent<ChestByTime>(); }
    std::string Countdown() {
        return TextAt("/Canvas/Chest/Locked/Hours") + ":" + TextAt("/Canvas/Chest/Locked/Minutes") + ":" +
               TextAt("/Canvas/Chest/Locked/Seconds");
    }
    // Real time passes on the clock and in the frames alike.
    void Wait(std::chrono::milliseconds span) {
        // Time is spent in steps of 100 ms, so a span that is no multiple of it runs over: 250 ms
        // would take three steps, 300 ms.
        for (auto left = span; left > 0ms; left -= 100ms) {
            DeviceClock::Advance(100ms);
            w.Step(1, 0.1f);
        }
    }
};

TEST_F(ChestTest, TheStoredFormIsNegativeDecimalUtcTicksWithTheLocalMark) {
    const std::string text = PackedDateTime::Write(kMonday);
    EXPECT_EQ(text, std::to_string(kMonday + LLONG_MIN));
    EXPECT_EQ(text.front(), '-');
    EXPECT_EQ(PackedDateTime::Read(text), kMonday);
    // The first text is kMonday packed. 2^62 (4611686018427387904) is readable although the
    // smaller 3155378976000000000 is not, so a plain upper bound on the whole number would not
    // pass: the top bits are judged apart from the tick count.
    const struct {
        const char* text;
        bool readable;
    } cases[] = {{"-8584025572854775808", true}, {"639040320000000000", true}, {"abc", false}, {"", false},
                 {"12 ", false}, {"99999999999999999999", false}, {"-1", false}, {"4611686018427387904", true},
                 {"3155378976000000000", false}};
    for (const auto& c : cases) EXPECT_EQ(PackedDateTime::Read(c.text).has_value(), c.readable) << c.text;
}

TEST_F(ChestTest, AChestSeenForTheFirstTimeIsLockedForAFullPeriod) {
    ShowChest();
    EXPECT_EQ(Prefs::GetString("UnlockChestTime"), PackedDateTime::Write(kMonday + 2 * 3600 * kSecond));
    EXPECT_TRUE(Active("/Canvas/Chest/Locked"));
    EXPECT_FALSE(Active("/Canvas/Chest/Unlocked"));
    EXPECT_EQ(Countdown(), "2:0:0");
    Wait(1000ms);
    EXPECT_EQ(Countdown(), "1:59:59");
    EXPECT_EQ(TextAt("/Canvas/Chest/Info"), "Get 500 cash in 1 : 59 : 59 .");
}

TEST_F(ChestTest, TheSentenceDropsDaysAndFractionsOfASecond) {
    // 3909.7 s reads 1 : 5 : 9, the 0.7 cut and not rounded; 26 hours read 2, what is left after a
    // whole day.
    const struct {
        std::int64_t left;
        const char* info;
    } cases[] = {{(3600 + 5 * 60 + 9) * kSecond + 7 * kSecond / 10, "Get 500 cash in 1 : 5 : 9 ."},
                 {26 * 3600 * kSecond, "Get 500 cash in 2 : 0 : 0 ."}};
    for (const auto& c : cases) {
        Prefs::SetString("UnlockChestTime", PackedDateTime::Write(kMonday + c.left));
        ShowChest();
        EXPECT_EQ(TextAt("/Canvas/Chest/Info"), c.info);
    }
}

TEST_F(ChestTest, TheMomentItselfIsStillLockedAndTheNextCheckOpensIt) {
    // Zero time left still counts as locked; the clock has to be past the moment, which the second
    // of waiting brings about.
    Prefs::SetString("UnlockChestTime", PackedDateTime::Write(kMonday));
    ShowChest();
    EXPECT_FALSE(Chest().unlocked());
    EXPECT_TRUE(Active("/Canvas/Chest/Locked"));
    Wait(1000ms);
    EXPECT_TRUE(Chest().unlocked());
    EXPECT_FALSE(Active("/Canvas/Chest/Locked"));
    EXPECT_TRUE(Active("/Canvas/Chest/Unlocked"));
    EXPECT_EQ(TextAt("/Canvas/Chest/Info"), "Get 500 cash Now.");
    EXPECT_EQ(TextAt("/Canvas/Chest/Unlocked/Receive"), "Recieve 500 cash");
    EXPECT_EQ(TextAt("/Canvas/Chest/Unlocked/Amount"), "500 $");
}

TEST_F(ChestTest, ARestartKeepsTheMomentAndAChangeOfTimeZoneDoesNotMoveIt) {
    DeviceClock::SetLocalOffset(60min);
    ShowChest();
    const std::string stored = Prefs::GetString("UnlockChestTime");
    // Ten of the 120 minutes go by, hence 1:50:0 below. A countdown that mixed in local time would
    // jump by the six hours between the two offsets.
    Wait(600'000ms);
    DeviceClock::SetLocalOffset(-300min);
    ShowChest();
    EXPECT_EQ(Prefs::GetString("UnlockChestTime"), stored);
    EXPECT_EQ(Countdown(), "1:50:0");
    // Only the clock moves here, as with the game closed, to ten minutes past the stored moment.
    DeviceClock::Advance(2h);
    ShowChest();
    EXPECT_TRUE(Active("/Canvas/Chest/Unlocked")) << "after the moment the first check opens it";
}

TEST_F(ChestTest, TheCountdownRunsOnWhileAnAdvertStopsGameTime) {
    ShowChest();
    // At scale 0 game time stands still while frames go on, so the refresh must not wait on scaled
    // time. 7200 - 3 = 7197 s gives 1:59:57.
    Time::SetTimeScale(0);
    Wait(3000ms);
    EXPECT_EQ(Countdown(), "1:59:57");
    Time::SetTimeScale(1);
}

TEST_F(ChestTest, CollectingPaysAndLocksForAnotherPeriod) {
    Prefs::SetString("UnlockChestTime", PackedDateTime::Write(kMonday - kSecond));
    ShowChest();
    ASSERT_TRUE(Active("/Canvas/Chest/Unlocked"));
    w.Find("/Canvas/Chest/Unlocked/Collect").GetComponent<Button>()->Click();
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1000);
    EXPECT_TRUE(Active("/Canvas/Chest/Locked"));
    EXPECT_FALSE(Active("/Canvas/Chest/Unlocked")) << "the collect control goes with the unlocked look";
    // The new period runs from the click at kMonday, not from the old moment one second earlier.
    EXPECT_EQ(Prefs::GetString("UnlockChestTime"), PackedDateTime::Write(kMonday + 2 * 3600 * kSecond));
    Wait(1000ms);
    EXPECT_EQ(Countdown(), "1:59:59");
}

TEST_F(ChestTest, AStoredValueThatIsNoMomentStartsAFreshPeriodWithOneWarning) {
    for (const char* bad : {"tomorrow", "99999999999999999999", "-1"}) {
        SCOPED_TRACE(bad);
        Prefs::SetString("UnlockChestTime", bad);
        w.log.Clear();
        ShowChest();
        EXPECT_EQ(Countdown(), "2:0:0");
        // Later passes start after the waits of earlier ones, so the expected moment comes from
        // the clock and not from kMonday.
        EXPECT_EQ(Prefs::GetString("UnlockChestTime"),
                  PackedDateTime::Write(DeviceClock::UtcNowTicks() + 2 * 3600 * kSecond));
        EXPECT_TRUE(w.log.Contains("which is not a moment"));
        Wait(2000ms);
        const auto lines = w.log.Lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("which is not a moment") != std::string::npos; }),
                  1);
    }
}

}  // namespace
}  // namespace sr::test
