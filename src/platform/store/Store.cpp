#include "platform/store/Store.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <system_error>
#include <vector>

namespace sr {

namespace fs = std::filesystem;

namespace {

// Written once here so the check of an existing file and the creation of a
// fresh one cannot drift apart. The form is what PRAGMA table_info reads back.
constexpr const char* kLayout = "key TEXT PRIMARY KEY, type TEXT NOT NULL, value";

// Long enough to ride out another tool briefly reading the file, short enough
// that a stuck lock does not freeze the game for long on a save.
constexpr int kBusyTimeoutMs = 500;

constexpr const char* kSiblings[] = {"-wal", "-shm", "-journal"};

struct Failure {
    enum Kind {
        // Busy or out of memory: the file itself may be fine.
        InUse,
        // Permissions, a read-only file, a directory in its place, a failing
        // disk: the player's progress may all be there, so it is never
        // moved aside or written over.
        CannotOpen,
        // Not a database, damaged pages, a prefs table of another shape.
        Broken,
    };
    Kind kind = Broken;
    std::string reason;
};

Failure Fail(sqlite3* db) {
    if (!db) return {Failure::InUse, "out of memory"};
    switch (sqlite3_errcode(db) & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM: return {Failure::InUse, sqlite3_errmsg(db)};
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
    case SQLITE_IOERR: return {Failure::CannotOpen, sqlite3_errmsg(db)};
    default: return {Failure::Broken, sqlite3_errmsg(db)};
    }
}

using Rows = std::vector<std::vector<std::string>>;

// Stored texts and keys may be any size; a log line quotes the start.
std::string Excerpt(const std::string& text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return text;
    std::string shown = text.substr(0, kShown);
    shown.append("... (").append(std::to_string(text.size())).append(" bytes)");
    return shown;
}

bool Query(sqlite3* db, const std::string& sql, Rows& rows, Failure& why) {
    rows.clear();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const auto* text = sqlite3_column_text(statement, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok) why = Fail(db);
    sqlite3_finalize(statement);
    return ok;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Rebuilds the column list of the prefs table in the same form as kLayout.
std::string DescribeLayout(const Rows& tableInfo) {
    // table_info columns: cid, name, type, notnull, dflt_value, pk
    std::string layout;
    for (const auto& column : tableInfo) {
        if (!layout.empty()) layout += ", ";
        layout += Lower(column[1]);
        if (!column[2].empty()) layout += " " + Upper(column[2]);
        if (column[5] != "0") layout += " PRIMARY KEY";
        if (column[3] != "0") layout += " NOT NULL";
    }
    return layout;
}

// Makes sure `db` holds a sound prefs table, creating it in an empty file.
bool Setup(sqlite3* db, bool onDisk, Failure& why) {
    Rows rows;
    if (onDisk) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // A garbage file only shows itself on the first read, so this is also
        // where "not a database" surfaces.
        if (!Query(db, "PRAGMA quick_check", rows, why)) return false;
        if (rows.size() != 1 || rows[0][0] != "ok") {
            std::string found = rows.empty() ? std::string("no result") : rows[0][0];
            std::replace(found.begin(), found.end(), '\n', ' ');
            why = {Failure::Broken, "integrity check failed: " + found};
            return false;
        }
    }
    if (!Query(db, "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE", rows, why)) return false;
    if (rows.empty()) {
        if (!Query(db, std::string("CREATE TABLE prefs(") + kLayout + ")", rows, why)) return false;
    } else if (rows[0][0] != "table") {
        why = {Failure::Broken, "its prefs is a " + rows[0][0] + ", not a table"};
        return false;
    } else {
        if (!Query(db, "PRAGMA table_info(prefs)", rows, why)) return false;
        const std::string layout = DescribeLayout(rows);
        if (layout != kLayout) {
            why = {Failure::Broken, "its prefs table is (" + layout + ") instead of (" + kLayout + ")"};
            return false;
        }
    }
    if (onDisk) {
        // Left to last: switching to WAL rewrites the header, and a file
        // refused above should be moved aside exactly as it was found.
        Failure walFailure;
        if (!Query(db, "PRAGMA journal_mode=WAL", rows, walFailure))
            Log::Warn("prefs: cannot switch {} to WAL ({}); carrying on without it",
                      sqlite3_db_filename(db, "main"), walFailure.reason);
        else if (rows.empty() || Lower(rows[0][0]) != "wal")
            Log::Warn("prefs: {} stays in {} journal mode", sqlite3_db_filename(db, "main"),
                      rows.empty() ? std::string("its old") : rows[0][0]);
    }
    return true;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Renames `file` and the journal files SQLite keeps beside it. The journals
// must go too: left behind, a stale WAL could be replayed into the fresh store.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const std::string stem = ".broken-" + Timestamp();
    fs::path target;
    for (int n = 1;; ++n) {
        if (n > 100) {
            error = "no free .broken- name";
            return std::nullopt;
        }
        target = WithSuffix(file, n == 1 ? stem : stem + "-" + std::to_string(n));
        bool taken = Exists(target);
        for (const char* sibling : kSiblings) taken = taken || Exists(WithSuffix(target, sibling));
        if (!taken) break;
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* sibling : kSiblings) {
        const fs::path from = WithSuffix(file, sibling);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(target, sibling), ec);
        if (ec) {
            std::error_code removeError;
            fs::remove(from, removeError);
            if (removeError) {
                error = "cannot move " + from.string() + " aside: " + ec.message();
                return std::nullopt;
            }
        }
    }
    return target;
}

// Resets a reused statement on scope exit. Clearing the bindings too matters:
// keys are bound without copying, so no pointer may outlive the call.
struct Finish {
    sqlite3_stmt* statement;
    ~Finish() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// The rows of a store file that can still be read, each value as it was
// stored. A damaged page ends a scan, so the table is read from both ends:
// what lies beyond the damage is found from the other side.
class Salvage {
public:
    explicit Salvage(const fs::path& file) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
            Scan(db, "SELECT key, type, value FROM prefs ORDER BY rowid");
            Scan(db, "SELECT key, type, value FROM prefs ORDER BY rowid DESC");
        }
        sqlite3_close(db);
    }
    ~Salvage() {
        for (auto& row : rows_) sqlite3_value_free(row.value);
    }
    Salvage(const Salvage&) = delete;
    Salvage& operator=(const Salvage&) = delete;

