/*
 * Checks that bundle archives are read, refused and packed correctly, working on files alone
 * without a world. Opening a bundle has two stages: BundleArchive reads the zip, then AssetBundle
 * turns its entries into scenes and templates. Refusal runs both on a list of entries and gives
 * back the error text, which lets one table cover failures from either stage. Further tests damage
 * the raw bytes directly and read back what Pack writes.
 */
#include "support/BundleFiles.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/BundleArchive.h"
#include "platform/content/BundleError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

class BundleArchiveTest : public ::testing::Test {
protected:
    // The file name is fixed, so each call overwrites the archive of the one before; read it
    // before writing the next.
    fs::path Write(const std::vector<BundleFiles::Entry>& entries) {
        fs::path file = dir.path() / "bundle.zip";
        BundleFiles::WriteZip(file, entries);
        return file;
    }
    std::string Refusal(const std::vector<BundleFiles::Entry>& entries) {
        // Only BundleError counts as a refusal; another exception escapes and fails the test. The
        // text "accepted" contains none of the expected messages, so a bad bundle that gets
        // through fails its case visibly.
        try {
            AssetBundle(BundleArchive::ReadFile(Write(entries), "test-bundle"), "test-bundle");
        } catch (const BundleError& e) {
            return e.what();
        }
        return "accepted";
    }
    TempDir dir{"sirenrow-bundle"};
};

TEST_F(BundleArchiveTest, AGoodBundleListsItsScenesAndLoadsItsTemplates) {
    BundleArchive archive = BundleArchive::ReadFile(Write(BundleFiles::GoodEntries()), "test-bundle");
    AssetBundle bundle(archive, "test-bundle");
    EXPECT_EQ(bundle.name(), "harbour_lights");
    EXPECT_EQ(bundle.GetAllScenePaths(), std::vector<std::string>{"scenes/HarbourLights.json"});
    ASSERT_EQ(bundle.scenes().size(), 1u);
    EXPECT_EQ(bundle.scenes().front()->name(), "HarbourLights");
    for (const char* name : {"lantern", "templates/lantern.json"}) {
        ASSERT_NE(bundle.LoadAsset(name), nullptr) << name;
        EXPECT_EQ(bundle.LoadAsset(name)->objects().at(0).at("name"), "Festival Lantern");
    }
    EXPECT_EQ(bundle.LoadAsset("HarbourLights"), nullptr) << "a scene is not an object template";
    bundle.Unload();
    EXPECT_FALSE(bundle.isLoaded());
    EXPECT_EQ(bundle.LoadAsset("lantern"), nullptr);
}

