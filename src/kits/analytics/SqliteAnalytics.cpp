/*
 * Stores analytics events as rows of a SQLite table, one insert per event. Initialize must run
 * first: it opens the file, checks that the table has the expected shape and, if that fails, moves
 * the file aside and tries once more with a new one. After that a null `db_` is the one sign that
 * nothing can be stored, and `count_` follows the number of rows so that the limit needs no query
 * per event. Failures end in a log warning and never reach the caller.
 */
#include "kits/analytics/SqliteAnalytics.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace sr {

namespace {

// The result has to fit 32 bytes with its terminator, or strftime leaves the buffer undefined. The
// longest format used here gives 20 characters.
std::string UtcStamp(const char* format) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, format, &parts);
    return text;
}

// IF NOT EXISTS also succeeds when something else already bears the name, which is why SchemaFault
// looks afterwards. As an INTEGER PRIMARY KEY, `seq` gets its number from SQLite when an insert
// leaves it out.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY, time TEXT, kind TEXT, status INTEGER, "
    "event_id TEXT)";

// The columns kSchema makes, as PRAGMA table_info names them.
constexpr std::pair<const char*, const char*> kColumns[] = {
    {"seq", "INTEGER"}, {"time", "TEXT"}, {"kind", "TEXT"}, {"status", "INTEGER"}, {"event_id", "TEXT"}};

// Why `db`'s events are not the queue's table, or empty when they are. A
// view, or a table of other columns, would take no insert: every event of
// every later run would be lost while the file looked fine.
std::string SchemaFault(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    std::string fault;
    // sqlite_master lists views and indexes as well as tables, and SQLite ignores case in their
    // names, so the lookup does too.
    if (sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = 'events' COLLATE NOCASE", -1, &statement,
                           nullptr) != SQLITE_OK)
        fault = sqlite3_errmsg(db);
    else if (sqlite3_step(statement) != SQLITE_ROW)
        fault = "it has no events table";
    else if (std::string type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)); type != "table")
        fault = "its events is a " + type + ", not a table";
    // Covers all three outcomes above, as finalizing a null statement does nothing. `fault` holds
    // its own copy of the text by then.
    sqlite3_finalize(statement);
    if (!fault.empty()) return fault;

    std::string found;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(events)", -1, &statement, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    std::size_t column = 0;
    bool same = true;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Columns 1 and 2 of a table_info row are the name and the declared type.
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        std::string n = name ? name : "", t = type ? type : "";
        if (!found.empty()) found += ", ";
        found.append(n).append(" ").append(t);
        // The bound is tested before kColumns is indexed, so a sixth column makes `same` false
        // instead of reading past the array.
        same = same && column < std::size(kColumns) && n == kColumns[column].first && t == kColumns[column].second;
        ++column;
    }
    sqlite3_finalize(statement);
    // The count catches a table that stops early: with only the first four columns `same` is still
    // true, but `column` is 4, not 5.
    if (same && column == std::size(kColumns)) return "";
    return "its events table has the columns (" + found + ")";
}

}  // namespace

SqliteAnalytics::SqliteAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

SqliteAnalytics::~SqliteAnalytics() { Close(); }

// Statements must be finalized before this, since sqlite3_close refuses a connection that still
// has some. Clearing the pointer makes a second call harmless.
void SqliteAnalytics::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteAnalytics::OpenFile() {
    // SQLite usually hands back a connection even when opening fails, so it supplies the message
    // and still has to be closed.
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Warn("analytics: cannot open the queue {}: {}", file_.string(), db_ ? sqlite3_errmsg(db_) : "no memory");
        Close();
        return false;
    }
    // Waits up to 200 milliseconds for another connection's lock before a statement fails.
    sqlite3_busy_timeout(db_, 200);
    sqlite3_stmt* count = nullptr;
    // Opening can succeed on a file that is no database; the first statements to read it find out.
    // The chain stops at the first failure.
    bool ok = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "SELECT count(*) FROM events", -1, &count, nullptr) == SQLITE_OK &&
              sqlite3_step(count) == SQLITE_ROW;
    // Rows left by earlier runs count towards kMaxEvents too.
    if (ok) count_ = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    std::string fault = ok ? SchemaFault(db_) : std::string(sqlite3_errmsg(db_));
    if (!fault.empty()) {
        Log::Warn("analytics: the queue {} is not usable: {}", file_.string(), fault);
        Close();
        return false;
    }
    return true;
}

void SqliteAnalytics::Initialize() {
    if (initialised_) return;
    // Set before the attempt, so a failed start is not repeated by a later call.
    initialised_ = true;
    if (OpenFile()) return;
    std::error_code ec;
    // With no file there, as when its directory is missing, there is nothing to move aside and a
    // second attempt would fail alike.
    if (!std::filesystem::exists(file_, ec)) {
        Log::Warn("analytics: events of this run are not kept");
        return;
    }
    std::filesystem::path aside = file_;
    aside += ".broken-" + UtcStamp("%Y%m%d-%H%M%S");
    std::filesystem::rename(file_, aside, ec);
    // SQLite finds these companions by the database's name, and the -wal file can hold committed
    // rows not yet in the main file. They therefore take the same new name, with their suffix
    // last. Their errors go to `ignored`, so that `ec` still tells how the main rename went.
    for (const char* sibling : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = file_;
        from += sibling;
        std::filesystem::path to = aside;
        to += sibling;
        std::error_code ignored;
        if (std::filesystem::exists(from, ignored)) std::filesystem::rename(from, to, ignored);
    }
    if (ec) {
        Log::Warn("analytics: cannot move the broken queue aside ({}); events of this run are not kept", ec.message());
        return;
    }
    Log::Warn("analytics: moved the broken queue aside to {}", aside.string());
    if (!OpenFile()) Log::Warn("analytics: events of this run are not kept");
}

void SqliteAnalytics::NewDesignEvent(const std::string& eventId) { Queue("design", std::nullopt, eventId); }

void SqliteAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& eventId) {
    // Stores the enumerator's number, so renumbering ProgressionStatus would change the meaning of
    // rows already queued.
    Queue("progression", static_cast<int>(status), eventId);
}

// Only the first reason is logged; later drops are silent, even for another cause.
void SqliteAnalytics::Drop(const std::string& why) {
    if (dropWarned_) return;
    dropWarned_ = true;
    Log::Warn("analytics: dropping events: {}", why);
}

void SqliteAnalytics::Queue(const char* kind, std::optional<int> status, const std::string& eventId) {
    if (!db_) return Drop("the queue is not open");
    if (count_ >= kMaxEvents) return Drop("the queue is full");
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT INTO events(time, kind, status, event_id) VALUES(?, ?, ?, ?)", -1, &insert,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(insert);
        return Drop(sqlite3_errmsg(db_));
    }
    std::string time = UtcStamp("%Y-%m-%dT%H:%M:%SZ");
    // The flag makes SQLite copy the text. `kind` goes without a copy because both callers pass
    // string literals, which outlive the statement.
    sqlite3_bind_text(insert, 1, time.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, kind, -1, SQLITE_STATIC);
    if (status)
        sqlite3_bind_int(insert, 3, *status);
    else
        sqlite3_bind_null(insert, 3);
    sqlite3_bind_text(insert, 4, eventId.c_str(), static_cast<int>(eventId.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(insert);
    sqlite3_finalize(insert);
    if (rc != SQLITE_DONE) return Drop(sqlite3_errmsg(db_));
    // Counted only after a successful insert, so a failed one uses up no room. At 99999 one more
    // event is taken, and the next is dropped.
    ++count_;
}

}  // namespace sr
