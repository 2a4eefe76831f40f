#include "Process.h"

#include "platform/device/DeviceClock.h"
#include "shop/PackedDateTime.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <thread>
#include <unistd.h>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(SIRENROW_FIXTURES);

// What a store file says after a kill, read as any other SQLite client would.
struct Progress {
    bool sound = false;  // opens, passes its check and holds the prefs table
    bool empty = false;  // sound, but without the prefs table yet
    std::string problem; // why it is not sound
    std::map<std::string, std::string> values;  // every row, as text

    std::optional<long long> Int(const std::string& key) const {
        const auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        return std::stoll(found->second);
    }
    bool Has(const std::string& key) const { return values.contains(key); }
};

// One statement over an open file; `row` sees each result row. False when it failed.
bool Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row = {},
           const std::function<void(sqlite3_stmt*)>& bind = {}) {
    sqlite3_stmt* q = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &q, nullptr) == SQLITE_OK;
    if (ok && bind) bind(q);
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(q)) == SQLITE_ROW)
        if (row) row(q);
    sqlite3_finalize(q);
    return ok && rc == SQLITE_DONE;
}

std::string TextAt(sqlite3_stmt* q, int column) {
    const unsigned char* text = sqlite3_column_text(q, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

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
    std::string check;
    bool hasTable = false;
    p.sound = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* q) { check = TextAt(q, 0); }) && check == "ok" &&
              Query(db, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'", [&](sqlite3_stmt*) { hasTable = true; });
    // Killed as the very first start made the file: nothing was stored yet.
    if (p.sound && !hasTable) p.empty = true;
    else if (p.sound)
        p.sound = Query(db, "SELECT key, value FROM prefs", [&](sqlite3_stmt* q) { p.values[TextAt(q, 0)] = TextAt(q, 1); });
    if (!p.sound) p.problem = check.empty() ? sqlite3_errmsg(db) : check;
    sqlite3_close(db);
    return p;
}

// Writes one stored text while the game is not running, as if by the player's earlier runs.
void WriteText(const fs::path& file, const std::string& key, const std::string& value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_TRUE(Query(db, "UPDATE prefs SET value = ?1 WHERE key = ?2", {}, [&](sqlite3_stmt* q) {
        sqlite3_bind_text(q, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(q, 2, key.c_str(), -1, SQLITE_TRANSIENT);
    })) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// What the game does between the kills, and what must hold after each.
struct Drill {
    fs::path assets;
    // Milliseconds from the moment the game has started (loaded and run its
    // first frame), which is measured on this machine before the kills: a
    // busy machine starts slower, and a fixed moment then hits only the start.
    std::pair<int, int> killWindow;
    // The command line beyond --headless and --data-dir, given what the store held after the last kill.
    std::function<std::vector<std::string>(const Progress& last)> arguments;
    // Just before a start on an existing store.
    std::function<void(const fs::path& store)> prepare = [](const fs::path&) {};
    // After a kill: checks the store against the last; true when this
    // player is done and the next starts from nothing.
    std::function<bool(const Progress& now, const Progress& last)> check;
};

struct Figures {
    int kills = 0;
    int seasons = 0;
};

// Milliseconds a start of the drill takes to its first frame and out, on a
// fresh store.
int MeasureStart(const Drill& drill, const fs::path& dir, const Process::EnvChanges& env) {
    std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir", (dir / "first-start").string()};
    for (std::string& arg : drill.arguments(Progress())) args.push_back(std::move(arg));
    const auto begin = std::chrono::steady_clock::now();
    Process game(SIRENROW_BINARY, args, env, dir);
    EXPECT_EQ(game.Wait(), 0) << game.Stderr();
    const auto took = std::chrono::steady_clock::now() - begin;
    fs::remove_all(dir / "first-start");
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count());
}

// The game is killed with SIGKILL at random moments while it runs `drill`,
// and started again on the same data, many times. After every kill the store
// is sound and the drill's checks hold. SIRENROW_CRASH_KILLS sets how many
// kills (scripts/soak runs hundreds).
Figures KillRepeatedly(const std::string& name, const Drill& drill) {
    const char* wanted = std::getenv("SIRENROW_CRASH_KILLS");
    const int kills = wanted ? std::max(1, std::atoi(wanted)) : 12;
    const fs::path dir = fs::temp_directory_path() / ("sirenrow-crash-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Process::EnvChanges env{{"SDL_AUDIODRIVER", "dummy"},
                                  {"SIRENROW_ASSETS", drill.assets.string()},
                                  {"ASAN_OPTIONS", "detect_leaks=0"}};
    const int started = MeasureStart(drill, dir, env);
    std::mt19937 random(static_cast<unsigned>(getpid()));
    std::uniform_int_distribution<int> moment(std::max(1, started + drill.killWindow.first),
                                              std::max(1, started + drill.killWindow.second));

    Figures figures;
    fs::path data = dir / "season-0";
    Progress last;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        const fs::path storeFile = data / "prefs.sqlite";
        if (fs::exists(storeFile) && !last.values.empty()) drill.prepare(storeFile);
        std::vector<std::string> args{"--headless", "--data-dir", data.string()};
        for (std::string& arg : drill.arguments(last)) args.push_back(std::move(arg));
        Process game(SIRENROW_BINARY, args, env, dir);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        game.Signal(SIGKILL);
        game.Wait();
        ++figures.kills;

        if (!fs::exists(storeFile)) continue;  // killed before the store was made
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos)
                << "the store was found damaged: " << entry.path();
        Progress now = Read(storeFile);
        EXPECT_TRUE(now.sound) << now.problem;
        if (!now.sound) break;
        EXPECT_FALSE(now.empty && !last.values.empty()) << "the store lost its table and everything in it";
        const bool done = drill.check(now, last);
        last = std::move(now);
        if (done) {
            data = dir / ("season-" + std::to_string(++figures.seasons));
            last = Progress();
        }
    }
    fs::remove_all(dir);
    ::testing::Test::RecordProperty("kills", figures.kills);
    return figures;
}

