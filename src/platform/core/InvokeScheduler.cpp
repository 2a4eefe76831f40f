/*
 * Keeps timed calls in a flat list and fires the due ones from Run, by owner id and method name.
 * Cancel only marks entries, so it may be called from inside a running call; Run erases the marked
 * ones before and after its pass. Owners are looked up by id each time, so an entry can outlive
 * its component.
 */
#include "platform/core/InvokeScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"

#include <algorithm>

namespace sr {

void InvokeScheduler::Add(ObjectId owner, std::string method, float delay, float repeatRate) {
    // Negative delays and rates count as 0, so the call is due at once or does not repeat.
    entries_.push_back({owner, std::move(method), time_.time + std::max(0.0f, delay), std::max(0.0f, repeatRate),
                        nextOrder_++, false});
}

void InvokeScheduler::Cancel(ObjectId owner, std::string_view method) {
    for (auto& e : entries_)
        if (e.owner == owner && (method.empty() || e.method == method)) e.cancelled = true;
}

bool InvokeScheduler::IsPending(ObjectId owner, std::string_view method) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner == owner && (method.empty() || e.method == method);
    });
}

void InvokeScheduler::Run() {
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !Object::Find(e.owner); });
    // Due calls run in deadline order; calls added while running wait for the next frame.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].due <= time_.time + 1e-9) due.push_back(i);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(entries_[a].due, entries_[a].order) < std::tie(entries_[b].due, entries_[b].order);
    });
    // A call may add entries and reallocate the list, so the pass remembers the unique order
    // numbers and finds each entry again.
    std::vector<std::uint64_t> dueOrders;
    for (std::size_t i : due) dueOrders.push_back(entries_[i].order);
    for (std::uint64_t order : dueOrders) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.order == order; });
        if (it == entries_.end() || it->cancelled) continue;
        auto* owner = static_cast<Component*>(Object::Find(it->owner));
        if (!owner) {
            it->cancelled = true;
            continue;
        }
        // Everything needed from the entry is copied or updated before the call, which may
        // invalidate `it` and may cancel its own repetition.
        std::string method = it->method;
        // Stepping from the old deadline avoids drift: due at 1.0 with rate 0.5 becomes 1.5 even
        // if this frame is at 1.1. An entry fires at most once per Run.
        if (it->repeatRate > 0) it->due += it->repeatRate;
        else it->cancelled = true;
        const MethodInfo* m = owner->type() ? owner->type()->FindMethod(method) : nullptr;
        if (m && m->arg == ArgKind::None) m->call(owner->type()->self(owner), CallArg{});
        else Log::Warn("timed call '{}' needs an operation without an argument", method);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace sr