    std::size_t size() const { return rows_.size(); }

    // Writes every row into `db`'s prefs table in one transaction; the count written.
    std::size_t Restore(sqlite3* db) const {
        if (rows_.empty()) return 0;
        sqlite3_stmt* insert = nullptr;
        if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &insert,
                               nullptr) != SQLITE_OK)
            return 0;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        std::size_t written = 0;
        for (const auto& row : rows_) {
            sqlite3_bind_text64(insert, 1, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_text64(insert, 2, row.type.data(), row.type.size(), SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_value(insert, 3, row.value);
            if (sqlite3_step(insert) == SQLITE_DONE) ++written;
            sqlite3_reset(insert);
            sqlite3_clear_bindings(insert);
        }
        sqlite3_finalize(insert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return 0;
        }
        return written;
    }

private:
    struct Kept {
        std::string key;
        std::string type;
        sqlite3_value* value;
    };

    void Scan(sqlite3* db, const char* sql) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &select, nullptr) == SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
                const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                if (!key || !type) continue;
                if (std::any_of(rows_.begin(), rows_.end(), [&](const Kept& k) { return k.key == key; })) continue;
                sqlite3_value* value = sqlite3_value_dup(sqlite3_column_value(select, 2));
                if (value) rows_.push_back({key, type, value});
            }
        }
        sqlite3_finalize(select);
    }

    std::vector<Kept> rows_;
};

}  // namespace

struct Store::Row {
    std::string type;
    int storage = SQLITE_NULL;
    sqlite3_int64 integer = 0;  // also the size of a blob
    double real = 0.0;
    std::string text;
};

std::unique_ptr<Store> Store::Open(const fs::path& file) {
    const std::string name = file.string();
    Failure why;
    auto attempt = [&]() -> std::unique_ptr<Store> {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            why = Fail(db);
            sqlite3_close(db);
            return nullptr;
        }
        std::unique_ptr<Store> store(new Store(db, name, false));
        // SQLite opens a file it may not write read-only without a word;
        // every save would then fail.
        if (sqlite3_db_readonly(db, "main") == 1) {
            why = {Failure::CannotOpen, "the file may not be written"};
            return nullptr;
        }
        if (!Setup(db, true, why)) return nullptr;
        if (!store->Prepare()) {
            why = Fail(db);
            return nullptr;
        }
        return store;
    };

    if (file.has_parent_path()) {
        // A missing data directory is made here; failing that shows up as the open failing.
        std::error_code ignored;
        fs::create_directories(file.parent_path(), ignored);
    }
    if (auto store = attempt()) return store;

    if (!Exists(file)) {
        Log::Error("prefs: cannot create {} ({}); settings will not be saved this session", name, why.reason);
        return InMemoryFor("cannot be created");
    }
    if (why.kind != Failure::Broken) {
        // Play on what can be read, and leave the file exactly as it is for
        // the next run, when whatever stood in the way may have gone.
        const Salvage rows(file);
        auto copy = InMemoryFor(why.kind == Failure::InUse ? "is in use by another program" : "cannot be opened");
        const std::size_t copied = rows.Restore(copy->db_);
        Log::Error("prefs: {} is unavailable ({}); playing on a copy in memory ({} values read), so nothing will be "
                   "saved this session and the file is left untouched",
                   name, why.reason, copied);
        return copy;
    }
    const Salvage rows(file);
    std::string moveError;
    const auto aside = MoveAside(file, moveError);
    if (!aside) {
        Log::Error("prefs: {} is unusable ({}) and cannot be moved aside ({}); settings will not be saved this session",
                   name, why.reason, moveError);
        auto copy = InMemoryFor("is damaged");
        rows.Restore(copy->db_);
        return copy;
    }
    auto store = attempt();
    const std::size_t kept = store ? rows.Restore(store->db_) : 0;
    Log::Warn("prefs: {} is unusable ({}); moved it to {} and started afresh, keeping the {} values still readable",
              name, why.reason, aside->string(), kept);
    if (store) return store;
    Log::Error("prefs: cannot create a fresh {} ({}); settings will not be saved this session", name, why.reason);
    auto copy = InMemoryFor("cannot be created");
    rows.Restore(copy->db_);
    return copy;
}

