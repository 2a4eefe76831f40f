#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Dsp.h"

#include <cmath>

namespace sr::recipes {

using namespace dsp;

namespace {

std::vector<float> Buffer(float seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate)); }
float At(std::size_t i) { return static_cast<float>(i) / kSampleRate; }

}  // namespace

std::vector<float> Gunshot() {
    // A bright crack whose filter closes fast, over a low body thump.
    std::vector<float> out = Buffer(0.45f);
    Noise noise(0x5EED01);
    LowPass crackTone, tail;
    Phase body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = At(i);
        float n = noise.Next();
        float crack = crackTone.Process(n, Glide(t, 9000, 700, 0.12f)) * Decay(t, 0.0005f, 0.045f);
        float rumble = tail.Process(n, 400) * Decay(t, 0.002f, 0.16f) * 0.8f;
        float thump = Sine(body.Next(Glide(t, 140, 45, 0.09f))) * Decay(t, 0.001f, 0.05f);
        out[i] = crack + rumble + 0.9f * thump;
    }
    return out;
}

std::vector<float> Hit() {
    // A dull punch: a falling tone with a short burst of mid noise.
    std::vector<float> out = Buffer(0.2f);
    Noise noise(0x5EED02);
    StateVariable band;
    Phase body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = At(i);
        float slap = band.Process(noise.Next(), 1600, 0.5f).band * Decay(t, 0.0005f, 0.018f);
        float thump = Sine(body.Next(Glide(t, 190, 70, 0.08f))) * Decay(t, 0.002f, 0.045f);
        out[i] = 1.4f * slap + thump;
    }
    return out;
}

std::vector<float> Death() {
    // A falling groan: a buzzing voice through a closing filter, with a wobble.
    std::vector<float> out = Buffer(1.0f);
    Noise noise(0x5EED03);
    StateVariable voice;
    LowPass breath;
    Phase tone, wobble;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = At(i);
        float f = Glide(t, 330, 95, 0.85f) * (1.0f + 0.03f * Sine(wobble.Next(6.5f)));
        float buzz = Saw(tone.Next(f), f);
        float shaped = voice.Process(buzz, Glide(t, 2200, 500, 0.9f), 0.6f).low;
        float air = breath.Process(noise.Next(), 1200) * 0.25f;
        out[i] = (shaped + air) * Adsr(t, 0.03f, 0.2f, 0.7f, 0.7f, 0.28f);
    }
    return out;
}

std::vector<float> Explosion() {
    // A crack, then rumbling noise darkening over a second and a half, over a sub boom.
    std::vector<float> out = Buffer(1.8f);
    Noise noise(0x5EED04);
    LowPass first, second, crack;
    Phase boom;
    float brown = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = At(i);
        float n = noise.Next();
        brown = 0.98f * brown + 0.1f * n;
        float cutoff = Glide(t, 3500, 120, 1.4f);
        float rumble = second.Process(first.Process(brown + 0.3f * n, cutoff), cutoff) * Decay(t, 0.004f, 0.45f);
        float snap = crack.Process(n, 6000) * Decay(t, 0.0005f, 0.03f);
        float sub = Sine(boom.Next(Glide(t, 70, 32, 0.6f))) * Decay(t, 0.005f, 0.35f);
        out[i] = 2.0f * rumble + 0.6f * snap + 0.9f * sub;
    }
    return out;
}

std::vector<float> Engine() {
    // Every component repeats a whole number of times per second, so the
    // one-second clip loops without a seam: 40 Hz firing with harmonics and
    // a 20 Hz lope between cylinders.
    std::vector<float> out = Buffer(1.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = At(i);
        float v = 0;
        const float harmonics[] = {1.0f, 0.6f, 0.45f, 0.25f, 0.18f, 0.1f, 0.06f};
        for (int h = 0; h < 7; ++h) v += harmonics[h] * std::sin(kTwoPi * 40.0f * (h + 1) * t + 0.7f * h);
        float lope = 0.75f + 0.25f * std::sin(kTwoPi * 20.0f * t);
        float rasp = 0.15f * std::sin(kTwoPi * 40.0f * 9 * t) * std::sin(kTwoPi * 40.0f * t);
        out[i] = std::tanh(1.3f * v * lope) + rasp;
    }
    // The saturation is lopsided: take out the offset it leaves, which would
    // only eat headroom (a constant keeps the loop seamless).
    double sum = 0;
    for (float v : out) sum += v;
    float mean = static_cast<float>(sum / static_cast<double>(out.size()));
    for (float& v : out) v -= mean;
    return out;
}

std::vector<float> Skid() {
    // Whole-hertz partials and a periodic wobble keep the one-second clip
    // seamless: an 800 Hz squeal wavering at 6 Hz, roughened by a 90 Hz beat.
    std::vector<float> out = Buffer(1.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = At(i);
        float phase = kTwoPi * 800.0f * t + 9.0f * std::sin(kTwoPi * 6.0f * t);
        float rough = 0.7f + 0.3f * std::sin(kTwoPi * 90.0f * t);
        float v = (std::sin(phase) + 0.25f * std::sin(2 * phase + 0.4f)) * rough;
        out[i] = 0.75f * std::tanh(1.2f * v);
    }
    double sum = 0;
    for (float v : out) sum += v;
    float mean = static_cast<float>(sum / static_cast<double>(out.size()));
    for (float& v : out) v -= mean;
    return out;
}

std::vector<float> Pickup() {
    // A bright two-note chime, A5 then E6, with bell-like overtones.
    std::vector<float> out = Buffer(0.5f);
    Phase a, a2, e, e2;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = At(i);
        float first = (Sine(a.Next(880)) + 0.3f * Sine(a2.Next(880 * 2.76f))) * Decay(t, 0.003f, 0.09f);
        float tSecond = t - 0.08f;
        float second = 0;
        if (tSecond >= 0)
            second = (Sine(e.Next(1318.5f)) + 0.3f * Sine(e2.Next(1318.5f * 2.76f))) * Decay(tSecond, 0.003f, 0.14f);
        out[i] = 0.7f * first + second;
    }
    return out;
}

std::vector<float> Click() {
    // A short soft tick, like a plastic button.
    std::vector<float> out = Buffer(0.05f);
    Noise noise(0x5EED07);
    StateVariable band;
    Phase tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = At(i);
        float tick = band.Process(noise.Next(), 3500, 0.7f).band * Decay(t, 0.0003f, 0.004f);
        float body = Sine(tone.Next(1800)) * Decay(t, 0.0005f, 0.008f);
        out[i] = tick + 0.6f * body;
    }
    return out;
}

}  // namespace sr::recipes
