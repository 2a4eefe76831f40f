/*
 * Exercises a key-value store of ints, floats and strings kept in an SQLite file, both through its
 * own interface and through a second, raw connection that plants rows, holds locks or inspects
 * what was written. Each fixture test works in a directory of its own, and many close the store
 * and open it again to prove that a result reached the file. Captured log lines are part of the
 * contract: damaged data and failed writes must be reported, while ordinary mismatches must stay
 * silent. The order of opening matters throughout, since the raw client often needs the table the
 * store creates, and a lock must be held or released before the call it is meant to affect.
 */
#include "platform/core/Log.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <regex>
#include <variant>

namespace sr {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;
using Rows = std::vector<std::vector<std::string>>;

// Picks the setter from the alternative the variant holds, so one table of cases can mix all three
// types.
void Set(Store& store, const std::string& key, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branches must be chosen at compile time: the visitor is instantiated for every
            // alternative, and a string passed to SetInt would not compile.
            if constexpr (std::is_same_v<T, int>) store.SetInt(key, v);
            else if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
            else store.SetString(key, v);
        },
        value);
}

// A file that does not exist reads as an empty string, which the broken-file test uses to tell
// whether there was a -shm file at all.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the next line opens the file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Everything a capture saw, for failure messages.
std::string Said(const LogCapture& log) {
    std::string all;
    for (const auto& line : log.Lines()) all += "\n  " + line;
    return all;
}

// A second client on the same file, the way any other SQLite tool would see it.
struct RawDb {
    // Owned by this object and closed in the destructor, which also ends any transaction still
    // open and drops its locks.
    sqlite3* db = nullptr;
    explicit RawDb(const fs::path& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db); }

    // Runs one or more statements and gathers the rows of all of them as text. A NULL becomes the
    // word NULL, so it cannot be told from a text of that spelling; ask for typeof() where the
    // difference matters.
    Rows Query(const std::string& sql) {
        Rows rows;
        char* error = nullptr;
        // Captures nothing so that it converts to the plain function pointer SQLite expects; the
        // rows travel through the void pointer instead. Returning anything but 0 would abort the
        // query.
        auto collect = [](void* out, int n, char** values, char**) {
            auto& row = static_cast<Rows*>(out)->emplace_back();
            for (int i = 0; i < n; ++i) row.emplace_back(values[i] ? values[i] : "NULL");
            return 0;
        };
        // A failure is recorded but does not stop the caller, which then gets the rows collected
        // so far. The message is allocated by SQLite and has to be released with sqlite3_free,
        // which accepts null after a success.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), collect, &rows, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
        sqlite3_free(error);
        return rows;
    }
};

