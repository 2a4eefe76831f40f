/*
 * Sets up one shared logger that writes to stderr, to a per-run file once OpenFile is called, and
 * to each live LogCapture. These outputs are sinks in the logger's list, so adding or removing one
 * leaves the others as they are. A capture registers its sink on construction, takes it out on
 * destruction, and answers queries from a copy of the lines.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace sr {

namespace {

// Shared by the logger and SetConsoleQuiet, so a level set here acts on the very sink the logger
// writes to.
std::shared_ptr<spdlog::sinks::stderr_sink_mt>& ConsoleSink() {
    static auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    return sink;
}

}  // namespace

spdlog::logger& Log::Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("sirenrow", ConsoleSink());
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::info);
        l->flush_on(spdlog::level::warn);
        return l;
    }();
    return *logger;
}

std::filesystem::path Log::EarlierRun(const std::filesystem::path& dir, int runsAgo) {
    std::string name = "log.";
    name.append(std::to_string(runsAgo)).append(".txt");
    return dir / name;
}

void Log::Rotate(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // Errors land here and are ignored, so a rename that fails does not throw.
    std::error_code ec;
    fs::remove(EarlierRun(dir, kKeptRuns), ec);
    // Runs from the oldest down, so each target name is already free. Were kKeptRuns 3, log.3.txt
    // is removed, 2 becomes 3, 1 becomes 2, then log.txt becomes 1.
    for (int n = kKeptRuns - 1; n >= 1; --n)
        if (fs::exists(EarlierRun(dir, n), ec)) fs::rename(EarlierRun(dir, n), EarlierRun(dir, n + 1), ec);
    if (fs::exists(dir / "log.txt", ec)) fs::rename(dir / "log.txt", EarlierRun(dir, 1), ec);
}

void Log::OpenFile(const std::filesystem::path& dir) {
    // Each run starts its own file, so the log never grows without bound
    // and the run before a crash is still there to read.
    Rotate(dir);
    try {
        // The `true` truncates a log.txt that rotation could not move away.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>((dir / "log.txt").string(), true);
        sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        Logger().sinks().push_back(sink);
    } catch (const spdlog::spdlog_ex& e) {
        Warn("cannot open the log file in {}: {}", dir.string(), e.what());
    }
}

void Log::SetConsoleQuiet(bool quiet) {
    // Only the console sink's level changes; the file and captures still receive messages.
    ConsoleSink()->set_level(quiet ? spdlog::level::off : spdlog::level::trace);
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<std::string> lines;

    // The base sink calls this with mutex_ held, so it must not lock again; Copy and Reset come
    // from outside and do.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        auto level = spdlog::level::to_string_view(msg.level);
        lines.emplace_back(std::string(level.data(), level.size()) + ": " +
                           std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}

    std::vector<std::string> Copy() {
        std::lock_guard lock(mutex_);
        return lines;
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        lines.clear();
    }
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    Log::Logger().sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = Log::Logger().sinks();
    std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(sink_));
}

std::vector<std::string> LogCapture::Lines() const {
    return sink_->Copy();
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : Lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    sink_->Reset();
}

}  // namespace sr
