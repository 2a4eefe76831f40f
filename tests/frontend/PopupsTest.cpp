/*
 * Covers the popups, the two services that outlive scenes, and the link settings behind their
 * buttons. Link tests compare the last address handed to Application::OpenURL, first setting it to
 * a marker so that a button which opens nothing can be told from one that opens the right page.
 * Timed behaviour is checked just before and just after its moment. The LinkSettings tests at the
 * end need no world: they check the address rules, a settings file with bad entries, and the
 * shipped settings.
 */
#include "frontend/DefultPopup.h"
#include "frontend/FacebookPage.h"
#include "frontend/GenericPopup.h"
#include "frontend/LinkSettings.h"
#include "frontend/MoreGames.h"
#include "frontend/PopupsFixture.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/RateUS_Popup.h"
#include "frontend/facebook.h"
#include "frontend/popupExit.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <unistd.h>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

class PopupsTest : public PopupsFixture {
protected:
    // The path must exist and carry a T, because the component pointer is dereferenced unchecked.
    template <class T>
    T& On(std::string_view path) {
        return *world.Find(path).GetComponent<T>();
    }
    GenericPopup& Service() { return On<GenericPopup>("/Popup Service"); }
    // Goes through the static instance at each call, so it still reaches the surviving popup after
    // another scene has been loaded.
    RateUS_Popup& Rate() { return *RateUS_Popup::instance; }
    // Clears the last address handed over, so a link that opens nothing shows.
    void ForgetOpened() { Application::OpenURL("https://nothing.example/"); }
};

TEST_F(PopupsTest, TheExitPopupShowsOneOfItsTextsEachTimeAndItsButtonsQuitOrHide) {
    GameObject& exit = world.Find("/Canvas/Exit");
    const std::set<std::string> texts{"Leaving so soon?", "The city never sleeps.", "One more mission?"};
    std::set<std::string> seen;
    // The text is picked at each activation, so the popup is hidden and shown every round. With
    // three equally likely, independent picks, the chance that 30 rounds miss one is about 3 *
    // (2/3)^30, or 1 in 60,000.
    for (int showing = 0; showing < 30; ++showing) {
        exit.SetActive(true);
        seen.insert(On<Text>("/Canvas/Exit/Text").text);
        On<popupExit>("/Canvas/Exit").btnNo();
        EXPECT_FALSE(exit.activeSelf());
    }
    // The two checks differ: this one names any text that is not expected, the next one requires
    // that all three turned up.
    for (const std::string& text : seen) EXPECT_TRUE(texts.count(text)) << text;
    EXPECT_EQ(seen, texts) << "30 showings reach every text";
    exit.SetActive(true);
    On<popupExit>("/Canvas/Exit").btnYes();
    EXPECT_TRUE(world.world().quitRequested());
}

TEST_F(PopupsTest, LinksThatNeedTheFacadeDoNothingWithoutIt) {
    world.Find("/Canvas/More Games").SetActive(true);
    world.Find("/Canvas/Privacy").SetActive(true);
    // Sets the marker first, as the last opened address is static and may come from an earlier
    // test.
    ForgetOpened();
    On<MoreGames>("/Canvas/More Games").btnYes();
    On<PrivacyPolicy>("/Canvas/Privacy").btnYes();
    On<facebook>("/Canvas/Social").FacebookClick();
    EXPECT_EQ(Application::lastOpenedURL(), "https://nothing.example/");
    EXPECT_TRUE(Shown("/Canvas/More Games")) << "without a facade the popup stays";
    EXPECT_TRUE(Shown("/Canvas/Privacy"));

    AddFacade();
    // The same popups are still open from the first half, so only the added facade can explain the
    // different result: each now opens its link and hides itself.
    On<MoreGames>("/Canvas/More Games").btnYes();
    EXPECT_EQ(Application::lastOpenedURL(), "https://store.example/maker");
    EXPECT_FALSE(Shown("/Canvas/More Games"));
    On<PrivacyPolicy>("/Canvas/Privacy").btnYes();
    EXPECT_EQ(Application::lastOpenedURL(), "https://maker.example/privacy");
    EXPECT_FALSE(Shown("/Canvas/Privacy"));
}

