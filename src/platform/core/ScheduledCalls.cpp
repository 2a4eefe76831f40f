/*
 * Reads, writes and runs a list of timed calls. Start notes the clock and sorts indices by due
 * time, leaving the list itself in its data order; Update then walks that order with next as its
 * cursor and invokes what has come due. Until Start has run the order is empty, so Update does
 * nothing.
 */
#include "platform/core/ScheduledCalls.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <numeric>

namespace sr {

void FieldType<ScheduledCall>::Read(const Json& v, ScheduledCall& out, ReadContext& ctx) {
    if (!v.is_object()) ThrowExpected("an object with \"time\", \"target\" and \"method\"", v);
    ScheduledCall entry;
    if (!v.contains("time")) throw FieldError("field \"time\": missing (seconds after Start)");
    try {
        FieldType<float>::Read(v["time"], entry.time, ctx);
    } catch (const FieldError& e) {
        throw FieldError("field \"time\": " + std::string(e.what()));
    }
    if (entry.time < 0) throw FieldError("field \"time\": expected 0 or more seconds");
    FieldType<Call>::Read(v, entry.call, ctx, {"time"});
    // Assigned last, so an entry that fails to read leaves out unchanged.
    out = std::move(entry);
}

Json FieldType<ScheduledCall>::Write(const ScheduledCall& c, const TypeRegistry& types) {
    Json out = FieldType<Call>::Write(c.call, types);
    out["time"] = FloatToJson(c.time);
    return out;
}

void ScheduledCalls::Reflect(TypeBuilder<ScheduledCalls>& t) {
    t.field("calls", &ScheduledCalls::calls).field("realtime", &ScheduledCalls::realtime).state("next", &ScheduledCalls::next);
}

double ScheduledCalls::Now() const {
    const TimeState& clock = world().time();
    return realtime ? clock.unscaledTime : clock.time;
}

void ScheduledCalls::Start() {
    startedAt_ = Now();
    order_.resize(calls.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return calls[a].time < calls[b].time; });
}

void ScheduledCalls::Update() {
    // The slack absorbs rounding: 0.1 stored as a float is about 0.1000000015, which an elapsed
    // 0.1 would otherwise miss.
    double elapsed = Now() - startedAt_ + 1e-6;
    // A call may change scenes or switch this object off: re-check each turn.
    while (next < order_.size() && calls[order_[next]].time <= elapsed && isActiveAndEnabled()) {
        // The cursor moves before the call, so the entry counts as made even if the call throws.
        const Call& call = calls[order_[next++]].call;
        call.Invoke(world());
    }
}

}  // namespace sr
