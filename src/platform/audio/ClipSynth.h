#pragma once

#include "platform/audio/AudioClip.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

// The game ships no sound files: each clip is named by a short descriptor
// ("synth:gunshot") and made from its recipe when audio starts.
class ClipSynth {
public:
    static constexpr std::string_view kPrefix = "synth:";

    // Every descriptor there is a recipe for.
    static const std::vector<std::string>& Names();
    static bool Knows(std::string_view descriptor);
    // Throws DataError naming the descriptor and the known ones when there is no recipe.
    static AudioClip Make(std::string_view descriptor);
    // Every clip, made once per process (the recipes are deterministic, so
    // every world may share them); waits for a making that MakeAllAhead started.
    static const std::map<std::string, AudioClip, std::less<>>& All();
    // Starts making every clip on worker threads and returns at once, so the
    // sound is ready by the time the window and the first scene are.
    static void MakeAllAhead();
    // "unknown audio clip "x" (known: ...)", for error messages.
    static std::string UnknownMessage(std::string_view descriptor);
};

}  // namespace sr
