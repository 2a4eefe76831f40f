/*
 * Checks how asset bundles are fetched, replaced and unloaded, and how their scenes become
 * openable by name in the world that loaded them. The fixture writes one good archive to a game
 * folder and gives the same bytes to a loopback server, so a test can fetch it by file address or
 * by URL. Requests may need world steps to finish, so tests go through Fetch, which steps until
 * done. The cache has to be set before the first request.
 */
#include "support/BundleFiles.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/AssetBundleSystem.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

class AssetBundleSystemTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so both temporary folders exist. Reading in
    // binary keeps server.body identical to the archive on disk.
    AssetBundleSystemTest() {
        fs::create_directories(game.path() / "bundles");
        BundleFiles::WriteZip(game.path() / "bundles" / "harbour.zip", BundleFiles::GoodEntries());
        std::ifstream in(game.path() / "bundles" / "harbour.zip", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        server.body = s.str();
        // File addresses resolve inside the game folder, so file:bundles/harbour.zip means
        // bundles/harbour.zip there. Downloads are kept in the separate data folder, which
        // CacheIsEmpty inspects.
        Bundles().UseCache(DownloadCache(data.path() / "bundles", AddressRules({game.path()}), DownloadSettings{}));
    }

    AssetBundleSystem& Bundles() { return world.world().GetSystem<AssetBundleSystem>(); }

    // If the wait fails, the expectation is recorded but the unfinished request is still returned,
    // so callers check its error or bundle themselves.
    std::shared_ptr<AssetBundleRequest> Fetch(const std::string& address, unsigned version, const std::string& sha = {}) {
        auto request = Bundles().GetAssetBundle(address, version, sha);
        EXPECT_TRUE(world.StepUntil([&] { return request->isDone(); }));
        return request;
    }

    bool CacheIsEmpty() const {
        // With an error code, is_empty gives false for a missing folder instead of throwing; the
        // exists test then counts a folder that was never created as empty.
        std::error_code ec;
        return fs::is_empty(data.path() / "bundles", ec) || !fs::exists(data.path() / "bundles");
    }

    TestWorld world;
    LoopbackServer server;
    TempDir data{"sirenrow-bundles-data"};
    TempDir game{"sirenrow-bundles-game"};
};

TEST_F(AssetBundleSystemTest, AKeptBundlesScenesOpenByNameUntilItIsUnloaded) {
    auto request = Fetch("file:bundles/harbour.zip", 0);
    ASSERT_EQ(request->error(), "");
    std::shared_ptr<AssetBundle> bundle = request->assetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(Bundles().FindLoaded("harbour_lights"), bundle);
    ASSERT_TRUE(world.scenes().LoadScene("HarbourLights"));
    world.Step();
    EXPECT_EQ(world.scenes().GetActiveScene().name, "HarbourLights");
    EXPECT_EQ(world.CountNamed("Pier Lamp"), 1);

    GameObject* lantern = world.world().Instantiate(*bundle->LoadAsset("lantern"));
    ASSERT_NE(lantern, nullptr);
    // Taken before Unload and tested after a step, so a destruction put off until that step would
    // show as well.
    Ref<GameObject> alive(lantern);
    bundle->Unload();
    world.Step();
    EXPECT_TRUE(alive) << "objects made from a bundle outlive it";
    // The local pointer still holds the bundle, so it is Unload itself that takes it off the
    // loaded list, not the last owner letting go.
    EXPECT_EQ(Bundles().FindLoaded("harbour_lights"), nullptr);
    EXPECT_FALSE(world.scenes().HasScene("HarbourLights"));
    EXPECT_FALSE(world.scenes().LoadScene("HarbourLights"));
}

TEST_F(AssetBundleSystemTest, AKeptBundlesSceneLoadsInTheBackgroundToo) {
    ASSERT_NE(Fetch("file:bundles/harbour.zip", 0)->assetBundle(), nullptr);
    std::shared_ptr<AsyncOperation> load = world.scenes().LoadSceneAsync("HarbourLights");
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(world.StepUntil([&] { return load->isDone(); }));
    EXPECT_EQ(load->error(), "");
    EXPECT_EQ(world.scenes().GetActiveScene().name, "HarbourLights");
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, -1) << "not a build-list scene";
}