TEST_F(PopupsTest, TheAnimatedPopupsLinksAndItsCloseAnimation) {
    GameObject& dialog = world.Find("/Canvas/Dialog");
    dialog.SetActive(true);
    world.Step();
    // One frame after activation the panel is still flat; 0.8 s later it has grown to full height
    // and the backdrop is opaque.
    EXPECT_EQ(world.Find("/Canvas/Dialog/Panel").transform().localScale().y, 0);
    world.StepSeconds(0.8f);
    EXPECT_NEAR(world.Find("/Canvas/Dialog/Panel").transform().localScale().y, 1, 1e-4f);
    EXPECT_NEAR(On<Image>("/Canvas/Dialog/Backdrop").opacity(), 1, 1e-4f);

    DefultPopup& popup = On<DefultPopup>("/Canvas/Dialog");
    ForgetOpened();
    popup.OnMoreGames();
    popup.OnPrivacyPolicy();
    EXPECT_EQ(Application::lastOpenedURL(), "https://nothing.example/") << "no facade";
    // Rating needs no facade, unlike the two links before it, which left the marker in place.
    popup.RateUs();
    EXPECT_EQ(Application::lastOpenedURL(), "https://store.example/game");
    AddFacade();
    popup.OnMoreGames();
    EXPECT_EQ(Application::lastOpenedURL(), "https://store.example/maker");
    popup.OnPrivacyPolicy();
    EXPECT_EQ(Application::lastOpenedURL(), "https://maker.example/privacy");
    EXPECT_TRUE(dialog.activeSelf()) << "links never close it";

    popup.ClosePanel();
    // The dialog must still be active 0.1 s into closing and inactive by 0.3 s: it may go only
    // after the shrink has been seen, and the panel ends at height 0.
    world.StepSeconds(0.1f);
    EXPECT_TRUE(dialog.activeSelf());
    world.StepSeconds(0.2f);
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_NEAR(world.Find("/Canvas/Dialog/Panel").transform().localScale().y, 0, 1e-4f);
}

TEST_F(PopupsTest, AClosedOpeningIsNotOvertakenByItsLateGrow) {
    GameObject& dialog = world.Find("/Canvas/Dialog");
    dialog.SetActive(true);
    // Closes while the opening is still under way. The 0.5 s that follow leave time for a
    // forgotten grow to run, which would raise the panel above 0 again.
    world.StepSeconds(0.1f);
    On<DefultPopup>("/Canvas/Dialog").ClosePanel();
    world.StepSeconds(0.5f);
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_NEAR(world.Find("/Canvas/Dialog/Panel").transform().localScale().y, 0, 1e-4f);
}

