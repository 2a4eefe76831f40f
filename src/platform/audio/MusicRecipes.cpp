#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Dsp.h"

#include <cmath>

namespace sr::recipes {

using namespace dsp;

namespace {

// A loop of whole bars. Notes are written at their start and their tails run
// on past the end into the beginning, so the loop has no seam.
class Loop {
public:
    Loop(float bpm, int bars) : beat_(60.0f / bpm), out_(static_cast<std::size_t>(bars * 4 * beat_ * kSampleRate)) {}

    float beat() const { return beat_; }
    std::vector<float> Take() { return std::move(out_); }

    // `voice(t, frequency)` gives the note's sample at `t` seconds after its start.
    template <class Voice>
    void Note(float startBeat, float lengthSeconds, float midi, float gain, Voice voice) {
        std::size_t start = static_cast<std::size_t>(startBeat * beat_ * kSampleRate);
        std::size_t count = static_cast<std::size_t>(lengthSeconds * kSampleRate);
        float hz = MidiToHz(midi);
        for (std::size_t i = 0; i < count; ++i)
            out_[(start + i) % out_.size()] += gain * voice(static_cast<float>(i) / kSampleRate, hz);
    }

private:
    float beat_;
    std::vector<float> out_;
};

// Soft strings: two detuned saws through a gently opening low-pass.
auto Pad(float hold) {
    return [hold, a = Phase{}, b = Phase{}, filter = StateVariable{}](float t, float hz) mutable {
        float raw = 0.5f * (Saw(a.Next(hz * 1.004f), hz) + Saw(b.Next(hz * 0.996f), hz));
        float cutoff = 500 + 900 * std::min(t / hold, 1.0f);
        return filter.Process(raw, cutoff, 0.2f).low * Adsr(t, 0.35f, 0.4f, 0.8f, hold, 0.9f);
    };
}

// A plucked note: triangle with a sine an octave up, dying away.
auto Pluck(float tau) {
    return [tau, p = Phase{}, q = Phase{}](float t, float hz) mutable {
        return (Triangle(p.Next(hz)) + 0.35f * Sine(q.Next(hz * 2))) * Decay(t, 0.004f, tau);
    };
}

// Round bass: sine with a touch of filtered saw for definition.
auto Bass(float hold) {
    return [hold, p = Phase{}, filter = LowPass{}](float t, float hz) mutable {
        float ph = p.Next(hz);
        return (Sine(ph) + 0.3f * filter.Process(Saw(ph, hz), 600)) * Adsr(t, 0.01f, 0.15f, 0.7f, hold, 0.08f);
    };
}

auto Kick() {
    return [p = Phase{}](float t, float) mutable {
        return Sine(p.Next(Glide(t, 150, 45, 0.12f))) * Decay(t, 0.001f, 0.14f);
    };
}

auto Snare(std::uint32_t seed) {
    return [noise = Noise(seed), band = StateVariable{}, p = Phase{}](float t, float) mutable {
        float n = band.Process(noise.Next(), 2000, 0.3f).band * Decay(t, 0.001f, 0.09f);
        return 1.3f * n + 0.5f * Sine(p.Next(190)) * Decay(t, 0.001f, 0.05f);
    };
}

auto Hat(std::uint32_t seed) {
    return [noise = Noise(seed), filter = StateVariable{}](float t, float) mutable {
        return filter.Process(noise.Next(), 7000, 0.2f).high * Decay(t, 0.0005f, 0.025f);
    };
}

struct Chord {
    float root;  // MIDI note of the bass
    float tones[3];
};

}  // namespace

std::vector<float> MenuMusic() {
    // Calm and bright: C, A minor, F, G at 96 beats a minute, a pad with a
    // rising arpeggio and a soft bass.
    Loop loop(96, 4);
    const Chord chords[] = {{36, {60, 64, 67}}, {33, {57, 60, 64}}, {29, {53, 57, 60}}, {31, {55, 59, 62}}};
    const int arp[] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        float start = bar * 4.0f;
        for (float tone : c.tones) loop.Note(start, loop.beat() * 4 + 0.9f, tone, 0.16f, Pad(loop.beat() * 4));
        for (int step = 0; step < 8; ++step) {
            float note = c.tones[arp[step]] + (step >= 4 ? 12.0f : 0.0f);
            loop.Note(start + step * 0.5f, 0.9f, note, 0.22f, Pluck(0.22f));
        }
        loop.Note(start, loop.beat() * 1.8f, c.root + 12, 0.35f, Bass(loop.beat() * 1.7f));
        loop.Note(start + 2, loop.beat() * 1.8f, c.root + 19, 0.3f, Bass(loop.beat() * 1.7f));
    }
    return loop.Take();
}

std::vector<float> CityMusic() {
    // Streets at night: A minor, F, C, G at 112 beats a minute, driving
    // eighth-note bass, kick and snare, hats, and offbeat chord stabs.
    Loop loop(112, 4);
    const Chord chords[] = {{33, {57, 60, 64}}, {29, {57, 60, 65}}, {36, {55, 60, 64}}, {31, {55, 59, 62}}};
    std::uint32_t seed = 0xC17A00;
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        float start = bar * 4.0f;
        for (int eighth = 0; eighth < 8; ++eighth) {
            float b = start + eighth * 0.5f;
            float note = c.root + 12 + ((eighth % 4 == 3) ? 12.0f : 0.0f);
            loop.Note(b, loop.beat() * 0.45f, note, 0.4f, Bass(loop.beat() * 0.4f));
            loop.Note(b, 0.12f, 0, 0.12f, Hat(++seed));
        }
        for (float k : {0.0f, 2.0f, 2.5f}) loop.Note(start + k, 0.5f, 0, 0.8f, Kick());
        for (float s : {1.0f, 3.0f}) loop.Note(start + s, 0.35f, 0, 0.35f, Snare(++seed));
        for (float stab : {0.5f, 1.5f, 2.5f, 3.5f})
            for (float tone : c.tones) loop.Note(start + stab, 0.5f, tone, 0.1f, Pluck(0.09f));
        loop.Note(start, loop.beat() * 4 + 0.9f, c.tones[0] + 12, 0.06f, Pad(loop.beat() * 4));
    }
    return loop.Take();
}

}  // namespace sr::recipes
