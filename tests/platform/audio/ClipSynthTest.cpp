/*
 * Measures the generated sound clips as raw 16-bit samples, so that a change to the synthesis
 * which spoils a sound fails here without anyone listening. A table gives each clip's allowed
 * length and whether it loops. One test checks loudness, balance and repeatability for every row,
 * another checks the join of the looping clips, and the last checks how an unknown name is
 * refused.
 */
#include "platform/audio/ClipSynth.h"
#include "platform/core/DataError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sr::test {
namespace {

// What one clip must satisfy. Both length bounds are inclusive, and seamless must equal the clip's
// own flag.
struct Shape {
    const char* name;
    float minSeconds, maxSeconds;
    bool seamless;
};

// Each clip's expected length: effects short, music beds a few seconds.
const Shape kShapes[] = {
    {"synth:gunshot", 0.2f, 0.6f, false},   {"synth:hit", 0.1f, 0.3f, false},
    {"synth:death", 0.6f, 1.5f, false},     {"synth:explosion", 1.0f, 2.5f, false},
    {"synth:engine", 0.5f, 2.0f, true},     {"synth:pickup", 0.2f, 0.8f, false},
    {"synth:click", 0.02f, 0.1f, false},    {"synth:music_menu", 4.0f, 16.0f, true},
    {"synth:music_city", 4.0f, 16.0f, true}, {"synth:skid", 0.5f, 2.0f, true},
};

TEST(ClipSynthTest, EveryClipHasItsLengthALoudnessInRangeAndComesOutTheSameEachTime) {
    // The counts must match, so a clip added to ClipSynth without a row in the table fails here
    // instead of going unchecked.
    ASSERT_EQ(ClipSynth::Names().size(), std::size(kShapes));
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        AudioClip clip = ClipSynth::Make(s.name);
        EXPECT_EQ(clip.name, s.name);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_GE(clip.length(), s.minSeconds);
        EXPECT_LE(clip.length(), s.maxSeconds);
        EXPECT_EQ(clip.seamless, s.seamless);

        int peak = 0;
        double energy = 0;
        std::size_t pinned = 0;
        for (std::int16_t v : clip.samples) {
            // Widened to int before abs, because the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(int(v)));
            energy += double(v) * v;
            pinned += std::abs(int(v)) >= 32767;
        }
        // Root mean square as a fraction of full scale. The floor of 0.02 below equals about 655
        // in sample units.
        double rms = std::sqrt(energy / double(clip.samples.size())) / 32767.0;
        EXPECT_GE(peak, 0.45 * 32767);
        EXPECT_LE(peak, 0.96 * 32767);
        EXPECT_EQ(pinned, 0u);
        EXPECT_GT(rms, 0.02) << "too quiet to hear";
        double sum = 0;
        for (std::int16_t v : clip.samples) sum += v;
        // The mean must stay within 1% of full scale, about 328 in sample units.
        EXPECT_LT(std::abs(sum / double(clip.samples.size())) / 32767.0, 0.01) << "offset from zero";
        // The sound fills the clip rather than one click at its start.
        std::size_t audible = std::count_if(clip.samples.begin(), clip.samples.end(), [](std::int16_t v) { return std::abs(int(v)) > 300; });
        // At least a twentieth must be audible: a one-second clip of 44100 samples needs more than
        // 2205 of them above 300.
        EXPECT_GT(audible, clip.samples.size() / 20);

        // A second call must match sample for sample, so any noise in a clip has to be repeatable.
        EXPECT_EQ(ClipSynth::Make(s.name).samples, clip.samples);
    }
}

TEST(ClipSynthTest, LoopingClipsJoinWithoutAClick) {
    for (const char* name : {"synth:engine", "synth:music_menu", "synth:music_city", "synth:skid"}) {
        AudioClip clip = ClipSynth::Make(name);
        // The step across the seam is no bigger than the steps inside the clip.
        int largestStep = 0;
        for (std::size_t i = 1; i < clip.samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
        int seam = std::abs(clip.samples.front() - clip.samples.back());
        EXPECT_LE(seam, largestStep) << name;
        // A fixed limit as well, since a clip with one harsh step inside would let an equally
        // harsh seam pass the comparison above.
        EXPECT_LT(seam, 4000) << name;
    }
}

TEST(ClipSynthTest, AnUnknownClipIsADataErrorListingTheKnownOnes) {
    EXPECT_FALSE(ClipSynth::Knows("synth:sirne"));
    EXPECT_FALSE(ClipSynth::Knows("gunshot"));  // the prefix is part of the name
    try {
        ClipSynth::Make("synth:sirne");
        FAIL() << "no error";
    } catch (const DataError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("\"synth:sirne\""), std::string::npos) << what;
        EXPECT_NE(what.find("synth:gunshot"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace sr::test
