#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sr {

// A sound held in memory: mono 16-bit PCM at `sampleRate`.
struct AudioClip {
    std::string name;  // "synth:gunshot"
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    // Made to repeat without a click at the seam (engine hum, music).
    bool seamless = false;

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace sr
