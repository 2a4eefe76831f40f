#pragma once

#include "platform/core/Call.h"

namespace sr {

class World;

// A call of a value-changed event (a toggle's). Written without "arg", it
// passes the new value to an operation taking that type, checked at load
// as if that value were written; with "arg", it passes that fixed argument.
struct ValueCall {
    Call call;
    bool passesValue = false;

    bool Invoke(World& world, bool value) const;
};

template <>
struct FieldType<ValueCall> {
    static void Read(const Json& v, ValueCall& out, ReadContext& ctx);
    static Json Write(const ValueCall& c, const TypeRegistry& types);
};

}  // namespace sr