// Gives each test a clean directory and a file path in it that does not exist yet. The process id
// and the test's name are both part of the directory name, so tests run in parallel processes do
// not meet.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleQuiet(true);
        dir_ = fs::temp_directory_path() /
               ("sirenrow-store-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that died before TearDown may have left a directory of
        // the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.sqlite";
    }
    void TearDown() override {
        fs::remove_all(dir_);
        Log::SetConsoleQuiet(false);
    }

    // Sorted because directory iteration has no fixed order. A name sorts before the same name
    // with a suffix, so the moved database comes ahead of its -shm companion.
    std::vector<fs::path> BrokenFiles(const fs::path& dir) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".broken-") != std::string::npos) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(StoreTest, EveryTypeSurvivesReopeningTheFile) {
    // Chosen at the edges: the limits of int, the smallest subnormal and the largest float, and
    // infinity. The embedded NUL needs its explicit length of 3, or the string would end after the
    // first letter. The key full of quotes and SQL must come back as plain data.
    const std::pair<std::string, Value> cases[] = {
        {"Zero", 0},
        {"Negative", -42},
        {"IntMin", INT_MIN},
        {"IntMax", INT_MAX},
        {"Volume", 0.75f},
        {"NegativeFloat", -1234.5f},
        {"Tiny", FLT_TRUE_MIN},
        {"Largest", FLT_MAX},
        {"Infinite", std::numeric_limits<float>::infinity()},
        {"Empty", std::string()},
        {"Name", std::string("Siren Row")},
        {"Unicode", std::string("Zoë · 夜 · ✓")},
        {"EmbeddedNul", std::string("a\0b", 3)},
        {"it's \"quoted\"); DROP TABLE prefs;--", std::string("still here")},
        {"", std::string("empty key")},
    };
    {
        // The inner scope closes this store before the second one opens, so the values below have
        // to come from the file.
        auto store = Store::Open(file_);
        ASSERT_FALSE(store->InMemory());
        for (const auto& [key, value] : cases) Set(*store, key, value);
    }
    // Starts after the writes, so it covers the reopening and the reads.
    LogCapture log;
    auto store = Store::Open(file_);
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(store->HasKey(key));
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The defaults 7, 7.0 and "default" match no stored value, so a read that falls
                // back cannot pass by luck. Floats are compared exactly because a float widened to
                // SQLite's double and narrowed again loses nothing.
                if constexpr (std::is_same_v<T, int>) EXPECT_EQ(store->GetInt(key, 7), v);
                else if constexpr (std::is_same_v<T, float>) EXPECT_EQ(store->GetFloat(key, 7.0f), v);
                else EXPECT_EQ(store->GetString(key, "default"), v);
            },
            value);
    }
    EXPECT_TRUE(log.Lines().empty()) << Said(log);
}

