#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

// The real program in a virtual X display at 1280 x 720, where one interface
// unit of the 1920 x 1080 layout is 2/3 of a pixel; positions below are the
// layout's, from the bottom-left.
constexpr float kUnit = 2.0f / 3.0f;

bool Yellow(vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.25f; }
bool Green(vec3 c) { return c.g > 0.6f && c.g > c.r * 2.5f; }
bool Dark(vec3 c) { return c.r + c.g + c.b < 0.6f; }

fs::path Dir(const char* name) {
    return fs::temp_directory_path() / (std::string("sirenrow-") + name + "-" + std::to_string(::getpid()));
}

TEST(ShopVisualTest, TheGunShopShowsThePistolsBarsCashAndStartButton) {
    const fs::path dir = Dir("gun-shop");
    const Picture image = TakeScreenshot(SIRENROW_BINARY, fs::path(SIRENROW_ASSETS) / "scenes" / "Guns.json", 20, "gl", dir);
    ASSERT_EQ(image.width(), 1280);
    // Start button, bottom centre: the pistol is owned from the start.
    const vec2 start(640 - 230 * kUnit, 130 * kUnit);  // left of its label
    EXPECT_TRUE(Yellow(image.Around(start))) << Describe(image.Around(start));
    // The damage bar: 0.3 of its track filled, the rest dark.
    const float barY = 360 + 70 * kUnit, barLeft = 73 * kUnit, barWidth = 375 * kUnit;
    const vec3 filled = image.Around({barLeft + barWidth * 0.1f, barY}, 2);
    const vec3 empty = image.Around({barLeft + barWidth * 0.7f, barY}, 2);
    EXPECT_TRUE(Yellow(filled)) << Describe(filled);
    EXPECT_TRUE(!Yellow(empty) && empty.r + empty.g + empty.b < 0.9f) << "the empty track " << Describe(empty);
    // The cash, green in the top-right panel.
    int green = 0;
    for (int x = 1280 - static_cast<int>(300 * kUnit); x < 1280 - static_cast<int>(60 * kUnit); ++x)
        green += Green(image.At(x, 720 - static_cast<int>(95 * kUnit)));
    EXPECT_GT(green, 10) << "no green cash figure";
    // The shop is a lit room, not sky: the wall above the counter.
    const vec3 wall = image.Around({640, 560});
    EXPECT_LT(wall.b, 0.8f) << Describe(wall);
    EXPECT_GT(wall.r + wall.g + wall.b, 0.3f) << "lit, not black " << Describe(wall);
    if (!HasFailure()) fs::remove_all(dir);
}

TEST(ShopVisualTest, TheGangsterRosterShowsThreeCardsTheFirstFreeTheOthersForSale) {
    const fs::path dir = Dir("roster");
    const std::string script = "--script " + (fs::path(SIRENROW_FIXTURES) / "shop" / "open_roster.json").string();
    const Picture image = TakeScreenshot(SIRENROW_BINARY, "Menu", 300, "gl", dir, script);
    ASSERT_EQ(image.width(), 1280);
    const float cardY = 360 - 40 * kUnit, buttonY = cardY - 235 * kUnit;
    for (int card = 0; card < 3; ++card) {
        SCOPED_TRACE(card);
        const float x = 640 + (card - 1) * 480 * kUnit;
        const vec3 button = image.Around({x + 150 * kUnit, buttonY});  // right of the label
        if (card == 0) EXPECT_TRUE(button.r > 0.8f && button.g > 0.3f && button.g < 0.6f) << "PLAY " << Describe(button);
        else EXPECT_TRUE(Green(button)) << "price " << Describe(button);
        // The card is a dark panel, opaque enough that the menu does not show through.
        const vec3 panel = image.Around({x - 190 * kUnit, cardY - 300 * kUnit}, 2);
        EXPECT_TRUE(Dark(panel)) << Describe(panel);
        // The portrait is the character's colour on a light disc.
        const vec3 face = image.Around({x, cardY + 100 * kUnit}, 2);
        EXPECT_GT(face.r, face.b + 0.2f) << Describe(face);
    }
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace sr::test
