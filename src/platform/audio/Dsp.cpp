/*
 * Computes the oscillators, noise, filters and envelopes one sample at a time, and converts a
 * finished buffer to 16-bit. Oscillators and envelopes depend on their arguments alone, while
 * Noise, LowPass and StateVariable carry state between calls, so each sound needs its own
 * instances, called in sample order.
 */
#include "platform/audio/Dsp.h"

#include <algorithm>
#include <cmath>

namespace sr::dsp {

namespace {

// PolyBLEP: a two-sample correction that rounds off a waveform's jump.
float PolyBlep(float phase, float step) {
    // Just after the wrap the correction climbs from -1 to 0; just before it, from 0 to 1. At
    // phase 0 Saw thus gives -1 - (-1) = 0, midway through its jump.
    if (phase < step) {
        float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0;
}

}  // namespace

float Sine(float phase) { return std::sin(kTwoPi * phase); }

float Triangle(float phase) { return 1.0f - 4.0f * std::abs(phase - 0.5f); }

float Saw(float phase, float frequency) {
    // Capped at half a cycle so PolyBlep's two windows never overlap.
    float step = std::min(frequency / kSampleRate, 0.5f);
    return 2.0f * phase - 1.0f - PolyBlep(phase, step);
}

float Square(float phase, float frequency) {
    float step = std::min(frequency / kSampleRate, 0.5f);
    float v = phase < 0.5f ? 1.0f : -1.0f;
    // The falling edge sits at phase 0.5; shifting by half a cycle moves it to the wrap, where
    // PolyBlep works.
    float shifted = phase + 0.5f;
    if (shifted >= 1.0f) shifted -= 1.0f;
    return v + PolyBlep(phase, step) - PolyBlep(shifted, step);
}

float Noise::Next() {
    // xorshift32: fast, and exactly repeatable from its seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float LowPass::Process(float in, float cutoffHz) {
    // The 1 Hz floor keeps the coefficient above zero, so the output still follows its input.
    float a = 1.0f - std::exp(-kTwoPi * std::max(cutoffHz, 1.0f) / kSampleRate);
    y_ += a * (in - y_);
    return y_;
}

StateVariable::Out StateVariable::Process(float in, float cutoffHz, float resonance) {
    // Chamberlin form; the cutoff is held below a sixth of the rate where it stays stable.
    float f = 2.0f * std::sin(3.14159265f * std::min(cutoffHz, kSampleRate / 6.0f) / kSampleRate);
    // This is the damping; the cap on resonance keeps it at 0.05 or more, so ringing dies away.
    float q = 1.0f - std::clamp(resonance, 0.0f, 0.95f);
    float high = in - low_ - q * band_;
    band_ += f * high;
    low_ += f * band_;
    return Out{low_, band_, high};
}

float Adsr(float t, float attack, float decay, float sustain, float hold, float release) {
    if (t < 0) return 0;
    auto level = [&](float u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0f - (1.0f - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < hold) return level(t);
    float r = (t - hold) / release;
    // Release starts from the level reached at hold, even mid-attack, so there is no jump.
    return r >= 1.0f ? 0.0f : level(hold) * (1.0f - r);
}

float Decay(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

float Glide(float t, float from, float to, float seconds) {
    float u = std::clamp(t / seconds, 0.0f, 1.0f);
    // Equal times give equal ratios: 140 to 35 Hz passes 70 halfway. Both ends must be above zero.
    return from * std::pow(to / from, u);
}

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples, float peak) {
    float highest = 0;
    for (float s : samples) highest = std::max(highest, std::abs(s));
    // Silence gets gain 0 instead of a division by zero.
    float gain = highest > 0 ? peak / highest : 0.0f;
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace sr::dsp
