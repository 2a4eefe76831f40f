/*
 * Checks how download limits are read from config/settings.json under an assets folder: defaults
 * when the file is absent, the file's values when present, and an error naming the key when a
 * value is unusable. Each test writes JSON into its own temporary folder and loads that folder
 * afresh.
 */
#include "app/ContentSettings.h"
#include "platform/core/DataError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace sr::test {
namespace {

class ContentSettingsTest : public ::testing::Test {
protected:
    void Write(const std::string& json) {
        std::filesystem::create_directories(assets.path() / "config");
        std::ofstream(assets.path() / "config" / "settings.json") << json;
    }
    TempDir assets{"sirenrow-content-settings"};
};

TEST_F(ContentSettingsTest, TheShippedSettingsAndAMissingFileGiveTheLimits) {
    DownloadSettings shipped = ContentSettings::Load(SIRENROW_ASSETS);
    EXPECT_EQ(shipped.maxBytes, 64 * 1024 * 1024);
    EXPECT_EQ(shipped.connectTimeoutSeconds, 10);
    EXPECT_EQ(shipped.stallSeconds, 15);
    // Has to come before Write: the folder holds no settings file yet, so this load can only give
    // the defaults.
    EXPECT_EQ(ContentSettings::Load(assets.path()).maxBytes, DownloadSettings{}.maxBytes);
    Write(R"({"bundleSizeLimitBytes": 1000, "downloadStallSeconds": 3})");
    DownloadSettings set = ContentSettings::Load(assets.path());
    EXPECT_EQ(set.maxBytes, 1000);
    EXPECT_EQ(set.stallSeconds, 3);
}

TEST_F(ContentSettingsTest, AValueThatIsNotAPositiveWholeNumberNamesItsKey) {
    for (const char* json : {R"({"bundleSizeLimitBytes": 0})", R"({"downloadStallSeconds": "15"})",
                             R"({"downloadConnectTimeoutSeconds": 2.5})"}) {
        Write(json);
        try {
            ContentSettings::Load(assets.path());
            ADD_FAILURE() << json << " was taken";
        } catch (const DataError& e) {
            // Each sample holds a single key, so the first entry of the parsed object is the key
            // the message must name.
            std::string key = nlohmann::json::parse(json).begin().key();
            EXPECT_NE(std::string(e.what()).find("config/settings.json: \"" + key + "\""), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace sr::test