TEST_F(BundleArchiveTest, BundlesThatFailACheckAreRefusedNamingTheEntry) {
    using Entries = std::vector<BundleFiles::Entry>;
    auto good = BundleFiles::GoodEntries();
    // Works on a copy and inserts at the front, so good is unchanged and the manifest stays last,
    // without listing the extra entry.
    auto with = [&](BundleFiles::Entry extra) {
        Entries e = good;
        e.insert(e.begin(), std::move(extra));
        return e;
    };
    Entries tampered = good;
    tampered[1].second = R"({"name": "lantern", "objects": [{"name": "Swapped"}]})";
    Entries noManifest(good.begin(), good.end() - 1);
    Entries missing = {good[0], good[2]};
    Entries badFormat = good;
    // The empty entry list would leave the scene and the lantern unlisted too; expecting the
    // format message means the format has to be judged first.
    badFormat[2].second = R"({"name": "x", "format": 7, "entries": {}})";
    std::string brokenScene = R"({"name": "Broken", "objects": [)";
    Entries unreadableScene{{"scenes/Broken.json", brokenScene}};
    // The manifest is made from the broken text itself, so its hash matches and the entry gets
    // past that check; the failure has to come from reading the scene.
    unreadableScene.emplace_back("manifest.json", BundleFiles::ManifestFor("broken", unreadableScene,
                                                                           {"scenes/Broken.json"}, {}).ToJson().dump());
    struct Case {
        const char* what;
        Entries entries;
        std::string message;
    };
    // The entries with bad names are unlisted as well, but must be refused for their names. In
    // scenes/../../evil.json the first .. returns to the bundle's root and the second leaves it,
    // so looking only at the start of a name is not enough.
    const Case cases[] = {
        {"tampered entry", tampered, "entry \"templates/lantern.json\" does not match its SHA-256 in the manifest"},
        {"traversal", with({"../evil.json", "{}"}), "entry \"../evil.json\" has an absolute name or one that leaves the bundle"},
        {"inner traversal", with({"scenes/../../evil.json", "{}"}), "entry \"scenes/../../evil.json\" has an absolute name"},
        {"absolute", with({"/etc/evil.json", "{}"}), "entry \"/etc/evil.json\" has an absolute name"},
        {"unlisted", with({"templates/extra.json", "{}"}), "entry \"templates/extra.json\" is not listed in the manifest"},
        {"no manifest", noManifest, "has no manifest.json"},
        {"listed but missing", missing, "entry \"templates/lantern.json\" is listed in the manifest but missing"},
        {"format", badFormat, "format 7 is not one this game reads"},
        {"unreadable scene", unreadableScene, "entry \"scenes/Broken.json\" is not a usable scene or template"},
    };
    for (const Case& c : cases) {
        std::string message = Refusal(c.entries);
        EXPECT_NE(message.find("bundle \"test-bundle\""), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}

TEST_F(BundleArchiveTest, EveryCutOfAGoodArchiveIsRefusedCleanly) {
    std::ifstream in(Write(BundleFiles::GoodEntries()), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string whole = s.str();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(whole.data());
    // Lengths 0, 7, 14 and so on, always short of the whole. A zip keeps its directory at the end,
    // so even a small cut damages it.
    for (std::size_t size = 0; size < whole.size(); size += 7)
        EXPECT_THROW(BundleArchive::Read({bytes, size}, "cut"), BundleError) << size << " of " << whole.size();
    // The control: the same bytes at full length must read, so the refusals above come from the
    // cutting.
    EXPECT_NO_THROW(BundleArchive::Read({bytes, whole.size()}, "whole"));
    std::string flipped = whole;
    for (std::size_t at = 0; at < flipped.size(); at += 13) {
        // Flips one bit in every 13th byte, one byte at a time, for example 'a' (0x61) to 'A'
        // (0x41). Reading may succeed or throw BundleError; any other exception fails the test.
        // The byte is put back before the next flip.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x20);
        try {
            BundleArchive::Read({reinterpret_cast<const std::uint8_t*>(flipped.data()), flipped.size()}, "flipped");
        } catch (const BundleError&) {
        }
        flipped[at] = whole[at];
    }
}

TEST_F(BundleArchiveTest, ThePackerWritesABundleThatReadsBack) {
    fs::create_directories(dir.path() / "src" / "scenes");
    fs::create_directories(dir.path() / "src" / "templates");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before Pack reads it.
    std::ofstream(dir.path() / "src" / "scenes" / "HarbourLights.json") << BundleFiles::kScene;
    std::ofstream(dir.path() / "src" / "templates" / "lantern.json") << BundleFiles::kLantern;
    BundleManifest m;
    m.name = "harbour_lights";
    m.scenes = {"scenes/HarbourLights.json"};
    m.templates = {"templates/lantern.json"};
    BundleArchive::Pack(m, dir.path() / "src", dir.path() / "packed.zip");
    BundleArchive archive = BundleArchive::ReadFile(dir.path() / "packed.zip", "packed");
    // The manifest given to Pack had no entries filled in; the two read back are the scene and the
    // template, without the manifest itself.
    EXPECT_EQ(archive.manifest().entries.size(), 2u);
    EXPECT_EQ(*archive.Entry("templates/lantern.json"), BundleFiles::kLantern);
    EXPECT_FALSE(fs::exists(dir.path() / "packed.zip.part"));
    m.templates.push_back("templates/none.json");
    EXPECT_THROW(BundleArchive::Pack(m, dir.path() / "src", dir.path() / "other.zip"), BundleError);
}

}  // namespace
}  // namespace sr::test
