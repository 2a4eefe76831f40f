#include "Process.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <unistd.h>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(SIRENROW_FIXTURES);

// What a store file says after a kill, read as any other SQLite client would.
struct Progress {
    bool sound = false;       // opens, passes its check and holds the prefs table
    std::optional<int> cash;  // "PlayerCash"
    int missions = 0;         // "levelGangster"
    std::string problem;      // why it is not sound
    bool empty = false;       // sound, but without the prefs table yet
};

Progress Read(const fs::path& file) {
    Progress p;
    sqlite3* db = nullptr;
    // Read-write, as the game's next start opens it: a reader of a file in
    // WAL mode whose writer died must be able to recover the log.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        p.problem = sqlite3_errmsg(db);
        sqlite3_close(db);
        return p;
    }
    auto one = [&](const char* sql, auto&& row) {
        sqlite3_stmt* q = nullptr;
        bool ok = sqlite3_prepare_v2(db, sql, -1, &q, nullptr) == SQLITE_OK;
        int rc = SQLITE_DONE;
        while (ok && (rc = sqlite3_step(q)) == SQLITE_ROW) row(q);
        sqlite3_finalize(q);
        return ok && rc == SQLITE_DONE;
    };
    std::string check;
    auto readCheck = [&](sqlite3_stmt* q) { check = reinterpret_cast<const char*>(sqlite3_column_text(q, 0)); };
    auto readValue = [&](sqlite3_stmt* q) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        if (key == "PlayerCash") p.cash = sqlite3_column_int(q, 1);
        else p.missions = sqlite3_column_int(q, 1);
    };
    bool hasTable = false;
    p.sound = one("PRAGMA quick_check", readCheck) && check == "ok" &&
              one("SELECT 1 FROM sqlite_master WHERE name = 'prefs'", [&](sqlite3_stmt*) { hasTable = true; });
    // Killed as the very first start made the file: nothing was stored yet.
    if (p.sound && !hasTable) p.empty = true;
    else if (p.sound) p.sound = one("SELECT key, value FROM prefs WHERE key IN ('PlayerCash', 'levelGangster')", readValue);
    if (!p.sound) p.problem = check.empty() ? sqlite3_errmsg(db) : check;
    sqlite3_close(db);
    return p;
}

// The game is killed with SIGKILL at random moments while a script wins
// missions one after another (each pays 1000 and raises the counter), and
// started again on the same data, many times. After every kill the store is
// sound and nothing it held before is lost: neither cash nor counter goes
// back, and the counter is never ahead of the cash paid for it.
// SIRENROW_CRASH_KILLS sets how many kills (scripts/soak runs hundreds).
// With `wholePairs`, cash and counter must also never be written one
// without the other. Returns the half-written pairs seen.
int KillWhileWinning(bool wholePairs) {
    const char* wanted = std::getenv("SIRENROW_CRASH_KILLS");
    const int kills = wanted ? std::max(1, std::atoi(wanted)) : 12;
    const fs::path dir = fs::temp_directory_path() / ("sirenrow-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 random(static_cast<unsigned>(getpid()));
    std::uniform_int_distribution<int> moment(30, 1500);  // milliseconds after the start

    int seasons = 0, wins = 0, halfWritten = 0, lastMissions = 0, lastCash = 500, done = 0;
    fs::path data = dir / "season-0";
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        Process game(SIRENROW_BINARY,
                     {"--headless", "--data-dir", data.string(), "--pref", "Mode=Crook", "--scene", "GamePlay",
                      "--script", (kFixtures / "app" / "completion-drill.json").string()},
                     {{"SDL_AUDIODRIVER", "dummy"}, {"SIRENROW_ASSETS", (kFixtures / "mission").string()},
                      {"ASAN_OPTIONS", "detect_leaks=0"}},
                     dir);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        game.Signal(SIGKILL);
        game.Wait();
        ++done;

        if (!fs::exists(data / "prefs.sqlite")) continue;  // killed before the store was made
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos)
                << "the store was found damaged: " << entry.path();
        const Progress p = Read(data / "prefs.sqlite");
        EXPECT_TRUE(p.sound) << p.problem;
        if (!p.sound) break;
        if (p.empty) {
            EXPECT_EQ(lastCash, 500) << "the store lost its table and everything in it";
            continue;
        }
        const int cash = p.cash.value_or(500);
        EXPECT_GE(p.missions, lastMissions) << "a won mission was lost";
        EXPECT_GE(cash, lastCash) << "cash paid was lost";
        // The reward is paid first, then the counter raised.
        EXPECT_GE(cash, 500 + 1000 * p.missions) << "a mission counted without its reward";
        if (cash != 500 + 1000 * p.missions) ++halfWritten;
        if (wholePairs) {
            EXPECT_EQ(cash, 500 + 1000 * p.missions) << "cash and counter half-written";
        }
        wins += p.missions - lastMissions;
        lastMissions = p.missions;
        lastCash = cash;
        // The fixture's side has five missions: start a fresh player before its end.
        if (p.missions >= 3) {
            data = dir / ("season-" + std::to_string(++seasons));
            lastMissions = 0;
            lastCash = 500;
        }
    }
    ::testing::Test::RecordProperty("kills", done);
    ::testing::Test::RecordProperty("missionsWon", wins);
    ::testing::Test::RecordProperty("halfWrittenPairs", halfWritten);
    std::printf("crash safety: %d kills, %d missions won across them, %d pairs half-written\n", done, wins,
                halfWritten);
    fs::remove_all(dir);
    return halfWritten;
}

// A completion writes its reward and its counter in one transaction, so no
// kill may leave one without the other.
TEST(CrashSafetyTest, KilledWhileWinningMissionsNothingIsLostOrHalfWritten) { KillWhileWinning(true); }

}  // namespace
}  // namespace sr::test