TEST_F(StoreTest, ReadingAnotherTypeOrAnAbsentKeyGivesTheDefault) {
    auto store = Store::OpenInMemory();
    LogCapture log;
    EXPECT_EQ(store->GetInt("Missing", -3), -3);
    EXPECT_EQ(store->GetFloat("Missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("Missing", "none"), "none");

    // Each write replaces the previous one under the same key, type and all.
    for (const Value& stored : {Value(5), Value(5.5f), Value(std::string("five"))}) {
        SCOPED_TRACE(stored.index());
        Set(*store, "Key", stored);
        // Just one of the three readers may answer with the stored value. With 5 stored as an int,
        // GetFloat gives its default 2.5 and not 5.0; with 5.5 stored, GetInt gives -3 instead of
        // a rounded 5.
        EXPECT_EQ(store->GetInt("Key", -3), std::holds_alternative<int>(stored) ? 5 : -3);
        EXPECT_EQ(store->GetFloat("Key", 2.5f), std::holds_alternative<float>(stored) ? 5.5f : 2.5f);
        EXPECT_EQ(store->GetString("Key", "none"), std::holds_alternative<std::string>(stored) ? "five" : "none");
    }
    // An ordinary mismatch is the caller's business, not something to warn about.
    EXPECT_TRUE(log.Lines().empty()) << Said(log);
}

TEST_F(StoreTest, KeysAreCaseSensitiveAndDeletionsLast) {
    {
        auto store = Store::Open(file_);
        store->SetInt("Cash", 1);
        store->SetString("cash", "lower");
        store->SetInt("Level", 3);
        // Neither "Cash" nor "cash" may answer for a third spelling.
        EXPECT_FALSE(store->HasKey("CASH"));

        store->DeleteKey("Cash");
        // Deleting a key that was never stored has to leave the others as they are.
        store->DeleteKey("NeverStored");
        EXPECT_FALSE(store->HasKey("Cash"));
        EXPECT_EQ(store->GetInt("Cash", -1), -1);
        EXPECT_EQ(store->GetString("cash"), "lower");
    }
    {
        auto store = Store::Open(file_);
        EXPECT_FALSE(store->HasKey("Cash"));
        EXPECT_TRUE(store->HasKey("cash"));
        EXPECT_EQ(store->GetInt("Level"), 3);
        // Empties the file through one store; the next one must find no old keys and still be able
        // to write.
        store->DeleteAll();
    }
    auto store = Store::Open(file_);
    EXPECT_FALSE(store->HasKey("cash"));
    EXPECT_FALSE(store->HasKey("Level"));
    store->SetInt("Level", 4);
    EXPECT_EQ(store->GetInt("Level"), 4);
}

TEST_F(StoreTest, OtherClientsSeeEachWriteAtOnceInTheExactLayout) {
    auto store = Store::Open(file_);
    store->SetInt("Cash", -5);
    store->SetFloat("Volume", 0.5f);
    store->SetString("Name", "Ada");

    // The store stays open: nothing is waiting in a transaction or a cache.
    RawDb raw(file_);
    // The columns are position, name, declared type, not-null flag, default and primary key flag.
    // The value column has no declared type, so SQLite applies no conversion and keeps each value
    // in the storage class it was written with.
    EXPECT_EQ(raw.Query("PRAGMA table_info(prefs)"),
              (Rows{{"0", "key", "TEXT", "0", "NULL", "1"},
                    {"1", "type", "TEXT", "1", "NULL", "0"},
                    {"2", "value", "", "0", "NULL", "0"}}));
    // The type column is the store's own label, while typeof() is how SQLite holds the value; the
    // two are checked side by side because readers depend on both.
    EXPECT_EQ(raw.Query("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              (Rows{{"Cash", "int", "integer", "-5"},
                    {"Name", "text", "text", "Ada"},
                    {"Volume", "float", "real", "0.5"}}));
    // WAL mode is recorded in the file itself, so a second connection reports it too.
    EXPECT_EQ(raw.Query("PRAGMA journal_mode"), (Rows{{"wal"}}));
}

TEST_F(StoreTest, ABrokenFileIsMovedAsideAndAFreshStoreStarted) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;  // part of the warning
        bool rowsReadable = false;  // Key1..Key300 can still be read, some of them
    };
    // The SQL is copied into the returned function, which runs long after this call has ended.
    auto withSchema = [](std::string sql) {
        return [sql](const fs::path& file) {
            RawDb raw(file);
            raw.Query(sql);
        };
    };
    // Builds a valid table of 300 rows and then overwrites one page. SQLite numbers pages from 1,
    // so with 1024-byte pages, page 2 is bytes 1024 to 2047.
    auto corruptPage = [](size_t page) {
        return [page](const fs::path& file) {
            {
                RawDb raw(file);
                // The page size has to be set before the first table is created, as it is fixed
                // from then on; the byte offsets below rely on it.
                raw.Query("PRAGMA page_size=1024; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                          "INSERT INTO prefs SELECT 'Key' || i, 'int', i FROM n;");
            }
            std::string bytes = ReadBytes(file);
            ASSERT_GE(bytes.size(), page * 1024);
            // The file keeps its length, and its header on page 1 stays intact, so it still passes
            // for a database when opened.
            std::fill(bytes.begin() + (page - 1) * 1024, bytes.begin() + page * 1024, '\xAB');
            WriteBytes(file, bytes);
        };
    };
    const Case cases[] = {
        {"garbage",
         [](const fs::path& file) {
             // Whole phrases of 26 bytes are added until 4096 is reached, giving 158 of them, or
             // 4108 bytes. That is well over the 100 bytes of an SQLite header, so the content is
             // judged and not a short file.
             std::string bytes;
             while (bytes.size() < 4096) bytes += "definitely not a database ";
             WriteBytes(file, bytes);
             // SQLite clears a stale -wal itself, but nothing else touches a -shm.
             WriteBytes(fs::path(file) += "-shm", "stale index bytes");
         },
         "not a database"},
        // The root page breaks the first read; a leaf page only shows in the check.
        {"corrupt root page", corruptPage(2), "malformed"},
        {"corrupt leaf page", corruptPage(6), "integrity check failed", true},
        {"extra column", withSchema("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value, note TEXT)"),
         "instead of"},
        {"typed value", withSchema("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value INTEGER)"),
         "instead of"},
        {"no primary key", withSchema("CREATE TABLE prefs(key TEXT, type TEXT NOT NULL, value)"), "instead of"},
        {"view", withSchema("CREATE TABLE t(key, type, value); CREATE VIEW prefs AS SELECT * FROM t"), "view"},
    };
    // Matches the whole name, eight digits and then six, so a companion file with a further suffix
    // does not pass for the database.
    const std::regex brokenName(R"(prefs\.sqlite\.broken-\d{8}-\d{6})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / c.name;
        fs::create_directories(dir);
        const fs::path file = dir / "prefs.sqlite";
        c.make(file);
        // Both files are read before the store opens, because opening moves them away. Companion
        // bytes are empty in the cases that leave no -shm behind.
        const std::string original = ReadBytes(file);
        const std::string originalShm = ReadBytes(fs::path(file) += "-shm");

        LogCapture log;
        {
            auto store = Store::Open(file);
            EXPECT_FALSE(store->InMemory());
            EXPECT_TRUE(log.Contains("warning: prefs: " + file.string())) << Said(log);
            EXPECT_TRUE(log.Contains(c.reason)) << Said(log);
            if (c.rowsReadable) {
                // Both ends of the table, on either side of the damaged page.
                EXPECT_EQ(store->GetInt("Key1"), 1);
                EXPECT_EQ(store->GetInt("Key300"), 300);
                EXPECT_FALSE(log.Contains("keeping the 0 values")) << Said(log);
            } else {
                // For the other cases nothing is carried over, so the new store starts without the
                // old keys.
                EXPECT_FALSE(store->HasKey("Key1"));
            }
            // Written to the replacement store and looked for after the reopening below, which
            // shows that the replacement is a real file and not a copy in memory.
            store->SetInt("Cash", 250);
        }
        const auto broken = BrokenFiles(dir);
        ASSERT_FALSE(broken.empty());
        EXPECT_TRUE(std::regex_match(broken[0].filename().string(), brokenName)) << broken[0];
        // The damaged file is kept byte for byte, so whatever it still holds can be recovered by
        // hand.
        EXPECT_EQ(ReadBytes(broken[0]), original);
        if (!originalShm.empty()) {
            ASSERT_EQ(broken.size(), 2u);
            // The companion carries the same stamp as its database, with the suffix at the very
            // end, so the pair still belongs together by name.
            EXPECT_EQ(broken[1], fs::path(broken[0]) += "-shm");
            EXPECT_EQ(ReadBytes(broken[1]), originalShm);
        }

        // Dropping the first opening's warnings shows that the second has nothing to report: the
        // replacement is sound and is not set aside again.
        log.Clear();
        auto reopened = Store::Open(file);
        EXPECT_EQ(reopened->GetInt("Cash"), 250);
        EXPECT_TRUE(log.Lines().empty());
    }
}

