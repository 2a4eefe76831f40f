#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sr {

// The game's persistent key-value store: one SQLite file, one table
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
// where type is "int", "float" or "text". Saved data is the one thing a
// player cannot get back, so nothing here crashes or throws: a broken file is
// moved aside and replaced, a bad value reads as the caller's default, and a
// failed write is logged while the game carries on.
class Store {
public:
    // Opens or creates `file` (in the game, <data-dir>/prefs.sqlite). A file
    // that cannot be opened (permissions, locked, a directory in its way)
    // is read into a store in memory for this session and left untouched. A
    // damaged one has its readable rows copied into a fresh file, and is
    // renamed to <file>.broken-<YYYYMMDD-HHMMSS> with its -wal/-shm/-journal
    // siblings; when even that fails the store lives in memory. Never null.
    static std::unique_ptr<Store> Open(const std::filesystem::path& file);
    // Nothing reaches disk. Never null.
    static std::unique_ptr<Store> OpenInMemory();

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // A key that is absent, stored with another type, or holding a value that
    // does not fit the type reads as `defaultValue`, with a warning once a
    // run per key. Numbers are read by value whichever way SQLite stored
    // them: an int key holding the real 7000.0 or the text '7000' reads 7000,
    // and so does a whole real marked a float.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // Each write is committed before it returns. Writing a key of another type
    // replaces it, type and all.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // An int or a text, for writes that mix them.
    using Value = std::variant<int, std::string>;
    // Writes every pair or none: either all reach the file in one commit, or
    // the store is left as it was and the failure is logged. For values that
    // only make sense together, such as a price paid and the thing bought.
    bool SetTogether(const std::vector<std::pair<std::string, Value>>& values);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // True when nothing will survive the session (OpenInMemory, or Open had
    // to give up on the disk). The app can tell the player their settings
    // will not be kept.
    bool InMemory() const { return inMemory_; }
    // Why the file named to Open is not being written ("cannot be opened",
    // "is in use by another program", ...), or empty when it is, so the
    // game can tell the player that progress will not be kept.
    const std::string& problem() const { return problem_; }

private:
    struct Row;

    Store(sqlite3* db, std::string location, bool inMemory);
    static std::unique_ptr<Store> InMemoryFor(const std::string& problem);
    bool Prepare();
    std::optional<Row> Find(const std::string& key) const;
    bool IsType(const Row& row, const char* type, const std::string& key) const;
    static std::optional<double> NumberOf(const Row& row);
    // True the first time a key is warned about in this run.
    bool FirstWarning(const std::string& key) const;
    void WarnBadValue(const Row& row, const std::string& key) const;
    void Save(const std::string& key, const char* type);
    bool Run(sqlite3_stmt* statement, const std::string& what);
    bool Exec(const char* sql, const std::string& what);

    sqlite3* db_ = nullptr;
    std::string location_;
    bool inMemory_ = false;
    std::string problem_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    // Keys already warned about; bounded, as a store could hold any number of bad rows.
    static constexpr std::size_t kMaxWarnedKeys = 1000;
    mutable std::set<std::string> warned_;
    // Prepared statements carry state between bind and reset, so one caller at a time.
    mutable std::mutex mutex_;
};

}  // namespace sr