std::unique_ptr<Store> Store::InMemoryFor(const std::string& problem) {
    auto store = OpenInMemory();
    store->problem_ = problem;
    return store;
}

std::unique_ptr<Store> Store::OpenInMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        std::unique_ptr<Store> store(new Store(db, ":memory:", true));
        Failure why;
        if (Setup(db, false, why) && store->Prepare()) return store;
    } else {
        sqlite3_close(db);
    }
    // Only possible when memory has run out; a store that remembers nothing
    // still lets the game run.
    Log::Error("prefs: cannot create even an in-memory store; nothing will be remembered");
    return std::unique_ptr<Store>(new Store(nullptr, ":memory:", true));
}

Store::Store(sqlite3* db, std::string location, bool inMemory)
    : db_(db), location_(std::move(location)), inMemory_(inMemory) {}

Store::~Store() {
    for (sqlite3_stmt* statement : {get_, set_, has_, delete_, deleteAll_}) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

bool Store::Prepare() {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&get_, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&set_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (const auto& s : statements)
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) != SQLITE_OK)
            return false;
    return true;
}

std::optional<Store::Row> Store::Find(const std::string& key) const {
    Finish finish{get_};
    sqlite3_bind_text64(get_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::Error("prefs: cannot read '{}' from {}: {}", key, location_, sqlite3_errmsg(db_));
        return std::nullopt;
    }
    Row row;
    if (const auto* type = sqlite3_column_text(get_, 0)) row.type = reinterpret_cast<const char*>(type);
    row.storage = sqlite3_column_type(get_, 1);
    switch (row.storage) {
    case SQLITE_INTEGER: row.integer = sqlite3_column_int64(get_, 1); break;
    case SQLITE_FLOAT: row.real = sqlite3_column_double(get_, 1); break;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1));
        row.text.assign(text, static_cast<size_t>(sqlite3_column_bytes(get_, 1)));
        break;
    }
    case SQLITE_BLOB: row.integer = sqlite3_column_bytes(get_, 1); break;
    default: break;
    }
    return row;
}

bool Store::IsType(const Row& row, const char* type, const std::string& key) const {
    if (row.type == type) return true;
    // Another of the game's types is an ordinary miss; anything else was
    // written by something other than the game and deserves a mention.
    if (row.type != "int" && row.type != "float" && row.type != "text" && FirstWarning(key))
        Log::Warn("prefs: '{}' in {} has unknown type '{}'; using the default (said once a run)", Excerpt(key), location_, Excerpt(row.type));
    return false;
}

bool Store::FirstWarning(const std::string& key) const {
    // Readers poll some keys every frame; once a run is enough to say it.
    if (warned_.size() >= kMaxWarnedKeys) return false;
    return warned_.insert(key).second;
}

void Store::WarnBadValue(const Row& row, const std::string& key) const {
    if (!FirstWarning(key)) return;
    std::string held;
    switch (row.storage) {
    case SQLITE_INTEGER: held = fmt::format("integer {}", row.integer); break;
    case SQLITE_FLOAT: held = fmt::format("real {}", row.real); break;
    case SQLITE_TEXT: held.append("text '").append(Excerpt(row.text)).append("'"); break;
    case SQLITE_BLOB: held = fmt::format("a {}-byte blob", row.integer); break;
    default: held = "null"; break;
    }
    Log::Warn("prefs: '{}' in {} is marked {} but holds {}; using the default (said once a run)", Excerpt(key),
              location_, Excerpt(row.type), held);
}

