/*
 * Sends events through the analytics queue, then reads the SQLite file back over a separate
 * read-only connection, so the checks rest on what is on disk. Rows must survive a reopening in
 * order, and a file that cannot serve as a queue must be moved aside for a new one. Each test has
 * its own temporary folder and captures the log to check the warnings.
 */
#include "kits/analytics/SqliteAnalytics.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

// The defaulted equality lets a whole queue be compared in one go, order included.
struct Row {
    std::string kind;
    int status;  // -1 for NULL
    std::string eventId;
    bool operator==(const Row&) const = default;
};

// Some tests call this while their SqliteAnalytics still has the file open, so an event must be
// committed by the time the call that sent it returns.
std::vector<Row> ReadQueue(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT kind, status, event_id, time FROM events ORDER BY seq", -1, &q, nullptr),
              SQLITE_OK);
    std::vector<Row> rows;
    // A failed prepare leaves q null: the loop is skipped, an empty list comes back, and finalize
    // accepts the null.
    while (q && sqlite3_step(q) == SQLITE_ROW) {
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                        sqlite3_column_type(q, 1) == SQLITE_NULL ? -1 : sqlite3_column_int(q, 1),
                        reinterpret_cast<const char*>(sqlite3_column_text(q, 2))});
        std::string time = reinterpret_cast<const char*>(sqlite3_column_text(q, 3));
        // Twenty characters is the length of YYYY-MM-DDTHH:MM:SSZ, which leaves no room for
        // fractions of a second.
        EXPECT_EQ(time.size(), 20u) << "UTC ISO 8601 time: " << time;
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return rows;
}

class SqliteAnalyticsTest : public ::testing::Test {
protected:
    SqliteAnalyticsTest() {
        Log::SetConsoleQuiet(true);
        dir = fs::temp_directory_path() /
              ("sirenrow-analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Cleared at the start too, so files left by a run that was cut short are not taken for
        // this one's.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SqliteAnalyticsTest() override { fs::remove_all(dir); }
    fs::path dir;
    LogCapture log;
};

TEST_F(SqliteAnalyticsTest, QueuesEveryEventInOrderAcrossRuns) {
    fs::path file = dir / "analytics.sqlite";
    {
        SqliteAnalytics a(file);
        // Absent from the expected rows: an event sent before Initialize is dropped, not held
        // until the queue opens.
        a.NewDesignEvent("before initialise");
        a.Initialize();
        a.NewDesignEvent("Menu");
        a.NewProgressionEvent(ProgressionStatus::Start, "RewardedVideo");
    }
    {
        // The first object has gone out of scope, so this one opens an existing file and must add
        // to it.
        SqliteAnalytics a(file);
        a.Initialize();
        a.NewProgressionEvent(ProgressionStatus::Complete, "Mission 1");
        // Has to come back unchanged, quotes and all, with the table still there.
        a.NewProgressionEvent(ProgressionStatus::Fail, "it's \"quoted\"; DROP TABLE events");
    }
    std::vector<Row> expected = {{"design", -1, "Menu"},
                                 {"progression", 1, "RewardedVideo"},
                                 {"progression", 2, "Mission 1"},
                                 {"progression", 3, "it's \"quoted\"; DROP TABLE events"}};
    EXPECT_EQ(ReadQueue(file), expected);
}

TEST_F(SqliteAnalyticsTest, ABrokenQueueIsMovedAsideAndAFreshOneKept) {
    fs::path file = dir / "analytics.sqlite";
    // SQLite reads the header only when it first needs the file, so a successful open alone does
    // not reveal this text as no database.
    std::ofstream(file) << "this is no database, just text that happens to be long enough to look like a header";
    SqliteAnalytics a(file);
    a.Initialize();
    EXPECT_TRUE(a.IsOpen());
    a.NewDesignEvent("Menu");
    EXPECT_EQ(ReadQueue(file), (std::vector<Row>{{"design", -1, "Menu"}}));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("analytics.sqlite.broken-")) ++aside;
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(log.Contains("moved the broken queue aside"));
}

// Files that are sound databases but whose events would take no insert.
TEST_F(SqliteAnalyticsTest, AQueueOfTheWrongShapeIsMovedAsideAndAFreshOneKept) {
    // The second case gives its view all five expected column names, so looking at the names alone
    // would let it through.
    const struct {
        const char* sql;
        const char* reason;
    } cases[] = {
        {"CREATE TABLE events(seq INTEGER PRIMARY KEY, what TEXT)", "has the columns (seq INTEGER, what TEXT)"},
        {"CREATE TABLE log(x); CREATE VIEW events AS SELECT x AS seq, x AS time, x AS kind, x AS status, x AS event_id "
         "FROM log",
         "its events is a view"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // A fresh folder and log for each case, so the messages of the one before cannot satisfy
        // this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.Clear();
        fs::path file = dir / "analytics.sqlite";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        SqliteAnalytics a(file);
        a.Initialize();
        EXPECT_TRUE(a.IsOpen());
        a.NewDesignEvent("Menu");
        EXPECT_EQ(ReadQueue(file), (std::vector<Row>{{"design", -1, "Menu"}}));
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_TRUE(log.Contains("moved the broken queue aside"));
    }
}

TEST_F(SqliteAnalyticsTest, AQueueThatCannotBeOpenedDropsEventsWithOneWarning) {
    // SQLite creates a missing file but not a missing folder, so there is nothing to move aside
    // here and the queue stays closed.
    SqliteAnalytics a(dir / "no such folder" / "analytics.sqlite");
    a.Initialize();
    EXPECT_FALSE(a.IsOpen());
    a.NewDesignEvent("Menu");
    a.NewDesignEvent("Menu");
    // Two events are dropped but one warning is allowed, so it must not be repeated for each
    // event.
    int warnings = 0;
    for (const std::string& line : log.Lines())
        if (line.find("dropping events") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace sr::test