// Each row carries a type label its value does not fit, and is read with the reader named beside
// it. 5000000000 is above the int limit of 2147483647, -2147483649 is one below the lowest int,
// and 1e300 is far beyond the largest float, about 3.4e38. Unlike a plain type mismatch, each of
// these must warn.
TEST_F(StoreTest, AValueOfTheWrongFormReadsAsTheDefaultWithAWarning) {
    enum Reader { Int, Float, Text };
    const struct {
        const char* key;
        const char* type;
        const char* value;  // as SQL, the way another client would have written it
        Reader reader;
    } cases[] = {
        {"TextInInt", "int", "'abc'", Int},
        {"TooBigForInt", "int", "5000000000", Int},
        {"TooSmallForInt", "int", "-2147483649", Int},
        {"RealInInt", "int", "2.5", Int},
        {"NullInInt", "int", "NULL", Int},
        {"TextInFloat", "float", "'fast'", Float},
        {"TooBigForFloat", "float", "1e300", Float},
        {"BlobInText", "text", "x'00ff'", Text},
        {"IntInText", "text", "12", Text},
        {"UnknownType", "bool", "1", Int},
    };
    // Opened just to create the table; the result is dropped at once, which closes the store
    // before the raw client writes.
    Store::Open(file_);
    {
        RawDb raw(file_);
        for (const auto& c : cases)
            raw.Query(std::string("INSERT INTO prefs VALUES('") + c.key + "', '" + c.type + "', " + c.value + ")");
        // Stored as an integer under a float label, since the untyped column does not turn 2 into
        // 2.0.
        raw.Query("INSERT INTO prefs VALUES('WholeFloat', 'float', 2)");
    }
    auto store = Store::Open(file_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A new capture for each key, so the count of one below belongs to this read alone.
        LogCapture log;
        switch (c.reader) {
        case Int: EXPECT_EQ(store->GetInt(c.key, 77), 77); break;
        case Float: EXPECT_EQ(store->GetFloat(c.key, 7.5f), 7.5f); break;
        case Text: EXPECT_EQ(store->GetString(c.key, "dflt"), "dflt"); break;
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with the prefix.
        EXPECT_EQ(log.Lines()[0].rfind("warning: ", 0), 0u) << Said(log);
        EXPECT_TRUE(log.Contains(std::string("'") + c.key + "'")) << Said(log);
    }
    // A whole number is still a fine float.
    LogCapture log;
    EXPECT_EQ(store->GetFloat("WholeFloat", 7.5f), 2.0f);
    EXPECT_TRUE(log.Lines().empty());
}

// Another client may store a number in any of SQLite's storage classes.
TEST_F(StoreTest, NumbersAreReadByValueWhateverWayTheyWereStored) {
    // A double holds every int exactly, so one field serves both kinds. A float would not do:
    // 2147483647 would round up to 2147483648.
    const struct {
        const char* key;
        const char* type;
        const char* value;
        double expected;
    } cases[] = {
        {"RealInt", "int", "7000.0", 7000},     {"TextInt", "int", "'7000'", 7000},
        {"NegativeText", "int", "'-12'", -12},  {"TextFloat", "float", "'0.25'", 0.25},
        {"RealFloat", "float", "0.5", 0.5},     {"LargestRealInt", "int", "2147483647.0", 2147483647},
    };
    Store::Open(file_);
    {
        RawDb raw(file_);
        for (const auto& c : cases)
            raw.Query(std::string("INSERT INTO prefs VALUES('") + c.key + "', '" + c.type + "', " + c.value + ")");
    }
    auto store = Store::Open(file_);
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The defaults 500 and 9 are not among the expected values, so falling back to one is seen
        // as a failure.
        if (std::string(c.type) == "int") EXPECT_EQ(store->GetInt(c.key, 500), static_cast<int>(c.expected));
        else EXPECT_EQ(store->GetFloat(c.key, 9), static_cast<float>(c.expected));
    }
    EXPECT_TRUE(log.Lines().empty()) << Said(log);
}