// An XDG tree in which the social app is, or is not, installed.
class SocialAppTest : public PopupsTest {
protected:
    SocialAppTest() {
        // The process id in the name keeps test runs that happen side by side out of each other's
        // directory.
        root = fs::temp_directory_path() / ("sirenrow-social-" + std::to_string(::getpid()));
        fs::create_directories(root / "applications");
        // Copied into a string before setenv runs, as the pointer from getenv may not stay valid
        // after it. An empty optional records that the variable was not set at all.
        if (const char* v = std::getenv("XDG_DATA_HOME")) saved = v;
        setenv("XDG_DATA_HOME", root.c_str(), 1);
    }
    ~SocialAppTest() override {
        // Restoring the exact earlier state matters because the environment belongs to the whole
        // process; a variable that was unset must be removed, not set to an empty value.
        if (saved) setenv("XDG_DATA_HOME", saved->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        fs::remove_all(root);
    }
    void Install() {
        // The stream is a temporary, closed at the end of this statement, so the entry is on disk
        // before anything looks for it.
        std::ofstream(root / "applications" / "com.facebook.katana.desktop") << "[Desktop Entry]\nType=Application\nName=F\n";
    }
    fs::path root;
    std::optional<std::string> saved;
};

TEST_F(SocialAppTest, TheSocialLinkOpensTheAppWhenInstalledElseTheWebPage) {
    AddFacade();
    FacebookPage& page = On<FacebookPage>("/Canvas/Social");
    facebook& popup = On<facebook>("/Canvas/Social");
    EXPECT_FALSE(page.checkPackageAppIsPresent("com.facebook.katana"));
    page.ButtonClick();
    EXPECT_EQ(Application::lastOpenedURL(), "https://social.example/maker");
    // Installed only after the first click, so one test sees both branches: the web page while the
    // entry is absent, then the app link once it exists, without reloading the scene.
    Install();
    EXPECT_TRUE(popup.checkPackageAppIsPresent("com.facebook.katana"));
    // The popup was hidden until now. It has to be shown first, or the check that btnYes leaves it
    // open would say nothing.
    world.Find("/Canvas/Social").SetActive(true);
    popup.btnYes();
    EXPECT_EQ(Application::lastOpenedURL(), "fb://page/42");
    EXPECT_TRUE(Shown("/Canvas/Social")) << "the popup stays open";
    popup.btnNo();
    EXPECT_FALSE(Shown("/Canvas/Social"));
}

TEST_F(PopupsTest, ShowPopupFillsTheNamedPopupAndAnUnknownNameIsRefused) {
    EXPECT_FALSE(Shown("/Popup Service/Reward")) << "hidden as the service starts";
    // An unknown name is reported twice over, by the false result for the caller and by a log line
    // naming the popup.
    EXPECT_FALSE(Service().ShowPopup("Jackpot", "A", "B", false));
    EXPECT_TRUE(world.log.Contains("popup Jackpot not available."));

    EXPECT_TRUE(Service().ShowPopup("Reward", "Well done", "+500 cash", false));
    EXPECT_TRUE(Shown("/Popup Service/Reward"));
    EXPECT_EQ(On<Text>("/Popup Service/Reward/Heading").text, "Well done");
    EXPECT_EQ(On<Text>("/Popup Service/Reward/Text").text, "+500 cash");
    EXPECT_TRUE(Shown("/Popup Service/Reward/Sparkles"));
    world.StepSeconds(1.1f);
    // Counting by name tells destroyed from hidden: an inactive object could still be found.
    EXPECT_EQ(world.CountNamed("Sparkles"), 0) << "the decoration is destroyed after 1 s";
    // By now 4.1 s have passed, well beyond the three seconds after which a popup shown with the
    // last argument true would have closed.
    world.StepSeconds(3);
    EXPECT_TRUE(Shown("/Popup Service/Reward")) << "stays without DisablePopup";
    On<Button>("/Popup Service/Reward/Ok").Click();
    EXPECT_FALSE(Shown("/Popup Service/Reward"));
}

TEST_F(PopupsTest, ADisablePopupClosesItselfThreeSecondsLater) {
    EXPECT_TRUE(Service().ShowPopup("Plain", "", "", true));
    // 2.9 s and then 3.1 s bracket the three-second close.
    world.StepSeconds(2.9f);
    EXPECT_TRUE(Shown("/Popup Service/Plain"));
    world.StepSeconds(0.2f);
    EXPECT_FALSE(Shown("/Popup Service/Plain"));
}

TEST_F(PopupsTest, ThePopupSoundPlaysOnlyWhenSoundIsOne) {
    AudioSystem& audio = world.world().GetSystem<AudioSystem>();
    AudioSource& source = On<AudioSource>("/Popup Service");
    Service().ShowPopup("Reward", "", "", false);
    // The store is new for each test, so the key is absent here and the popup has to stay silent.
    // Once it is 1, one showing occupies exactly one channel.
    EXPECT_TRUE(audio.ChannelsOf(source).empty()) << "a missing \"Sound\" counts as 0";
    Prefs::SetInt("Sound", 1);
    Service().ShowPopup("Reward", "", "", false);
    EXPECT_EQ(audio.ChannelsOf(source).size(), 1u);
}

TEST_F(PopupsTest, TheServicesSurviveSceneChangesAndOnlyOneRatePopupLives) {
    // Loads the scene a second time, with the services of the first still alive, to see how each
    // handles a duplicate: the rate popup keeps one, the other service keeps both.
    world.Load("frontend/Popups.json");
    world.Step();
    EXPECT_EQ(world.CountNamed("Rate Service"), 1) << "the second copy destroys itself";
    EXPECT_EQ(world.CountNamed("Popup Service"), 2) << "the named-popup service keeps every copy";
    // With two copies alive, the static instance has to point at the last one listed.
    EXPECT_EQ(GenericPopup::instance->gameObject().scene(), world.FindAllNamed("Popup Service").back()->scene());
}

TEST_F(PopupsTest, TheRatePromptShowsOnEveryFourthCheckAcrossScenesUntilRated) {
    std::vector<int> shownAt;
    for (int check = 1; check <= 8; ++check) {
        // Checks 1 and 2 run before the second load and 3 and 4 after it. A count restarted by the
        // load would first prompt at check 6 instead of 4.
        if (check == 3) world.Load("frontend/Popups.json");  // the count runs on across scenes
        if (Rate().CheckRateUS()) shownAt.push_back(check);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{4, 8}));
    EXPECT_TRUE(Shown("/Rate Service/Prompt"));

    Rate().btnRateClick();
    // The address is the configured store prefix followed directly by the application identifier.
    EXPECT_EQ(Application::lastOpenedURL(), "market://details?id=com.example.game");
    EXPECT_EQ(Prefs::GetInt("isRated"), 1);
    EXPECT_FALSE(Shown("/Rate Service/Prompt"));
    // Twelve checks span three full rounds of four, so a count that still ran would have prompted
    // whatever it stood at.
    for (int check = 0; check < 12; ++check) EXPECT_FALSE(Rate().CheckRateUS());
}

