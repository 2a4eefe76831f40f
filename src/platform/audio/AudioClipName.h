#pragma once

#include "platform/core/FieldTypes.h"

#include <string>

namespace sr {

// A clip named in data by its descriptor ("synth:hit"); empty for none.
// Reading checks the name, so a scene with a misspelt clip fails to load
// with a message naming the field instead of playing nothing later.
struct AudioClipName {
    std::string name;

    AudioClipName() = default;
    AudioClipName(std::string n) : name(std::move(n)) {}
    AudioClipName(const char* n) : name(n) {}
    bool empty() const { return name.empty(); }
    friend bool operator==(const AudioClipName&, const AudioClipName&) = default;
};

template <>
struct FieldType<AudioClipName> {
    static void Read(const Json& v, AudioClipName& out, ReadContext& ctx);
    static Json Write(const AudioClipName& c, const TypeRegistry&) { return c.name; }
};

}  // namespace sr
