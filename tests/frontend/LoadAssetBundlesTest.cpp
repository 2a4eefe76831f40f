/*
 * Runs LoadAssetBundles in small fixture scenes against zip archives written afresh for each test,
 * with the download cache in a temporary directory of its own. The fixture writes the archives and
 * installs the cache before a scene is loaded; a test then loads one, may alter the screen's
 * fields, and steps it. Scenes that list scene bundles leave them loaded for the Continue buttons,
 * while the template scene makes its objects and unloads its bundles. The results are read from
 * the counter texts, the panels, the cache and the log.
 */
#include "frontend/FrontendTypes.h"
#include "frontend/LoadAssetBundles.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/AssetBundleSystem.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "support/BundleFiles.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

TEST(LoadAssetBundlesText, ThePercentageIsCutToAWholeNumber) {
    struct Case {
        float progress;
        const char* text;
    };
    // Cutting differs from rounding here: 0.578 is 57.8 percent and shows 57%, not 58%. Likewise
    // 0.999 stays at 99%, so a download just short of its end does not read as complete.
    for (Case c : {Case{0.578f, "57%"}, Case{0, "0%"}, Case{0.999f, "99%"}, Case{0.5f, "50%"}, Case{1, "100%"}})
        EXPECT_EQ(LoadAssetBundles::ProgressText(c.progress), c.text) << c.progress;
}

class LoadAssetBundlesTest : public ::testing::Test {
protected:
    // The archives go under the game directory's bundles folder, because the scenes name them by
    // addresses such as file:bundles/one.zip and the cache's rules are given that directory as
    // their root.
    LoadAssetBundlesTest() : world(fs::path(SIRENROW_FIXTURES) / "bundles") {
        RegisterUiTypes(world.types);
        RegisterFrontendTypes(world.types);
        world.scenes().LoadBuildList();
        fs::create_directories(game.path() / "bundles");
        WriteBundle("one", "One Scene");
        WriteBundle("two", "Two Scene");
        WriteBundle("three", "Three Scene");
        Bundles().UseCache(Cache());
    }
    // The development flag is static and outlives the test, so it is put back for whichever test
    // runs next.
    ~LoadAssetBundlesTest() override { Application::SetDevelopmentRun(false); }

    // Writing "two" with the scene "HarbourLights" makes two.zip, holding the set set_two and a
    // scene with one object, "Inside two". Using a name again replaces what that archive offers.
    // Both names go into the JSON unescaped, so they must not contain quotes or backslashes.
    void WriteBundle(const std::string& name, const std::string& sceneName) {
        std::string scene = R"({"name": ")" + sceneName + R"(", "objects": [{"name": "Inside )" + name + R"("}]})";
        BundleFiles::WriteZip(game.path() / "bundles" / (name + ".zip"),
                              BundleFiles::Entries("set_" + name, scene, BundleFiles::kLantern));
    }
    // The cache lies outside the game directory, so moving an archive away leaves any copy already
    // cached in place.
    DownloadCache Cache() const { return DownloadCache(data.path() / "cache", AddressRules({game.path()}), {}); }
    AssetBundleSystem& Bundles() { return world.world().GetSystem<AssetBundleSystem>(); }
    // The fixture scenes keep the screen at different paths, and the first one found is used. It
    // is looked up on each call because loading a scene replaces the object; do not hold the
    // reference across a reload.
    LoadAssetBundles& Screen() {
        for (const char* path : {"/Canvas/Bundle Screen", "/Bundle Screen", "/Bundle Loader"})
            if (GameObject* o = world.world().FindByPath(path)) return *o->GetComponent<LoadAssetBundles>();
        throw std::runtime_error("no bundle screen");
    }
    std::string Text(const char* path) { return world.Find(path).GetComponent<sr::Text>()->text; }
    // Reads the object's own switch and ignores its parents.
    bool Active(const char* path) { return world.Find(path).activeSelf(); }
    // Steps until the screen's sequence has ended, recording each new counter text.
    std::vector<std::string> RunToEnd(const char* countPath = "/Canvas/Bundle Screen/Count") {
        std::vector<std::string> counts;
        world.StepUntil([&] {
            std::string now = Text(countPath);
            if (counts.empty() || counts.back() != now) counts.push_back(now);
            LoadAssetBundles& s = Screen();
            // The index reaches the list's size after the last bundle, but on a failure it stays
            // at the failed entry, so the error panel has to count as an end too.
            bool done = s.indexOfDownloadableFiles >= static_cast<int>(s.assetBundleData.size());
            return done || Active("/Canvas/Error Panel");
        });
        return counts;
    }

