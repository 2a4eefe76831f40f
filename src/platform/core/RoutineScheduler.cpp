/*
 * Runs coroutines from start to destruction. Start takes over the frame and resumes it at once;
 * each awaiter then writes a wait into the promise, and the two per-frame passes use Due to decide
 * which entries to resume. Stopped or finished entries lose their handle straight away but keep
 * their place in the vector until Compact, so indexes stay valid while routines start or stop
 * others.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace sr {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {
double SchedulerGameTime(const RoutineScheduler& s) { return s.gameTime(); }
double SchedulerRealTime(const RoutineScheduler& s) { return s.realTime(); }
std::int64_t SchedulerFrame(const RoutineScheduler& s) { return s.frame(); }
}  // namespace detail

// A null operation counts as done, so awaiting a load that was refused carries straight on.
bool AsyncOperationAwaiter::await_ready() const { return !operation || operation->isDone(); }

void AsyncOperationAwaiter::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = {RoutineWait::Kind::Until, 0, detail::SchedulerFrame(*p.scheduler),
              [op = operation] { return op->isDone(); }};
}

AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation) {
    return AsyncOperationAwaiter{std::move(operation)};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

double RoutineScheduler::gameTime() const { return time_.time; }
double RoutineScheduler::realTime() const { return time_.unscaledTime; }
std::int64_t RoutineScheduler::frame() const { return time_.frameCount; }

Coroutine RoutineScheduler::Start(ObjectId owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    // Must be set before the first Resume, because the awaiters read the clock through it.
    handle.promise().scheduler = this;
    Coroutine result{nextSerial_++};
    // Stored before it runs, since Resume works by index and the routine may be stopped from
    // inside its own first stretch.
    entries_.push_back(Entry{result.serial, owner, handle, false, false});
    ++live_;
    Resume(entries_.size() - 1);
    return result;
}

void RoutineScheduler::Stop(Coroutine coroutine) {
    if (!coroutine) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.serial != coroutine.serial || e.stopped) continue;
        e.stopped = true;
        // A coroutine frame must not be destroyed while it executes. A running one is only marked
        // here, and Resume frees it once control comes back.
        if (!e.running) Finish(e);
        return;
    }
}

void RoutineScheduler::StopAll(ObjectId owner) {
    for (auto& e : entries_) {
        if (e.owner != owner || e.stopped) continue;
        e.stopped = true;
        if (!e.running) Finish(e);
    }
}

std::size_t RoutineScheduler::CountOf(ObjectId owner) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.owner == owner && !e.stopped; });
}

bool RoutineScheduler::Due(const Entry& e, bool endOfFrame) const {
    if (e.stopped || e.running || !e.handle) return false;
    const RoutineWait& w = e.handle.promise().wait;
    // This pass skips the frame check below, so a routine that began waiting during this frame can
    // still resume at its end.
    if (endOfFrame) return w.kind == RoutineWait::Kind::EndOfFrame;
    // Nothing resumes in the frame it suspended in: a zero wait means "next frame".
    if (w.frame >= time_.frameCount) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame: return true;
        // The small tolerance lets a deadline count as reached when rounding leaves the clock a
        // hair short.
        case RoutineWait::Kind::GameTime: return time_.time + 1e-9 >= w.until;
        case RoutineWait::Kind::RealTime: return time_.unscaledTime + 1e-9 >= w.until;
        case RoutineWait::Kind::Until: return w.predicate && w.predicate();
        case RoutineWait::Kind::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::Resume(std::size_t index) {
    Routine::Handle handle = entries_[index].handle;
    // Clears the old wait, including whatever its predicate captured, before the routine sets the
    // next one.
    handle.promise().wait = {};
    entries_[index].running = true;
    ++depth_;
    handle.resume();
    --depth_;
    // The routine may have started others: the vector can have moved.
    Entry& e = entries_[index];
    e.running = false;
    if (handle.promise().failure) {
        try {
            std::rethrow_exception(handle.promise().failure);
        } catch (const std::exception& ex) {
            Log::Error("a timed sequence failed: {}", ex.what());
        } catch (...) {
            Log::Error("a timed sequence failed");
        }
        // A routine that threw is treated as stopped, so one failure does not disturb the others.
        e.stopped = true;
    }
    if (handle.done() || e.stopped) {
        e.stopped = true;
        Finish(e);
    }
}

void RoutineScheduler::Finish(Entry& e) {
    if (!e.handle) return;
    // The handle leaves the entry before the frame is destroyed, so code run by destructors of the
    // routine's locals finds the entry already empty, and live_ drops once per routine.
    Routine::Handle handle = std::exchange(e.handle, {});
    --live_;
    handle.destroy();
}

void RoutineScheduler::ResumeAfterUpdate() {
    // Routines started during this pass have already run to their first wait.
    const std::size_t count = entries_.size();
    // Goes by index because a resumed routine may grow the vector. Entries added meanwhile lie
    // past count and wait for a later pass.
    for (std::size_t i = 0; i < count; ++i)
        if (Due(entries_[i], false)) Resume(i);
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Due(entries_[i], true)) Resume(i);
    Compact();
}

void RoutineScheduler::Compact() {
    // A resume further up the stack still holds an index, and erasing would shift it onto another
    // entry.
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace sr