constexpr int kStartingCash = 500;

// Missions won one after another by a script (each pays 1000 and raises the
// counter): neither cash nor counter goes back, and they are never written
// one without the other.
TEST(CrashSafetyTest, KilledWhileWinningMissionsCashAndCounterAreNeverHalfWritten) {
    int wins = 0;
    Drill drill;
    drill.assets = kFixtures / "mission";
    drill.killWindow = {-270, 1200};
    drill.arguments = [](const Progress&) {
        return std::vector<std::string>{"--pref", "Mode=Crook", "--scene", "GamePlay", "--script",
                                        (kFixtures / "app" / "completion-drill.json").string()};
    };
    drill.check = [&](const Progress& now, const Progress& last) {
        const long long cash = now.Int("PlayerCash").value_or(kStartingCash);
        const long long missions = now.Int("levelGangster").value_or(0);
        const long long lastMissions = last.Int("levelGangster").value_or(0);
        EXPECT_GE(missions, lastMissions) << "a won mission was lost";
        EXPECT_GE(cash, last.Int("PlayerCash").value_or(kStartingCash)) << "cash paid was lost";
        EXPECT_EQ(cash, kStartingCash + 1000 * missions) << "cash and counter half-written";
        wins += static_cast<int>(missions - lastMissions);
        // The fixture's side has five missions: start a fresh player before its end.
        return missions >= 3;
    };
    const Figures figures = KillRepeatedly("missions", drill);
    ::testing::Test::RecordProperty("missionsWon", wins);
    std::printf("crash safety, missions: %d kills, %d missions won across them\n", figures.kills, wins);
}