// The number a row holds, whichever way SQLite stored it: another client
// may have written 7000 as the real 7000.0 or as the text '7000'.
std::optional<double> Store::NumberOf(const Row& row) {
    switch (row.storage) {
    case SQLITE_INTEGER: return static_cast<double>(row.integer);
    case SQLITE_FLOAT: return row.real;
    case SQLITE_TEXT: {
        double value = 0;
        const char* begin = row.text.data();
        const char* end = begin + row.text.size();
        auto [stop, error] = std::from_chars(begin, end, value);
        if (error != std::errc() || stop != end || row.text.empty()) return std::nullopt;
        return value;
    }
    default: return std::nullopt;
    }
}

int Store::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    if (!db_) return defaultValue;
    const auto row = Find(key);
    if (!row) return defaultValue;
    // A whole number kept as a real and marked a float (7000.0, as other
    // tools write it) is that integer too.
    if (row->type == "float" && row->storage == SQLITE_FLOAT && std::trunc(row->real) == row->real &&
        row->real >= INT_MIN && row->real <= INT_MAX)
        return static_cast<int>(row->real);
    if (!IsType(*row, "int", key)) return defaultValue;
    if (row->storage == SQLITE_INTEGER) {
        if (row->integer >= INT_MIN && row->integer <= INT_MAX) return static_cast<int>(row->integer);
    } else if (const auto number = NumberOf(*row);
               number && std::trunc(*number) == *number && *number >= INT_MIN && *number <= INT_MAX) {
        return static_cast<int>(*number);
    }
    WarnBadValue(*row, key);
    return defaultValue;
}

float Store::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    if (!db_) return defaultValue;
    const auto row = Find(key);
    if (!row || !IsType(*row, "float", key)) return defaultValue;
    // A whole number is a fair float: hand-edited files write 2 rather than 2.0.
    if (const auto number = NumberOf(*row); number && (std::isinf(*number) || std::fabs(*number) <= FLT_MAX))
        return static_cast<float>(*number);
    WarnBadValue(*row, key);
    return defaultValue;
}

std::string Store::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    if (!db_) return defaultValue;
    const auto row = Find(key);
    if (!row || !IsType(*row, "text", key)) return defaultValue;
    if (row->storage == SQLITE_TEXT) return row->text;
    WarnBadValue(*row, key);
    return defaultValue;
}

void Store::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    sqlite3_bind_int(set_, 3, value);
    Save(key, "int");
}

void Store::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    // SQLite turns NaN into NULL, which would read back as a broken value.
    if (std::isnan(value)) {
        Log::Error("prefs: not saving '{}' in {}: the value is NaN", key, location_);
        return;
    }
    sqlite3_bind_double(set_, 3, value);
    Save(key, "float");
}

void Store::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    sqlite3_bind_text64(set_, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    Save(key, "text");
}

void Store::Save(const std::string& key, const char* type) {
    sqlite3_bind_text64(set_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text(set_, 2, type, -1, SQLITE_STATIC);
    Run(set_, "save '" + key + "'");
}

bool Store::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    Finish finish{has_};
    sqlite3_bind_text64(has_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    const int rc = sqlite3_step(has_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("prefs: cannot read '{}' from {}: {}", key, location_, sqlite3_errmsg(db_));
    return rc == SQLITE_ROW;
}

void Store::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    sqlite3_bind_text64(delete_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    Run(delete_, "delete '" + key + "'");
}

void Store::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    Run(deleteAll_, "delete all keys");
}

bool Store::SetTogether(const std::vector<std::pair<std::string, Value>>& values) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    std::string keys;
    for (const auto& [key, value] : values) {
        if (!keys.empty()) keys += ", ";
        keys += "'" + key + "'";
    }
    // IMMEDIATE takes the write lock up front, so a busy file fails here
    // before anything is half written.
    if (!Exec("BEGIN IMMEDIATE", "start saving " + keys)) return false;
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(set_, 3, *number);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text64(set_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        sqlite3_bind_text64(set_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text(set_, 2, std::holds_alternative<int>(value) ? "int" : "text", -1, SQLITE_STATIC);
        if (!Run(set_, "save '" + key + "' together with " + keys)) {
            Exec("ROLLBACK", "undo the saving of " + keys);
            return false;
        }
    }
    if (Exec("COMMIT", "save " + keys)) return true;
    Exec("ROLLBACK", "undo the saving of " + keys);
    return false;
}

bool Store::Exec(const char* sql, const std::string& what) {
    char* error = nullptr;
    const bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) Log::Error("prefs: cannot {} in {}: {}", what, location_, error ? error : sqlite3_errmsg(db_));
    sqlite3_free(error);
    return ok;
}

bool Store::Run(sqlite3_stmt* statement, const std::string& what) {
    Finish finish{statement};
    // Outside SetTogether each statement is its own transaction, so once
    // this returns DONE the value is in the file; on failure SQLite has rolled
    // back and the old value is still there.
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    Log::Error("prefs: cannot {} in {}: {}", what, location_, sqlite3_errmsg(db_));
    return false;
}

}  // namespace sr
