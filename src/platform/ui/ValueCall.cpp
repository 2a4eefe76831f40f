/*
 * Loads, runs and saves a call whose bool can come from the event instead of from the data. Read
 * settles which by looking for "arg" and records it in passesValue, and Invoke follows that flag.
 */
#include "platform/ui/ValueCall.h"

namespace sr {

bool ValueCall::Invoke(World& world, bool value) const {
    if (!passesValue) return call.Invoke(world);
    // Works on a copy, since the stored call is const here and must stay free of any one event's
    // value.
    Call withValue = call;
    withValue.arg = value;
    withValue.preparedArg = value;
    return withValue.Invoke(world);
}

void FieldType<ValueCall>::Read(const Json& v, ValueCall& out, ReadContext& ctx) {
    ValueCall result;
    if (v.is_object() && !v.contains("arg")) {
        // A call with only a "method" is read as if it also had "arg": false, which makes the Call
        // reader check the operation against a bool.
        Json probe = v;
        probe["arg"] = false;
        try {
            FieldType<Call>::Read(probe, result.call, ctx);
        } catch (const FieldError& e) {
            // The argument added above is the only one there is: an error about it
            // means the operation takes no bool.
            if (std::string(e.what()).find("field \"arg\"") == std::string::npos) throw;
            throw FieldError("operation \"" + v.value("method", std::string()) +
                             "\" cannot take the new value (true or false); give it an \"arg\" or bind an operation taking a bool");
        }
        // The false served the check only and must not stay as a fixed argument.
        result.call.arg = nullptr;
        result.passesValue = true;
    } else {
        FieldType<Call>::Read(v, result.call, ctx);
    }
    out = std::move(result);
}

Json FieldType<ValueCall>::Write(const ValueCall& c, const TypeRegistry& types) {
    return FieldType<Call>::Write(c.call, types);
}

}  // namespace sr
