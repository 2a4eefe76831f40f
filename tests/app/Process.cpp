/*
 * Runs a program as a child process for tests. The constructor merges the environment, opens the
 * output files and forks; Running() polls the child and stores its exit status, and Wait(),
 * Signal() and the destructor rely on that stored status to know whether the process id is still
 * theirs to use.
 */
#include "Process.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace sr::test {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Process::Process(const std::filesystem::path& program, const std::vector<std::string>& args, const EnvChanges& env,
                 const std::filesystem::path& outputDir)
    : stdout_(outputDir / "stdout.txt"), stderr_(outputDir / "stderr.txt") {
    // Everything the child needs is prepared before fork: after it, only
    // async-signal-safe calls are allowed until exec.
    std::vector<std::string> argStrings{program.string()};
    // Filled completely before pointers are taken, because a later growth would move the strings
    // and leave argv dangling.
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::map<std::string, std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // Splits at the first equals sign, so a value may contain more of them.
        auto equals = entry.find('=');
        if (equals != std::string::npos) environment[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    for (const auto& [name, value] : env) {
        if (value) environment[name] = *value;
        else environment.erase(name);
    }
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : environment) envStrings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Truncated on each start, so a second run in the same folder does not show the first one's
    // output.
    int out = open(stdout_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(stderr_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0) throw std::runtime_error("cannot create the output files in " + outputDir.string());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        // Reached only if execve failed. _exit skips the exit handlers and buffered output copied
        // from the test process; 127 is the shell's status for a command that cannot be run.
        _exit(127);
    }
    close(out);
    close(err);
    if (pid_ < 0) throw std::runtime_error("fork failed");
}

// Kills and reaps a child still running, so a failed test leaves no process behind.
Process::~Process() {
    if (!status_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool Process::Running() {
    if (status_) return false;
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) != pid_) return true;
    // waitpid reports an ended child only once, so the result is kept. A child ended by SIGTERM,
    // signal 15, gives 143.
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return false;
}

int Process::Wait(std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            status_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Set on both ways out of the loop: by Running(), or to -1 at the time limit.
    return *status_;
}

void Process::Signal(int signal) {
    // After the child is reaped its id may belong to another process.
    if (!status_) kill(pid_, signal);
}

std::string Process::Stdout() const { return ReadFile(stdout_); }
std::string Process::Stderr() const { return ReadFile(stderr_); }

}  // namespace sr::test