// Readers poll some keys every frame: a minute of play must not become 3,600 lines.
TEST_F(StoreTest, ABadValueIsWarnedAboutOnceARunAndNoLongerThanALine) {
    Store::Open(file_);
    {
        RawDb raw(file_);
        raw.Query("INSERT INTO prefs VALUES('Cash', 'int', 'plenty'), ('Volume', 'float', x'00'), "
                  "('Huge', 'int', '" + std::string(100000, 'x') + "')");
    }
    auto store = Store::Open(file_);
    LogCapture log;
    // A hundred rounds of three bad reads make 300 chances to warn, and three lines are allowed,
    // one for each key. The default must still come back every time, not just on the read that
    // warns.
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(store->GetInt("Cash", 500), 500);
        EXPECT_EQ(store->GetFloat("Volume", 1), 1.0f);
        EXPECT_EQ(store->GetInt("Huge", 3), 3);
    }
    ASSERT_EQ(log.Lines().size(), 3u) << Said(log);
    for (const auto& line : log.Lines()) EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
    // The long text is described by its size in place of being copied into the log.
    EXPECT_TRUE(log.Contains("(100000 bytes)")) << Said(log);
}

// The path is occupied by something SQLite cannot open. This must not be taken for damage: the
// store falls back to memory, says why, and leaves what it found in place instead of renaming it.
TEST_F(StoreTest, AFileThatCannotBeOpenedIsPlayedOnACopyAndNeverTouched) {
    // A directory where the file should be stops root as well as anyone.
    fs::create_directories(file_);
    WriteBytes(file_ / "inside", "kept");
    LogCapture log;
    {
        auto store = Store::Open(file_);
        EXPECT_TRUE(store->InMemory());
        EXPECT_EQ(store->problem(), "cannot be opened");
        EXPECT_TRUE(log.Contains("error: prefs: " + file_.string() + " is unavailable")) << Said(log);
        EXPECT_TRUE(log.Contains("playing on a copy in memory")) << Said(log);
        store->SetInt("Cash", 900);
        EXPECT_EQ(store->GetInt("Cash"), 900);
    }
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_EQ(ReadBytes(file_ / "inside"), "kept");
    EXPECT_TRUE(BrokenFiles(dir_).empty());
}

