#pragma once

#include <atomic>
#include <string>

namespace sr {

// A scene load in progress. `progress` runs 0 to 0.9 while the file is read
// and parsed off the main thread, stays at 0.9 while the loaded scene waits
// to be switched in, and reads 1 once `isDone`.
class AsyncOperation {
public:
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    // Leave on (the default) to switch as soon as the scene has loaded.
    bool allowSceneActivation = true;
    // Set when the load failed (the message names the file and field).
    const std::string& error() const { return error_; }

    void SetProgress(float p) { progress_.store(p); }
    void Finish(std::string error = {}) {
        error_ = std::move(error);
        if (error_.empty()) progress_.store(1.0f);
        done_.store(true);
    }

private:
    std::atomic<float> progress_{0};
    std::atomic<bool> done_{false};
    std::string error_;
};

}  // namespace sr
