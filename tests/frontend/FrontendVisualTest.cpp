#include "app/AllTypes.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/Screenshot.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

fs::path ShotDir(const std::string& name) {
    return fs::temp_directory_path() / ("sirenrow-frontend-" + name + "-" + std::to_string(::getpid()));
}

bool Blue(vec3 c) { return c.b > 0.45f && c.b > c.r * 2; }
bool Red(vec3 c) { return c.r > 0.5f && c.r > c.b * 2 && c.r > c.g * 1.8f; }
bool Green(vec3 c) { return c.g > 0.6f && c.g > c.r * 2.5f; }
bool Grey(vec3 c) { return c.r < 0.3f && std::abs(c.r - c.b) < 0.1f && std::abs(c.g - c.b) < 0.1f; }

// Where the shipping menu puts its parts at 1280 x 720, from a headless load.
class MenuLayout {
public:
    MenuLayout() : w(SIRENROW_ASSETS) {
        RegisterAllTypes(w.types);
        Prefs::Bind(store.get());
        w.world().GetSystem<UiSystem>().SetScreenSize({1280, 720});
        w.scenes().LoadBuildList();
        w.scenes().LoadSceneNow("Menu");
        w.StepSeconds(2);
    }
    ~MenuLayout() { Prefs::Bind(nullptr); }
    Rect Of(std::string_view path) { return *RectTransform::ScreenRectOf(w.Find(path)); }
    void Open(std::string_view path) {
        w.Find(path).SetActive(true);
        w.StepSeconds(1);
    }

private:
    std::unique_ptr<Store> store = Store::OpenInMemory();

public:
    TestWorld w;
};

TEST(FrontendVisualTest, TheMenuShowsBothSidesTheOfferAndTheCash) {
    MenuLayout layout;
    const Rect police = layout.Of("/Canvas/Menu/Police Panel"), crook = layout.Of("/Canvas/Menu/Crook Panel"),
               hero = layout.Of("/Canvas/Menu/Hero Panel"), cash = layout.Of("/Canvas/Menu/Top Bar/Cash");
    const Picture image = TakeScreenshot(SIRENROW_BINARY, "Menu", 150, "gl", ShotDir("menu"));
    // Inside each panel's left edge, clear of its picture and texts.
    const vec3 p = image.Around({police.min.x + 14, police.center().y});
    const vec3 c = image.Around({crook.min.x + 14, crook.center().y});
    EXPECT_TRUE(Blue(p)) << Describe(p);
    EXPECT_TRUE(Red(c)) << Describe(c);
    const vec3 h = image.Around({hero.max.x - 14, hero.center().y});
    EXPECT_TRUE(Green(h)) << Describe(h);
    // The panel behind the cash is the dark interface panel, its figures green.
    const vec3 box = image.Around({cash.max.x - 12, cash.center().y}, 2);
    EXPECT_LT(box.r + box.g + box.b, 0.6f) << Describe(box);
}

TEST(FrontendVisualTest, TheSettingsPanelMarksTheStoredLevelAndTheSoundSwitch) {
    MenuLayout layout;
    layout.Open("/Canvas/Settings Popup");
    const std::string card = "/Canvas/Settings Popup/Panel/Settings Card/";
    const Rect low = layout.Of(card + "Low"), medium = layout.Of(card + "Medium"), high = layout.Of(card + "High"),
               sound = layout.Of(card + "Sound");
    const fs::path script = fs::path(SIRENROW_FIXTURES) / "frontend" / "visual-settings-script.json";
    const Picture image = TakeScreenshot(SIRENROW_BINARY, "Menu", 200, "gl", ShotDir("settings"),
                                         "--script " + script.string() + " --pref QualityLevel=1 --pref BGSound=1");
    // Sampled near each button's top-left corner, clear of its label.
    auto corner = [&](const Rect& r) { return image.Around({r.min.x + 14, r.max.y - 14}, 2); };
    EXPECT_TRUE(Green(corner(medium))) << Describe(corner(medium));
    EXPECT_TRUE(Grey(corner(low))) << Describe(corner(low));
    EXPECT_TRUE(Grey(corner(high))) << Describe(corner(high));
    EXPECT_TRUE(Green(corner(sound))) << Describe(corner(sound));
}

// The city on a desktop that has been touched, with the advert banner up:
// the move stick is drawn whole above the banner's strip.
TEST(FrontendVisualTest, TheCityKeepsTheStickAboveTheBanner) {
    const fs::path script = fs::path(SIRENROW_FIXTURES) / "frontend" / "visual-banner-script.json";
    const Picture image = TakeScreenshot(SIRENROW_BINARY, "GamePlay", 150, "gl", ShotDir("banner"),
                                         "--script " + script.string() + " --pref isConsentYes=1 --pref Mode=Crook");
    // 1280 x 720 draws the 1920 x 1080 layout at 2/3: the banner's 110 units
    // are 73 pixels, the stick (320 units round (260, 286)) is centred on
    // (173, 191) with a radius of 107, its knob (130 units) 43.
    const vec3 banner = image.Around({1250, 36}, 2);  // right of the advert's text
    EXPECT_LT(banner.r + banner.g + banner.b, 0.45f) << "the banner strip " << Describe(banner);
    const vec3 knob = image.Around({173, 191}, 3);
    EXPECT_GT(knob.r + knob.g + knob.b, 1.8f) << "the stick's knob " << Describe(knob);
    const vec3 rimBottom = image.Around({173, 191 - 100}, 1);
    EXPECT_GT(rimBottom.r + rimBottom.g + rimBottom.b, banner.r + banner.g + banner.b + 0.3f)
        << "the stick's lowest part is above the banner, not under it " << Describe(rimBottom);
}

}  // namespace
}  // namespace sr::test