// Here the parent path is a file, so neither the directory nor the database can be created. The
// caller still gets a working store, not a null one.
TEST_F(StoreTest, WithNowhereToWriteTheStoreLivesInMemory) {
    // A regular file where the directory should be defeats even root.
    const fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "in the way");
    const fs::path file = blocker / "prefs.sqlite";

    LogCapture log;
    auto store = Store::Open(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->InMemory());
    EXPECT_TRUE(log.Contains("error: prefs: cannot create " + file.string()));
    store->SetString("Name", "Ada");
    EXPECT_EQ(store->GetString("Name"), "Ada");
    EXPECT_EQ(ReadBytes(blocker), "in the way");
}

TEST_F(StoreTest, AFailedWriteIsLoggedAndKeepsTheOldValue) {
    auto store = Store::Open(file_);
    store->SetInt("Cash", 5);
    {
        RawDb other(file_);
        // An immediate transaction blocks other writers but not readers of a WAL file, so the
        // saving and the deleting below fail while GetInt still finds the 5.
        other.Query("BEGIN IMMEDIATE");  // holds the write lock, as a busy editor tool would
        LogCapture log;
        store->SetInt("Cash", 9);
        store->DeleteKey("Cash");
        EXPECT_TRUE(log.Contains("error: prefs: cannot save 'Cash'")) << Said(log);
        EXPECT_TRUE(log.Contains("error: prefs: cannot delete 'Cash'"));
        EXPECT_EQ(store->GetInt("Cash"), 5);
        other.Query("ROLLBACK");
    }
    // Once the lock is gone the same store writes again: a failed write must not leave it stuck.
    store->SetInt("Cash", 9);
    EXPECT_EQ(store->GetInt("Cash"), 9);

    // SQLite would keep NaN as NULL, a value that could never be read back.
    store->SetFloat("Volume", 0.5f);
    LogCapture log;
    // Refused before it replaces anything, so the 0.5 saved above is still there.
    store->SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.Contains("error: prefs: not saving 'Volume'")) << Said(log);
    EXPECT_EQ(store->GetFloat("Volume"), 0.5f);
}

