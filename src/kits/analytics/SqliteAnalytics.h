#pragma once

#include "kits/analytics/AnalyticsSdk.h"

#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace sr {

// Queues every event in one SQLite file for a later upload:
//   events(seq INTEGER PRIMARY KEY, time TEXT, kind TEXT, status INTEGER, event_id TEXT)
// kind is "design" or "progression"; status is 1 start, 2 complete, 3 fail
// for progression events and NULL for design events; time is UTC in
// ISO 8601. A file that is not a usable queue is moved aside
// (<file>.broken-<YYYYMMDD-HHMMSS>) and a fresh one started; a queue that
// holds kMaxEvents rows, or a disk that is full, drops new events with one
// warning. Nothing here ever stops the game.
class SqliteAnalytics : public AnalyticsSdk {
public:
    static constexpr int kMaxEvents = 100000;

    explicit SqliteAnalytics(std::filesystem::path file);
    ~SqliteAnalytics() override;
    SqliteAnalytics(const SqliteAnalytics&) = delete;
    SqliteAnalytics& operator=(const SqliteAnalytics&) = delete;

    // Opens the queue; events sent before this are dropped.
    void Initialize() override;
    void NewDesignEvent(const std::string& eventId) override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& eventId) override;

    // Whether events are being kept.
    bool IsOpen() const { return db_ != nullptr; }

private:
    bool OpenFile();
    void Close();
    void Queue(const char* kind, std::optional<int> status, const std::string& eventId);
    void Drop(const std::string& why);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    long long count_ = 0;
    bool dropWarned_ = false;
    bool initialised_ = false;
};

}  // namespace sr
