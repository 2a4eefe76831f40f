#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <vector>

namespace sr {

struct TimeState;

// Runs the timed sequences of every Behaviour. Sequences resume in the order
// they were started; one stopped while it runs is freed when it next suspends,
// so a sequence may stop itself or its siblings safely.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait, then keeps it until it ends.
    Coroutine Start(ObjectId owner, Routine routine);
    void Stop(Coroutine coroutine);
    void StopAll(ObjectId owner);
    std::size_t CountOf(ObjectId owner) const;
    std::size_t size() const { return live_; }

    // Resumes everything whose wait is over: game and real time, next frame,
    // predicates. Called once per frame after Update.
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();

    double gameTime() const;
    double realTime() const;
    std::int64_t frame() const;

private:
    struct Entry {
        std::uint64_t serial = 0;
        ObjectId owner;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };

    bool Due(const Entry& e, bool endOfFrame) const;
    void Resume(std::size_t index);
    void Finish(Entry& e);
    void Compact();

    const TimeState& time_;
    std::vector<Entry> entries_;
    std::uint64_t nextSerial_ = 1;
    std::size_t live_ = 0;
    int depth_ = 0;  // > 0 while resuming: entries must not be erased, only marked
};

}  // namespace sr