TEST_F(AssetBundleSystemTest, TheSameBundleLoadedAgainReplacesTheFirst) {
    auto first = Fetch("file:bundles/harbour.zip", 0)->assetBundle();
    auto second = Fetch("file:bundles/harbour.zip", 0)->assetBundle();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->isLoaded());
    EXPECT_TRUE(second->isLoaded());
    // Loading again must swap, not add: one bundle remains, and dropping the first must not take
    // away the scene name that the second now provides.
    EXPECT_EQ(Bundles().loadedBundles().size(), 1u);
    EXPECT_TRUE(world.scenes().HasScene("HarbourLights"));
}

TEST_F(AssetBundleSystemTest, ABundlesSceneBuildsFromItsOwnTemplatesNotAnotherBundles) {
    // Both archives hold templates/lantern.json with a root called Lantern; only the child, Pier
    // Glass or Other Glass, tells which file the scene was built from.
    BundleFiles::WriteZip(game.path() / "bundles" / "pier.zip",
                          BundleFiles::Entries("pier",
                                               R"({"name": "Pier", "objects": [{"name": "Post",
                                                   "template": "templates/lantern.json"}]})",
                                               R"({"name": "lantern", "objects": [{"name": "Lantern",
                                                   "children": [{"name": "Pier Glass"}]}]})"));
    BundleFiles::WriteZip(game.path() / "bundles" / "other.zip",
                          BundleFiles::Entries("other", R"({"name": "Other", "objects": []})",
                                               R"({"name": "lantern", "objects": [{"name": "Lantern",
                                                   "children": [{"name": "Other Glass"}]}]})"));
    std::shared_ptr<AssetBundle> pier = Fetch("file:bundles/pier.zip", 0)->assetBundle();
    ASSERT_NE(pier, nullptr);
    ASSERT_NE(Fetch("file:bundles/other.zip", 0)->assetBundle(), nullptr);
    world.scenes().LoadSceneNow("Pier");
    EXPECT_EQ(world.CountNamed("Pier Glass"), 1);
    EXPECT_EQ(world.CountNamed("Other Glass"), 0);

    ASSERT_NE(Fetch("file:bundles/pier.zip", 0)->assetBundle(), nullptr) << "kept again, replacing the first";
    world.scenes().LoadSceneNow("Pier");
    EXPECT_EQ(world.CountNamed("Pier Glass"), 1) << "the replacement's files are found too";
}

TEST_F(AssetBundleSystemTest, AnArchiveOfTheWrongHashIsAnErrorAndNotKept) {
    auto request = Fetch(server.Url("/bundle"), 0, BundleFiles::Sha256Of("something else"));
    EXPECT_NE(request->error().find("not the expected " + BundleFiles::Sha256Of("something else")), std::string::npos)
        << request->error();
    EXPECT_EQ(request->assetBundle(), nullptr);
    EXPECT_TRUE(CacheIsEmpty());
    // Same address and version as the refused try: the failure must not stick to them.
    auto right = Fetch(server.Url("/bundle"), 0, BundleFiles::Sha256Of(server.body));
    EXPECT_EQ(right->error(), "");
    EXPECT_NE(right->assetBundle(), nullptr);
}

TEST_F(AssetBundleSystemTest, ATamperedDownloadIsRefusedNamingItsEntryAndNotKept) {
    auto entries = BundleFiles::GoodEntries();
    // Changed after the manifest was made, so the manifest still lists the hash of the original
    // scene. The new text is valid JSON, which leaves the hash as the mismatch to find.
    entries[0].second = R"({"name": "HarbourLights", "objects": []})";
    BundleFiles::WriteZip(game.path() / "bundles" / "tampered.zip", entries);
    std::ifstream in(game.path() / "bundles" / "tampered.zip", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    server.body = s.str();
    // No archive hash is passed, so the per-entry check has to find the change.
    auto request = Fetch(server.Url("/bundle"), 0);
    EXPECT_NE(request->error().find("entry \"scenes/HarbourLights.json\" does not match its SHA-256"), std::string::npos)
        << request->error();
    EXPECT_TRUE(CacheIsEmpty());
    EXPECT_FALSE(world.scenes().HasScene("HarbourLights"));
}

TEST_F(AssetBundleSystemTest, WithoutACacheEveryRequestSaysSo) {
    TypeRegistry types;
    World bare(types, SIRENROW_FIXTURES);
    auto request = bare.GetSystem<AssetBundleSystem>().GetAssetBundle("file:bundles/harbour.zip", 0);
    // Done on return, with no step taken: a world without a cache has nothing to wait for, yet the
    // caller still gets a request carrying the error instead of null.
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(request->error().find("keeps no download cache"), std::string::npos);
    EXPECT_EQ(request->assetBundle(), nullptr);
}

}  // namespace
}  // namespace sr::test
