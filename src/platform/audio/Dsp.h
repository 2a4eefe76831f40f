#pragma once

#include <cstdint>
#include <vector>

// The small signal-processing kit the game's sounds are built from:
// oscillators, a seeded noise source, envelopes and filters, all on plain
// float samples in -1..1 at one sample rate.
namespace sr::dsp {

inline constexpr int kSampleRate = 44100;
inline constexpr float kTwoPi = 6.28318530718f;

// Phase accumulator: Next(frequency) returns the phase in 0..1 and steps it.
struct Phase {
    double value = 0;
    float Next(float frequency) {
        float p = static_cast<float>(value);
        value += static_cast<double>(frequency) / kSampleRate;
        value -= static_cast<double>(static_cast<std::int64_t>(value));
        return p;
    }
};

float Sine(float phase);
float Triangle(float phase);
// Band-limited by a soft polynomial at the jump, so high notes do not alias harshly.
float Saw(float phase, float frequency);
float Square(float phase, float frequency);

// White noise from a fixed seed: the same seed gives the same sound every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float Next();

private:
    std::uint32_t state_;
};

// One-pole low-pass; cutoff may change every sample.
class LowPass {
public:
    float Process(float in, float cutoffHz);

private:
    float y_ = 0;
};

// State-variable filter: low-, band- and high-pass outputs of one input.
class StateVariable {
public:
    struct Out {
        float low, band, high;
    };
    Out Process(float in, float cutoffHz, float resonance);

private:
    float low_ = 0, band_ = 0;
};

// Attack, decay to sustain, release after `hold` seconds; `t` in seconds.
float Adsr(float t, float attack, float decay, float sustain, float hold, float release);
// 1 at t = 0 falling by e every `tau` seconds, after a short linear attack.
float Decay(float t, float attack, float tau);
// Exponential glide from `from` to `to` Hz over `seconds`.
float Glide(float t, float from, float to, float seconds);
float MidiToHz(float note);

// Scales to a peak of `peak` (of full scale) and converts to 16-bit PCM.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples, float peak);

}  // namespace sr::dsp
