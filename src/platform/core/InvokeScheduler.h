#pragma once

#include "platform/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace sr {

struct TimeState;

// Timed calls by operation name (Invoke, InvokeRepeating). They count game
// time, run after the timed sequences of the frame, and are dropped when their
// component is destroyed.
class InvokeScheduler {
public:
    explicit InvokeScheduler(const TimeState& time) : time_(time) {}

    void Add(ObjectId owner, std::string method, float delay, float repeatRate);
    void Cancel(ObjectId owner, std::string_view method);  // empty method: all of owner's
    bool IsPending(ObjectId owner, std::string_view method) const;
    void Run();

private:
    struct Entry {
        ObjectId owner;
        std::string method;
        double due = 0;
        float repeatRate = 0;  // 0: once
        std::uint64_t order = 0;
        bool cancelled = false;
    };

    const TimeState& time_;
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace sr