// A script buys every gun of a shop in turn, starting with 20000. The prices
// are powers of two times 100, so the cash left tells exactly which guns were
// paid for: it must name the guns owned, never more nor fewer.
TEST(CrashSafetyTest, KilledWhileBuyingGunsCashAndOwnershipAreNeverHalfWritten) {
    constexpr int kCash = 20000;
    const std::vector<int> prices = {0, 100, 200, 400, 800, 1600, 3200, 6400};  // by shop place, the pistol free
    int purchases = 0;
    Drill drill;
    drill.assets = kFixtures / "crash";
    drill.killWindow = {-50, 350};
    drill.arguments = [&](const Progress& last) {
        std::vector<std::string> args{"--scene", "Guns", "--script", (kFixtures / "crash" / "guns-drill.json").string()};
        // Until the first start has stored it: a later one would undo purchases.
        if (!last.Has("PlayerCash")) args.insert(args.end(), {"--pref", "PlayerCash=" + std::to_string(kCash)});
        return args;
    };
    drill.check = [&](const Progress& now, const Progress& last) {
        int owed = 0, owned = 0;
        for (std::size_t place = 1; place < prices.size(); ++place) {
            const std::string key = "BoughtGun" + std::to_string(place);
            const bool bought = now.Int(key).value_or(0) == 1;
            EXPECT_TRUE(bought || last.Int(key).value_or(0) != 1) << key << " was lost";
            if (!bought) continue;
            owed += prices[place];
            ++owned;
            if (last.Int(key).value_or(0) != 1) ++purchases;
        }
        if (now.Has("PlayerCash")) EXPECT_EQ(now.Int("PlayerCash"), kCash - owed) << "cash and ownership half-written";
        else EXPECT_EQ(owned, 0) << "a gun owned before any cash was paid";
        return owned == static_cast<int>(prices.size()) - 1;
    };
    const Figures figures = KillRepeatedly("guns", drill);
    EXPECT_GT(purchases, 0) << "no kill came late enough for a purchase";
    ::testing::Test::RecordProperty("purchases", purchases);
    std::printf("crash safety, guns: %d kills, %d purchases across them, %d players served\n", figures.kills,
                purchases, figures.seasons);
}

// The chest locks for an hour after each collection. Before every start the
// hour is over (its stored moment set back in the past, a different one each
// time), so a start collects once: after a kill the store holds either the
// old moment with the old cash, or a fresh lock with the reward paid.
TEST(CrashSafetyTest, KilledWhileCollectingTheChestCashAndItsMomentAreNeverHalfWritten) {
    constexpr long long kReward = 100;
    constexpr std::int64_t kHour = 3600 * DeviceClock::kTicksPerSecond;
    constexpr const char* kMoment = "UnlockChestTime";
    int collections = 0, setBack = 0;
    std::string pastMoment;
    Drill drill;
    drill.assets = kFixtures / "crash";
    drill.killWindow = {-50, 350};
    drill.arguments = [](const Progress&) {
        return std::vector<std::string>{"--scene", "Chest", "--script",
                                        (kFixtures / "crash" / "chest-drill.json").string()};
    };
    drill.prepare = [&](const fs::path& store) {
        pastMoment = PackedDateTime::Write(DeviceClock::UtcNowTicks() - kHour - ++setBack * DeviceClock::kTicksPerSecond);
        WriteText(store, kMoment, pastMoment);
    };
    drill.check = [&](const Progress& now, const Progress& last) {
        const long long cash = now.Int("PlayerCash").value_or(kStartingCash);
        const long long before = last.Int("PlayerCash").value_or(kStartingCash);
        if (!last.Has(kMoment)) {
            // The first sight of the chest locks it; nothing is paid.
            EXPECT_EQ(cash, before) << "paid before the chest was ever unlocked";
        } else if (now.values.at(kMoment) == pastMoment) {
            EXPECT_EQ(cash, before) << "the reward paid and the chest left open";
        } else {
            EXPECT_EQ(cash, before + kReward) << "the chest locked again without paying";
            const auto until = PackedDateTime::Read(now.values.at(kMoment));
            EXPECT_TRUE(until && *until > DeviceClock::UtcNowTicks() + kHour / 2) << "not locked again for its period";
            ++collections;
        }
        return false;
    };
    const Figures figures = KillRepeatedly("chest", drill);
    EXPECT_GT(collections, 0) << "no kill came late enough for a collection";
    ::testing::Test::RecordProperty("collections", collections);
    std::printf("crash safety, chest: %d kills, %d collections across them\n", figures.kills, collections);
}

}  // namespace
}  // namespace sr::test
