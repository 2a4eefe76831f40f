#include "platform/device/Display.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace sr::test {
namespace {

std::size_t CountLines(const LogCapture& log, std::string_view text) {
    auto lines = log.Lines();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Runs first in this executable (gtest keeps file order within a suite):
// the fallback is logged once per process.
TEST(DisplayTest, WithoutADisplayTheDensitySettingIsUsedAndSaidOnce) {
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    TestWorld world;
    EXPECT_FLOAT_EQ(Display::dpi(), Display::kDefaultDensity);
    Display::SetDensitySetting(320);
    EXPECT_FLOAT_EQ(Display::dpi(), 320);
    Display::SetDensitySetting(0);
    EXPECT_FLOAT_EQ(Display::dpi(), Display::kDefaultDensity);
    EXPECT_EQ(CountLines(world.log, "does not report its density"), 1u);
}

TEST(DisplayTest, NeverSleepReachesSdlsScreenSaverOnceVideoRuns) {
    Display::SetNeverSleep(true);  // no video yet: kept as a wish
    EXPECT_TRUE(Display::neverSleep());
    EXPECT_FALSE(Display::ApplySleepSetting());

    // SDL's dummy video driver runs without a display and keeps the screen saver state.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_EnableScreenSaver();
    EXPECT_TRUE(Display::ApplySleepSetting());
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Display::SetNeverSleep(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    Display::SetNeverSleep(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());

    // The dummy display reports no density either: the setting answers.
    Display::SetDensitySetting(240);
    EXPECT_FLOAT_EQ(Display::dpi(), 240);
    Display::SetDensitySetting(0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace sr::test
