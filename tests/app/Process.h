#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace sr::test {

// A child process running a real program, with its own environment and its
// output kept in files, for tests that check what a user of the command line
// would see: the exit status, stdout and stderr.
class Process {
public:
    // Environment changes on top of the test's own: a value sets, nullopt unsets.
    using EnvChanges = std::map<std::string, std::optional<std::string>>;

    // Starts `program` with `args`; stdout and stderr go to files in `outputDir`.
    Process(const std::filesystem::path& program, const std::vector<std::string>& args, const EnvChanges& env,
            const std::filesystem::path& outputDir);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The exit status; a child still running after `limit` is killed and the
    // status is -1. A child ended by a signal gives 128 + the signal.
    int Wait(std::chrono::seconds limit = std::chrono::seconds(120));
    void Signal(int signal);
    bool Running();

    std::string Stdout() const;
    std::string Stderr() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::filesystem::path stdout_;
    std::filesystem::path stderr_;
};

std::string ReadFile(const std::filesystem::path& file);

}  // namespace sr::test