TEST_F(PopupsTest, AGameRatedInAnEarlierRunIsNeverPrompted) {
    Prefs::SetInt("isRated", 1);  // as the earlier run left the store
    for (int check = 0; check < 12; ++check) EXPECT_FALSE(Rate().CheckRateUS());
    // Checks are not even counted once the game is rated, so the counter stays where it began.
    EXPECT_EQ(Rate().rateUScount, 0);
}

TEST(LinkSettingsCheck, OnlyHttpsAndTheDevicesAppLinksAreAccepted) {
    struct Case {
        const char* url;
        bool accepted;
    };
    for (Case c : {Case{"https://store.example/x", true}, Case{"market://details?id=", true}, Case{"fb://page/1", true},
                   Case{"itms-apps://apps.example/x", true}, Case{"http://store.example/x", false},
                   Case{"file:///etc/passwd", false}, Case{"javascript://alert(1)", false}, Case{"intent://x", false},
                   Case{"https://a.example/x y", false}, Case{"", false}})
        EXPECT_EQ(LinkSettings::AcceptableAddress(c.url), c.accepted) << c.url;
    EXPECT_TRUE(LinkSettings::AcceptableIdentifier("com.example.game_2"));
    // The identifier is appended to a query, where an ampersand would begin a second parameter.
    EXPECT_FALSE(LinkSettings::AcceptableIdentifier("com.example&x=1"));
    EXPECT_FALSE(LinkSettings::AcceptableIdentifier(""));
}

TEST(LinkSettingsLoad, ARefusedAddressIsLoggedByNameAndItsButtonOpensNothing) {
    fs::path root = fs::temp_directory_path() / ("sirenrow-links-" + std::to_string(::getpid()));
    fs::create_directories(root / "config");
    // Each entry tests a different refusal: a scheme that isn't accepted, a number where text
    // belongs, an identifier with an ampersand, and SocialPageAppLink left out altogether. The
    // valid privacy address among them shows that one bad entry doesn't discard the rest.
    std::ofstream(root / "config" / "settings.json")
        << R"({"GameStorePageAddress": "file:///etc/passwd", "MakerStorePageAddress": 7,
               "PrivacyPolicyPageAddress": "https://maker.example/p", "StoreDetailsPagePrefix": "market://details?id=",
               "ApplicationIdentifier": "x&y"})";
    // Has to exist before Load runs, as the refusals are logged during it.
    LogCapture log;
    LinkSettings links = LinkSettings::Load(root);
    EXPECT_EQ(links.GameStorePageAddress, "");
    EXPECT_EQ(links.MakerStorePageAddress, "");
    EXPECT_EQ(links.PrivacyPolicyPageAddress, "https://maker.example/p");
    // The prefix in the file is valid by itself, but prefix and identifier are only useful
    // together, so the whole page address comes out empty.
    EXPECT_EQ(links.StoreDetailsPage(), "") << "a refused identifier spoils the details page";
    for (const char* key : {"\"GameStorePageAddress\" refused", "\"MakerStorePageAddress\" refused",
                            "\"SocialPageAppLink\" refused: not set", "\"ApplicationIdentifier\" refused"})
        EXPECT_TRUE(log.Contains(key)) << key;
    Application::OpenURL("https://nothing.example/");
    // A refused address is kept as an empty string, and Open must ignore that: the marker set
    // above stays the last address.
    LinkSettings::Open(links.GameStorePageAddress);
    EXPECT_EQ(Application::lastOpenedURL(), "https://nothing.example/");
    fs::remove_all(root);
}

TEST(LinkSettingsLoad, TheShippedAddressesAllPassTheirChecks) {
    LogCapture log;
    LinkSettings links = LinkSettings::Load(SIRENROW_ASSETS);
    // Refused values come back empty, so non-empty fields and a log without "refused" together
    // show that the shipped file passes.
    for (const std::string* value : {&links.GameStorePageAddress, &links.StoreDetailsPagePrefix, &links.MakerStorePageAddress,
                                     &links.PrivacyPolicyPageAddress, &links.SocialPageAppLink, &links.SocialPageWebAddress,
                                     &links.ApplicationIdentifier})
        EXPECT_FALSE(value->empty());
    EXPECT_FALSE(log.Contains("refused"));
}

}  // namespace
}  // namespace sr::test
