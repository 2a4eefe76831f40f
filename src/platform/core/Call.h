#pragma once

#include "platform/core/FieldTypes.h"
#include "platform/core/TypeInfo.h"

#include <string>

namespace sr {

class World;

// An operation named in data: a button's click, a timed call of a script.
// The target is a reference into the same file ("#id", "#id:Type"), checked
// with its method and argument when the file loads, or a path looked up in
// the loaded scenes when the call runs ("/Canvas/Play", "/Canvas/Play:Button").
struct Call {
    std::string target;  // as written
    std::string method;
    Json arg;            // as written; null when absent

    ObjectId resolved;   // file references: the object or component
    CallArg preparedArg; // file references: checked at load

    // Calls it; false, with a warning naming what is missing, when the target
    // or its operation cannot be found or the argument does not fit.
    bool Invoke(World& world) const;
};

template <>
struct FieldType<Call> {
    // Reads {"target", "method", "arg"}; `extraKeys` lists keys a containing
    // record reads itself.
    static void Read(const Json& v, Call& out, ReadContext& ctx, std::initializer_list<std::string_view> extraKeys = {});
    static Json Write(const Call& c, const TypeRegistry&);
};

}  // namespace sr
