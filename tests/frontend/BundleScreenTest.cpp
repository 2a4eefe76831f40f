/*
 * Loads the Bundles scene from the game's own assets and steps it until the Continue button or the
 * error panel is up, then checks the counter, the download cache and the scene that follows. The
 * fixture loads the scene but does not step it, so a test can change an entry's address before the
 * first download. Some tests go on through the Menu to Harbour Pier, which comes from a bundle and
 * so needs the screen's sequence to have run first.
 */
#include "app/AllTypes.h"
#include "frontend/LoadAssetBundles.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/AssetBundleSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

// The cache is asked by address and version, so these must equal the addresses in the scene's
// list.
constexpr const char* kShipped = "file:bundles/harbour_lights.zip";
constexpr const char* kPier = "file:bundles/harbour_pier.zip";

// The shipping bundle screen with the bundle the build packs beside the game,
// through the test world's own download cache.
class BundleScreenTest : public ::testing::Test {
protected:
    BundleScreenTest() : w(SIRENROW_ASSETS) {
        RegisterAllTypes(w.types);
        w.world().GetSystem<UiSystem>().SetScreen({1920, 1080}, 160);
        w.scenes().LoadBuildList();
        w.scenes().LoadSceneNow("Bundles");
    }
    LoadAssetBundles& Screen() { return *w.Find("/Canvas/Bundle Screen").GetComponent<LoadAssetBundles>(); }
    std::string Text(std::string_view path) { return w.Find(path).GetComponent<sr::Text>()->text; }
    // Counts the parents too, so a button inside a hidden panel is not active even if its own
    // switch is on.
    bool Active(std::string_view path) { return w.Find(path).activeInHierarchy(); }
    // True for success and failure alike, so a test that waits on this must still check which of
    // the two came up.
    bool Ended() {
        return Active("/Canvas/Bundle Screen/Panel/Continue Button") || Active("/Canvas/Bundle Screen/Panel/Error Panel");
    }
    // Read as binary so the zip's bytes reach the server unchanged. A file that cannot be opened
    // gives an empty string, not an error here.
    static std::string ShippedBytes() {
        std::ifstream in(fs::path(SIRENROW_GAME_DIR) / "bundles" / "harbour_lights.zip", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TestWorld w;
};

TEST_F(BundleScreenTest, TheShippedBundlesComeThroughTheCacheAndContinueOpensTheMenu) {
    // Build positions count from zero, so the fifth scene is at 4.
    ASSERT_EQ(w.scenes().BuildIndexOf("Bundles"), 4) << "after the four scenes the game began with";
    std::vector<std::string> counts;
    ASSERT_TRUE(w.StepUntil([&] {
        std::string count = Text("/Canvas/Bundle Screen/Panel/Progress/Count");
        // Keeps changes, not frames: "-", "1/2", "1/2", "2/2" is recorded as three texts. It runs
        // before the check for the end, so the last text is not lost.
        if (counts.empty() || counts.back() != count) counts.push_back(count);
        return Ended();
    }));
    EXPECT_EQ(counts, (std::vector<std::string>{"-", "1/2", "2/2"})) << "the placeholder, then each bundle in turn";
    EXPECT_FALSE(Active("/Canvas/Bundle Screen/Panel/Error Panel"));
    EXPECT_FALSE(Active("/Canvas/Bundle Screen/Panel/Progress/Status"));
    EXPECT_EQ(Text("/Canvas/Bundle Screen/Panel/Progress/Percent"), "100%");
    const DownloadCache& cache = *w.world().GetSystem<AssetBundleSystem>().cache();
    EXPECT_TRUE(cache.IsCached(kShipped, 0));
    EXPECT_TRUE(cache.IsCached(kPier, 5));
    auto bundle = w.world().GetSystem<AssetBundleSystem>().FindLoaded("harbour_lights");
    ASSERT_NE(bundle, nullptr);
    TemplateRef lights = bundle->LoadAsset("festival_lights");
    ASSERT_NE(lights, nullptr);
    GameObject* made = w.world().Instantiate(*lights);
    ASSERT_NE(made, nullptr);
    EXPECT_GT(w.CountNamed("Lantern 1"), 4) << "lanterns on every string";

    for (Button* b : w.world().FindObjectsOfType<Button>()) {
        Rect r = *RectTransform::ScreenRectOf(b->gameObject());
        EXPECT_GE(r.size().y, 120) << b->gameObject().Path();
    }
    w.Find("/Canvas/Bundle Screen/Panel/Continue Button").GetComponent<Button>()->Click();
    // The click asks for the scene; the change is checked after a frame has run.
    w.Step();
    EXPECT_EQ(w.scenes().GetActiveScene().name, "Menu");
}

TEST_F(BundleScreenTest, PointedAtAWebAddressItDownloadsFromThere) {
    LoopbackServer server;
    server.body = ShippedBytes();
    // The first entry alone is redirected. The second is still read from its file, which is why
    // the server sees a single request.
    Screen().assetBundleData[0].url = server.Url("/bundle");
    ASSERT_TRUE(w.StepUntil([&] { return Ended(); }));
    EXPECT_TRUE(Active("/Canvas/Bundle Screen/Panel/Continue Button"));
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(w.world().GetSystem<AssetBundleSystem>().cache()->IsCached(server.Url("/bundle"), 0));
}

TEST_F(BundleScreenTest, WithTheServerGoneTheErrorPanelOffersARetry) {
    std::string address;
    {
        // The server lives just long enough to hand out an address, which is copied out of the
        // block. Once the block ends nothing answers there, and the download fails.
        LoopbackServer gone;
        address = gone.Url("/bundle");
    }
    Screen().assetBundleData[0].url = address;
    ASSERT_TRUE(w.StepUntil([&] { return Ended(); }));
    EXPECT_TRUE(Active("/Canvas/Bundle Screen/Panel/Error Panel/Retry Button"));
    EXPECT_FALSE(Active("/Canvas/Bundle Screen/Panel/Continue Button"));
    // The count stays at the entry that failed; the second bundle is not started.
    EXPECT_EQ(Text("/Canvas/Bundle Screen/Panel/Progress/Count"), "1/2");
    EXPECT_TRUE(w.log.Contains("download of " + address + " failed"));
    w.Find("/Canvas/Bundle Screen/Panel/Error Panel/Retry Button").GetComponent<Button>()->Click();
    // Gives the reloaded screen time to replace the old one, whose error panel would otherwise
    // satisfy the wait below at once.
    w.Step(2);
    EXPECT_EQ(w.scenes().GetActiveScene().name, "Bundles");
    ASSERT_TRUE(w.StepUntil([&] { return Ended(); }));
    EXPECT_TRUE(Active("/Canvas/Bundle Screen/Panel/Continue Button")) << "the reloaded list is the shipped one";
}

TEST_F(BundleScreenTest, TheMenuOpensThePierFromTheKeptBundleAndItsMenuButtonLeadsBack) {
    ASSERT_TRUE(w.StepUntil([&] { return Ended(); }));
    w.Find("/Canvas/Bundle Screen/Panel/Continue Button").GetComponent<Button>()->Click();
    w.Step();
    ASSERT_EQ(w.scenes().GetActiveScene().name, "Menu");
    w.Find("/Canvas/Menu/Pier Button").GetComponent<Button>()->Click();
    w.Step();
    ASSERT_EQ(w.scenes().GetActiveScene().name, "Harbour Pier");
    EXPECT_EQ(w.scenes().GetActiveScene().buildIndex, -1) << "the pier comes from the bundle, not the build list";
    EXPECT_EQ(w.CountNamed("Player"), 1);
    EXPECT_EQ(w.CountNamed("Festival Stalls"), 1);
    EXPECT_EQ(w.CountNamed("Glow"), 14) << "every lantern post is built from the bundle's own template";
    for (Button* b : w.world().FindObjectsOfType<Button>()) {
        Rect r = *RectTransform::ScreenRectOf(b->gameObject());
        EXPECT_GE(r.size().y, 120) << b->gameObject().Path();
    }

    // Nothing is pressed for 120 frames, so the change to Menu afterwards is the button's doing.
    w.Step(120);
    EXPECT_EQ(w.scenes().GetActiveScene().name, "Harbour Pier");
    w.Find("/Pier Screen/Menu Button").GetComponent<Button>()->Click();
    w.Step();
    EXPECT_EQ(w.scenes().GetActiveScene().name, "Menu");
}

TEST_F(BundleScreenTest, ThePiersRailsHoldAWalkerWhoRunsAndJumpsAtThem) {
    // The pier is loaded by name below, which works because its bundle stays loaded after the
    // sequence.
    ASSERT_TRUE(w.StepUntil([&] { return Ended(); }));
    InputSystem& input = w.world().GetSystem<InputSystem>();
    for (float sideways : {1.0f, -1.0f}) {
        w.scenes().LoadSceneNow("Harbour Pier");
        input.InjectAxis("Horizontal", sideways);
        // Eight jumps half a second apart while the axis stays held. The key is down for one frame
        // and then released, so each round is a new press.
        for (int jump = 0; jump < 8; ++jump) {
            input.InjectKey("Space", true);
            w.Step();
            input.InjectKey("Space", false);
            w.StepSeconds(0.5f);
        }
        input.InjectAxis("Horizontal", 0);
        vec3 at = w.Find("/Player").transform().position();
        EXPECT_LT(std::abs(at.x), 3.9f) << "pushed " << sideways;
        // Multiplying by the direction makes one limit serve both rails: pushed by -1 to x = -3,
        // the walker gives 3, which is past 2.5.
        EXPECT_GT(at.x * sideways, 2.5f) << "the walker reached the rail";
        EXPECT_GT(at.y, -0.2f) << "still on the deck";
    }
}

TEST_F(BundleScreenTest, WithoutThePierBundleThePierButtonLeavesTheMenuUp) {
    // Goes to the Menu without stepping the bundle screen, so no bundle has been loaded to supply
    // the pier.
    w.scenes().LoadSceneNow("Menu");
    w.Find("/Canvas/Menu/Pier Button").GetComponent<Button>()->Click();
    w.Step();
    EXPECT_EQ(w.scenes().GetActiveScene().name, "Menu");
    EXPECT_TRUE(w.log.Contains("Harbour Pier"));
}

}  // namespace
}  // namespace sr::test
