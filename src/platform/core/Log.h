#pragma once

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

// The game's log: plain lines to stderr and, once a data directory is known,
// to <data-dir>/log.txt. Every module logs through here so tests can capture
// what was said with a LogCapture.
class Log {
public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Logger().info(format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Warn(fmt::format_string<Args...> format, Args&&... args) {
        Logger().warn(format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Logger().error(format, std::forward<Args>(args)...);
    }

    // How many earlier runs' logs are kept beside this run's.
    static constexpr int kKeptRuns = 3;

    // Adds <dir>/log.txt as a second destination, this run's alone: the
    // earlier runs' logs move to log.1.txt (the last run) .. log.3.txt and
    // older ones are deleted. Failing to open it is logged and otherwise
    // ignored: a read-only disk must not stop play.
    static void OpenFile(const std::filesystem::path& dir);
    // <dir>/log.<runsAgo>.txt.
    static std::filesystem::path EarlierRun(const std::filesystem::path& dir, int runsAgo);
    // Silences stderr (tests keep their output readable); captures still see everything.
    static void SetConsoleQuiet(bool quiet);

    static spdlog::logger& Logger();

private:
    static void Rotate(const std::filesystem::path& dir);
};

// Collects every line logged while it is alive, as "<level>: <text>".
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    // True when some line contains `text`.
    bool Contains(std::string_view text) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace sr
