/*
 * Reads a clip name from data: null or an empty string means no clip, and another name must be
 * known to ClipSynth or the read throws.
 */
#include "platform/audio/AudioClipName.h"

#include "platform/audio/ClipSynth.h"

namespace sr {

void FieldType<AudioClipName>::Read(const Json& v, AudioClipName& out, ReadContext&) {
    if (v.is_null()) {
        out = AudioClipName{};
        return;
    }
    if (!v.is_string()) ThrowExpected("a clip name such as \"synth:hit\"", v);
    std::string name = v.get<std::string>();
    if (!name.empty() && !ClipSynth::Knows(name)) throw FieldError(ClipSynth::UnknownMessage(name));
    out = AudioClipName{std::move(name)};
}

}  // namespace sr
