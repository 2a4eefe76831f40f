#pragma once

#include "platform/core/Call.h"
#include "platform/core/Component.h"

#include <vector>

namespace sr {

// One entry of a ScheduledCalls list: an operation due `time` seconds after
// the component's Start.
struct ScheduledCall {
    float time = 0;
    Call call;
};

template <>
struct FieldType<ScheduledCall> {
    static void Read(const Json& v, ScheduledCall& out, ReadContext& ctx);
    static Json Write(const ScheduledCall& c, const TypeRegistry& types);
};

// Calls operations at set times: scripted moments, tutorials, demos and
// automated play. Each call runs once, in time order (ties in list order);
// a missing target logs a warning and the other calls go on.
class ScheduledCalls : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "ScheduledCalls";
    static void Reflect(TypeBuilder<ScheduledCalls>& t);

    std::vector<ScheduledCall> calls;
    bool realtime = false;  // count real time instead of game time

    void Start() override;
    void Update() override;

private:
    double Now() const;

    std::vector<std::size_t> order_;
    std::size_t next = 0;  // calls made so far
    double startedAt_ = 0;
};

}  // namespace sr