// A lock is a passing state, not damage, so the file must not be moved aside. The store plays in
// memory for that session, and a later opening finds the 7 untouched.
TEST_F(StoreTest, AFileLockedByAnotherProgramIsLeftAlone) {
    RawDb other(file_);
    other.Query("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                "INSERT INTO prefs VALUES('Cash', 'int', 7)");
    // The raw client created this file, so it is not in WAL mode, and an exclusive transaction
    // keeps out readers as well as writers.
    other.Query("BEGIN EXCLUSIVE");
    {
        LogCapture log;
        auto store = Store::Open(file_);
        EXPECT_TRUE(store->InMemory());
        EXPECT_TRUE(log.Contains("error: prefs: " + file_.string() + " is unavailable"));
        EXPECT_TRUE(BrokenFiles(dir_).empty());
    }
    other.Query("ROLLBACK");
    auto store = Store::Open(file_);
    EXPECT_FALSE(store->InMemory());
    EXPECT_EQ(store->GetInt("Cash"), 7);
}

TEST_F(StoreTest, ValuesSavedTogetherAreAllKeptOrAllLeftAsTheyWere) {
    auto store = Store::Open(file_);
    store->SetInt("Cash", 900);
    store->SetInt("Owned", 0);
    ASSERT_TRUE(store->SetTogether({{"Owned", 1}, {"Cash", 600}}));
    EXPECT_EQ(store->GetInt("Owned"), 1);
    EXPECT_EQ(store->GetInt("Cash"), 600);
    // Texts go with numbers, each kept as its own type.
    ASSERT_TRUE(store->SetTogether({{"Cash", 650}, {"Until", std::string("-8584025572854775808")}}));
    EXPECT_EQ(store->GetInt("Cash"), 650);
    EXPECT_EQ(store->GetString("Until"), "-8584025572854775808");
    EXPECT_EQ(store->GetInt("Until", -1), -1) << "a text is not read as a number";
    // Puts Cash back to 600, the value the failed save further down must leave behind.
    ASSERT_TRUE(store->SetTogether({{"Cash", 600}}));

    // The second write refuses, the way a full disk would refuse it half way.
    {
        RawDb other(file_);
        // The trigger fires when the existing Cash row is updated, while Owned2 is a new key and
        // goes through first. ABORT undoes just the statement that failed and leaves the
        // transaction open, so Owned2 disappears only if the store rolls the whole group back.
        other.Query("CREATE TRIGGER refuse_cash BEFORE UPDATE ON prefs WHEN NEW.key = 'Cash' "
                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    LogCapture log;
    EXPECT_FALSE(store->SetTogether({{"Owned2", 1}, {"Cash", 100}}));
    EXPECT_TRUE(log.Contains("error: prefs: cannot save 'Cash' together with 'Owned2', 'Cash'")) << Said(log);
    EXPECT_FALSE(store->HasKey("Owned2")) << "the first write is undone with the second";
    EXPECT_EQ(store->GetInt("Cash"), 600);
    // A second connection sees committed data alone, so this checks the file and not merely the
    // first store's view of it.
    auto reopened = Store::Open(file_);
    EXPECT_FALSE(reopened->HasKey("Owned2"));

    // A busy file fails before anything is written.
    RawDb other(file_);
    other.Query("DROP TRIGGER refuse_cash");
    other.Query("BEGIN IMMEDIATE");
    EXPECT_FALSE(store->SetTogether({{"Owned3", 1}}));
    other.Query("ROLLBACK");
    EXPECT_FALSE(store->HasKey("Owned3"));
    // The same save works once the lock is released, which also shows that the failed attempt left
    // no transaction open.
    EXPECT_TRUE(store->SetTogether({{"Owned3", 1}}));
    EXPECT_EQ(store->GetInt("Owned3"), 1);
}

// An int reader accepts a real when it is whole and in range: 7000.0 reads as 7000 under either
// label. 7000.5 has a fraction and 1e12 exceeds the int limit, so both give the default 500. They
// are valid floats under their own label, so reading them as ints is a plain mismatch and stays
// silent.
TEST_F(StoreTest, AWholeNumberKeptAsARealReadsAsThatInteger) {
    Store::Open(file_);
    {
        RawDb raw(file_);
        raw.Query("INSERT INTO prefs VALUES('RealCash', 'float', 7000.0), ('IntMarkedReal', 'int', 7000.0), "
                  "('Fraction', 'float', 7000.5), ('Huge', 'float', 1e12)");
    }
    auto store = Store::Open(file_);
    LogCapture log;
    EXPECT_EQ(store->GetInt("RealCash", 500), 7000);
    EXPECT_EQ(store->GetInt("IntMarkedReal", 500), 7000);
    EXPECT_EQ(store->GetInt("Fraction", 500), 500);
    EXPECT_EQ(store->GetInt("Huge", 500), 500);
    EXPECT_TRUE(log.Lines().empty()) << Said(log);
}

}  // namespace
}  // namespace sr
