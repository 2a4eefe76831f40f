#include "ads/AdProviders.h"
#include "kits/analytics/AnalyticsService.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

int QueuedEvents(const fs::path& file) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM events", -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW)
            count = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return count;
}

// A run may start in any scene (--scene Menu), where no advert facade has
// opened anything: the queue must already be keeping events.
TEST(AdProvidersTest, TheAnalyticsQueueKeepsEventsBeforeAnyFacadeStarts) {
    const fs::path dir = fs::temp_directory_path() / ("sirenrow-providers-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        TestWorld world(fs::path(SIRENROW_FIXTURES) / "ads");
        InstallAdProviders(world.world(), dir);
        world.world().GetSystem<AnalyticsService>().sdk().NewDesignEvent("Menu");
    }
    EXPECT_EQ(QueuedEvents(dir / "analytics.sqlite"), 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sr::test