    TestWorld world;
    TempDir data{"sirenrow-screen-data"};
    TempDir game{"sirenrow-screen-game"};
};

TEST_F(LoadAssetBundlesTest, AnEmptyListShowsContinueAtOnceAndNeverWritesTheCounter) {
    world.scenes().LoadSceneNow("Empty");
    // With nothing to download, a single frame is enough to finish.
    world.Step();
    EXPECT_TRUE(Active("/Continue"));
    EXPECT_FALSE(Active("/Loading"));
    EXPECT_EQ(Text("/Canvas/Count"), "-");
    EXPECT_EQ(Screen().indexOfDownloadableFiles, 0);
}

TEST_F(LoadAssetBundlesTest, ThreeBundlesCountInTurnWithVersionsZeroFiveTen) {
    world.scenes().LoadSceneNow("Scenes");
    std::vector<std::string> counts = RunToEnd();
    // Leaves just the texts the screen itself wrote.
    counts.erase(counts.begin());  // the text the scene starts with
    EXPECT_EQ(counts, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
    LoadAssetBundles& screen = Screen();
    EXPECT_EQ(screen.indexOfDownloadableFiles, 3);
    const DownloadCache& cache = *Bundles().cache();
    EXPECT_TRUE(cache.IsCached("file:bundles/one.zip", 0));
    EXPECT_TRUE(cache.IsCached("file:bundles/two.zip", 5));
    EXPECT_TRUE(cache.IsCached("file:bundles/three.zip", 10));
    EXPECT_TRUE(Active("/Canvas/Continue"));
    EXPECT_FALSE(Active("/Canvas/Bundle Screen/Loading"));
    EXPECT_FALSE(Active("/Canvas/Error Panel"));
    for (const char* line : {"Dowloading Started", "0 Check ValueOfLoop", "1 Check ValueOfLoop", "2 Check ValueOfLoop",
                             "scenes/Two Scene.json"})
        EXPECT_TRUE(world.log.Contains(line)) << line;
    EXPECT_EQ(Bundles().loadedBundles().size(), 3u) << "scene bundles stay loaded";
    EXPECT_NE(screen.assetBundleData[2].www, nullptr);
    EXPECT_EQ(Text("/Canvas/Bundle Screen/Percent"), "100%");
}

TEST_F(LoadAssetBundlesTest, ContinueOpensASceneOfAKeptBundleOrABuildPosition) {
    // Replaces the archive before the screen reads it, so the second bundle brings the scene that
    // the Continue button names.
    WriteBundle("two", "HarbourLights");
    world.scenes().LoadSceneNow("Scenes");
    RunToEnd();
    world.Find("/Canvas/Continue").GetComponent<Button>()->Click();
    world.Step();
    EXPECT_EQ(world.scenes().GetActiveScene().name, "HarbourLights");
    EXPECT_EQ(world.CountNamed("Inside two"), 1);

    world.scenes().LoadSceneNow("Scenes");
    RunToEnd();
    world.Find("/Canvas/Continue By Position").GetComponent<Button>()->Click();
    world.Step();
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Menu");
}

TEST_F(LoadAssetBundlesTest, AFailureOnTheSecondStopsAtItAndRetryStartsOverFromTheCache) {
    // Moves the archive out of the folder its address points to, keeping it intact to be put back
    // for the retry.
    fs::rename(game.path() / "bundles" / "two.zip", game.path() / "two.zip");
    world.scenes().LoadSceneNow("Scenes");
    RunToEnd();
    EXPECT_TRUE(Active("/Canvas/Error Panel"));
    EXPECT_FALSE(Active("/Canvas/Continue"));
    EXPECT_EQ(Text("/Canvas/Bundle Screen/Count"), "2/3");
    // The index counts from zero and the counter from one, so both point at the second bundle.
    EXPECT_EQ(Screen().indexOfDownloadableFiles, 1);
    world.StepSeconds(0.5f);
    EXPECT_EQ(Text("/Canvas/Bundle Screen/Count"), "2/3") << "nothing is retried by itself";
    EXPECT_FALSE(Bundles().cache()->IsCached("file:bundles/two.zip", 5));

    fs::rename(game.path() / "two.zip", game.path() / "bundles" / "two.zip");
    world.Find("/Canvas/Error Panel/Retry").GetComponent<Button>()->Click();
    world.Step(2);  // the swap, then the new screen's first frame
    EXPECT_EQ(Text("/Canvas/Bundle Screen/Count"), "1/3") << "the reloaded screen starts from the first bundle";
    RunToEnd();
    LoadAssetBundles& screen = Screen();
    EXPECT_EQ(screen.indexOfDownloadableFiles, 3);
    // The first run had stored one.zip before it stopped, so the retry takes it from the cache.
    // The failed two.zip was never stored and has to be fetched.
    EXPECT_TRUE(screen.assetBundleData[0].www->download().fromCache());
    EXPECT_FALSE(screen.assetBundleData[1].www->download().fromCache());
    EXPECT_TRUE(Active("/Canvas/Continue"));
}

TEST_F(LoadAssetBundlesTest, AnArchiveNotMatchingItsExpectedHashShowsTheErrorPanel) {
    world.scenes().LoadSceneNow("Scenes");
    // Has the length of a SHA-256 in hex but is not this archive's hash. It is set before the
    // first step, ahead of the download.
    Screen().assetBundleData[0].sha256 = std::string(64, 'a');
    RunToEnd();
    EXPECT_TRUE(Active("/Canvas/Error Panel"));
    EXPECT_EQ(Text("/Canvas/Bundle Screen/Count"), "1/3");
    // A refused archive must not be kept, or a later run could take it from the cache.
    EXPECT_FALSE(Bundles().cache()->IsCached("file:bundles/one.zip", 0));
    EXPECT_TRUE(world.log.Contains("not the expected " + std::string(64, 'a')));
}

TEST_F(LoadAssetBundlesTest, TemplateModeMakesTheNamedObjectsAndUnloadsEveryBundle) {
    world.scenes().LoadSceneNow("Decorations");
    world.StepUntil([&] { return !world.Find("/Loading").activeSelf(); });
    EXPECT_EQ(Screen().indexOfDownloadableFiles, 2);
    EXPECT_EQ(world.CountNamed("Festival Lantern"), 1);
    EXPECT_TRUE(world.log.Contains("PrefebNamelantern"));
    EXPECT_TRUE(world.log.Contains("AssetBundleObj: Festival Lantern"));
    // A name the bundle does not have is logged, and the sequence still goes on to the second
    // bundle.
    EXPECT_TRUE(world.log.Contains("no object template \"no_such_template\""));
    EXPECT_TRUE(world.log.Contains("BundleName: set_one"));
    EXPECT_TRUE(world.log.Contains("BundleName: set_two"));
    EXPECT_TRUE(world.log.Contains(" Spawned"));
    for (const AssetBundleData& entry : Screen().assetBundleData) {
        ASSERT_NE(entry.assetbundle, nullptr);
        EXPECT_FALSE(entry.assetbundle->isLoaded()) << "even a bundle with no names is unloaded";
        EXPECT_EQ(entry.www, nullptr);
    }
    EXPECT_TRUE(Bundles().loadedBundles().empty());
    // This scene came with two.zip, so it can no longer be opened once that bundle is unloaded.
    EXPECT_FALSE(world.scenes().HasScene("Two Scene"));
}

TEST_F(LoadAssetBundlesTest, AMissingPercentageTextIsCaughtEachFrameWhileTheBarStillFills) {
    world.scenes().LoadSceneNow("NoText");
    world.Step();
    EXPECT_TRUE(world.log.Contains("Catch"));
    // The caught error must not stop the sequence: the bundle still completes and the index moves
    // to 1.
    world.StepUntil([&] { return Screen().indexOfDownloadableFiles == 1; });
    EXPECT_GT(world.Find("/Canvas/Bar").GetComponent<Image>()->fillAmount(), 0);
}

TEST_F(LoadAssetBundlesTest, RemoveCacheClearsTheCacheOnlyInADevelopmentRun) {
    world.scenes().LoadSceneNow("Scenes");
    RunToEnd();
    ASSERT_TRUE(Bundles().cache()->IsCached("file:bundles/one.zip", 0));
    // The player's run comes first because it leaves the cache as it was; the development run
    // empties it.
    for (bool development : {false, true}) {
        Application::SetDevelopmentRun(development);
        // The empty list downloads nothing, so the cache is not refilled before it is checked.
        world.scenes().LoadSceneNow("Empty");
        Screen().removeCache = true;
        world.Step();
        EXPECT_EQ(Bundles().cache()->IsCached("file:bundles/one.zip", 0), !development)
            << (development ? "a development run" : "a player's run");
    }
}

}  // namespace
}  // namespace sr::test
