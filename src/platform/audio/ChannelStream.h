#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace sr {

struct AudioClip;

// What one mixer channel is playing, as the audio thread sees it. SDL_mixer
// has no pitch control, so each channel plays a silent carrier and this
// stream, installed as the channel's first effect, writes the clip into the
// buffer at its own rate; the mixer then applies the channel's volume and
// panning as usual. Begin may only be called while the channel is halted;
// the rate may change at any time.
class ChannelStream {
public:
    void Begin(const AudioClip& clip, bool loop, double step, int deviceChannels);
    // Clip samples per device frame: pitch × clip rate ÷ device rate.
    void SetStep(double step) { step_.store(step, std::memory_order_relaxed); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }

    // SDL_mixer's effect callback; `udata` is the stream.
    static void Effect(int channel, void* stream, int bytes, void* udata);

private:
    void Render(std::int16_t* out, int frames);

    const std::int16_t* samples_ = nullptr;
    std::size_t count_ = 0;
    double position_ = 0;
    bool loop_ = false;
    int deviceChannels_ = 2;
    std::atomic<double> step_{1.0};
    std::atomic<bool> finished_{true};
};

}  // namespace sr
