/*
 * Resamples a clip into the mixer's 16-bit buffer. Begin sets up the playback fields, Effect turns
 * a byte count into frames and Render fills them. The step and the finished flag are atomic; the
 * other fields are plain, so they must not change while the channel plays. The samples are
 * borrowed, so the clip must outlive playback.
 */
#include "platform/audio/ChannelStream.h"

#include "platform/audio/AudioClip.h"

namespace sr {

void ChannelStream::Begin(const AudioClip& clip, bool loop, double step, int deviceChannels) {
    samples_ = clip.samples.data();
    count_ = clip.samples.size();
    position_ = 0;
    loop_ = loop;
    deviceChannels_ = deviceChannels;
    step_.store(step, std::memory_order_relaxed);
    // An empty clip starts out finished, so Render writes silence and never indexes its samples.
    finished_.store(count_ == 0, std::memory_order_release);
}

void ChannelStream::Effect(int, void* stream, int bytes, void* udata) {
    auto* self = static_cast<ChannelStream*>(udata);
    int frames = bytes / static_cast<int>(sizeof(std::int16_t)) / self->deviceChannels_;
    self->Render(static_cast<std::int16_t*>(stream), frames);
}

void ChannelStream::Render(std::int16_t* out, int frames) {
    double step = step_.load(std::memory_order_relaxed);
    bool done = finished_.load(std::memory_order_relaxed);
    for (int f = 0; f < frames; ++f) {
        std::int16_t value = 0;
        if (!done) {
            // Linear interpolation between neighbouring samples; a seamless
            // loop reads its first sample after its last.
            auto i = static_cast<std::size_t>(position_);
            double frac = position_ - static_cast<double>(i);
            // In a 4-sample clip at position 3.5, a loop blends samples 3 and 0 equally; otherwise
            // sample 3 is held.
            std::size_t next = i + 1 < count_ ? i + 1 : (loop_ ? 0 : i);
            value = static_cast<std::int16_t>(samples_[i] + (samples_[next] - samples_[i]) * frac);
            position_ += step;
            if (position_ >= static_cast<double>(count_)) {
                // Subtracts repeatedly because a step longer than the clip can overshoot by
                // several lengths.
                if (loop_) {
                    while (position_ >= static_cast<double>(count_)) position_ -= static_cast<double>(count_);
                } else {
                    done = true;
                }
            }
        }
        for (int c = 0; c < deviceChannels_; ++c) out[f * deviceChannels_ + c] = value;
    }
    if (done) finished_.store(true, std::memory_order_release);
}

}  // namespace sr
